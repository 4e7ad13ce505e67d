// The queue screen through its real widgets: the lists of the five tabs, the commands with their
// questions and messages, and sends and inquiries against the fake taxpayers' system.
#include "queuefixture.h"

#include "core/taxsystem/moadianqueue.h"
#include "core/taxsystem/taxtexts.h"
#include "ui/taxsystem/moadianlistform.h"
#include "ui/widgets/datagrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>

namespace T = MoadianText;

namespace {

// Delivers the DeferredDelete events already posted, so objects scheduled with deleteLater are
// destroyed now instead of on a later event-loop pass.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Finds a command's button on a tab page by the action's objectName plus "Button", e.g. "aSend"
// gives "aSendButton"; it returns nullptr when the page has no such button, and the callers click
// the result directly.
QPushButton *buttonOf(QWidget *page, QAction *action)
{
    return page->findChild<QPushButton *>(action->objectName() + QStringLiteral("Button"));
}

// Returns the first menu action whose data converts to the given integer, or nullptr; the tests
// use it to pick a state, bill type or subject item by its stored value rather than by its
// caption.
QAction *menuItem(QMenu *menu, int value)
{
    for (QAction *a : menu->actions())
        if (a->data().toInt() == value)
            return a;
    return nullptr;
}

} // namespace

// Builds on the queue fixture, whose scripted ui, fake server, addQueued, stateOf and column are
// used throughout; the helpers here act on the form's real grids rather than on the database.
class QueueScreenTest : public QueueTest {
protected:
    // The form is sized and shown so its grids and buttons are laid out before tests click them;
    // the unique_ptr makes each test own the form and destroy it at the end.
    std::unique_ptr<TMoadianListForm> open()
    {
        auto f = std::make_unique<TMoadianListForm>();
        f->resize(1200, 500);
        f->show();
        return f;
    }
    // Checks the rows of the tab whose MoadianId is listed.
    static void check(TMoadianListForm &f, QueueTab tab, const QList<qint64> &ids)
    {
        f.setCurrentTab(tab);
        DataGrid *g = f.grid(tab);
        for (int row = 0; row < g->rowCount(); ++row)
            g->setChecked(row, ids.contains(g->value(row, QStringLiteral("MoadianId")).toLongLong()));
    }
    // Ids come back in the grid's current row order, so a comparison against a list with two or
    // more ids also checks that order.
    static QList<qint64> idsOf(TMoadianListForm &f, QueueTab tab)
    {
        QList<qint64> ids;
        DataGrid *g = f.grid(tab);
        for (int row = 0; row < g->rowCount(); ++row)
            ids << g->value(row, QStringLiteral("MoadianId")).toLongLong();
        return ids;
    }
};

