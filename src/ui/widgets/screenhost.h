#pragma once
#include <QWidget>
#include <functional>

// The window every screen lives in. The main window installs itself at start; screens use it to
// embed another screen (one at a time), to open a modal dialog and to go back to the home page.
// Both ways of opening a screen pass the permission gates there, and modal dialogs dim the main
// window. Every screen and dialog opens through it (only the start-up window and the message boxes
// open otherwise), also the dialogs that screens open themselves:
//
//   HandOver::IsNew = true;
//   ScreenHost::instance().showDialog([](QWidget *parent) -> QWidget * { return new TKalaEditForm(parent); });
//
// An embedded screen's return command ("بازگشت") calls ScreenHost::instance().showHome(). The host
// also brings the home page back by itself when an embedded screen closes or is destroyed in any
// other way, so the working area is never left empty.
//
// Without an installed host (tests of a single screen) dialogs simply run modally and embedded
// screens open as windows of their own; showHome() then closes the last screen shown that way.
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
    // The same for a dialog with its own caption (not plain).
    int showDialog(const Factory &create) { return showDialog(create, false); }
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
