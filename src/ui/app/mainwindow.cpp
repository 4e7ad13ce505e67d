/*
 * Builds and runs the program's main frame: a right-to-left menu bar of named QActions, a side
 * panel with the user's details and three session buttons, one tab that embeds a single screen at
 * a time, and a status bar with a clock ticking every second. Every command, from a menu or the
 * side panel, goes through runCommand, which handles a few commands itself and otherwise opens the
 * screen registered under the name, either embedded by showScreen or modal by showDialog. Both
 * paths pass the new screen through MarkDuplicateScreen, SecureFormShow and SecureForm before it
 * is shown. Login state is read from Session: the first show chooses login or home, afterLogin
 * fills the side panel and reapplies SecureMenu for the group, and logout undoes both. When an
 * embedded screen closes by itself, a queued call puts home or login back in its place.
 */
#include "mainwindow.h"

#include "apptexts.h"
#include "dimwindow.h"
#include "errorhandler.h"
#include "homepage.h"
#include "loginform.h"
#include "permissiongates.h"

#include "core/app/appinfo.h"
#include "core/app/startup.h"
#include "core/app/versioncheck.h"
#include "core/security/usersession.h"
#include "core/store/clock.h"
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "core/store/session.h"
#include "core/store/settings.h"
#include "ui/widgets/enterkey.h"
#include "ui/widgets/screenregistry.h"
#include "ui/widgets/windowcaption.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shown by runCommand when a command has no registered screen or its entry has no factory.
const QString NotAvailableText = QStringLiteral("این بخش از برنامه هنوز در دسترس نیست.");
// The maker's web site, opened by the web-site command.
const QString WebSiteAddress = QStringLiteral("https://zarovind.ir");

// Builds the path of a program kept under Session::AppFolder; on Windows ".exe" is appended, so
// "Mendora" becomes "<AppFolder>/Mendora.exe", elsewhere the name is used unchanged.
QString programFile(const QString &relative)
{
#ifdef Q_OS_WIN
    const QString suffix = QStringLiteral(".exe");
#else
    const QString suffix;
#endif
    return QDir(Session::AppFolder).filePath(relative + suffix);
}

// Fits the image inside 120x120 keeping its proportions, so a 240x160 image becomes 120x80; the
// picture label is 124x124, which leaves room for its one-pixel border.
QPixmap userPixmap(const QImage &image)
{
    return QPixmap::fromImage(image).scaled(QSize(120, 120), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Kept in the order buildMenus adds the commands, because guardedCommandNames takes a leading
// slice of this list.
QStringList MainWindow::menuCommandNames()
{
    return {QStringLiteral("aFactorNew"), QStringLiteral("aFactorOutList"), QStringLiteral("aPersonNew"),
            QStringLiteral("aPersonList"), QStringLiteral("aKalaGroup"), QStringLiteral("aKalaList"),
            QStringLiteral("aMoadianList"), QStringLiteral("aSMSLine"), QStringLiteral("aSMSTemplate"),
            QStringLiteral("aSMSSend"), QStringLiteral("aSMSTest"), QStringLiteral("aSMSSamaneh"),
            QStringLiteral("Users"), QStringLiteral("BackUp"), QStringLiteral("aSetting"),
            QStringLiteral("aRemote"), QStringLiteral("AboutSoftware"), QStringLiteral("About"),
            QStringLiteral("WebSite")};
}

// The first 15 names, aFactorNew through aSetting, are exactly the commands buildMenus creates
// with guarded set; a guarded command added or moved needs both this count and the list kept in
// step.
QStringList MainWindow::guardedCommandNames() { return menuCommandNames().mid(0, 15); }

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    EnterKey::install();
    // Stored before the window is shown, since windowShown and startVersionCheck read them from
    // Session.
    Session::AppVersion = AppInfo::getVersion();
    Session::BuildDate = AppInfo::getDateBuild();

    buildMenus();
    buildPanels();

    m_dim = new DimWindow(this);
    m_versionCheck = new VersionCheck(this);
    connect(m_versionCheck, &VersionCheck::finished, this, &MainWindow::onVersionChecked);

    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clockTimer->start(1000);
    // Called once directly so the clock pane shows the time before the timer's first tick a second
    // later.
    updateClock();

    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 760);
    // Installed last, once menus and panels exist; the destructor uninstalls it only if this
    // window is still the installed host.
    ScreenHost::install(this);
}