// The third value of each spec is the stored state that decides the tab; row 5 is unsent but
// already has a reference number, which is what gives it the waiting note below.
TEST_F(QueueScreenTest, TabsColumnsAndComputedTexts)
{
    addQueued({1, 11, 1, 1});
    addQueued({2, 12, 2, 2, QStringLiteral("REF"), QStringLiteral("R-2")});
    addQueued({3, 13, 3, 3, {}, QStringLiteral("R-3"), QStringLiteral("A_B"), QStringLiteral("x"), false});
    addQueued({4, 14, 4, 4});
    addQueued({5, 15, 1, 7, {}, QStringLiteral("R-5")}); // waiting for the tax system
    auto f = open();

    EXPECT_EQ(f->objectName(), QStringLiteral("MoadianListForm"));
    EXPECT_EQ(f->windowTitle(), T::Title);
    ASSERT_EQ(f->tabs()->count(), 5);
    EXPECT_EQ(f->tabs()->currentIndex(), 0);
    const QStringList captions{T::TabUnsent, T::TabSent, T::TabError, T::TabAccepted, T::TabAll};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->tabs()->tabText(i), captions.at(i));
    // The Unsent tab holds both state-1 rows, including row 5 that waits for an answer, in id
    // order.
    EXPECT_EQ(idsOf(*f, QueueTab::Unsent), (QList<qint64>{1, 5}));
    EXPECT_EQ(idsOf(*f, QueueTab::Sent), QList<qint64>{2});
    EXPECT_EQ(idsOf(*f, QueueTab::Error), QList<qint64>{3});
    EXPECT_EQ(idsOf(*f, QueueTab::Accepted), QList<qint64>{4});
    EXPECT_EQ(idsOf(*f, QueueTab::All).size(), 5);

    DataGrid *all = f->grid(QueueTab::All);
    // Only the visible columns are listed here; fieldNames, used below, also covers fields the
    // grid loads without showing.
    EXPECT_EQ(all->columnFields(),
              (QStringList{"FactorNo", "FactorDate", "TotalPrice", "PersonFullName", "BillType", "SubjectText",
                           "UniqueNo", "ReferenceUniqueNo", "SettlementText", "StateText", "SendDate", "Error"}));
    const QStringList columnCaptions{T::ColFactorNo,     T::ColFactorDate,   T::ColTotalPrice, T::ColPerson,
                                     T::ColBillType,     T::ColSubject,      T::ColUniqueNo,   T::ColReferenceUniqueNo,
                                     T::ColSettlement,   T::ColState,        T::ColSendDate,   T::ColError};
    for (int i = 0; i < columnCaptions.size(); ++i)
        EXPECT_EQ(all->columnCaption(all->columnFields().at(i)), columnCaptions.at(i));
    // The Error tab does not show the state column, while the Unsent tab loads the fac_unix field
    // and the Sent tab does not; both checks ignore case.
    EXPECT_FALSE(f->grid(QueueTab::Error)->columnFields().contains(QStringLiteral("StateText")));
    EXPECT_TRUE(f->grid(QueueTab::Unsent)->fieldNames().contains(QStringLiteral("fac_unix"), Qt::CaseInsensitive));
    EXPECT_FALSE(f->grid(QueueTab::Sent)->fieldNames().contains(QStringLiteral("fac_unix"), Qt::CaseInsensitive));

    // Subject and settlement texts (Arabic yeh), the state with the waiting note, money grouped.
    all->sortBy(QStringLiteral("FactorNo"));
    const QStringList subjects{T::SubjectText1, T::SubjectText2, T::SubjectText3, T::SubjectText4, QString()};
    const QStringList states{T::StateUnsent, T::StateSent, T::StateError, T::StateAccepted, T::Waiting};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(all->displayText(row, QStringLiteral("SubjectText")), subjects.at(row)) << row;
        EXPECT_EQ(all->displayText(row, QStringLiteral("StateText")), states.at(row)) << row;
    }
    // Row 0 shows Cash and row 2, whose spec carries false as its last value, shows Credit.
    EXPECT_EQ(all->displayText(0, QStringLiteral("SettlementText")), T::Cash);
    EXPECT_EQ(all->displayText(2, QStringLiteral("SettlementText")), T::Credit);
    EXPECT_EQ(all->displayText(0, QStringLiteral("TotalPrice")), QStringLiteral("2,090"));
    EXPECT_TRUE(T::SubjectText1.contains(QChar(0x064A)) && T::Cash.contains(QChar(0x064A)));
    EXPECT_EQ(MoadianQueue::subjectText(QVariant()), QString());

    // Every one of the five grids must allow multi-selection, show row numbers and a search box,
    // and let columns be moved.
    for (int t = 0; t < 5; ++t) {
        DataGrid *g = f->grid(static_cast<QueueTab>(t));
        EXPECT_TRUE(g->isMultiSelect() && g->hasRowNumbers() && g->isSearchVisible()) << t;
        EXPECT_TRUE(g->view()->horizontalHeader()->sectionsMovable()) << t;
    }

    // The commands each tab shows.
    const auto shown = [&](QueueTab tab) {
        // Button names lose their 6-letter "Button" suffix, so they compare with the action names;
        // the order is that of findChildren.
        QStringList names;
        QWidget *page = f->tabs()->widget(static_cast<int>(tab));
        for (QPushButton *b : page->findChildren<QPushButton *>())
            if (b->objectName().endsWith(QLatin1String("Button")))
                names << b->objectName().chopped(6);
        return names;
    };
    // The Unsent and Error tabs offer the same seven commands, the Sent tab offers only inquiry
    // and state change, and the Accepted and All tabs offer none.
    const QStringList editing{"aDelete", "aReferenceChange", "aSend", "aInquiry", "aStateChange", "aBillTypeChange",
                              "aBillSubjectChange"};
    EXPECT_EQ(shown(QueueTab::Unsent), editing);
    EXPECT_EQ(shown(QueueTab::Sent), (QStringList{"aInquiry", "aStateChange"}));
    EXPECT_EQ(shown(QueueTab::Error), editing);
    EXPECT_TRUE(shown(QueueTab::Accepted).isEmpty());
    EXPECT_TRUE(shown(QueueTab::All).isEmpty());
    // The Sent tab's state menu offers three targets, and it has no bill type menu at all.
    EXPECT_EQ(f->stateMenu(QueueTab::Sent)->actions().size(), 3);
    EXPECT_EQ(f->billSubjectMenu(QueueTab::Error)->actions().at(3)->text(), T::Subject4);
    EXPECT_EQ(f->billTypeMenu(QueueTab::Unsent)->actions().at(1)->text(), T::BillType2);
    EXPECT_EQ(f->billTypeMenu(QueueTab::Sent), nullptr);

    // A command the gates disable disables its buttons on every tab.
    f->command("aSend")->setEnabled(false);
    // Disabling the one shared action disables its buttons on both the Unsent page (0) and the
    // Error page (2).
    EXPECT_FALSE(buttonOf(f->tabs()->widget(0), f->command("aSend"))->isEnabled());
    EXPECT_FALSE(buttonOf(f->tabs()->widget(2), f->command("aSend"))->isEnabled());
}

