// The main window through its real widgets: menus, login and logout, the permission gates, the
// dimming rule, the program-wide handler, the version check and closing.
#include "core/app/appinfo.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/pictures.h"
#include "core/store/session.h"
#include "core/store/settings.h"
#include "support/fakehttpserver.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "ui/app/aboutdialogs.h"
#include "ui/app/appscreens.h"
#include "ui/app/apptexts.h"
#include "ui/app/dimwindow.h"
#include "ui/app/errorhandler.h"
#include "ui/app/homepage.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/screenregistry.h"
#include "ui/widgets/windowcaption.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Objects released with deleteLater are only destroyed when the DeferredDelete events are
// delivered. Sending them here lets a test see replaced screens gone, with their QPointer null,
// without running an event loop.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A screen following the naming rule: objectName is its screen name, commands are named QActions.
QWidget *makeScreen(QWidget *parent, const QString &name, const QStringList &commands, bool dialog = false)
{
    // With dialog set, the screen is a QDialog, so it can run modally and whenModal can reject it;
    // otherwise it is a plain widget for embedding. The caption is the name plus " caption", which
    // the tab-text and caption tests compare against.
    QWidget *w = dialog ? new QDialog(parent) : new QWidget(parent);
    w->setObjectName(name);
    w->setWindowTitle(name + " caption");
    for (const QString &c : commands) {
        // Each command is parented to the screen and named by objectName, so findChild<QAction
        // *>(name) finds it and the permission gate can enable or disable it by name.
        auto *a = new QAction(c, w);
        a->setObjectName(c);
    }
    return w;
}

// Runs the check once the modal window is up, then closes it.
void whenModal(std::function<void(QWidget *)> check)
{
    // The zero-delay timer fires inside the modal window's own event loop, so the check runs while
    // that window is up. The trigger that opened it returns only after the reject below. A modal
    // window that is not a QDialog is not closed here.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        check(modal);
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    });
}

// The fixture records messages through the scripted UI wrapped in the dimming services, fixes the
// clock, and builds and shows a fresh main window for each test. Members are built in declaration
// order, so ui exists before dimUi is constructed from it.
struct MainWindowTest : ::testing::Test {
    TestDatabase db;
    ScriptedUi ui;
    DimmingUiServices dimUi{ui};
    // The today and clock panes and the time stamps in Error.log all read this fixed moment.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))};
    std::unique_ptr<MainWindow> w;

    MainWindowTest()
    {
        // The dimming services are installed before the window exists, so every message the window
        // or the tests show is recorded in ui.shown.
        UiServices::install(&dimUi);
        // Without this, closing the main window in the close tests would quit the application.
        QApplication::setQuitOnLastWindowClosed(false);
        // These Session flags are static and outlive a test. The dimming test expects DimOnModal
        // to start false, and the update-link test leaves AskBackupOnClose false, so both are
        // reset here.
        Session::DimOnModal = false;
        Session::AskBackupOnClose = true;
        // The version and build date feed the software label and the window title checked in the
        // logged-out test.
        AppInfo::setBuildInfo("1.0.0.0", QDate(2026, 12, 13));
        // The registry is static. Clearing it and registering again drops any test factories added
        // with ScreenRegistry::add by earlier tests.
        ScreenRegistry::clear();
        registerAppScreens();
        ScreenHost::setCloseQuestion({});
        // The admin row, UserId 1, gets a known password hash, and every login("admin", "Secret1")
        // below relies on it.
        TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("Secret1")});
        w = std::make_unique<MainWindow>();
        w->show();
    }
    ~MainWindowTest() override
    {
        // The window is destroyed first and its deferred deletes are flushed, so none of its
        // screens outlive the test. After that, the registry and the close question are reset
        // again.
        w.reset();
        flushDeletes();
        ScreenRegistry::clear();
        ScreenHost::setCloseQuestion({});
    }

    QAction *cmd(const char *name) { return w->command(name); }
    // This is null whenever the embedded screen is not the login form, for example after a
    // successful login.
    LoginForm *loginForm() { return qobject_cast<LoginForm *>(w->embeddedScreen()); }
    void login(const QString &user, const QString &password)
    {
        LoginForm *form = loginForm();
        ASSERT_NE(form, nullptr);
        form->userNameEdit()->setText(user);
        form->passwordEdit()->setText(password);
        // A real mouse click drives the login button's own clicked path. The flush then deletes
        // the login form if it was replaced.
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
        flushDeletes();
    }
    void addSalesUser(bool withPicture)
    {
        // Group 2 gets exactly one allowed SecurityAction row, so the sales user ends up with a
        // single guarded command.
        TLib::ExecSql("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (2, 'فروشندگان')");
        TLib::ExecSql("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES (500, 6, 2, 1)");
        TLib::ExecSql("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES (2, 'sara', ?, 2, 'سارا', 'رضایی')",
                      {PasswordHash::make("pw2")});
        if (withPicture) {
            // A solid 40×40 red picture. The picture test samples only the centre pixel with loose
            // bounds, which tolerates scaling in the side panel.
            QImage red(40, 40, QImage::Format_RGB32);
            red.fill(Qt::red);
            Pictures::SavePic(red, "Users", "Pic", "UserId", 2);
        }
    }
    // Names are returned in guardedCommandNames order, so comparing with a QStringList is also a
    // check on order.
    QStringList enabledGuarded()
    {
        QStringList out;
        for (const QString &name : MainWindow::guardedCommandNames())
            if (w->command(name)->isEnabled())
                out << name;
        return out;
    }
};