MainWindow::~MainWindow()
{
    // The embedded screen goes with the window: nothing is to come back in its place.
    if (m_embedded)
        disconnect(m_embedded, nullptr, this, nullptr);
    // Cleared as well, so a destroyed signal still delivered during teardown matches no screen in
    // embeddedScreenGone.
    m_embeddedObject = nullptr;
    if (&ScreenHost::instance() == this)
        ScreenHost::install(nullptr);
}

QAction *MainWindow::addCommand(QMenu *menu, const QString &name, const QString &caption, bool guarded,
                                const QString &menuText)
{
    // The object name is the command name, which command(), SecureMenu and the registry lookup all
    // rely on; menuText changes only the visible menu text, while the tooltip and the "caption"
    // property keep the caption.
    auto *a = new QAction(menuText.isEmpty() ? caption : menuText, this);
    a->setObjectName(name);
    a->setToolTip(caption);
    a->setProperty("caption", caption);
    // Guarded commands start disabled and are only enabled when SecureMenu finds a row enabling
    // them for the group; unguarded ones are usable from the start.
    a->setEnabled(!guarded);
    a->setProperty("guarded", guarded);
    // The name is captured by value, so each action still reports its own command when triggered
    // later.
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    menu->addAction(a);
    return a;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainTopMenu"));
    bar->setLayoutDirection(Qt::RightToLeft);
    QFont menuFont = QApplication::font();
    menuFont.setPointSize(9);
    bar->setFont(menuFont);

    QMenu *factors = bar->addMenu(AppText::MenuFactors);
    addCommand(factors, QStringLiteral("aFactorNew"), AppText::FactorNew, true);
    addCommand(factors, QStringLiteral("aFactorOutList"), AppText::FactorOutList, true);

    QMenu *persons = bar->addMenu(AppText::MenuPersons);
    addCommand(persons, QStringLiteral("aPersonNew"), AppText::PersonNew, true);
    addCommand(persons, QStringLiteral("aPersonList"), AppText::PersonList, true);

    QMenu *kala = bar->addMenu(AppText::MenuKala);
    addCommand(kala, QStringLiteral("aKalaGroup"), AppText::KalaGroup, true);
    addCommand(kala, QStringLiteral("aKalaList"), AppText::KalaList, true);

    QMenu *moadian = bar->addMenu(AppText::MenuMoadian);
    addCommand(moadian, QStringLiteral("aMoadianList"), AppText::MoadianList, true);

    QMenu *sms = bar->addMenu(AppText::MenuSMS);
    QMenu *smsBase = sms->addMenu(AppText::SubmenuSMSBase);
    addCommand(smsBase, QStringLiteral("aSMSLine"), AppText::SMSLine, true, AppText::SMSLineMenuText);
    addCommand(smsBase, QStringLiteral("aSMSTemplate"), AppText::SMSTemplate, true);
    addCommand(sms, QStringLiteral("aSMSSend"), AppText::SMSSend, true);
    addCommand(sms, QStringLiteral("aSMSTest"), AppText::SMSTest, true);
    addCommand(sms, QStringLiteral("aSMSSamaneh"), AppText::SMSSamaneh, true);

    QMenu *tools = bar->addMenu(AppText::MenuTools);
    addCommand(tools, QStringLiteral("Users"), AppText::UsersCmd, true);
    addCommand(tools, QStringLiteral("BackUp"), AppText::BackUpCmd, true);
    addCommand(tools, QStringLiteral("aSetting"), AppText::SettingCmd, true);
    tools->addSeparator();
    addCommand(tools, QStringLiteral("aRemote"), AppText::RemoteCmd, false);
    tools->addSeparator();

    QMenu *help = bar->addMenu(AppText::MenuHelp);
    addCommand(help, QStringLiteral("AboutSoftware"), AppText::AboutSoftwareCmd, false);
    help->addSeparator();
    addCommand(help, QStringLiteral("About"), AppText::AboutCmd, false);
    help->addSeparator();
    addCommand(help, QStringLiteral("WebSite"), AppText::WebSiteCmd, false);

    // findChildren searches recursively, so nested menus such as the SMS base submenu get the same
    // direction and font as the top-level ones.
    for (QMenu *m : bar->findChildren<QMenu *>()) {
        m->setLayoutDirection(Qt::RightToLeft);
        m->setFont(menuFont);
    }
}

