// The SMS commands of the real main window: each opens its screen through the host, the way back
// leads to the home page, and the single send without lines closes itself.
#include "smsfixture.h"

#include "core/sms/smstexts.h"
#include "core/store/session.h"
#include "ui/app/dimwindow.h"
#include "ui/app/homepage.h"
#include "ui/app/mainwindow.h"
#include "ui/sms/samanehform.h"
#include "ui/sms/smsautoform.h"
#include "ui/sms/smslineform.h"
#include "ui/sms/smsscreens.h"
#include "ui/sms/smssendform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <memory>

namespace {

// Drives the real MainWindow's SMS commands with the SmsFixture doubles. SetUp logs in as admin,
// wraps the ui double in a dimming service, registers the SMS screens and shows the window;
// TearDown undoes these in reverse order. settle pumps queued events and deferred deletes three
// times, so a screen closed by a command is really gone before the next check. Modal dialogs are
// driven from QTimer::singleShot(0) callbacks, which run inside the dialog's own event loop while
// trigger() is still blocked.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class SmsInMainWindow : public SmsFixture {
protected:
    void SetUp() override
    {
        SmsFixture::SetUp();
        db.loginAdmin();
        UiServices::install(&dimUi);
        // Dimming on modals is turned off, so a modal here opens without the dimming step.
        Session::DimOnModal = false;
        // Without this, closing an embedded screen or dialog could end the application mid-test.
        QApplication::setQuitOnLastWindowClosed(false);
        ScreenRegistry::clear();
        registerSmsScreens();
        w = std::make_unique<MainWindow>();
        w->show();
        settle();
    }
    void TearDown() override
    {
        // The window goes first and its deferred deletes are flushed while the registry and dimUi
        // are still in place; only then are these torn down.
        w.reset();
        settle();
        ScreenRegistry::clear();
        UiServices::install(&ui);
        SmsFixture::TearDown();
    }

    // dimUi forwards to ui, so messages and opened URLs still land in the fixture's ui double.
    DimmingUiServices dimUi{ui};
    std::unique_ptr<MainWindow> w;
};

} // namespace

TEST_F(SmsInMainWindow, CommandsOpenTheScreensAndReturnLeadsHome)
{
    addLine(3000, "SMSMelli");
    allow(3000, true);
    // One unsent row, so the pending grid of the opened list should show exactly one row.
    exec("INSERT INTO SMSSend (SMSId, DateTime, Date, Time, Message, Mobile, State, PartName, ObjectName, Send) "
         "VALUES (1, 'x', '1405/09/22', '10:00:00', 'm', '09121234567', 'بدون وضعیت', 'All', 'Person', 0)");

    w->command("aSMSSend")->trigger();
    auto *list = qobject_cast<TSMSSendForm *>(w->embeddedScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->grid(SmsSendList::Kind::Pending)->rowCount(), 1);
    // aReturn is looked up by object name on the embedded screen; the settle afterwards lets the
    // old screen be deleted before the home page is checked.
    list->findChild<QAction *>("aReturn")->trigger();
    settle();
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);

    w->command("aSMSLine")->trigger();
    EXPECT_NE(qobject_cast<TSMSLineForm *>(w->embeddedScreen()), nullptr);
    w->command("aSMSTemplate")->trigger();
    settle();
    EXPECT_NE(qobject_cast<TSMSAutoForm *>(w->embeddedScreen()), nullptr);

    // The gateway sites dialog opens modally over the window.
    QTimer::singleShot(0, [] {
        auto *sites = qobject_cast<TSamanehForm *>(QApplication::activeModalWidget());
        ASSERT_NE(sites, nullptr);
        sites->hooshmandAction()->trigger();
        sites->reject();
    });
    w->command("aSMSSamaneh")->trigger();
    // The site action opens its URL through the ui double, which records it instead of launching a
    // browser.
    EXPECT_EQ(ui.openedUrls, QStringList{"https://smshooshmand.com"});
}

TEST_F(SmsInMainWindow, SingleSendWithoutLinesClosesItself)
{
    bool modalSeen = false;
    // Any modal that appears is recorded and rejected, so the test cannot hang waiting on it.
    QTimer::singleShot(0, [&modalSeen] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            modalSeen = true;
            d->reject();
        }
    });
    w->command("aSMSTest")->trigger();
    EXPECT_EQ(ui.texts(), QStringList{SmsText::NoLineDefined});
    settle();
    // With no line defined, the single-send screen shows NoLineDefined and closes itself without
    // ever opening a modal dialog.
    EXPECT_FALSE(modalSeen);
}