// Row 1 has subject 2 but no ReferenceUniqueNo, so the send passes it over with a warning naming
// factor 11 and still sends row 2.
TEST_F(QueueScreenTest, SendFromUnsentPassesOverARowWithoutItsReference)
{
    addQueued({1, 11, 1, 2}); // subject "اصلاحی" without the referenced number
    addQueued({2, 12, 1, 1});
    auto f = open();
    check(*f, QueueTab::Unsent, {1, 2});

    ui.answerYes();
    // The button is clicked rather than the action triggered, so the button-to-command wiring is
    // exercised too.
    QTest::mouseClick(buttonOf(f->tabs()->widget(0), f->command("aSend")), Qt::LeftButton);

    EXPECT_EQ(server.problems, QStringList());
    // The order is the question with the checked count (2), then the per-row warning, then one
    // success message at the end.
    EXPECT_EQ(ui.texts(), (QStringList{T::AskSend + QStringLiteral("2") + T::AskRowsSuffix,
                                      T::ReferenceMissingPrefix + QStringLiteral("11") + T::ReferenceMissingSuffix,
                                      T::SentOk}));
    EXPECT_EQ(ui.shown.at(0).type, ZvMsgType::Warning);
    EXPECT_EQ(ui.shown.at(0).buttons, ZvMsgButton::YesNo);
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Warning);
    EXPECT_EQ(ui.shown.at(2).type, ZvMsgType::Information);
    EXPECT_EQ(server.calls.count(QStringLiteral("send")), 1);
    EXPECT_EQ(progressTitles, QStringList{T::ProgressSendTitle});

    // The skipped row keeps state 1 and gets no Uid, while the sent row moves to state 2 with a
    // SendDate.
    EXPECT_EQ(stateOf(1), 1);
    EXPECT_TRUE(column(1, "Uid").isNull()); // never built
    EXPECT_EQ(stateOf(2), 2);
    EXPECT_EQ(column(2, "SendDate").toString(), QStringLiteral("1405/09/22"));
    // Every list was read again.
    EXPECT_EQ(idsOf(*f, QueueTab::Unsent), QList<qint64>{1});
    // Row 2 leaving Unsent for Sent shows that both lists were reloaded after the run.
    EXPECT_EQ(idsOf(*f, QueueTab::Sent), QList<qint64>{2});
}

