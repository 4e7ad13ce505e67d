// The sent and pending message list, driven through its widgets against loopback gateways.
#include "smsfixture.h"

#include "core/sms/smssendlist.h"
#include "core/sms/smstexts.h"
#include "core/store/session.h"
#include "support/fixedclock.h"
#include "support/scriptedhost.h"
#include "support/zipmember.h"
#include "ui/sms/smsfilterpanel.h"
#include "ui/sms/smslineselectform.h"
#include "ui/sms/smssendform.h"
#include "ui/sms/smsshowform.h"
#include "ui/widgets/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimeEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

using Kind = SmsSendList::Kind;

namespace {

// Drives TSMSSendForm, the pending and sent lists over SMSSend rows, through its grids, filter
// panel and named QActions. SmsSendListTest sets up two allowed lines, one person and a restful
// handler that answers sends with ids. A ScriptedScreenHost answers the line chooser and viewer
// dialogs, and a FixedClock pins the current time. Tests insert rows with addRequest, queue the ui
// double's answers and chooseLine, trigger an action, then check messages, gateway requests and
// table contents. The answers must be queued before the action that asks for them.
constexpr qint64 kLine = 3000123; // Payamak Bartar
// Registered with the fourth addLine argument true; single approval on this line sends nothing.
constexpr qint64 kGsm = 4000;

// findChild returns null for an unknown name, and triggering that null would crash the test.
QAction *command(QWidget *screen, const char *name) { return screen->findChild<QAction *>(QLatin1String(name)); }

void addRequest(qint64 id, const QString &mobile, const QString &text, bool sent = false,
                const QString &state = SmsText::StateNone, const QString &part = "Person",
                const QString &date = "1405/09/22", const QString &time = "10:00:00")
{
    exec("INSERT INTO SMSSend (SMSId, PersonId, DateTime, Date, Time, Message, Mobile, RefId, State, PartName, "
         "ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send, SendYear, SendMonth, SendDay, "
         "SendHour, SendMinutes) VALUES (?, 1, '2026/12/13 10:00:00', ?, ?, ?, ?, ?, ?, ?, 'Person', 1, ?, "
         "'مدیر سیستم', ?, ?, 0, 0, 0, 0, 0)",
         {id, date, time, text, mobile, sent ? QVariant(9000 + id) : QVariant(), state, part, sent ? kLine : 0,
          sent ? "مدیر سیستم" : "", sent ? 1 : 0});
}

bool isSent(qint64 id) { return scalar("SELECT Send FROM SMSSend WHERE SMSId = ?", {id}).toBool(); }
// where is pasted into the SQL as is; the default "1" counts every row.
qint64 count(const QString &where = "1") { return scalar("SELECT COUNT(*) FROM SMSSend WHERE " + where).toLongLong(); }

// Answers the gateway's many-to-many and one-to-many sends with one id per recipient, refusing
// every message to the given number.
FakeHttpServer::Handler gatewayRefusing(const QString &refused = {})
{
    // A body with content (many-to-many) gets ids "500", "501", ... one per item. A body with to
    // gets "777" per recipient, unless a recipient matches refused, which fails the whole request
    // with errCode 5. Any other body gets a credit answer.
    return [refused](const FakeHttpServer::Request &r) {
        FakeHttpServer::Response out;
        const OJson body = OJson::parse(r.body.toStdString());
        OJson ids = OJson::array();
        if (body.contains("content")) {
            for (size_t i = 0; i < body["content"].size(); ++i)
                ids.push_back(std::to_string(500 + i));
        } else if (body.contains("to")) {
            for (const auto &to : body["to"]) {
                // mid(1) drops the leading 0, so a refused "09122222222" matches the sent
                // "+989122222222".
                if (!refused.isEmpty() && QString::fromStdString(to.get<std::string>()).endsWith(refused.mid(1))) {
                    out.body = R"({"errCode":"5","result":"refused"})";
                    return out;
                }
                ids.push_back("777");
            }
        } else {
            out.body = R"({"errCode":"0","result":{"fullname":"x","credit":"1200"}})";
            return out;
        }
        OJson answer{{"errCode", "0"}, {"result", ids}};
        out.body = QByteArray::fromStdString(answer.dump());
        return out;
    };
}

class SmsSendListTest : public SmsFixture {
protected:
    void SetUp() override
    {
        SmsFixture::SetUp();
        db.loginAdmin();
        addLine(kLine, "SMSMelli");
        addLine(kGsm, "SMSMelli", true, true);
        allow(kLine, true);
        allow(kGsm, true);
        addPerson(1, QStringLiteral("علی"), "09121234567");
        // The default handler refuses no number.
        restful.setHandler(gatewayRefusing());
    }

