#pragma once
#include "ui/widgets/screenhost.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class DimWindow;
class VersionCheck;

// The frame of the main program ("MainForm"): the menu bar with every command, the working area
// that embeds one screen at a time, the side panel with the logged-in user and the session
// commands, and the status bar. It is the screen host: every screen is embedded or opened as a
// dialog through it, past the permission gates.
//
// Commands are QActions named by their command names; the guarded ones follow the logged-in
// user's group. A command opens what the screen registry holds under its name; a command without a
// registered screen says that the screen is not available yet.
class MainWindow : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    // The side panel's commands (kept out of the permission tables). The password screen registers
    // itself under ChangePasswordCommand; it gets CurrentUserId in HandOver::EditId.
    static inline const QString LogoutCommand = QStringLiteral("aLogout");
    static inline const QString ChangePasswordCommand = QStringLiteral("aChangePassword");
    static inline const QString ReconnectCommand = QStringLiteral("aReconnect");

    // The commands of the menus in menu order, and those that follow the user's group.
    static QStringList menuCommandNames();
    static QStringList guardedCommandNames();

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void showScreen(const Factory &create) override;
    using ScreenHost::showDialog;
    int showDialog(const Factory &create, bool autoSetting) override;
    void showHome() override;

    // Runs a command by name (menus and side panel); errors reach the program-wide handler.
    void runCommand(const QString &name);
    // Embeds the login screen / logs the active user out (side panel, and when the window closes).
    void showLogin();
    void logout();
    // Closes the shared connection and opens it again, without a message.
    void reconnect();
    // Starts the check for a newer version at the UpdateUrl setting; the link shows when one exists.
    void startVersionCheck(int timeoutMs = 5000);
    bool versionCheckRunning() const;
    // The update link: starts the maintenance tool beside the program and closes without the
    // backup question.
    void openUpdate();

    QAction *command(const QString &name) const;
    QWidget *embeddedScreen() const { return m_embedded; }
    QTabWidget *workingArea() const { return m_tabs; }
    QGroupBox *userPanel() const { return m_userPanel; }
    QLabel *userNameLabel() const { return m_userName; }
    QLabel *groupLabel() const { return m_group; }
    QLabel *userPicture() const { return m_picture; }
    QLabel *updateLabel() const { return m_update; }
    QLabel *softwareLabel() const { return m_software; }
    QLabel *clockPane() const { return m_clock; }
    QLabel *todayPane() const { return m_today; }
    QLabel *userPane() const { return m_userPane; }
    DimWindow *dimWindow() const { return m_dim; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildPanels();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, bool guarded,
                        const QString &menuText = {});
    void windowShown();
    void afterLogin();
    void showLoggedOut();
    void setSessionCommandsEnabled(bool enabled);
    void discard(QWidget *screen);
    void embeddedScreenGone(QObject *screen);
    void showStartScreen();
    void refreshEmbeddedScreen();
    void updateClock();
    void onVersionChecked(bool newer, const QString &error);

    QTabWidget *m_tabs = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    QPointer<QWidget> m_embedded;
    // The embedded screen as an address only, to know it again while it is being destroyed.
    QObject *m_embeddedObject = nullptr;
    QGroupBox *m_userPanel = nullptr;
    QLabel *m_userName = nullptr;
    QLabel *m_group = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_update = nullptr;
    QLabel *m_software = nullptr;
    QLabel *m_clock = nullptr;
    QLabel *m_today = nullptr;
    QLabel *m_userPane = nullptr;
    QList<QToolButton *> m_sessionButtons;
    QTimer *m_clockTimer = nullptr;
    DimWindow *m_dim = nullptr;
    VersionCheck *m_versionCheck = nullptr;
    bool m_shownOnce = false;
};