TEST_F(QueueScreenTest, SendChecksSelectionQuestionAndConnection)
{
    addQueued({1, 11});
    auto f = open();

    // Nothing checked: the warning and nothing else.
    f->command("aSend")->trigger();
    // With no row checked, only the warning appears: there is no question and no send.
    EXPECT_EQ(ui.texts(), QStringList{T::NothingSelected});
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Warning);

    // "خیر" to the question.
    check(*f, QueueTab::Unsent, {1});
    ui.shown.clear();
    // With the answer set to no, the question is the only message and nothing else happens.
    ui.answerNo();
    f->command("aSend")->trigger();
    EXPECT_EQ(ui.shown.size(), 1);

    // No connection.
    ui.shown.clear();
    // With no connection, the check comes after the question is answered yes and before any
    // request, so no call is made, no progress dialog opens and the state stays 1.
    ui.setInternet(false);
    ui.answerYes();
    f->command("aSend")->trigger();
    EXPECT_EQ(ui.texts(), (QStringList{T::AskSend + QStringLiteral("1") + T::AskRowsSuffix, T::CheckInternet}));
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_TRUE(progressTitles.isEmpty());
    EXPECT_EQ(stateOf(1), 1);
}

TEST_F(QueueScreenTest, FailedAnswerMovesTheRowToErrorWithTheJoinedMessages)
{
    addQueued({1, 11});
    // A FAILED inquiry answer with errors A and B stores state 3 and joins the errors with "_"
    // into "A_B", which the Error grid then shows.
    server.inquiryStatus = QStringLiteral("FAILED");
    server.inquiryErrors = {QStringLiteral("A"), QStringLiteral("B")};
    auto f = open();
    check(*f, QueueTab::Unsent, {1});
    ui.answerYes();
    f->command("aSend")->trigger();

    EXPECT_EQ(server.problems, QStringList());
    EXPECT_EQ(ui.lastText(), T::SendFailed);
    EXPECT_EQ(stateOf(1), 3);
    EXPECT_TRUE(idsOf(*f, QueueTab::Unsent).isEmpty());
    ASSERT_EQ(idsOf(*f, QueueTab::Error), QList<qint64>{1});
    EXPECT_EQ(f->grid(QueueTab::Error)->displayText(0, QStringLiteral("Error")), QStringLiteral("A_B"));

    // Sent again from "خطا": no reference check, no connection check; the first error ends it.
    server.tokenWithoutToken = true;
    // The second run from the Error tab reports the token failure as a Warning that starts with
    // CannotSend, and it leaves the row and its stored error unchanged.
    ui.setInternet(false);
    check(*f, QueueTab::Error, {1});
    ui.shown.clear();
    ui.answerYes();
    f->command("aSend")->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(1).text, T::CannotSend + QLatin1Char('\n') + T::InvoicePrefix + QStringLiteral("11: ")
                                       + T::ValueNotFound.arg(QStringLiteral("result.data.token")));
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Warning);
    EXPECT_EQ(stateOf(1), 3);
    EXPECT_EQ(column(1, "Error").toString(), QStringLiteral("A_B"));
}

TEST_F(QueueScreenTest, ErrorWhileSendingFromUnsentEndsTheRunAsAnUncaughtError)
{
    addQueued({1, 11});
    addQueued({2, 12});
    // A token answer without a token fails the first row; from the Unsent tab this is shown as an
    // Error-type message and the whole run stops.
    server.tokenWithoutToken = true;
    auto f = open();
    check(*f, QueueTab::Unsent, {1, 2});
    ui.answerYes();
    f->command("aSend")->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(1).text, QStringLiteral("خطا رخ داد :\n") + T::InvoicePrefix + QStringLiteral("11: ")
                                       + T::ValueNotFound.arg(QStringLiteral("result.data.token")));
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Error);
    // Exactly one token call shows that row 2 was never started.
    EXPECT_EQ(server.calls.count(QStringLiteral("token")), 1); // the second row was not tried
}