// Flattens a menu into one string. A separator becomes "-", a submenu becomes "[title:items]"
// recursively, and any other action becomes its objectName. For example, the SMS menu gives
// "[<submenu title>:aSMSLine aSMSTemplate] aSMSSend …".
QString describeMenu(const QList<QAction *> &actions)
{
    QStringList parts;
    for (QAction *a : actions) {
        if (a->isSeparator())
            parts << "-";
        else if (a->menu())
            parts << "[" + a->text() + ":" + describeMenu(a->menu()->actions()) + "]";
        else
            parts << a->objectName();
    }
    return parts.join(' ');
}

TEST_F(MainWindowTest, MenusHoldEveryCommandInOrderWithoutShortcuts)
{
    QStringList titles;
    QStringList layout;
    // Every top-level action of the menu bar is expected to carry a menu, because top->menu() is
    // used without a check.
    for (QAction *top : w->menuBar()->actions()) {
        titles << top->text();
        layout << describeMenu(top->menu()->actions());
    }
    EXPECT_EQ(titles, QStringList({AppText::MenuFactors, AppText::MenuPersons, AppText::MenuKala, AppText::MenuMoadian,
                                   AppText::MenuSMS, AppText::MenuTools, AppText::MenuHelp}));
    // One string per top-level menu, in menu order. The Tools entry shows that its menu ends with
    // a separator after aRemote.
    EXPECT_EQ(layout, QStringList({"aFactorNew aFactorOutList", "aPersonNew aPersonList", "aKalaGroup aKalaList",
                                   "aMoadianList",
                                   "[" + AppText::SubmenuSMSBase + ":aSMSLine aSMSTemplate] aSMSSend aSMSTest aSMSSamaneh",
                                   "Users BackUp aSetting - aRemote -", "AboutSoftware - About - WebSite"}));
    EXPECT_EQ(cmd("aPersonList")->text(), AppText::PersonList);
    EXPECT_EQ(cmd("aSMSLine")->text(), AppText::SMSLineMenuText);
    // aSMSLine shows one text in the menu and keeps a different caption in its "caption" property.
    EXPECT_EQ(cmd("aSMSLine")->property("caption").toString(), AppText::SMSLine);
    // This covers every QAction under the window, including those of the embedded screen.
    for (QAction *a : w->findChildren<QAction *>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, StartsLoggedOutOnTheLoginScreen)
{
    EXPECT_NE(loginForm(), nullptr);
    EXPECT_EQ(w->workingArea()->tabText(0), AppText::LoginCaption);
    // Logged out, no guarded command is enabled, while remote aid and the about and web-site
    // commands are.
    EXPECT_TRUE(enabledGuarded().isEmpty());
    for (const char *name : {"aRemote", "AboutSoftware", "About", "WebSite"})
        EXPECT_TRUE(cmd(name)->isEnabled()) << name;
    for (const QString &name : {MainWindow::LogoutCommand, MainWindow::ChangePasswordCommand, MainWindow::ReconnectCommand})
        EXPECT_FALSE(w->command(name)->isEnabled());
    EXPECT_FALSE(w->userPanel()->isEnabled());
    EXPECT_EQ(w->userNameLabel()->text(), AppText::NoUserName);
    EXPECT_EQ(w->groupLabel()->text(), AppText::UnknownGroup);
    EXPECT_EQ(w->userPane()->text(), AppText::NoActiveUserDesign);
    // The pane shows the fixed clock's day in the program's calendar, with a leading space before
    // the word.
    EXPECT_EQ(w->todayPane()->text(), " امروز : 1405/09/22");
    EXPECT_EQ(w->clockPane()->text(), "ساعت : 14:05:09");
    EXPECT_EQ(w->softwareLabel()->text(), AppText::SoftwareLabelPrefix + "1.0.0.0");
    // The title is built from the program name, the build version and the build date.
    EXPECT_EQ(w->windowTitle(), "Varaze Vurazuvor Ororor - Ver.1.0.0.0 - 1405/09/22");
    // The update label stays hidden until a version check finds a newer version.
    EXPECT_FALSE(w->updateLabel()->isVisible());
}

TEST_F(MainWindowTest, WrongCredentialsOnlyShowTheMessageLine)
{
    // Both failure kinds, a wrong password and an unknown user, only set the form's message line.
    // No message box appears, no guarded command opens and the user id stays 0.
    login("admin", "wrong");
    ASSERT_NE(loginForm(), nullptr);
    EXPECT_EQ(loginForm()->messageLabel()->text(), AppText::LoginFailed);
    login("nobody", "Secret1");
    ASSERT_NE(loginForm(), nullptr);
    EXPECT_EQ(loginForm()->messageLabel()->text(), AppText::LoginFailed);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(enabledGuarded().isEmpty());
    EXPECT_EQ(Session::CurrentUserId, 0);
}

TEST_F(MainWindowTest, LoginFillsTheSidePanelAndOpensTheHomePage)
{
    // Set before logging in; the home page built by the login shows it in its CompanyLabel.
    Session::CompanyFullName = "فروشگاه نمونه";
    login("admin", "Secret1");
    ASSERT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
    EXPECT_EQ(w->workingArea()->tabText(0), AppText::HomeCaption);
    // The user's name and family name are joined with two spaces.
    EXPECT_EQ(w->userNameLabel()->text(), "مدیر  سیستم");
    EXPECT_EQ(w->groupLabel()->text(), "مدیران");
    EXPECT_EQ(w->userPane()->text(), AppText::ActiveUserPrefix + "مدیر  سیستم");
    EXPECT_TRUE(w->userPanel()->isEnabled());
    EXPECT_TRUE(w->command(MainWindow::LogoutCommand)->isEnabled());
    // The admin's group allows every guarded command.
    EXPECT_EQ(enabledGuarded(), MainWindow::guardedCommandNames());
    const QLabel *company = w->embeddedScreen()->findChild<QLabel *>("CompanyLabel");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->text(), "فروشگاه نمونه");
    EXPECT_EQ(w->embeddedScreen()->findChild<QLabel *>("EditionLabel")->text(), "نسخه 1403");
}

