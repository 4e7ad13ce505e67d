#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// How the main window's commands reach the screens of every subsystem.
//
// Conventions every screen follows so that the permission gates can find it:
// - the screen widget's objectName() is its screen name (the FormName of the permission tables,
//   e.g. "KalaListForm"), its windowTitle() its caption;
// - each of its commands is a QAction child whose objectName() is the command name ("aSave",
//   "aDelete", ...); the gates enable or disable those actions, and buttons follow their actions
//   (CommandButton in ui/widgets/commandbutton.h);
// - an embedded screen's return command calls ScreenHost::instance().showHome();
// - an embedded screen that lists what a menu dialog can change declares
//   "Q_INVOKABLE void refreshAfterDialog();": the main window calls it after each dialog opened
//   from its menus has closed.
//
// Each UI subsystem offers a register function (e.g. registerCatalogueScreens()) that the program's
// main calls once; a command without a registered screen tells the user it is not available yet.
enum class ScreenMode {
    Embedded,    // fills the main window's working area (one at a time)
    Dialog,      // modal dialog centred over the main window
    PlainDialog, // modal dialog without the main window's dialog decorations
};

struct ScreenEntry {
    ScreenMode mode = ScreenMode::Embedded;
    // Makes the screen (the main window owns and destroys it).
    std::function<QWidget *(QWidget *parent)> create;
    // Runs before the screen is made, e.g. to set the hand-over values of a "new record" command.
    std::function<void()> prepare;
};

class ScreenRegistry {
public:
    // Registers the screen that the main-window command of that name opens (replacing any earlier).
    static void add(const QString &commandName, ScreenEntry entry);
    // The registered screen, or nullptr.
    static const ScreenEntry *find(const QString &commandName);
    static void clear();
};
