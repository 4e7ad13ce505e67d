// Pictures of the frame's states for looking at the layout (right to left, shaped Persian, nothing
// clipped). Runs only when FACTOR_SCREENSHOTS names a folder to write them to.
#include "core/app/appinfo.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/pictures.h"
#include "core/store/session.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "ui/app/aboutdialogs.h"
#include "ui/app/appscreens.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/widgets/windowcaption.h"
#include "ui/app/splashwindow.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/screenregistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes PNG pictures of the splash, login, failed login, home, logged-out, about and error-box
// states. It is skipped unless FACTOR_SCREENSHOTS is set.
TEST(ScreenshotTest, FrameStates)
{
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(out);
    // Flushes deferred deletes and pending events before grabbing, so replaced screens are gone
    // and the layout has settled. Each save is checked.
    auto save = [&](QWidget *w, const char *name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(QString::fromLatin1(name) + ".png")));
    };

    applyPersianLook(*qApp);
    WindowCaption::setProgramTitle("نرم افزار یکپارچه مدیریت مددجویان");
    TestDatabase db;
    ScriptedUi ui;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0))};
    QApplication::setQuitOnLastWindowClosed(false);
    AppInfo::setBuildInfo("1.0.0.0", QDate(2026, 12, 13));
    Session::CompanyFullName = "فروشگاه لوازم خانگی نمونه";
    Session::CompanyLogoImage = Pictures::builtIn("NOImage");
    ScreenRegistry::clear();
    registerAppScreens();
    // Gives the admin the password "admin" for the login steps below.
    TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("admin")});

    {
        SplashWindow splash;
        splash.setProgress(33);
        splash.setStageText("اتصال به پايگاه داده");
        splash.show();
        save(&splash, "01-splash");
    }

    MainWindow w;
    // A fixed, non-maximised size keeps the pictures the same from run to run.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1366, 740);
    w.show();
    save(&w, "02-login");

    auto *login = qobject_cast<LoginForm *>(w.embeddedScreen());
    ASSERT_NE(login, nullptr);
    login->userNameEdit()->setText("admin");
    login->passwordEdit()->setText("wrong");
    // The wrong password comes first for the failed-login picture. The same form pointer is reused
    // because the form stays up after a failure.
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    save(&w, "03-login-failed");

    login->passwordEdit()->setText("admin");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    // The update label is forced visible to show where it sits, without running a version check.
    w.updateLabel()->show();
    save(&w, "04-home");

    w.command(MainWindow::LogoutCommand)->trigger();
    save(&w, "05-logged-out");

    AboutSoftwareForm about;
    about.show();
    save(&about, "06-about-software");
    AboutForm maker;
    maker.show();
    save(&maker, "07-about-maker");

    ZvMessageBox box("خطا رخ داد :\nHost update.example not found", ZvMsgType::Error, ZvMsgButton::Ok);
    box.show();
    save(&box, "08-error-box");

    // Clears the static registry so later tests do not inherit these screens.
    ScreenRegistry::clear();
}

} // namespace