    // The next line chooser picks the line.
    void chooseLine(qint64 line)
    {
        // The callback runs when the next dialog opens. It picks the line by its item data and
        // presses select, while the action is still waiting on the chooser.
        host.onNextDialog([line](QWidget *w) {
            auto *f = qobject_cast<TSMSLineSelectForm *>(w);
            ASSERT_NE(f, nullptr);
            f->lineBox()->setCurrentIndex(f->lineBox()->findData(line));
            f->selectAction()->trigger();
        });
    }
    // Only send paths are counted, so status and credit requests do not change the count.
    int sendRequests() const
    {
        int n = 0;
        for (const auto &r : restful.requests)
            n += r.path.contains("sendSms") ? 1 : 0;
        return n;
    }

    ScriptedScreenHost host;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(11, 0, 0))};
};

} // namespace

TEST_F(SmsSendListTest, ListsColumnsTextsAndCounts)
{
    addRequest(1, "09121234567", "a");
    addRequest(2, "09121234568", "b", true, SmsText::StateHanded, "All");
    // Row 2 gets a future send time. Below it is shown as H:M-Y/M/D with no zero padding, so
    // 9:7-1403/2/5.
    exec("UPDATE SMSSend SET SendYear = 1403, SendMonth = 2, SendDay = 5, SendHour = 9, SendMinutes = 7 WHERE SMSId = 2");
    addRequest(3, "09121234569", "c", true);
    // Row 3 has an hour and minute but a zero date, and it is shown as Immediate.
    exec("UPDATE SMSSend SET SendHour = 9, SendMinutes = 7 WHERE SMSId = 3");

    TSMSSendForm f;
    DataGrid *pending = f.grid(Kind::Pending);
    DataGrid *sent = f.grid(Kind::Sent);
    EXPECT_EQ(f.tabs()->currentIndex(), 0);
    EXPECT_EQ(f.tabs()->tabText(0), SmsText::PendingTab);
    EXPECT_EQ(pending->columnFields(),
              (QStringList{"SMSId", "PersonId", "PersonFullName", "Date", "Time", "Mobile", "PartText", "ObjectText",
                           "ObjectId", "RequestSendUser", "Message", "RefId", "State", "SMSLine", "AllowSendUser"}));
    EXPECT_EQ(sent->columnFields(),
              (QStringList{"SMSId", "PersonId", "PersonFullName", "Date", "Time", "Mobile", "PartText", "ObjectText",
                           "ObjectId", "SMSLine", "RequestSendUser", "AllowSendUser", "RefId", "SendTimeText", "State",
                           "Message"}));
    EXPECT_EQ(sent->columnCaption("Message"), "Message");
    EXPECT_EQ(pending->columnCaption("PersonId"), SmsText::ObjectPerson);
    // The SMSId footer counts rows per tab: one pending row and two sent rows.
    EXPECT_EQ(pending->footerText("SMSId"), SmsText::CountPrefix + "1");
    EXPECT_EQ(sent->footerText("SMSId"), SmsText::CountPrefix + "2");
    EXPECT_EQ(pending->displayText(0, "PartText"), SmsText::PartPerson);
    EXPECT_EQ(pending->displayText(0, "ObjectText"), SmsText::ObjectPerson);
    EXPECT_EQ(pending->displayText(0, "PersonFullName"), QStringLiteral("علی"));
    ASSERT_TRUE(sent->selectRowWhere("SMSId", 2));
    EXPECT_EQ(sent->displayText(sent->currentRow(), "SendTimeText"), QStringLiteral("آینده: 9:7-1403/2/5"));
    EXPECT_EQ(sent->displayText(sent->currentRow(), "PartText"), SmsText::PartAll);
    ASSERT_TRUE(sent->selectRowWhere("SMSId", 3));
    EXPECT_EQ(sent->displayText(sent->currentRow(), "SendTimeText"), SmsText::Immediate);
    EXPECT_EQ(SmsSendList::sendTimeText(1403, 2, 5, 9, 7), QStringLiteral("آینده: 9:7-1403/2/5"));
}