TEST_F(MainWindowTest, LogoutRestoresTheLoggedOutStateAndInvalidatesLoginRows)
{
    // A valid login row for the admin, which logout must mark as Valid = 0.
    TLib::ExecSql("INSERT INTO Login (UserID, Host, Valid) VALUES (1, 'PC', 1)");
    login("admin", "Secret1");
    w->command(MainWindow::LogoutCommand)->trigger();
    flushDeletes();
    EXPECT_NE(loginForm(), nullptr);
    EXPECT_EQ(Session::CurrentUserId, 0);
    EXPECT_EQ(w->userNameLabel()->text(), AppText::LoggedOutName);
    EXPECT_EQ(w->userPane()->text(), AppText::LoggedOutStatus);
    // The logged-out status text differs from the one shown before any login.
    EXPECT_NE(w->userPane()->text(), AppText::NoActiveUserDesign); // the two spellings differ
    EXPECT_EQ(w->groupLabel()->text(), AppText::UnknownGroup);
    EXPECT_FALSE(w->userPanel()->isEnabled());
    EXPECT_FALSE(w->command(MainWindow::LogoutCommand)->isEnabled());
    EXPECT_TRUE(enabledGuarded().isEmpty());
    EXPECT_EQ(TLib::ScalarQuery("SELECT Valid FROM Login WHERE UserID = 1").toInt(), 0);
}