TEST_F(QueueScreenTest, PendingAnswerKeepsTheRowUntilTheInquirySettlesIt)
{
    addQueued({1, 11});
    // A PENDING answer stores the reference number but keeps state 1, so the row stays on the
    // Unsent tab with the waiting note.
    server.inquiryStatus = QStringLiteral("PENDING");
    auto f = open();
    check(*f, QueueTab::Unsent, {1});
    ui.answerYes();
    f->command("aSend")->trigger();

    EXPECT_EQ(server.problems, QStringList());
    EXPECT_EQ(stateOf(1), 1);
    EXPECT_EQ(column(1, "ReferenceNumber").toString(), QLatin1String(FakeTaxServer::ReferenceNumber));
    EXPECT_EQ(ui.lastText(), T::StillWaitingPrefix + QStringLiteral("11") + T::StillWaitingSuffix);
    ASSERT_EQ(idsOf(*f, QueueTab::Unsent), QList<qint64>{1});
    EXPECT_EQ(f->grid(QueueTab::Unsent)->displayText(0, QStringLiteral("StateText")), T::Waiting);

    // "ارسال" again asks first; "خیر" sends nothing.
    server.calls.clear();
    ui.shown.clear();
    check(*f, QueueTab::Unsent, {1});
    ui.answerYes();
    // Two answers are queued: yes to the batch question, then no to the per-row question about
    // sending a row that already has a reference.
    ui.answerNo();
    f->command("aSend")->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(1).text, T::InvoicePrefix + QStringLiteral("11") + T::AskSendAgainSuffix);
    EXPECT_EQ(ui.shown.at(1).buttons, ZvMsgButton::YesNo);
    // Declining the resend makes no server call at all.
    EXPECT_TRUE(server.calls.isEmpty());

    // The inquiry records the final answer without sending the invoice again.
    server.inquiryStatus = QStringLiteral("SUCCESS");
    ui.shown.clear();
    check(*f, QueueTab::Unsent, {1});
    // The inquiry reaches the server as info,token,info,inquiry with no send call, then records
    // state 2 with its SendDate and moves the row to Sent.
    QTest::mouseClick(buttonOf(f->tabs()->widget(0), f->command("aInquiry")), Qt::LeftButton);
    EXPECT_EQ(server.calls.join(QLatin1Char(',')), QStringLiteral("info,token,info,inquiry"));
    EXPECT_EQ(ui.texts(), QStringList{T::SentOk});
    EXPECT_EQ(stateOf(1), 2);
    EXPECT_EQ(column(1, "SendDate").toString(), QStringLiteral("1405/09/22"));
    EXPECT_EQ(idsOf(*f, QueueTab::Sent), QList<qint64>{1});
    EXPECT_EQ(progressTitles.last(), T::ProgressInquiryTitle);
}

TEST_F(QueueScreenTest, InquiryNamesRowsWithoutReferenceAndRowsStillWaiting)
{
    // Row 1 is sent and has a reference number; row 2 is sent without one, so only row 1 can be
    // inquired.
    addQueued({1, 11, 2, 1, {}, QStringLiteral("a4c3b2e1-0001-4c7f-9d33-000000000001")});
    addQueued({2, 12, 2});
    server.inquiryStatus = QStringLiteral("IN_PROGRESS");
    auto f = open();
    check(*f, QueueTab::Sent, {1, 2});
    f->command("aInquiry")->trigger();
    EXPECT_EQ(server.problems, QStringList());
    // The no-reference notice for factor 12 comes before the still-waiting notice for factor 11,
    // and IN_PROGRESS leaves row 1 in state 2.
    EXPECT_EQ(ui.texts(), (QStringList{T::NoReferencePrefix + QStringLiteral("12"),
                                      T::StillWaitingPrefix + QStringLiteral("11") + T::StillWaitingSuffix}));
    EXPECT_EQ(stateOf(1), 2);
}

