#pragma once
#include <QWidget>
#include <functional>

// The window every screen lives in. The main window installs itself at start; screens use it to
// embed another screen (one at a time), to open a modal dialog and to go back to the home page.
// Both ways of opening a screen pass the permission gates there.
//
// Without an installed host (tests of a single screen) dialogs simply run modally and embedded
// screens open as windows of their own.
class ScreenHost {
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    virtual ~ScreenHost() = default;

    // Destroys the embedded screen, makes the new one and embeds it unless the gates refuse it.
    virtual void showScreen(const Factory &create) = 0;
    // Makes the screen and shows it modally, centred over the main window; plain (autoSetting):
    // dialog border, no title-bar buttons, empty caption. The screen is destroyed when it closes.
    // Returns its QDialog result, or -1 when the gates refused it.
    virtual int showDialog(const Factory &create, bool autoSetting) = 0;
    // Embeds the home page (the return command of embedded screens).
    virtual void showHome() = 0;

    // The installed host (never null).
    static ScreenHost &instance();
    // Installs a host (not owned); nullptr puts back the plain default.
    static void install(ScreenHost *host);

    // The question asked before the main window closes while AskBackupOnClose is true (the backup
    // screens install it); false keeps the window open. Without one the window just closes.
    static void setCloseQuestion(std::function<bool()> question);
    static const std::function<bool()> &closeQuestion();
};