TEST_F(SmsSendListTest, OrderSortAndSearchRunInTheQuery)
{
    addRequest(1, "0912000003", "x", false, SmsText::StateNone, "Person", "1405/09/21", "08:00:00");
    addRequest(2, "0912000001", "y", false, SmsText::StateNone, "Person", "1405/09/22", "08:00:00");
    addRequest(3, "0912000002", "كتاب", false, SmsText::StateNone, "Person", "1405/09/22", "09:00:00");
    TSMSSendForm f;
    DataGrid *g = f.grid(Kind::Pending);
    auto ids = [g] {
        QList<qint64> out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->value(r, "SMSId").toLongLong();
        return out;
    };
    EXPECT_EQ(ids(), (QList<qint64>{1, 3, 2})); // date ascending, within a date time descending

    QHeaderView *header = g->view()->horizontalHeader();
    const auto click = [&](const char *field) {
        // The click is emitted on the view column that maps back to the grid field, as a real
        // header click would be.
        emit header->sectionClicked(g->model()->modelColumnOf(g->model()->gridColumnIndex(field)));
    };
    click("Mobile");
    // Sorting by Mobile ascending puts ...001 (id 2), then ...002 (id 3), then ...003 (id 1). The
    // SQL shows that the order is applied in the query.
    EXPECT_EQ(ids(), (QList<qint64>{2, 3, 1}));
    EXPECT_TRUE(g->querySql().contains("ORDER BY s.Mobile ASC"));
    // A second click on the same field reverses the order and sets the header's indicator to
    // descending.
    click("Mobile");
    EXPECT_EQ(ids(), (QList<qint64>{1, 3, 2}));
    EXPECT_EQ(f.order(Kind::Pending).descending, true);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    click("PartText");
    // PartText is a computed column. The click shows a refusal and keeps the previous order.
    EXPECT_EQ(ui.texts(), QStringList{"!!!امكان مرتب سازي بر اساس اين فيلد وجود ندارد"});
    EXPECT_EQ(ids(), (QList<qint64>{1, 3, 2}));

    // The search finds the Persian kaf typed for the Arabic one.
    f.searchBox(Kind::Pending)->setText(QStringLiteral("کتاب"));
    f.applyFilter();
    EXPECT_EQ(ids(), QList<qint64>{3});
    EXPECT_EQ(g->footerText("SMSId"), SmsText::CountPrefix + "1");
}

