// The queue screen reached as a user reaches it: "سامانه مودیان" in the real main window, a send
// with its progress window opened through the main window, and the way back to the home page.
// Also pictures of each tab for looking at the layout (when FACTOR_SCREENSHOTS names a folder).
#include "queuefixture.h"

#include "core/app/appinfo.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"
#include "core/taxsystem/taxtexts.h"
#include "ui/app/appscreens.h"
#include "ui/app/dimwindow.h"
#include "ui/app/homepage.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/taxsystem/moadianlistform.h"
#include "ui/taxsystem/taxsystemscreens.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace T = MoadianText;

namespace {

// Tests do not return to the event loop, so screens replaced with deleteLater would linger.
// Delivering the pending DeferredDelete events removes them before embeddedScreen is checked.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class QueueFromMainWindow : public QueueTest {
protected:
    QueueFromMainWindow()
    {
        // ui.texts() is asserted later, so boxes shown through dimUi are expected to reach the
        // fixture's ScriptedUi. The destructor installs ui again.
        UiServices::install(&dimUi);
        // Stops the closing of the last window from quitting the application that later tests
        // still use.
        QApplication::setQuitOnLastWindowClosed(false);
        Session::DimOnModal = false;
        AppInfo::setBuildInfo("1.0.0.0", QDate(2026, 12, 13));
        ScreenRegistry::clear();
        registerAppScreens();
        registerTaxSystemScreens();
        ScreenHost::setCloseQuestion({});
        // Gives user 1 a known password, so that the real login form below can be filled in and
        // submitted by its button.
        TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("Secret1")});
        w = std::make_unique<MainWindow>();
        w->resize(1300, 700);
        w->show();
        auto *login = qobject_cast<LoginForm *>(w->embeddedScreen());
        login->userNameEdit()->setText("admin");
        login->passwordEdit()->setText("Secret1");
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        flushDeletes();
    }
    ~QueueFromMainWindow() override
    {
        // The window goes before the registry is cleared and ui is reinstalled. flushDeletes then
        // finishes its deferred deletions while the fixture's objects still exist.
        w.reset();
        flushDeletes();
        ScreenRegistry::clear();
        UiServices::install(&ui);
    }
    TMoadianListForm *openQueue()
    {
        // Triggers the same command the menu uses. flushDeletes removes the old screen, so
        // embeddedScreen returns the newly made one.
        w->command("aMoadianList")->trigger();
        flushDeletes();
        return qobject_cast<TMoadianListForm *>(w->embeddedScreen());
    }

    DimmingUiServices dimUi{ui};
    std::unique_ptr<MainWindow> w;
};

} // namespace

TEST_F(QueueFromMainWindow, SendThroughTheMainWindowAndBackHome)
{
    addQueued({1, 11});
    addQueued({2, 12});
    SettingStore::setValue(QStringLiteral("ShenaseYekta"), QStringLiteral("OLD"));
    TMoadianListForm *f = openQueue();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->workingArea()->tabText(0), T::Title);
    // The settings are read when the screen opens.
    EXPECT_EQ(MoadianSession::current().fiscalId, QStringLiteral("OLD"));
    // Opening again after the setting changes shows that it is read again on each open, and kept
    // untrimmed, spaces included.
    SettingStore::setValue(QStringLiteral("ShenaseYekta"), QStringLiteral(" A1B2C3 "));
    f = openQueue();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(MoadianSession::current().fiscalId, QStringLiteral(" A1B2C3 "));
    EXPECT_EQ(f->grid(QueueTab::Unsent)->rowCount(), 2);

    // The progress window stands over the main window while the rows go; it is a dialog of the host.
    QStringList seen;
    // This replaces the fixture's hook, so progressTitles stays empty here. Each "1" records, in
    // order: the dialog is visible, its parent is the main window, and DimOnModal is on while it
    // runs, even though the fixture set it false.
    TaxProgressDialog::setOnStart([&](TaxProgressDialog *d) {
        seen << QString::number(d->isVisible()) << QString::number(d->parentWidget() == w.get())
             << QString::number(Session::DimOnModal);
    });
    DataGrid *g = f->grid(QueueTab::Unsent);
    g->setChecked(0, true);
    g->setChecked(1, true);
    // One queued yes answers the confirmation for both rows. The two SentOk boxes are not YesNo
    // boxes and use up no answer.
    ui.answerYes();
    QWidget *page = f->tabs()->widget(0);
    QTest::mouseClick(page->findChild<QPushButton *>("aSendButton"), Qt::LeftButton);
    flushDeletes();

    EXPECT_EQ(server.problems, QStringList());
    EXPECT_EQ(seen, (QStringList{"1", "1", "1"}));
    EXPECT_EQ(ui.texts(), (QStringList{T::AskSend + "2" + T::AskRowsSuffix, T::SentOk, T::SentOk}));
    // Both queue rows go from state 1 to 2 and move from the Unsent grid to the Sent grid.
    EXPECT_EQ(stateOf(1), 2);
    EXPECT_EQ(stateOf(2), 2);
    EXPECT_EQ(f->grid(QueueTab::Sent)->rowCount(), 2);
    EXPECT_EQ(f->grid(QueueTab::Unsent)->rowCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // "بازگشت" goes back to the home page.
    QTest::mouseClick(f->findChild<QPushButton *>("aReturnButton"), Qt::LeftButton);
    flushDeletes();
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
}