// Logging in as admin first shows that a second login replaces the panel, the picture and the
// permissions rather than adding to them.
TEST_F(MainWindowTest, AnotherUserGetsOnlyItsGroupsCommandsAndPicture)
{
    addSalesUser(true);
    login("admin", "Secret1");
    w->command(MainWindow::LogoutCommand)->trigger();
    flushDeletes();
    login("sara", "pw2");
    EXPECT_EQ(w->userNameLabel()->text(), "سارا  رضایی");
    EXPECT_EQ(w->groupLabel()->text(), "فروشندگان");
    EXPECT_EQ(enabledGuarded(), QStringList({"aKalaList"}));
    const QImage shown = w->userPicture()->pixmap().toImage();
    const QColor centre(shown.pixel(shown.width() / 2, shown.height() / 2));
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

TEST_F(MainWindowTest, GroupZeroRowsGovernTheLoggedOutMenu)
{
    // Rows of group 0 apply while nobody is logged in. This test expects the enabled row to open
    // aFactorOutList once the admin logs out.
    TLib::ExecSql("UPDATE SecurityAction SET Security = 1 WHERE ActionId = 2 AND GroupUserId = 0");
    login("admin", "Secret1");
    w->command(MainWindow::LogoutCommand)->trigger();
    EXPECT_EQ(enabledGuarded(), QStringList({"aFactorOutList"}));
}

TEST_F(MainWindowTest, RefusedEmbeddedScreenIsDiscardedWithThePreviousOne)
{
    // made counts calls to the factory. A refused screen is still built once and then thrown away.
    int made = 0;
    QPointer<QWidget> kala;
    // Replaces the registered aKalaList entry with an embedded test screen that has two named
    // commands.
    ScreenRegistry::add("aKalaList", {ScreenMode::Embedded, [&](QWidget *parent) {
                                          ++made;
                                          kala = makeScreen(parent, "KalaListForm", {"aNew", "aDelete"});
                                          return kala.data();
                                      }, {}});
    login("admin", "Secret1");
    QPointer<QWidget> home = w->embeddedScreen();
    ASSERT_NE(home, nullptr);

    // With form-level security off for group 1, the host builds the screen, warns with
    // AccessDenied, and deletes both the new screen and the previous home page. That leaves no
    // embedded screen.
    TLib::ExecSql("UPDATE SecurityForm SET Security = 0 WHERE FormId = 11 AND GroupUserId = 1");
    cmd("aKalaList")->trigger();
    flushDeletes();
    EXPECT_EQ(made, 1);
    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_EQ(ui.lastText(), AppText::AccessDenied);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Warning);
    EXPECT_EQ(w->embeddedScreen(), nullptr);
    EXPECT_TRUE(home.isNull());
    EXPECT_TRUE(kala.isNull());

    // Allowed again, with one command closed for the group.
    TLib::ExecSql("UPDATE SecurityForm SET Security = 1 WHERE FormId = 11 AND GroupUserId = 1");
    // An action-level row closes only aDelete on the screen; aNew stays enabled. Commands are
    // gated one by one through their objectNames.
    TLib::ExecSql("UPDATE SecurityAction SET Security = 0 WHERE ActionId = 58 AND GroupUserId = 1");
    cmd("aKalaList")->trigger();
    ASSERT_EQ(w->embeddedScreen(), kala.data());
    EXPECT_TRUE(kala->findChild<QAction *>("aNew")->isEnabled());
    EXPECT_FALSE(kala->findChild<QAction *>("aDelete")->isEnabled());
    // The tab text is the embedded screen's window title.
    EXPECT_EQ(w->workingArea()->tabText(0), "KalaListForm caption");

    // The return command of a screen brings the home page back.
    w->showHome();
    flushDeletes();
    EXPECT_TRUE(kala.isNull());
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
}