void MainWindow::buildPanels()
{
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("MainPanel"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    m_software = new QLabel;
    m_software->setObjectName(QStringLiteral("SoftwareLabel"));
    m_software->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    m_software->setStyleSheet(QStringLiteral(
        "#SoftwareLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #278aa0, stop:1 #164e63);"
        " color: white; padding: 8px 14px; border-radius: 4px; }"));
    QFont sf = m_software->font();
    sf.setPointSize(sf.pointSize() + 3);
    sf.setBold(true);
    m_software->setFont(sf);
    outer->addWidget(m_software);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    outer->addLayout(row, 1);

    // Side panel (first in the row: on the right, the window being right to left).
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("SidePanel"));
    side->setFixedWidth(200);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);

    m_userPanel = new QGroupBox(AppText::UserInfoGroup);
    m_userPanel->setObjectName(QStringLiteral("UserGroupBox"));
    auto *panel = new QVBoxLayout(m_userPanel);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFixedSize(124, 124);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("#Image1 { border: 1px solid #b9cfd6; background: white; }"));
    // Shows the built-in placeholder picture until afterLogin loads the user's own.
    m_picture->setPixmap(userPixmap(Pictures::builtIn(QStringLiteral("NoUser"))));
    m_userName = new QLabel(AppText::NoUserName);
    m_userName->setObjectName(QStringLiteral("UserLable"));
    m_userName->setAlignment(Qt::AlignCenter);
    m_userName->setWordWrap(true);
    QFont nf = m_userName->font();
    nf.setBold(true);
    m_userName->setFont(nf);
    m_group = new QLabel(AppText::UnknownGroup);
    m_group->setObjectName(QStringLiteral("Label3"));
    m_group->setAlignment(Qt::AlignCenter);
    m_group->setWordWrap(true);
    panel->addWidget(m_picture, 0, Qt::AlignHCenter);
    panel->addWidget(m_userName);
    panel->addWidget(m_group);
    // Stays disabled until afterLogin; showLogin and showLoggedOut disable it again.
    m_userPanel->setEnabled(false);
    sideLayout->addWidget(m_userPanel);

    const struct {
        QString name;
        QString text;
        QString buttonName;
        void (MainWindow::*slot)();
    } buttons[] = {
        {LogoutCommand, AppText::LogoutButton, QStringLiteral("RzToolButton23"), &MainWindow::logout},
        {ChangePasswordCommand, AppText::PasswordButton, QStringLiteral("RzToolButton24"), nullptr},
        {ReconnectCommand, AppText::ReconnectButton, QStringLiteral("RzToolButton1"), &MainWindow::reconnect},
    };
    // The actions are direct children of the window, named by the session command names, so
    // command() and setSessionCommandsEnabled can find them; each button only displays its action,
    // and clicks go through runCommand like menu commands.
    for (const auto &b : buttons) {
        auto *a = new QAction(b.text, this);
        a->setObjectName(b.name);
        // Session commands are unusable until someone logs in; afterLogin enables them.
        a->setEnabled(false);
        const QString name = b.name;
        connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        auto *button = new QToolButton;
        button->setObjectName(b.buttonName);
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(30);
        sideLayout->addWidget(button);
        m_sessionButtons.append(button);
    }

    m_update = new QLabel(AppText::UpdateLink);
    m_update->setObjectName(QStringLiteral("UpdateLabel"));
    m_update->setAlignment(Qt::AlignCenter);
    m_update->setCursor(Qt::PointingHandCursor);
    m_update->setStyleSheet(QStringLiteral("#UpdateLabel { color: #b00020; font-weight: bold; text-decoration: underline; }"));
    // A click on this label is handled in eventFilter; the label stays hidden until
    // onVersionChecked reports a newer version.
    m_update->installEventFilter(this);
    m_update->hide();
    sideLayout->addSpacing(8);
    sideLayout->addWidget(m_update);
    sideLayout->addStretch();
    row->addWidget(side);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("MainControl"));
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("TabSheet1"));
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    // The single tab hosts every embedded screen; showScreen replaces its text with the embedded
    // screen's window title.
    m_tabs->addTab(m_page, AppText::TabDesignCaption);
    row->addWidget(m_tabs, 1);

    setCentralWidget(central);

    m_clock = new QLabel;
    m_clock->setObjectName(QStringLiteral("Clock"));
    m_today = new QLabel;
    m_today->setObjectName(QStringLiteral("RzStatusPane1"));
    m_userPane = new QLabel(AppText::NoActiveUserDesign);
    m_userPane->setObjectName(QStringLiteral("RzStatusPane2"));
    for (QLabel *pane : {m_userPane, m_today})
        pane->setContentsMargins(8, 0, 8, 0);
    statusBar()->setLayoutDirection(Qt::RightToLeft);
    statusBar()->addWidget(m_userPane);
    statusBar()->addWidget(m_today);
    // A permanent widget sits at the far end of the bar and is not covered by temporary status
    // messages.
    statusBar()->addPermanentWidget(m_clock);
}