TEST_F(QueueFromMainWindow, GroupWithoutTheSendCommandSeesItDisabled)
{
    TLib::ExecSql("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (2, 'فروش')");
    // Group 2 is granted form 13 and action 7, but action 62 has Security 0. The test expects that
    // denial to disable the send command and its button.
    TLib::ExecSql("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (900, 13, 2, 1)");
    TLib::ExecSql("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES (900, 7, 2, 1)");
    TLib::ExecSql("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES (901, 62, 2, 0)");
    TLib::ExecSql("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES (2, 'sara', ?, 2, 'سارا', 'رضایی')",
                  {PasswordHash::make("pw2")});
    // Logging out leads back to the login form, where the new user signs in the same way a person
    // would.
    w->logout();
    flushDeletes();
    auto *login = qobject_cast<LoginForm *>(w->embeddedScreen());
    ASSERT_NE(login, nullptr);
    login->userNameEdit()->setText("sara");
    login->passwordEdit()->setText("pw2");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    flushDeletes();
    TMoadianListForm *f = openQueue();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->command("aSend")->isEnabled());
    EXPECT_FALSE(f->tabs()->widget(0)->findChild<QPushButton *>("aSendButton")->isEnabled());
}

TEST_F(QueueFromMainWindow, Screenshots)
{
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    // Without the variable this test writes nothing and is skipped.
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(out);
    applyPersianLook(*qApp);
    addQueued({1, 1001, 1, 1});
    addQueued({2, 1002, 1, 2, {}, QStringLiteral("R-2")});
    addQueued({3, 1003, 2, 1, {}, QStringLiteral("R-3")});
    // This row fills every optional field of the spec and is not a cash invoice, so all columns
    // show content in the pictures.
    addQueued({4, 1004, 3, 3, QStringLiteral("A1B2C304CDB003B9ACA0FF"), QStringLiteral("R-4"),
               QStringLiteral("شناسه یکتای حافظه مالیاتی معتبر نیست_مبلغ کل با جمع ردیف ها برابر نیست"),
               QStringLiteral("x"), false});
    addQueued({5, 1005, 4, 4});
    // Gives rows 3 and 5 a SendDate so that column is filled on their tabs.
    TLib::ExecSql("UPDATE Moadian SET SendDate = '1405/09/21' WHERE MoadianId IN (3, 5)");
    w->resize(1366, 740);
    TMoadianListForm *f = openQueue();
    ASSERT_NE(f, nullptr);
    f->grid(QueueTab::Unsent)->setChecked(1, true);
    // One picture per QueueTab value 0 to 4. processEvents lets the tab lay out before grab.
    for (int t = 0; t < 5; ++t) {
        f->setCurrentTab(static_cast<QueueTab>(t));
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(QStringLiteral("queue-tab%1.png").arg(t))));
    }
    // The state menu of the first tab, and the progress window in the middle of a row.
    f->setCurrentTab(QueueTab::Unsent);
    QMenu *menu = f->stateMenu(QueueTab::Unsent);
    // The menu is popped up 30 px below the button's corner, in global coordinates.
    menu->popup(f->tabs()->widget(0)->findChild<QPushButton *>("aStateChangeButton")->mapToGlobal(QPoint(0, 30)));
    QApplication::processEvents();
    EXPECT_TRUE(menu->grab().save(QDir(out).filePath("queue-statemenu.png")));
    menu->hide();

    // The hook puts the dialog mid-row (row 0 of 2, on the Send step) and saves its picture while
    // the send is running.
    TaxProgressDialog::setOnStart([&](TaxProgressDialog *d) {
        d->beginRow(0, 2, QStringLiteral("1001"));
        d->step(QueueStep::Send);
        EXPECT_TRUE(d->grab().save(QDir(out).filePath("queue-progress.png")));
    });
    f->grid(QueueTab::Unsent)->uncheckAll();
    f->grid(QueueTab::Unsent)->setChecked(0, true);
    ui.answerYes();
    f->command("aSend")->trigger();
}