TEST_F(MainWindowTest, SecondCopyOfAnOpenDialogIsRefused)
{
    // While the first copy is modal, a second copy is built (made becomes 2) and refused with
    // DuplicateScreen. The message names the copy, whose objectName has gained "_1". The copy is
    // never shown, so names holds only the first.
    int made = 0;
    QStringList names;
    ScreenRegistry::add("aSMSTest", {ScreenMode::PlainDialog, [&](QWidget *parent) {
                                         ++made;
                                         return makeScreen(parent, "smsTestForm", {"aSend"}, true);
                                     }, {}});
    login("admin", "Secret1");
    int nested = 0;
    whenModal([&](QWidget *modal) {
        names << modal->objectName();
        // PlainDialog mode leaves the window title empty even though makeScreen gave the screen
        // one.
        EXPECT_TRUE(modal->windowTitle().isEmpty()); // plain dialog
        // runCommand runs synchronously inside the timer callback, so nested records made after
        // the refusal.
        w->runCommand("aSMSTest");                   // while the first is still open
        nested = made;
    });
    cmd("aSMSTest")->trigger();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(names, QStringList({"smsTestForm"}));
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), AppText::DuplicateScreen + "\nsmsTestForm_1");
    // Closed, it opens again normally.
    whenModal([](QWidget *) {});
    cmd("aSMSTest")->trigger();
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(MainWindowTest, MainWindowIsDimmedBehindModalWindowsOnceADialogHasOpened)
{
    DimWindow *dim = w->dimWindow();
    // Before any dialog has opened, DimOnModal is false, so a message box does not show the dim
    // layer.
    TLib::Message("before", ZvMsgType::Information, ZvMsgButton::Ok);
    EXPECT_EQ(dim->timesShown(), 0);

    // An about dialog.
    bool dimmedDuring = false;
    QRect dimArea;
    QRect mainArea;
    QString opened;
    // A point on the dark header band, far from the dimming colour.
    const QPoint probe = w->softwareLabel()->mapTo(w.get(), QPoint(10, 10));
    QColor dimmedPixel;
    // Grabbed before the dialog opens, to compare with the tinted grab taken while it is up.
    const QColor plainPixel = w->grab().toImage().pixelColor(probe);
    whenModal([&](QWidget *modal) {
        opened = modal->objectName();
        dimmedDuring = dim->isVisible();
        dimArea = dim->geometry();
        mainArea = w->rect();
        dimmedPixel = w->grab().toImage().pixelColor(probe);
    });
    // The first dialog turns on DimOnModal, so the dim layer shows while the dialog is up and
    // hides once it closes.
    cmd("AboutSoftware")->trigger();
    EXPECT_EQ(opened, "AboutSoftwareForm");
    EXPECT_TRUE(Session::DimOnModal);
    EXPECT_TRUE(dimmedDuring);
    // A layer painted inside the main window over all of it, not a window of its own, so that no
    // compositor is needed: what lies under it shows through, tinted.
    EXPECT_FALSE(dim->isWindow());
    EXPECT_EQ(dimArea, mainArea);
    const QColor c = DimWindow::colour();
    // Plain alpha blending of the dim colour over the pixel beneath. For example, with alpha 128,
    // under 20 and over 0, the result is (0 + 20·127) / 255 = 9. The ±2 tolerance covers rounding.
    const auto blend = [&](int under, int over) { return (over * c.alpha() + under * (255 - c.alpha())) / 255; };
    EXPECT_NEAR(dimmedPixel.red(), blend(plainPixel.red(), c.red()), 2);
    EXPECT_NEAR(dimmedPixel.blue(), blend(plainPixel.blue(), c.blue()), 2);
    EXPECT_FALSE(dim->isVisible());

    TLib::Message("after", ZvMsgType::Information, ZvMsgButton::Ok);
    // With the flag on, a message box dims as well, making two showings: the about dialog and this
    // box.
    EXPECT_EQ(dim->timesShown(), 2);
    EXPECT_FALSE(dim->isVisible());
}