TEST_F(SmsSendListTest, FilterPanel)
{
    addRequest(1, "09121234567", "a", false, SmsText::StateNone, "All");
    addRequest(2, "09121234567", "b", false, SmsText::StateNone, "Person");
    addRequest(3, "09121234567", "c", false, SmsText::StateNone, "Factor");
    addRequest(4, "09121234567", "d", true, SmsText::StatusPrefix + SmsText::StateDelivered, "Person");
    addRequest(5, "09121234567", "e", true, SmsText::StateDelivered, "Person", "1405/09/01");

    TSMSSendForm f;
    SmsFilterPanel *p = f.filterPanel();
    QComboBox *part = p->combo(SmsFilterPanel::Part);
    QComboBox *object = p->combo(SmsFilterPanel::Object);
    EXPECT_FALSE(part->isEnabled());
    EXPECT_EQ(object->count(), 2); // customers and invoices while no part is chosen

    // Ticking the part filter enables its combo with the first item selected.
    p->check(SmsFilterPanel::Part)->setChecked(true);
    EXPECT_TRUE(part->isEnabled());
    EXPECT_EQ(part->currentIndex(), 0);
    // The all-parts choice matches only row 1, which is stored with part All.
    part->setCurrentIndex(part->findText(SmsText::PartAllChoice));
    f.applyFilter();
    ASSERT_EQ(f.grid(Kind::Pending)->rowCount(), 1);
    EXPECT_EQ(f.grid(Kind::Pending)->value(0, "SMSId").toLongLong(), 1);

    part->setCurrentIndex(part->findText(SmsText::PartFactor));
    // Choosing the invoice part narrows the object choices to invoices only.
    EXPECT_EQ(object->count(), 1);
    EXPECT_EQ(object->itemText(0), SmsText::ObjectFactor);
    f.applyFilter();
    EXPECT_EQ(f.listCount(Kind::Pending), 1);
    p->check(SmsFilterPanel::Part)->setChecked(false);
    // Unticking clears the choice to -1, so the part no longer filters.
    EXPECT_EQ(part->currentIndex(), -1);

    // The state filter finds a state as the status check stores it too.
    p->check(SmsFilterPanel::State)->setChecked(true);
    QComboBox *state = p->combo(SmsFilterPanel::State);
    // Rows 4 and 5 both match: row 4 stores the state behind StatusPrefix and row 5 stores it
    // plain. The pending list has none.
    state->setCurrentIndex(state->findText(SmsText::StateDelivered));
    f.applyFilter();
    EXPECT_EQ(f.listCount(Kind::Sent), 2);
    EXPECT_EQ(f.listCount(Kind::Pending), 0);

    // Ticking the date filter proposes today.
    p->check(SmsFilterPanel::Date)->setChecked(true);
    EXPECT_EQ(p->filter().date, Session::TodayShamsi);
    // Row 5, dated 1405/09/01, drops out of the today filter, leaving one sent row.
    f.applyFilter();
    EXPECT_EQ(f.listCount(Kind::Sent), 1);
    p->check(SmsFilterPanel::Date)->setChecked(false);
    EXPECT_FALSE(p->filter().date);

    p->check(SmsFilterPanel::FromTime)->setChecked(true);
    // All rows are at 10:00:00, earlier than 10:00:01, so nothing remains.
    p->fromTimeEdit()->setTime(QTime(10, 0, 1));
    EXPECT_EQ(p->filter().fromTime, "10:00:01");
    f.applyFilter();
    EXPECT_EQ(f.listCount(Kind::Sent), 0);
}