TEST_F(QueueScreenTest, CancelStopsAfterTheCurrentRow)
{
    addQueued({1, 11});
    addQueued({2, 12});
    auto f = open();
    // "انصراف" pressed while the first row's invoice is on its way.
    QStringList rowTexts;
    TaxProgressDialog *dialog = nullptr;
    // The start hook captures each progress dialog as it opens, so the HTTP handler can read its
    // labels and press its cancel button.
    TaxProgressDialog::setOnStart([&](TaxProgressDialog *d) { dialog = d; });
    // The handler acts inside the enqueue request of the first row: it records the row and step
    // labels, clicks cancel, records the step label again, then answers normally so that row still
    // completes.
    server.http.setHandler([&](const FakeHttpServer::Request &r) {
        if (dialog && r.path.endsWith("normal-enqueue")) {
            rowTexts << dialog->rowLabel()->text() << dialog->stepLabel()->text();
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            rowTexts << dialog->stepLabel()->text();
        }
        return server.answer(r);
    });
    check(*f, QueueTab::Unsent, {1, 2});
    ui.answerYes();
    f->command("aSend")->trigger();
    // The click arrives while the first row is sent; the second is not begun.
    EXPECT_EQ(server.calls.count(QStringLiteral("send")), 1);
    EXPECT_EQ(stateOf(1), 2);
    EXPECT_EQ(stateOf(2), 1);
    // The Stopped text is filled with 1 row done out of 2.
    EXPECT_EQ(ui.lastText(), T::Stopped.arg(1).arg(2));
    ASSERT_EQ(rowTexts.size(), 3);
    // The row label reads row 1 of 2 for factor 11; the step is StepSend before the click and
    // Cancelling after it.
    EXPECT_EQ(rowTexts.at(0), T::ProgressRow.arg(1).arg(2).arg(11));
    EXPECT_EQ(rowTexts.at(1), T::StepSend);
    EXPECT_EQ(rowTexts.at(2), T::Cancelling);
}