TEST_F(MainWindowTest, CaptionsAreExactlyTheScreensOwnOnTheWindowSystem)
{
    // What the window system shows (under Xvfb the X11 property; offscreen the widget's title).
    EXPECT_EQ(WindowCaption::systemCaption(w.get()), "Varaze Vurazuvor Ororor - Ver.1.0.0.0 - 1405/09/22");
    ScreenRegistry::add("aSMSTest", {ScreenMode::PlainDialog, [](QWidget *parent) {
                                         return makeScreen(parent, "smsTestForm", {"aSend"}, true);
                                     }, {}});
    ScreenRegistry::add("aFactorNew", {ScreenMode::Dialog, [](QWidget *parent) {
                                           return makeScreen(parent, "FactorOutEditForm", {"aSave"}, true);
                                       }, {}});
    login("admin", "Secret1");
    QStringList captions;
    whenModal([&](QWidget *modal) { captions << WindowCaption::systemCaption(modal); });
    // A plain dialog's empty caption reaches the window system as empty. The Dialog-mode screen
    // below keeps its own title.
    cmd("aSMSTest")->trigger(); // a plain dialog: empty, not the program's name
    whenModal([&](QWidget *modal) { captions << WindowCaption::systemCaption(modal); });
    cmd("aFactorNew")->trigger();
    EXPECT_EQ(captions, QStringList({"", "FactorOutEditForm caption"}));

    {
        // Left to Qt, an empty caption would show the program's name.
        QDialog raw;
        raw.setWindowTitle(QString());
        // winId creates the native window, so there is a system caption to read.
        raw.winId();
        if (QGuiApplication::platformName() == "xcb")
            EXPECT_EQ(WindowCaption::systemCaption(&raw), QCoreApplication::applicationName());
    }
    // Message boxes take the program title as their caption.
    WindowCaption::setProgramTitle(AppText::AppTitle);
    ZvMessageBox box("متن", ZvMsgType::Information, ZvMsgButton::Ok);
    EXPECT_EQ(WindowCaption::systemCaption(&box), AppText::AppTitle);
}