TEST_F(SmsSendListTest, GroupApprovalSendsInGroupsOfAHundred)
{
    for (int i = 1; i <= 101; ++i)
        addRequest(i, QStringLiteral("0912%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("m%1").arg(i));
    TSMSSendForm f;
    f.grid(Kind::Pending)->checkAll();
    // Two yes answers are queued: one for the count question and one for the line question.
    ui.answerYes(2);
    chooseLine(kLine);
    command(&f, "aAllowGroup")->trigger();
    EXPECT_EQ(ui.shown.at(0).text, SmsText::AskCountPrefix + "101" + SmsText::AskCountSuffix);
    EXPECT_EQ(ui.shown.at(1).text, SmsText::AskLinePrefix + QString::number(kLine) + SmsText::AskLineMiddle
                                       + SmsText::LineBreak + SmsText::AskLineEnd);
    EXPECT_EQ(ui.lastText(), SmsText::SentCount + "101" + SmsText::LineBreak + SmsText::RequestsFailed + "0");
    // The 101 rows go as one request of 100 and one of 1. The last request carries only m101.
    ASSERT_EQ(sendRequests(), 2);
    EXPECT_EQ(body(restful.requests.at(restful.requests.size() - 2))["content"].size(), 100u);
    EXPECT_EQ(body(restful.last())["content"].size(), 1u);
    EXPECT_EQ(body(restful.last())["content"][0]["msg"], "m101");
    EXPECT_EQ(count("Send = 1"), 101);
    EXPECT_EQ(f.listCount(Kind::Pending), 0);
    EXPECT_EQ(f.listCount(Kind::Sent), 101);
    EXPECT_EQ(f.grid(Kind::Pending)->checkedCount(), 0);
    // After the send the lists are reloaded, the checks are cleared and the progress bar is full.
    EXPECT_EQ(f.progressBar(Kind::Pending)->value(), f.progressBar(Kind::Pending)->maximum());
}

TEST_F(SmsSendListTest, SingleApprovalCountsWhatWasReallySent)
{
    addRequest(1, "09121111111", "a");
    addRequest(2, "09122222222", "b");
    addRequest(3, "09123333333", "c");
    // Single approval sends one request per row. The second row's request is refused, so three
    // requests give two sent and one failed.
    restful.setHandler(gatewayRefusing("09122222222"));
    TSMSSendForm f;
    f.grid(Kind::Pending)->checkAll();
    ui.answerYes(2);
    chooseLine(kLine);
    command(&f, "aAllow")->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::SentCount + "2" + SmsText::LineBreak + SmsText::RequestsFailed + "1");
    EXPECT_TRUE(isSent(1));
    EXPECT_FALSE(isSent(2));
    EXPECT_TRUE(isSent(3));
    EXPECT_EQ(sendRequests(), 3);
}

TEST_F(SmsSendListTest, SingleApprovalOnAGsmLineDoesNothing)
{
    addRequest(1, "09121111111", "a");
    TSMSSendForm f;
    f.grid(Kind::Pending)->checkAll();
    ui.answerYes(2);
    chooseLine(kGsm);
    command(&f, "aAllow")->trigger();
    // After the count question, a GSM line ends the approval: no line question, no request, and
    // the row stays unsent.
    EXPECT_EQ(ui.shown.size(), 1); // the count question only
    EXPECT_EQ(sendRequests(), 0);
    EXPECT_FALSE(isSent(1));
}

TEST_F(SmsSendListTest, NothingSelectedAndDelete)
{
    addRequest(1, "09121111111", "a");
    addRequest(2, "09122222222", "b");
    TSMSSendForm f;
    // With nothing checked, each action shows NothingSelected and opens no dialog.
    for (const char *c : {"aAllow", "aAllowGroup", "aDelete"}) {
        ui.shown.clear();
        command(&f, c)->trigger();
        EXPECT_EQ(ui.texts(), QStringList{SmsText::NothingSelected}) << c;
    }
    EXPECT_TRUE(host.dialogsOpened.isEmpty());

    ui.shown.clear();
    f.grid(Kind::Pending)->setChecked(1, true);
    // The id is read from the grid because the query decides which row sits at index 1.
    const qint64 chosen = f.grid(Kind::Pending)->value(1, "SMSId").toLongLong();
    ui.answerYes();
    command(&f, "aDelete")->trigger();
    // The count question comes first and Rejected follows; only the checked row is deleted.
    EXPECT_EQ(ui.texts(), (QStringList{SmsText::AskCountPrefix + "1" + SmsText::AskCountSuffix, SmsText::Rejected}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count("SMSId = " + QString::number(chosen)), 0);
    EXPECT_EQ(f.listCount(Kind::Pending), 1);
}

TEST_F(SmsSendListTest, DuplicateRemovalKeepsDifferentTexts)
{
    addRequest(1, "09121111111", "same");
    addRequest(2, "09121111111", "same");
    addRequest(3, "09121111111", "same");
    addRequest(4, "09121111111", "other");
    addRequest(5, "09122222222", "same");
    addRequest(6, "09122222222", "same", true); // sent rows are not touched
    TSMSSendForm f;
    ui.answerNo();
    command(&f, "aDuplicateNumberDelete")->trigger();
    // Answering no to the question leaves all six rows.
    EXPECT_EQ(ui.texts(), QStringList{SmsText::DuplicateQuestion});
    EXPECT_EQ(count(), 6);

    ui.answerYes();
    command(&f, "aDuplicateNumberDelete")->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::DuplicatesDeleted);
    // Rows 2 and 3 repeat row 1 and are removed. Row 4 has another text and stays. Row 5 is the
    // only pending row for its number and stays. Row 6 is sent and stays.
    EXPECT_EQ(scalar("SELECT group_concat(SMSId) FROM (SELECT SMSId FROM SMSSend ORDER BY SMSId)").toString(),
              "1,4,5,6");
    // After the removal the pending list is ordered by Mobile and shows rows 1, 4 and 5.
    EXPECT_EQ(f.order(Kind::Pending).field, "Mobile");
    EXPECT_EQ(f.grid(Kind::Pending)->rowCount(), 3);
}

TEST_F(SmsSendListTest, CustomSelection)
{
    for (int i = 1; i <= 5; ++i)
        addRequest(i, "09121111111", QString::number(i));
    TSMSSendForm f;
    DataGrid *g = f.grid(Kind::Pending);
    // A Persian digit is accepted as 3, and the first three rows are checked.
    ui.nextInput(QStringLiteral("۳"));
    command(&f, "aCustomSelect")->trigger();
    EXPECT_EQ(g->checkedCount(), 3);
    EXPECT_EQ(g->checkedRows(), (QList<int>{0, 1, 2}));

    // Cancelling the input leaves the checks and shows nothing.
    ui.cancelNextInput();
    command(&f, "aCustomSelect")->trigger();
    EXPECT_EQ(g->checkedCount(), 3);
    EXPECT_TRUE(ui.shown.isEmpty());

    // Input that is not a number shows BadInput and keeps the three checks.
    ui.nextInput("2x");
    command(&f, "aCustomSelect")->trigger();
    EXPECT_EQ(ui.texts(), QStringList{SmsText::BadInput});
    EXPECT_EQ(g->checkedCount(), 3);

    // A count above the row count checks all five rows.
    ui.nextInput("1000");
    command(&f, "aCustomSelect")->trigger();
    EXPECT_EQ(g->checkedCount(), 5);
    command(&f, "aUnSelect2")->trigger();
    EXPECT_EQ(g->checkedCount(), 0);
    command(&f, "aSelectAll2")->trigger();
    EXPECT_EQ(g->checkedCount(), 5);
}

TEST_F(SmsSendListTest, ResendCountsSentAndFailedAndLeavesDeliveredAlone)
{
    addLine(5000, "SMSMelli");
    allow(5000, false); // the user may not send on this line
    addRequest(1, "09121111111", "a", true, SmsText::StateHanded);
    addRequest(2, "09122222222", "b", true, SmsText::StatusPrefix + SmsText::StateNotDelivered);
    addRequest(3, "09123333333", "c", true, SmsText::StateHanded);
    addRequest(4, "09124444444", "d", true, SmsText::StatusPrefix + SmsText::StateDelivered);
    exec("UPDATE SMSSend SET SMSLine = 5000 WHERE SMSId = 3");
    restful.setHandler(gatewayRefusing("09122222222"));

    TSMSSendForm f;
    f.tabs()->setCurrentIndex(1);
    f.grid(Kind::Sent)->checkAll();
    ui.answerYes();
    command(&f, "aResend")->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::SentCount + "1" + SmsText::LineBreak + SmsText::RequestsFailed + "2"
                                 + SmsText::LineBreak + SmsText::DeliveredSkipped + "1");
    EXPECT_EQ(sendRequests(), 2);
    EXPECT_EQ(scalar("SELECT RefId FROM SMSSend WHERE SMSId = 1").toLongLong(), 777);
    EXPECT_EQ(scalar("SELECT RefId FROM SMSSend WHERE SMSId = 4").toLongLong(), 9004);
    // Row 4 keeps its old RefId, and all checks are cleared after the resend.
    EXPECT_EQ(f.grid(Kind::Sent)->checkedCount(), 0);
}

