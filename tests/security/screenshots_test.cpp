// Pictures of the users and permission screens for looking at the layout (right to left, shaped
// Persian, nothing clipped). Runs only when FACTOR_SCREENSHOTS names a folder to write them to.
#include "securityfixture.h"

#include "core/app/appinfo.h"
#include "ui/app/appscreens.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/security/groupusereditform.h"
#include "ui/security/passwordform.h"
#include "ui/security/permissionform.h"
#include "ui/security/securityscreens.h"
#include "ui/security/usereditform.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

TEST_F(SecurityFixture, ScreenshotsOfTheUserScreens)
{
    // Without the variable the test is skipped, so ordinary runs write no files.
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    // Creates the folder and any missing parents; an existing folder is fine.
    QDir().mkpath(out);
    // Flushes deletions and processes events before grabbing, so the picture shows the current
    // screen fully laid out and painted.
    const auto save = [&](QWidget *w, const char *name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(QString::fromLatin1(name) + ".png")));
    };
    applyPersianLook(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // Fixed build information keeps the pictures the same from one run to the next.
    AppInfo::setBuildInfo("1.0.0.0", QDate(2026, 12, 13));
    ScreenRegistry::clear();
    registerAppScreens();
    registerSecurityScreens();
    addGroup(2);
    TLib::ExecSql("UPDATE GroupUser SET Comment = 'صدور فاکتور و ثبت مشتریان' WHERE GroupUserId = 2");
    addUser(2, "sara", 2, "pw");
    addUser(3, "reza", 1, "pw");
    setPassword(1, "admin");

    MainWindow w;
    // Taken out of any maximized state and given a fixed size, so each picture has the same
    // layout.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1366, 740);
    w.show();
    auto *login = qobject_cast<LoginForm *>(w.embeddedScreen());
    ASSERT_NE(login, nullptr);
    login->userNameEdit()->setText("admin");
    login->passwordEdit()->setText("admin");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);

    w.command("Users")->trigger();
    save(&w, "s1-hub");
    // Opened through SecurityScreens directly rather than through hub tiles.
    SecurityScreens::showUserList();
    save(&w, "s2-user-list");
    SecurityScreens::showGroupList();
    save(&w, "s3-group-list");
    SecurityScreens::showPermissions();
    // Flushed before findChild, so the permission screen found is the one now shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *permissions = w.findChild<TPermissionForm *>();
    ASSERT_NE(permissions, nullptr);
    // One allowed and one denied command give group 2's tree both icons.
    allowAction(6, 2, true);
    allowAction(58, 2, false);
    // Row 2 is the sellers, because row 0 holds the logged-out group.
    permissions->groupList()->setCurrentRow(2); // the sellers: main-window commands without rows
    QTreeWidgetItem *main = permissions->itemFor(PermissionNode::Kind::Screen, 1);
    main->setExpanded(true);
    permissions->itemFor(PermissionNode::Kind::Screen, 11)->setExpanded(true);
    permissions->tree()->setCurrentItem(permissions->itemFor(PermissionNode::Kind::Command, 58));
    save(&w, "s4-permissions");

    // A new user whose group starts as 2.
    TUserEditForm newUser(&w, std::nullopt, 2);
    newUser.show();
    save(&newUser, "s5-user-new");
    TUserEditForm existing(&w, 2, -1);
    existing.show();
    // Latin text in the Persian family field, checked at once, so the picture shows a field marked
    // as an error.
    existing.familyEdit()->setText("Rezaei");
    existing.familyEdit()->check();
    save(&existing, "s6-user-existing");
    TGroupUserEditForm group(&w, 2);
    group.show();
    save(&group, "s7-group");
    TPasswordForm password(&w);
    password.show();
    save(&password, "s8-password");
    // Cleared so later tests start with an empty registry.
    ScreenRegistry::clear();
}

} // namespace