QAction *MainWindow::command(const QString &name) const
{
    // Direct children only, so an action of the same name inside the embedded screen (a descendant
    // through m_page) is never returned.
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void MainWindow::updateClock()
{
    QString text = AppText::ClockFormat;
    // Replaces the "hh:nn:ss" placeholder in the clock format with the current time, e.g.
    // 14:05:09; if the format has no placeholder the text is shown unchanged.
    text.replace(QLatin1String("hh:nn:ss"), Clock::now().time().toString(QStringLiteral("HH:mm:ss")));
    m_clock->setText(text);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // windowShown runs on the first show only, not when the window is shown again after being
    // hidden; errors in it reach the program-wide handler.
    if (!m_shownOnce) {
        m_shownOnce = true;
        ProgramErrorHandler::guard([this] { windowShown(); });
    }
}

void MainWindow::windowShown()
{
    m_software->setText(AppText::SoftwareLabelPrefix + Session::AppVersion);
    WindowCaption::setExact(this, AppInfo::ProgramTitle + AppText::CaptionVer + Session::AppVersion
                                      + AppText::CaptionSep + Session::BuildDate);
    m_today->setText(AppText::TodayPrefix + Session::TodayShamsi);
    // Applied before a screen is chosen, so the menus match the session's current group from the
    // first moment.
    SecureMenu(this, Session::CurrentGroupId);
    // A session already logged in skips the login screen and goes straight to the logged-in state.
    if (Session::CurrentUserId != 0)
        afterLogin();
    else
        showLogin();
}

void MainWindow::discard(QWidget *screen)
{
    if (!screen)
        return;
    // Replaced by the host itself: its going must not bring the home page back.
    disconnect(screen, nullptr, this, nullptr);
    if (m_embeddedObject == screen)
        m_embeddedObject = nullptr;
    screen->hide();
    // The widget still exists until deleteLater runs, and nameTaken scans all widgets; clearing
    // the name keeps the next screen with the same name from being renamed as a second copy.
    screen->setObjectName(QString());
    screen->deleteLater();
}

void MainWindow::showScreen(const Factory &create)
{
    // The old screen is discarded before the new one is created, so its name is already free when
    // MarkDuplicateScreen checks it.
    if (m_embedded) {
        discard(m_embedded);
        m_embedded = nullptr;
    }
    QWidget *screen = create(m_page);
    // If nothing is created, or the screen is denied below, the working area is left with no
    // embedded screen.
    if (!screen)
        return;
    try {
        // Re-parented with Qt::Widget so it is a child widget of the page even if it was created
        // with window flags, and hidden so nothing appears before the gates pass.
        screen->setParent(m_page, Qt::Widget);
        screen->hide();
        // Renaming must come before the gates, because SecureForm rejects a name marked as a
        // second copy.
        MarkDuplicateScreen(screen);
        const int group = Session::CurrentGroupId;
        if (!SecureFormShow(screen, group)) {
            discard(screen);
            TLib::Message(AppText::AccessDenied, ZvMsgType::Warning, ZvMsgButton::Ok);
            return;
        }
        if (!SecureForm(screen, group)) {
            discard(screen);
            return;
        }
    } catch (...) {
        // The half-built screen is removed before the error goes on to the caller's handler.
        discard(screen);
        throw;
    }
    m_pageLayout->addWidget(screen);
    // A screen that closes itself is freed, and the home page takes its place.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Together with WA_DeleteOnClose, a screen that closes itself is deleted and
    // embeddedScreenGone brings back home or login.
    connect(screen, &QObject::destroyed, this, &MainWindow::embeddedScreenGone);
    screen->show();
    m_tabs->setTabText(0, screen->windowTitle());
    m_embedded = screen;
    m_embeddedObject = screen;
}

void MainWindow::embeddedScreenGone(QObject *screen)
{
    // The stored address, not m_embedded, identifies the screen being destroyed; a screen that was
    // replaced meanwhile is ignored.
    if (screen != m_embeddedObject)
        return;
    m_embeddedObject = nullptr;
    // Not while the screen is still being taken apart.
    QMetaObject::invokeMethod(this, [this] {
        if (!m_embedded)
            ProgramErrorHandler::guard([this] { showStartScreen(); });
    }, Qt::QueuedConnection);
}

void MainWindow::showStartScreen()
{
    // A logged-in user (CurrentUserId other than 0) gets the home screen, anyone else the login
    // screen.
    if (Session::CurrentUserId != 0)
        showHome();
    else
        showLogin();
}

int MainWindow::showDialog(const Factory &create, bool autoSetting)
{
    // A dialog opened from another dialog belongs to that one, so that it stands above it.
    QWidget *owner = QApplication::activeModalWidget();
    // A hidden modal widget is not used as owner; the main window owns the dialog instead.
    if (!owner || !owner->isVisible())
        owner = this;
    QWidget *screen = create(owner);
    // -1 tells the caller that no dialog ran: not created, or stopped by the gates.
    if (!screen)
        return -1;
    Session::DimOnModal = true;
    // QPointer turns to null if the dialog deletes itself, so the later delete does nothing
    // instead of freeing it twice.
    QPointer<QDialog> dialog = qobject_cast<QDialog *>(screen);
    if (!dialog) {
        // A screen made as a plain widget runs inside a dialog of its own.
        auto *box = new QDialog(owner);
        box->setWindowTitle(screen->windowTitle());
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        // The screen becomes a child of the wrapper, so deleting the wrapper also deletes the
        // screen.
        screen->setParent(box, Qt::Widget);
        l->addWidget(screen);
        dialog = box;
    }
    try {
        MarkDuplicateScreen(screen);
        // A dialog is a node of the permission tree like any screen: a group denied it cannot open it.
        if (!SecureFormShow(screen, Session::CurrentGroupId)) {
            delete dialog;
            TLib::Message(AppText::AccessDenied, ZvMsgType::Warning, ZvMsgButton::Ok);
            return -1;
        }
        if (!SecureForm(screen, Session::CurrentGroupId)) {
            delete dialog;
            return -1;
        }
    } catch (...) {
        delete dialog;
        throw;
    }
    // With only the title hint, the dialog gets a caption without minimise, maximise or close
    // buttons and, together with the fixed size set below, cannot be resized.
    if (autoSetting)
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setLayoutDirection(Qt::RightToLeft);
    // A screen that chose its own size keeps it (never smaller than its contents need).
    if (dialog->testAttribute(Qt::WA_Resized))
        dialog->resize(dialog->size().expandedTo(dialog->minimumSizeHint()));
    else
        dialog->adjustSize();
    if (autoSetting)
        dialog->setFixedSize(dialog->size());
    // Centres over the main window: a frame centre of (600,380) and a 400x300 dialog put the
    // top-left corner at (400,230).
    dialog->move(frameGeometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    // A plain dialog's caption is empty on the window system too.
    WindowCaption::setExact(dialog, autoSetting ? QString() : dialog->windowTitle());
    int result = -1;
    {
        // The guard covers exec only, so the dimming ends when the dialog closes, before it is
        // deleted.
        DimGuard dim;
        result = dialog->exec();
    }
    delete dialog;
    return result;
}

void MainWindow::showHome()
{
    // Any previous screen, including the login screen after a login, is discarded by showScreen.
    showScreen([](QWidget *parent) { return new MainMenuForm(parent); });
}

void MainWindow::showLogin()
{
    m_userPanel->setEnabled(false);
    showScreen([this](QWidget *parent) {
        auto *login = new LoginForm(parent);
        // Connected per login screen, so each new login screen leads to afterLogin when its user
        // logs in.
        connect(login, &LoginForm::loggedIn, this, &MainWindow::afterLogin);
        return login;
    });
}

void MainWindow::afterLogin()
{
    // Reads what the login left in Session: group name, display name and user id.
    m_group->setText(Session::CurrentGroupName);
    m_userPanel->setEnabled(true);
    m_userName->setText(Session::CurrentDisplayName);
    m_userPane->setText(AppText::ActiveUserPrefix + Session::CurrentDisplayName);
    m_picture->setPixmap(userPixmap(Pictures::LoadPic(QStringLiteral("Users"), QStringLiteral("Pic"),
                                                      Session::CurrentUserId, QStringLiteral("UserId"))));
    setSessionCommandsEnabled(true);
    // Reapplied for the new group, since guarded commands were set for the previous state.
    SecureMenu(this, Session::CurrentGroupId);
    showHome();
}

void MainWindow::logout()
{
    // Guarded so a failing logout still leaves the window in the logged-out state below.
    ProgramErrorHandler::guard([] { UserSession::Logout(); });
    showLoggedOut();
    // Group 0 here replaces the old group, so commands enabled for the previous user are reset.
    SecureMenu(this, 0);
    showLogin();
}

void MainWindow::showLoggedOut()
{
    m_userName->setText(AppText::LoggedOutName);
    m_userPane->setText(AppText::LoggedOutStatus);
    m_group->setText(AppText::UnknownGroup);
    m_userPanel->setEnabled(false);
    m_picture->setPixmap(userPixmap(Pictures::builtIn(QStringLiteral("NoUser"))));
    setSessionCommandsEnabled(false);
}

void MainWindow::setSessionCommandsEnabled(bool enabled)
{
    // Only the three side-panel actions are touched; menu commands follow SecureMenu.
    for (const QString &name : {LogoutCommand, ChangePasswordCommand, ReconnectCommand})
        if (QAction *a = command(name))
            a->setEnabled(enabled);
}

void MainWindow::reconnect() { Startup::ReopenConnection(0); }

void MainWindow::runCommand(const QString &name)
{
    ProgramErrorHandler::guard([this, &name] {
        // Commands handled by the window itself are tested before the registry lookup, so they
        // never need a registered screen.
        if (name == LogoutCommand) {
            logout();
            return;
        }
        if (name == ReconnectCommand) {
            reconnect();
            return;
        }
        if (name == QLatin1String("aRemote")) {
            UiServices::instance().startProgram(programFile(QStringLiteral("Tools/RemoteAid/remoteaid")), {});
            return;
        }
        if (name == QLatin1String("WebSite")) {
            UiServices::instance().openUrl(QUrl(WebSiteAddress));
            return;
        }
        const ScreenEntry *entry = ScreenRegistry::find(name);
        if (!entry || !entry->create) {
            TLib::Message(NotAvailableText, ZvMsgType::Information, ZvMsgButton::Ok);
            return;
        }
        // The entry is copied, so what runs below does not depend on the registry entry staying in
        // place.
        const ScreenEntry chosen = *entry;
        // The two "new" commands always open their screen empty: no record id and the new flag
        // set.
        if (name == QLatin1String("aFactorNew") || name == QLatin1String("aPersonNew")) {
            HandOver::EditId = 0;
            HandOver::IsNew = true;
        }
        // The password screen edits the logged-in user, so it receives that user's id; set before
        // prepare so prepare already sees it.
        if (name == ChangePasswordCommand)
            HandOver::EditId = Session::CurrentUserId;
        if (chosen.prepare)
            chosen.prepare();
        // The password screen always runs as a fixed-size dialog, whatever mode it was registered
        // with.
        if (name == ChangePasswordCommand) {
            showDialog(chosen.create, true);
            return;
        }
        switch (chosen.mode) {
        case ScreenMode::Embedded: showScreen(chosen.create); break;
        case ScreenMode::Dialog:
            showDialog(chosen.create, false);
            // Dialogs run modally, so this refresh comes after the dialog has closed.
            refreshEmbeddedScreen();
            break;
        case ScreenMode::PlainDialog:
            showDialog(chosen.create, true);
            refreshEmbeddedScreen();
            break;
        }
    });
}

void MainWindow::refreshEmbeddedScreen()
{
    // A dialog of the menus may have changed what the embedded screen lists (a group renamed in the
    // group editor while the item list is open).
    if (m_embedded && m_embedded->metaObject()->indexOfMethod("refreshAfterDialog()") >= 0)
        QMetaObject::invokeMethod(m_embedded, "refreshAfterDialog");
}

void MainWindow::startVersionCheck(int timeoutMs)
{
    QString address;
    // If reading the setting fails, the error reaches the handler and no check is started.
    if (!ProgramErrorHandler::guard([&] { address = SettingStore::value(QLatin1String(ServerSetting::Update)); }))
        return;
    m_versionCheck->start(QUrl(address.trimmed()), Session::AppVersion, timeoutMs);
}

bool MainWindow::versionCheckRunning() const { return m_versionCheck->isRunning(); }

void MainWindow::onVersionChecked(bool newer, const QString &error)
{
    // An error is reported through the program-wide handler under the "EVersionCheck" tag, and the
    // link stays as it was.
    if (!error.isEmpty()) {
        ProgramErrorHandler::handle(AppError(error, QStringLiteral("EVersionCheck")));
        return;
    }
    // The link is only shown here; nothing hides it again.
    if (newer)
        m_update->show();
}

void MainWindow::openUpdate()
{
    UiServices::instance().startProgram(programFile(QStringLiteral("Mendora")), {});
    // Cleared so closeEvent skips the backup question; it still logs the user out.
    Session::AskBackupOnClose = false;
    close();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_update && event->type() == QEvent::MouseButtonRelease) {
        ProgramErrorHandler::guard([this] { openUpdate(); });
        // Returning true consumes the release, so the label does no further handling of it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (Session::AskBackupOnClose) {
        // An empty question means closing needs no answer.
        const auto &question = ScreenHost::closeQuestion();
        bool mayClose = true;
        // mayClose starts true, so if the question throws, the error is reported and the window
        // still closes.
        ProgramErrorHandler::guard([&] { mayClose = !question || question(); });
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    // The logout runs under the guard, and the window closes even if it fails.
    ProgramErrorHandler::guard([] { UserSession::Logout(); });
    event->accept();
}