TEST_F(SmsSendListTest, StatusCheckAsksOnlyAboutOpenStatesAndKeepsTheSelection)
{
    addRequest(1, "09121111111", "a", true, SmsText::StateHanded);
    addRequest(2, "09122222222", "b", true, SmsText::StatusPrefix + SmsText::StateDelivered);
    addRequest(3, "09123333333", "c", true, SmsText::StateBlackList);
    // Every status request is answered with the delivered state.
    restful.setHandler([](const FakeHttpServer::Request &) {
        FakeHttpServer::Response r;
        r.body = QByteArray(R"({"errCode":"0","result":{"status":")") + SmsText::StateDelivered.toUtf8() + "\"}}";
        return r;
    });
    TSMSSendForm f;
    DataGrid *g = f.grid(Kind::Sent);
    g->checkAll();
    // The current row is put on row 3 before the action to show that the check keeps it.
    ASSERT_TRUE(g->selectRowWhere("SMSId", 3));
    ui.answerYes();
    command(&f, "aCHeckState")->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::StatesChecked);
    // Only row 1 is asked about: row 2 is already delivered behind StatusPrefix and row 3 is
    // blacklisted. Row 1 is then stored with the prefix.
    EXPECT_EQ(restful.requests.size(), 1);
    EXPECT_EQ(scalar("SELECT State FROM SMSSend WHERE SMSId = 1").toString(),
              SmsText::StatusPrefix + SmsText::StateDelivered);
    EXPECT_EQ(g->checkedCount(), 3);
    EXPECT_EQ(g->currentValue("SMSId").toLongLong(), 3);
}