TEST_F(QueueScreenTest, StateTypeAndSubjectChangesAndWhichListsAreReadAgain)
{
    addQueued({1, 11, 1});
    addQueued({2, 12, 3, 1, {}, QStringLiteral("R"), QStringLiteral("E1")});
    auto f = open();
    // One spy per tab counts DataGrid::refreshed, so each step can tell which lists were reloaded.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int t = 0; t < 5; ++t)
        spies.push_back(std::make_unique<QSignalSpy>(f->grid(static_cast<QueueTab>(t)), &DataGrid::refreshed));
    // Returns the tabs refreshed since the last call and resets every spy, so each check sees only
    // the latest command.
    const auto readAgain = [&] {
        QList<int> tabs;
        for (int t = 0; t < 5; ++t) {
            if (spies[t]->count() > 0)
                tabs << t;
            spies[t]->clear();
        }
        return tabs;
    };

    // Type and subject on "ارسال نشده": that list only.
    check(*f, QueueTab::Unsent, {1});
    ui.answerYes();
    // A bill type change stores the chosen value 3, asks first with the checked count, and reloads
    // only the Unsent list.
    menuItem(f->billTypeMenu(QueueTab::Unsent), 3)->trigger();
    EXPECT_EQ(ui.lastText(), T::AskBillTypeChange + QStringLiteral("1") + T::AskRowsSuffix);
    EXPECT_EQ(column(1, "BillType").toInt(), 3);
    EXPECT_EQ(readAgain(), QList<int>{0});
    // The grid shows the bill type as the raw number.
    EXPECT_EQ(f->grid(QueueTab::Unsent)->displayText(0, QStringLiteral("BillType")), QStringLiteral("3"));

    ui.answerYes();
    menuItem(f->billSubjectMenu(QueueTab::Unsent), 4)->trigger();
    EXPECT_EQ(ui.lastText(), T::AskBillSubjectChange + QStringLiteral("1") + T::AskRowsSuffix);
    EXPECT_EQ(column(1, "BillSubject").toInt(), 4);
    EXPECT_EQ(readAgain(), QList<int>{0});

    // "خیر" changes nothing.
    ui.answerNo();
    // After a no answer, the subject stays 4 and no list is reloaded.
    menuItem(f->billSubjectMenu(QueueTab::Unsent), 2)->trigger();
    EXPECT_EQ(column(1, "BillSubject").toInt(), 4);
    EXPECT_TRUE(readAgain().isEmpty());

    // State by hand from "ارسال نشده" to "خطا": no error text is set; all lists are read again.
    ui.answerYes();
    // A state change reloads all five lists, since rows move between tabs, and moving to state 3
    // by hand stores no error text.
    menuItem(f->stateMenu(QueueTab::Unsent), 3)->trigger();
    EXPECT_EQ(ui.lastText(), T::AskStateChange + QStringLiteral("1") + T::AskRowsSuffix);
    EXPECT_EQ(stateOf(1), 3);
    EXPECT_TRUE(column(1, "Error").isNull());
    EXPECT_EQ(readAgain(), (QList<int>{0, 1, 2, 3, 4}));

    // Leaving "خطا" by hand clears the error text; both rows at once.
    check(*f, QueueTab::Error, {1, 2});
    ui.answerYes();
    // Moving both Error rows to state 1 clears row 2's error text "E1" but keeps its
    // ReferenceNumber "R".
    menuItem(f->stateMenu(QueueTab::Error), 1)->trigger();
    EXPECT_EQ(ui.lastText(), T::AskStateChange + QStringLiteral("2") + T::AskRowsSuffix);
    EXPECT_EQ(stateOf(1), 1);
    EXPECT_EQ(stateOf(2), 1);
    EXPECT_TRUE(column(2, "Error").isNull());
    EXPECT_EQ(column(2, "ReferenceNumber").toString(), QStringLiteral("R"));
    EXPECT_EQ(readAgain(), (QList<int>{0, 1, 2, 3, 4}));

    // Nothing checked.
    f->setCurrentTab(QueueTab::Sent);
    // The Sent tab has no checked rows, so choosing a target state only warns.
    menuItem(f->stateMenu(QueueTab::Sent), 4)->trigger();
    EXPECT_EQ(ui.lastText(), T::NothingSelected);

    // The menus offer the states of each tab.
    const auto targets = [&](QueueTab tab) {
        // Each tab's state menu offers the other three states in ascending order; the Accepted tab
        // has no state menu.
        QList<int> values;
        for (QAction *a : f->stateMenu(tab)->actions())
            values << a->data().toInt();
        return values;
    };
    EXPECT_EQ(targets(QueueTab::Unsent), (QList<int>{2, 3, 4}));
    EXPECT_EQ(targets(QueueTab::Sent), (QList<int>{1, 3, 4}));
    EXPECT_EQ(targets(QueueTab::Error), (QList<int>{1, 2, 4}));
    EXPECT_EQ(f->stateMenu(QueueTab::Accepted), nullptr);
}