TEST_F(MainWindowTest, CommandsWithoutScreensSaySoAndNewRecordCommandsResetTheHandOver)
{
    login("admin", "Secret1");
    // No screen is registered for aMoadianList, so the command shows one Information message and
    // the home page stays.
    cmd("aMoadianList")->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Information);
    EXPECT_FALSE(ui.lastText().isEmpty());
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);

    qint64 seenId = -1;
    bool seenNew = false;
    ScreenRegistry::add("aFactorNew", {ScreenMode::Dialog, [&](QWidget *parent) {
                                           seenId = HandOver::EditId;
                                           seenNew = HandOver::IsNew;
                                           return makeScreen(parent, "FactorOutEditForm", {"aSave"}, true);
                                       }, {}});
    // Stale hand-over values. The new-record command must reset them to EditId 0 and IsNew true
    // before the factory runs.
    HandOver::EditId = 9;
    HandOver::IsNew = false;
    whenModal([](QWidget *) {});
    cmd("aFactorNew")->trigger();
    EXPECT_EQ(seenId, 0);
    EXPECT_TRUE(seenNew);

    // The password screen gets the logged-in user.
    ScreenRegistry::add(MainWindow::ChangePasswordCommand, {ScreenMode::PlainDialog, [&](QWidget *parent) {
                                                                seenId = HandOver::EditId;
                                                                return makeScreen(parent, "PasswordForm", {"aSave"}, true);
                                                            }, {}});
    whenModal([](QWidget *) {});
    w->command(MainWindow::ChangePasswordCommand)->trigger();
    EXPECT_EQ(seenId, 1);

    // aRemote starts the remote-aid program under AppFolder, with ".exe" added on Windows, and
    // WebSite opens a URL through ui. Neither adds a message, so the count stays at the one from
    // aMoadianList.
    cmd("aRemote")->trigger();
    cmd("WebSite")->trigger();
    ASSERT_EQ(ui.startedPrograms.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(ui.startedPrograms[0][0]),
              QDir(Session::AppFolder).filePath("Tools/RemoteAid/remoteaid")
#ifdef Q_OS_WIN
                  + ".exe"
#endif
    );
    ASSERT_EQ(ui.openedUrls.size(), 1);
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(MainWindowTest, ProgramWideHandlerLogsShowsAndKeepsRunning)
{
    // Error.log is written to the current directory, so the test switches to a temporary one.
    QTemporaryDir logDir;
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(logDir.path());

    // The factory throws. The program-wide handler shows an Error message with the prefix and the
    // error text, appends a line to Error.log, and the window keeps its home page.
    ScreenRegistry::add("aSetting", {ScreenMode::PlainDialog, [](QWidget *) -> QWidget * {
                                         throw AppError("boom");
                                     }, {}});
    login("admin", "Secret1");
    cmd("aSetting")->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), "خطا رخ داد :\nboom");
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);

    QFile log(QDir(logDir.path()).filePath("Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line per error: "Exception---", the message, "/", then the time and the date with
    // nothing between them.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), "Exception---boom/14:05:091405/09/22\n");
    QDir::setCurrent(oldCurrent);
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
}

TEST_F(MainWindowTest, ConnectionErrorsReopenTheConnection)
{
    QTemporaryDir logDir;
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(logDir.path());
    EXPECT_EQ(ProgramErrorHandler::ReconnectDelayMs, 1500);

    // A temporary table lives as long as its connection.
    TLib::ExecSql("CREATE TEMP TABLE probe (x)");
    // A database error of another kind is only reported, so the table can still be read.
    ProgramErrorHandler::handle(DatabaseError("disk I/O error", DatabaseError::Kind::Other));
    EXPECT_NO_THROW(TLib::RunQuery("SELECT * FROM probe"));

    // A connection error reopens the same database file, which drops the temporary table. Each of
    // the two errors showed a message.
    ProgramErrorHandler::handle(DatabaseError("Connection lost", DatabaseError::Kind::Connection));
    EXPECT_TRUE(Db::isOpen());
    EXPECT_EQ(Db::path(), QFileInfo(db.path()).absoluteFilePath());
    EXPECT_THROW(TLib::RunQuery("SELECT * FROM probe"), DatabaseError);
    EXPECT_EQ(ui.shown.size(), 2);

    // The reconnect button does the same without a message.
    login("admin", "Secret1");
    TLib::ExecSql("CREATE TEMP TABLE probe2 (x)");
    // The reconnect command reopens the connection in the same way but adds no message.
    w->command(MainWindow::ReconnectCommand)->trigger();
    EXPECT_THROW(TLib::RunQuery("SELECT * FROM probe2"), DatabaseError);
    EXPECT_EQ(ui.shown.size(), 2);
    QDir::setCurrent(oldCurrent);
}

// Member initialisers run before the constructor body, so oldCurrent holds the directory in use
// before the switch to logDir.
struct VersionCheckTest : MainWindowTest {
    FakeHttpServer server;
    QTemporaryDir logDir;
    QString oldCurrent = QDir::currentPath();

    VersionCheckTest() { QDir::setCurrent(logDir.path()); }
    ~VersionCheckTest() override { QDir::setCurrent(oldCurrent); }

    // Stores the address in the UpdateUrl setting and starts the check. It then polls up to 200 ×
    // 25 ms = 5 s for the check to end, and waits once more so queued results are handled.
    void check(const QString &address, int timeoutMs = 5000)
    {
        SettingStore::setValue("UpdateUrl", address);
        w->startVersionCheck(timeoutMs);
        for (int i = 0; i < 200 && w->versionCheckRunning(); ++i)
            QTest::qWait(25);
        ASSERT_FALSE(w->versionCheckRunning());
        QTest::qWait(0);
    }
};

TEST_F(VersionCheckTest, NewerVersionShowsTheLink)
{
    server.setResponse(200, "1.0.0.10");
    check(server.baseUrl() + "/factor/version.txt");
    EXPECT_TRUE(w->updateLabel()->isVisible());
    EXPECT_EQ(w->updateLabel()->text(), AppText::UpdateLink);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.last().method, "GET");
    EXPECT_EQ(server.last().path, "/factor/version.txt");
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(VersionCheckTest, SameVersionOrAnswerOtherThan200ShowsNothing)
{
    // The same version, an older one, or any status other than 200 (even with a newer body) leaves
    // the link hidden and shows no message.
    for (const auto &[status, body] : {std::pair<int, QByteArray>{200, "1.0.0.0"}, {200, "0.9"}, {404, "2.0"}, {500, "2.0"}}) {
        server.setResponse(status, body);
        check(server.baseUrl() + "/version.txt");
        EXPECT_FALSE(w->updateLabel()->isVisible()) << status << body.constData();
    }
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(VersionCheckTest, FailedCheckIsReportedOnceAndShowsNoLink)
{
    // Three failure cases: a body that is not a version, a server that never answers (with a 300
    // ms timeout), and a refused connection on port 1. Each must give one error message and one
    // log line, three lines in all.
    const struct {
        const char *name;
        std::function<void()> arrange;
        QString address;
        int timeout;
    } cases[] = {
        {"bad text", [&] { server.setResponse(200, "<html>"); }, server.baseUrl() + "/version.txt", 5000},
        {"no answer", [&] { server.setRespond(false); }, server.baseUrl() + "/version.txt", 300},
        {"refused", [] {}, "http://127.0.0.1:1/version.txt", 5000},
    };
    for (const auto &c : cases) {
        // Messages are counted per case, while Error.log keeps growing across the cases.
        ui.shown.clear();
        c.arrange();
        check(c.address, c.timeout);
        EXPECT_FALSE(w->updateLabel()->isVisible()) << c.name;
        ASSERT_EQ(ui.shown.size(), 1) << c.name;
        EXPECT_TRUE(ui.lastText().startsWith("خطا رخ داد :")) << c.name;
    }
    QFile log("Error.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count('\n'), 3);
}

TEST_F(VersionCheckTest, UpdateLinkStartsTheMaintenanceToolAndClosesWithoutTheBackupQuestion)
{
    int asked = 0;
    // The counter shows that closing through the update link skips the close question.
    ScreenHost::setCloseQuestion([&] { ++asked; return true; });
    server.setResponse(200, "9.0");
    check(server.baseUrl() + "/version.txt");
    ASSERT_TRUE(w->updateLabel()->isVisible());
    login("admin", "Secret1");
    // The click starts the maintenance tool with no arguments, clears AskBackupOnClose, hides the
    // window and logs the user out.
    QTest::mouseClick(w->updateLabel(), Qt::LeftButton);
    ASSERT_EQ(ui.startedPrograms.size(), 1);
    // The base name is compared without its extension, so the check reads the same on Windows.
    EXPECT_EQ(QFileInfo(ui.startedPrograms[0][0]).completeBaseName(), "Mendora");
    EXPECT_EQ(ui.startedPrograms[0].size(), 1); // no arguments
    EXPECT_FALSE(Session::AskBackupOnClose);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Session::CurrentUserId, 0);
}

TEST_F(MainWindowTest, ClosingAsksTheCloseQuestionThenLogsOut)
{
    TLib::ExecSql("INSERT INTO Login (UserID, Host, Valid) VALUES (1, 'PC', 1)");
    bool answer = false;
    int asked = 0;
    ScreenHost::setCloseQuestion([&] { ++asked; return answer; });
    login("admin", "Secret1");
    // close returns false when the question answers false; the window stays up and the user stays
    // logged in.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Session::CurrentUserId, 1);

    answer = true;
    // When the question answers true, the window closes, logs the user out and marks the login row
    // invalid.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Session::CurrentUserId, 0);
    EXPECT_EQ(TLib::ScalarQuery("SELECT Valid FROM Login WHERE UserID = 1").toInt(), 0);
}

TEST(AboutDialogTest, ClickOrEscapeCloses)
{
    // The version label reads Session::AppVersion directly.
    Session::AppVersion = "1.2.3.4";
    // Each pass builds a fresh form: pass 0 clicks the ProgramTitle label, and pass 1 presses
    // Escape.
    for (int how = 0; how < 2; ++how) {
        AboutSoftwareForm about;
        about.show();
        EXPECT_EQ(about.findChild<QLabel *>("VersionLabel")->text(), "Version : 1.2.3.4");
        EXPECT_EQ(about.findChild<QLabel *>("ProductLabel")->text(), "نرم افزار مدیریت فاکتور  - نسخه : 1403");
        if (how == 0)
            QTest::mouseClick(about.findChild<QLabel *>("ProgramTitle"), Qt::LeftButton);
        else
            QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_FALSE(about.isVisible()) << how;
    }
    AboutForm maker;
    maker.show();
    // AboutForm closes on a click anywhere in it; (5, 5) lies inside the form.
    QTest::mouseClick(&maker, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(maker.isVisible());
}

} // namespace