TEST_F(SmsSendListTest, ViewerAndExport)
{
    addRequest(1, "09121111111", QStringLiteral("متن کامل پیامک"));
    TSMSSendForm f;
    f.grid(Kind::Pending)->setCurrentRow(0);
    // The viewer is opened through the host and must show the full text read-only.
    host.onNextDialog([](QWidget *w) {
        auto *v = qobject_cast<TsmsShowForm *>(w);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->textView()->toPlainText(), QStringLiteral("متن کامل پیامک"));
        EXPECT_TRUE(v->textView()->isReadOnly());
    });
    command(&f, "aShowSMS2")->trigger();
    EXPECT_EQ(host.dialogsOpened, QStringList{"smsShowForm"});

    command(&f, "aExport1")->trigger(); // the sent list is empty: nothing asked
    QTemporaryDir dir;
    const QString path = dir.filePath("list");
    // The path is given without an extension; the export writes it with .xlsx added.
    ui.nextSaveFile(path);
    command(&f, "aExport2")->trigger();
    EXPECT_EQ(ui.texts(), QStringList{SmsText::ExportDone});
    // The workbook's shared strings hold the field-name header, the message text and the
    // translated part text.
    const QByteArray sheet = zipMember(path + ".xlsx", "xl/sharedStrings.xml");
    EXPECT_TRUE(sheet.contains("SMSId"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("متن کامل پیامک").toUtf8()));
    EXPECT_TRUE(sheet.contains(SmsText::PartPerson.toUtf8()));
}