TEST_F(QueueScreenTest, ReferenceNumberInput)
{
    // Each case gives a tab, the typed answer or a cancel, and the ReferenceUniqueNo expected
    // afterwards; a confirmed empty answer stores "" on the Unsent tab but leaves "OLD" on the
    // Error tab.
    const struct {
        const char *what;
        QueueTab tab;
        std::optional<QString> answer; // nothing: cancelled
        QVariant expected;             // the stored ReferenceUniqueNo afterwards (it starts as "OLD")
    } cases[] = {
        {"unsent, typed", QueueTab::Unsent, QStringLiteral("A1B2C304CDB003B9ACA111"), QStringLiteral("A1B2C304CDB003B9ACA111")},
        {"unsent, confirmed empty", QueueTab::Unsent, QString(), QStringLiteral("")},
        {"unsent, cancelled", QueueTab::Unsent, std::nullopt, QStringLiteral("OLD")},
        {"error, typed with a quote", QueueTab::Error, QStringLiteral("X'1"), QStringLiteral("X'1")},
        {"error, confirmed empty", QueueTab::Error, QString(), QStringLiteral("OLD")},
        {"error, cancelled", QueueTab::Error, std::nullopt, QStringLiteral("OLD")},
    };
    // Row 1 is unsent and row 2 is in error (state 3); both start with ReferenceUniqueNo "OLD".
    addQueued({1, 11, 1, 2, QStringLiteral("OLD")});
    addQueued({2, 12, 3, 2, QStringLiteral("OLD")});
    auto f = open();
    for (const auto &c : cases) {
        const qint64 id = c.tab == QueueTab::Unsent ? 1 : 2;
        // Every row is reset to "OLD" and the grids are reloaded, so each case starts from the
        // same stored value.
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET ReferenceUniqueNo = 'OLD'"));
        f->refreshAll();
        f->setCurrentTab(c.tab);
        // The reference change works on the grid's current row, not on checked rows.
        f->grid(c.tab)->setCurrentRow(0);
        if (c.answer)
            ui.nextInput(*c.answer);
        else
            ui.cancelNextInput();
        ui.inputCaptions.clear();
        f->command("aReferenceChange")->trigger();
        // Exactly one input prompt, with the ReferenceChange caption, is expected in every case,
        // including a cancelled one.
        EXPECT_EQ(ui.inputCaptions, QStringList{T::ReferenceChange}) << c.what;
        EXPECT_EQ(column(id, "ReferenceUniqueNo"), c.expected) << c.what;
    }
    // Nothing happens on an empty list.
    TLib::ExecSql(QStringLiteral("DELETE FROM Moadian"));
    // After all rows are deleted and the grids reloaded, the command opens no prompt at all.
    f->refreshAll();
    ui.inputCaptions.clear();
    f->setCurrentTab(QueueTab::Unsent);
    f->command("aReferenceChange")->trigger();
    EXPECT_TRUE(ui.inputCaptions.isEmpty());
}

TEST_F(QueueScreenTest, DeleteLeavesTheInvoiceMarkedAsQueued)
{
    addQueued({1, 11});
    addQueued({2, 12, 3});
    auto f = open();
    check(*f, QueueTab::Error, {2});
    ui.answerYes();
    // Deleting from the Error tab asks with the count 1 and removes the queue row entirely, so its
    // MoadianId no longer reads as valid.
    QTest::mouseClick(buttonOf(f->tabs()->widget(2), f->command("aDelete")), Qt::LeftButton);
    EXPECT_EQ(ui.lastText(), T::AskDelete + QStringLiteral("1") + T::AskRowsSuffix);
    EXPECT_FALSE(column(2, "MoadianId").isValid());
    // The queried factor row keeps InMoadian at 1 after its queue row is deleted.
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT InMoadian FROM Factor WHERE FactorId = 102")).toInt(), 1);
    EXPECT_TRUE(idsOf(*f, QueueTab::Error).isEmpty());
    EXPECT_EQ(idsOf(*f, QueueTab::All), QList<qint64>{1});
}

TEST_F(QueueScreenTest, ItemNameWithAControlCharacterIsSentAndAccepted)
{
    // The item name holds the control characters U+0001 and U+001F, which JSON text must escape.
    const QString name = QStringLiteral("کابل\u0001 شبکه\u001f");
    QueueRowSpec spec{1, 11};
    spec.kalaName = name;
    addQueued(spec);
    auto f = open();
    check(*f, QueueTab::Unsent, {1});
    ui.answerYes();
    f->command("aSend")->trigger();

    EXPECT_EQ(server.problems, QStringList()); // the document decrypts to valid JSON, signatures hold
    // The decrypted document is parsed back, and its first body item's sstt must equal the
    // original name exactly.
    const auto document = nlohmann::ordered_json::parse(server.decryptedDocument.toStdString());
    EXPECT_EQ(QString::fromStdString(document.at("body").at(0).at("sstt").get<std::string>()), name);
    EXPECT_TRUE(server.decryptedDocument.contains("\\u0001 "));
    EXPECT_EQ(stateOf(1), 2);
    EXPECT_EQ(ui.lastText(), T::SentOk);
}
