// The SMS workflow against a fresh database and loopback gateways.
#include "smsfixture.h"

#include "core/sms/projehsms.h"
#include "core/store/session.h"
#include "support/fixedclock.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// Texts that checks compare against: the State of new and of sent rows, the automatic-send
// question, the prefix checksms puts before a gateway status, and the invoice-amount placeholder.
const QString kStateNew = QStringLiteral("بدون وضعیت");
const QString kStateSent = QStringLiteral("ارسال شده به مخابرات");
const QString kAutoQuestion = QStringLiteral("آیا پیامک اتوماتیک ارسال شود؟");
const QString kStatusPrefix = QStringLiteral("وضعیت : ");
const QString kPriceField = QStringLiteral("{مبلغ فاکتور}");

// Rows sent on this line get RefId 101 from the restful gateway; rows on kRayanLine get 555 from
// the pishgam gateway.
constexpr qint64 kMelliLine = 3000123;  // Payamak Bartar
constexpr qint64 kRayanLine = 2000;     // Pishgaman Rayan, the first line of the table

void addField(int id, const QString &name, const QString &sql, const QString &part, const QString &object)
{
    // A placeholder row holds its name, SQL in which @ stands for the key, and the PartName and
    // ObjectName it applies to.
    exec("INSERT INTO SMSField (SMSFieldId, FieldName, FieldSql, PartName, ObjectName) VALUES (?, ?, ?, ?, ?)",
         {id, name, sql, part, object});
}

struct Row {
    QString message, mobile, state, allowUser, requestUser, dateTime, date, time;
    QVariant refId;
    qint64 line = 0;
    bool sent = false;
};
Row row(qint64 smsId)
{
    // The columns are read by position, in the order of this SELECT.
    QSqlQuery q = TLib::RunQuery("SELECT Message, Mobile, State, AllowSendUser, RequestSendUser, DateTime, Date, Time, "
                                 "RefId, SMSLine, Send FROM SMSSend WHERE SMSId = ?",
                                 {smsId});
    Row r;
    if (q.next()) {
        r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
             q.value(8), q.value(9).toLongLong(), q.value(10).toBool()};
    }
    return r;
}
qint64 rowCount() { return scalar("SELECT COUNT(*) FROM SMSSend").toLongLong(); }

class SmsWorkflow : public SmsFixture {
protected:
    void SetUp() override
    {
        // kRayanLine is added first so it is the first line of the table, which DirectSend falls
        // back to. Both lines get direct-send permission.
        SmsFixture::SetUp();
        db.loginAdmin();
        addLine(kRayanLine, "PishgamRayan");
        addLine(kMelliLine, "SMSMelli");
        allow(kMelliLine, true);
        allow(kRayanLine, true);
        // Person 1 has quotes in the name and an 11-digit mobile, person 2 a 10-digit one and
        // person 3 a 12-digit one that checkmobile rejects.
        addPerson(1, QStringLiteral("علی O'Neil \"x\""), "09121234567");
        addPerson(2, QStringLiteral("مریم"), "9351112233");
        addPerson(3, QStringLiteral("بلند"), "091212345678");
        // Invoice 10 belongs to person 1 and uses 1234567 for both of its last fields. Invoice 11
        // has a null customer.
        addFactor(10, 1, 1234567, 1234567);
        addFactor(11, QVariant(), 2, 1000);
    }
    qint64 request(const QString &text, const QString &object = "Person", qint64 id = 1, qint64 line = 0)
    {
        // A Person object is requested under part "All"; any other object uses its own name as the
        // part. The remaining arguments are zero.
        return Tprojehsms::Requestsms(text, object == "Person" ? "All" : object, object, id, line, 0, 0, 0, 0, 0);
    }

    // The fixed clock makes the DateTime and Time columns predictable, for example Time
    // "09:05:07".
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
};

} // namespace

TEST(SmsCheckMobile, Forms)
{
    // An 11-digit number starting with 0 passes unchanged and a 10-digit number gains a leading 0.
    // Any other length and any letter, sign or space gives "error".
    const QList<QPair<QString, QString>> cases{
        {"09121234567", "09121234567"}, {"9121234567", "09121234567"}, {"912123456", "error"},
        {"091212345678", "error"},      {"0912a234567", "error"},      {"", "error"},
        {"-912345678", "error"},        {"+912345678", "error"},       {"0912 234567", "error"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tprojehsms::checkmobile(c.first), c.second) << c.first.toStdString();
}

TEST_F(SmsWorkflow, GetSettingLoadsTheLineOrClearsIt)
{
    // GetSetting fills the static SMSLineSettings; the line number comes back as the string
    // "3000123".
    EXPECT_TRUE(Tprojehsms::GetSetting(kMelliLine));
    const TSMSLineSettings &s = Tprojehsms::SMSLineSettings;
    EXPECT_TRUE(s.Active);
    EXPECT_EQ(s.UserName, "user");
    EXPECT_EQ(s.Password, "secret");
    EXPECT_EQ(s.Number, "3000123");
    EXPECT_EQ(s.Dargah, "1000");
    EXPECT_EQ(s.Samaneh, TSamaneh::SMSMelli);

    // An unknown line returns false and clears the previously loaded settings.
    EXPECT_FALSE(Tprojehsms::GetSetting(999));
    EXPECT_TRUE(Tprojehsms::SMSLineSettings.UserName.isEmpty());

    const QList<QPair<QString, TSamaneh>> providers{{"SMSMelli", TSamaneh::SMSMelli},
                                                    {"SMSHooshmand", TSamaneh::SMSHooshmand},
                                                    {"ArdinData", TSamaneh::ArdinData},
                                                    {"PishgamRayan", TSamaneh::PishgamRayan},
                                                    {"Other", TSamaneh::Unknown}};
    // Each provider name maps to its TSamaneh value and an unrecognised name to Unknown. Lines
    // added inactive still load.
    qint64 line = 7000;
    for (const auto &p : providers) {
        addLine(++line, p.first, false);
        EXPECT_TRUE(Tprojehsms::GetSetting(line)) << p.first.toStdString(); // SMSActive does not count
        EXPECT_EQ(Tprojehsms::SMSLineSettings.Samaneh, p.second);
    }
    // A line added with an empty sixth argument does not load.
    addLine(8000, "SMSMelli", true, false, "1000", "");
    EXPECT_FALSE(Tprojehsms::GetSetting(8000));
}

TEST_F(SmsWorkflow, RequestStoresAPendingRow)
{
    // The placeholder occurs twice and both occurrences are replaced. Quotes in the text and in
    // the name come through unchanged.
    const QString text = QStringLiteral("سلام {نام} ، «{نام}» it's \"ok\"");
    // @ appears twice and both take the key. The condition "@ > 0" makes a non-positive key find
    // no row.
    addField(100, "{نام}", "SELECT PersonFullName FROM Person WHERE PersonId = @ AND @ > 0", "All", "Person");
    const qint64 id = request(text, "Person", 1, kMelliLine);
    ASSERT_GT(id, 0);
    const Row r = row(id);
    EXPECT_EQ(r.message, QStringLiteral("سلام علی O'Neil \"x\" ، «علی O'Neil \"x\"» it's \"ok\""));
    EXPECT_EQ(r.mobile, "09121234567");
    EXPECT_EQ(r.state, kStateNew);
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.refId.isNull());
    EXPECT_EQ(r.line, kMelliLine);
    // The requesting user is the logged-in admin. AllowSendUser stays empty until the row is sent.
    EXPECT_EQ(r.requestUser, QStringLiteral("مدیر سیستم"));
    EXPECT_TRUE(r.allowUser.isEmpty());
    EXPECT_EQ(r.dateTime, "2026/12/13 09:05:07");
    EXPECT_EQ(r.date, Session::TodayShamsi);
    EXPECT_EQ(r.time, "09:05:07");

    // A ten-digit mobile gets its leading 0; the key is the next free one.
    EXPECT_EQ(request("plain", "Person", 2), id + 1);
    // Person 2's 10-digit mobile is stored as "09351112233", and a text without placeholders is
    // stored as is.
    EXPECT_EQ(row(id + 1).mobile, "09351112233");
    EXPECT_EQ(row(id + 1).message, "plain");
}

TEST_F(SmsWorkflow, RequestFailuresStoreNothing)
{
    // This SQL finds no person for a positive key, so any text that uses this placeholder fails to
    // fill.
    addField(100, "{هیچ}", "SELECT PersonFullName FROM Person WHERE PersonId = -@", "All", "Person");
    struct Case {
        const char *name;
        QString text;
        QString object;
        qint64 id;
    };
    // Every case returns -1 and none stores a row: bad mobile, missing person or invoice, invoice
    // or "All" object with no customer, and an unfillable placeholder.
    const QList<Case> cases{
        {"mobile of 12 characters", "hi", "Person", 3},
        {"no such customer", "hi", "Person", 99},
        {"no such invoice", "hi", "Factor", 99},
        {"invoice without customer", "hi", "Factor", 11},
        {"object without customer", "hi", "All", 1},
        {"placeholder without a row", QStringLiteral("a {نام مشتری} b {هیچ}"), "Person", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(request(c.text, c.object, c.id), -1) << c.name;
    EXPECT_EQ(rowCount(), 0);
    // FillTemplate returns the string "error" instead of the text when a placeholder query finds
    // no row.
    EXPECT_EQ(Tprojehsms::FillTemplate(QStringLiteral("{هیچ}"), "All", "Person", 1, 1), "error");
}

TEST_F(SmsWorkflow, PlaceholderQueriesThatWriteAreRefused)
{
    // SQLite itself judges the statement: a leading WITH, a RETURNING clause or a second statement
    // does not get a write through.
    const QStringList writers{
        "WITH x AS (SELECT 1) DELETE FROM Person WHERE PersonId = @",
        "UPDATE Person SET Mobile = '0' WHERE PersonId = @ RETURNING Mobile",
        "SELECT 1; DELETE FROM Person",
        "COMMIT",
        "PRAGMA foreign_keys = OFF",
    };
    int id = 200;
    // Each iteration first removes the previous bad field so only one writing query is active. The
    // request must throw, with the Person table unchanged and no SMSSend row.
    for (const QString &sql : writers) {
        TLib::ExecSql("DELETE FROM SMSField WHERE SMSFieldId >= 200");
        addField(++id, "{بد}", sql, "All", "Person");
        EXPECT_ANY_THROW(request(QStringLiteral("a {بد}"), "Person", 1)) << sql.toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Person").toInt(), 3) << sql.toStdString();
        EXPECT_EQ(scalar("SELECT Mobile FROM Person WHERE PersonId = 1").toString(), "09121234567");
        EXPECT_EQ(rowCount(), 0);
    }
    // A reading query with a leading WITH is fine.
    TLib::ExecSql("DELETE FROM SMSField WHERE SMSFieldId >= 200");
    addField(300, "{خوب}", "WITH p AS (SELECT PersonFullName AS n FROM Person WHERE PersonId = @) SELECT n FROM p",
             "All", "Person");
    // Keys 2 and 2 fill the reading WITH query with person 2's name inside the brackets.
    EXPECT_EQ(Tprojehsms::FillTemplate(QStringLiteral("[{خوب}]"), "All", "Person", 2, 2), QStringLiteral("[مریم]"));
}

TEST_F(SmsWorkflow, GroupRequestOfAListCountsMadeAndFailed)
{
    // The ? is bound to 3 and keys come from the PersonId column. Persons 3, 2 and 1 are tried in
    // that order, and person 3 fails on its mobile.
    const auto tally = Tprojehsms::RequestsmsForList(
        QStringLiteral("{نام مشتری} گرامی"), "Person", "Person",
        "SELECT PersonId, PersonFullName FROM Person WHERE PersonId <= ? ORDER BY PersonId DESC", {3}, "PersonId");
    EXPECT_EQ(tally.made, 2);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_EQ(scalar("SELECT Message FROM SMSSend WHERE PersonId = 2").toString(), QStringLiteral("مریم گرامی"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SMSSend WHERE Send = 0 AND SMSLine = 0 AND PartName = 'Person'").toInt(), 2);
    // listKeys throws AppError when the key column is not among the selected columns.
    EXPECT_THROW(Tprojehsms::listKeys("SELECT PersonFullName FROM Person", {}, "PersonId"), AppError);

    // A database failure in the middle stores none of them.
    exec("CREATE TRIGGER fail_second BEFORE INSERT ON SMSSend WHEN NEW.PersonId = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    EXPECT_ANY_THROW(Tprojehsms::RequestsmsForKeys("x", "Person", "Person", {2, 1}));
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(SmsWorkflow, InvoiceAmountIsFilledInPriceForm)
{
    const QString text = kPriceField + QStringLiteral(" / {شماره فاکتور} / {نام مشتری}");
    // The amount appears in price form with thousands separators and the invoice number plainly.
    // The customer name comes from invoice 10's customer.
    EXPECT_EQ(Tprojehsms::FillTemplate(text, "Factor", "Factor", 10, 1),
              QStringLiteral("1,234,567 / 1234567 / علی O'Neil \"x\""));
    // Placeholders of other objects are not filled.
    EXPECT_EQ(Tprojehsms::FillTemplate(text, "Person", "Person", 10, 1),
              kPriceField + QStringLiteral(" / {شماره فاکتور} / علی O'Neil \"x\""));
}

TEST_F(SmsWorkflow, DeliveredTemplatesFillCompletely)
{
    QSqlQuery q = TLib::RunQuery("SELECT Name, PartName, ObjectName, Message FROM SMSAuto");
    int templates = 0;
    // Invoice templates use invoice 10 and the others key 1. Every delivered template must fill
    // without leaving a brace or returning "error".
    while (q.next()) {
        ++templates;
        const bool invoice = q.value(2).toString() == "Factor";
        const QString filled = Tprojehsms::FillTemplate(q.value(3).toString(), q.value(1).toString(),
                                                        q.value(2).toString(), invoice ? 10 : 1, 1);
        EXPECT_FALSE(filled.contains('{')) << q.value(0).toString().toStdString() << ": " << filled.toStdString();
        EXPECT_NE(filled, "error");
    }
    EXPECT_EQ(templates, 5);
}

TEST_F(SmsWorkflow, DirectSendMarksTheRowSent)
{
    const qint64 id = request("hi", "Person", 1, kMelliLine);
    // A successful DirectSend returns the SMSId and marks the row sent with RefId 101 and the sent
    // state.
    EXPECT_EQ(Tprojehsms::DirectSend(id, 0, true), id);
    const Row r = row(id);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(r.refId.toLongLong(), 101);
    EXPECT_EQ(r.state, kStateSent);
    EXPECT_EQ(r.line, kMelliLine);
    EXPECT_EQ(r.allowUser, QStringLiteral("مدیر سیستم"));
    ASSERT_EQ(restful.requests.size(), 1);
    // The gateway gets the mobile in international form: "09121234567" loses its 0 and gains
    // "+98".
    EXPECT_EQ(body(restful.last())["to"][0], "+989121234567");
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SmsWorkflow, DirectSendWithoutPermissionLeavesTheRowPending)
{
    // With a request-only permission, and also with no permission row, DirectSend returns 0. It
    // sends nothing and shows nothing.
    allow(kMelliLine, false);
    const qint64 id = request("hi", "Person", 1, kMelliLine);
    EXPECT_EQ(Tprojehsms::DirectSend(id, 0, true), 0);
    exec("DELETE FROM SMSSecurity WHERE SMSLine = ?", {kMelliLine});
    EXPECT_EQ(Tprojehsms::DirectSend(id, 0, true), 0);
    EXPECT_EQ(row(id).state, kStateNew);
    EXPECT_FALSE(row(id).sent);
    EXPECT_TRUE(restful.requests.isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SmsWorkflow, DirectSendChoosesTheLine)
{
    struct Case {
        qint64 rowLine;
        qint64 argument;
        qint64 used;
    };
    // The argument wins, then the row's line, then the first line of the table.
    const QList<Case> cases{{0, 0, kRayanLine}, {kMelliLine, 0, kMelliLine}, {kMelliLine, kRayanLine, kRayanLine},
                            {0, kMelliLine, kMelliLine}};
    // Each case gets its own row. RefId 555 shows that the pishgam gateway was used and 101 the
    // restful one.
    for (const Case &c : cases) {
        const qint64 id = request("hi", "Person", 1, c.rowLine);
        EXPECT_EQ(Tprojehsms::DirectSend(id, c.argument, true), id);
        EXPECT_EQ(row(id).line, c.used);
        EXPECT_EQ(row(id).refId.toLongLong(), c.used == kRayanLine ? 555 : 101);
    }
    // Two cases use each line, so each gateway receives two requests.
    EXPECT_EQ(pishgam.requests.size(), 2);
    EXPECT_EQ(restful.requests.size(), 2);
}

TEST_F(SmsWorkflow, DirectSendFailuresKeepTheRowPending)
{
    const qint64 id = request("hi", "Person", 1, kMelliLine);
    struct Case {
        const char *name;
        QByteArray answer;
        int shown;
    };
    // The shown column is the number of messages expected. An empty id list fails silently, while
    // a refusal, a non-numeric id or an unreadable reply shows one message.
    const QList<Case> cases{
        {"refused", R"({"errCode":"1","result":"refused"})", 1},
        {"id not a number", R"({"errCode":"0","result":["12-ab"]})", 1},
        {"no id", R"({"errCode":"0","result":[]})", 0},
        {"unreadable", "oops", 1},
    };
    for (const Case &c : cases) {
        restfulAnswer(c.answer);
        ui.shown.clear();
        EXPECT_EQ(Tprojehsms::DirectSend(id, 0, true), -1) << c.name;
        EXPECT_EQ(ui.shown.size(), c.shown) << c.name;
        EXPECT_FALSE(row(id).sent) << c.name;
        EXPECT_TRUE(row(id).refId.isNull()) << c.name;
        EXPECT_EQ(row(id).state, kStateNew) << c.name;
    }
    // An SMSId with no row also gives -1.
    EXPECT_EQ(Tprojehsms::DirectSend(9999, 0, true), -1);

    // An unusable line, or one whose provider has no client, fails too.
    addLine(4000, "ArdinData");
    allow(4000, true);
    ui.shown.clear();
    EXPECT_EQ(Tprojehsms::DirectSend(id, 4000, true), -1);
    EXPECT_EQ(ui.texts(), QStringList{Tsms::noClientText("ArdinData")});
    // A line added with an empty fifth argument cannot be used; the row stays unsent.
    addLine(4001, "SMSMelli", true, false, "");
    allow(4001, true);
    EXPECT_EQ(Tprojehsms::DirectSend(id, 4001, true), -1);
    EXPECT_FALSE(row(id).sent);
}

TEST_F(SmsWorkflow, SendsmsRequestsThenSends)
{
    // sendsms requests and sends in one call. Person 3's bad mobile gives -1 before any row is
    // stored.
    const qint64 id = Tprojehsms::sendsms("hi", "All", "Person", 2, kMelliLine, 0, 0, 0, 0, 0);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(row(id).sent);
    EXPECT_EQ(Tprojehsms::sendsms("hi", "All", "Person", 3, kMelliLine, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SmsWorkflow, GroupSendMarksRowsWhoseIdCameBack)
{
    // RequestsmsMany returns one id per key in order: -1 for person 3, and a separate row for the
    // repeated key 1.
    const QList<qint64> ids = Tprojehsms::RequestsmsMany("hi", "All", "Person", {1, 2, 3, 1}, kMelliLine, 0, 0, 0, 0, 0);
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(ids.at(2), -1);
    EXPECT_EQ(rowCount(), 3);

    // Returned ids are matched to rows by position. The non-numeric "x" leaves its row pending,
    // and the raw id list is returned.
    restfulAnswer(R"({"errCode":"0","result":["21","x","23"]})");
    const QStringList smsIds{QString::number(ids[0]), QString::number(ids[1]), QString::number(ids[3])};
    const QStringList mobiles{row(ids[0]).mobile, row(ids[1]).mobile, row(ids[3]).mobile};
    const QStringList texts{"a", "b", "c"};
    EXPECT_EQ(Tprojehsms::SendGroupSMS(smsIds, mobiles, texts, kMelliLine, 0, 0, 0, 0, 0),
              (QStringList{"21", "x", "23"}));
    EXPECT_EQ(restful.last().path, "/class/sms/restful/sendSms_ManyToMany_v2.php");
    EXPECT_EQ(row(ids[0]).refId.toLongLong(), 21);
    EXPECT_TRUE(row(ids[0]).sent);
    EXPECT_FALSE(row(ids[1]).sent);
    EXPECT_EQ(row(ids[1]).state, kStateNew);
    EXPECT_EQ(row(ids[3]).refId.toLongLong(), 23);
    EXPECT_EQ(row(ids[3]).line, kMelliLine);

    // An unknown line returns an empty list.
    EXPECT_TRUE(Tprojehsms::SendGroupSMS(smsIds, mobiles, texts, 999, 0, 0, 0, 0, 0).isEmpty());
}

TEST_F(SmsWorkflow, GroupSendKeepsAcceptedRowsMarkedWhenAnUpdateFails)
{
    const QList<qint64> ids = Tprojehsms::RequestsmsMany("hi", "All", "Person", {1, 2, 1}, 0, 0, 0, 0, 0, 0);
    // The trigger aborts only the Send update of the middle row.
    exec("CREATE TRIGGER fail_middle BEFORE UPDATE OF Send ON SMSSend WHEN NEW.SMSId = " + QString::number(ids[1])
         + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    restfulAnswer(R"({"errCode":"0","result":["31","32","33"]})");
    const QStringList smsIds{QString::number(ids[0]), QString::number(ids[1]), QString::number(ids[2])};
    const QStringList mobiles{row(ids[0]).mobile, row(ids[1]).mobile, row(ids[2]).mobile};
    const auto result = Tprojehsms::SendGroup(smsIds, mobiles, {"a", "b", "c"}, kMelliLine, 0, 0, 0, 0, 0);
    // marked holds one flag per row and sent() counts the true ones. The rows before and after the
    // failure stay marked sent.
    EXPECT_EQ(result.marked, (QList<bool>{true, false, true}));
    EXPECT_EQ(result.sent(), 2);
    EXPECT_TRUE(row(ids[0]).sent);
    EXPECT_FALSE(row(ids[1]).sent);
    EXPECT_TRUE(row(ids[2]).sent);
    EXPECT_EQ(row(ids[2]).state, kStateSent);
    // The failure is shown once.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().contains("disk I/O error"));
    QFile::remove("Error.log");
}

TEST_F(SmsWorkflow, ChecksmsUpdatesEveryRowWithTheSameRefId)
{
    const qint64 a = request("a", "Person", 1, kMelliLine);
    const qint64 b = request("b", "Person", 2, kMelliLine);
    const qint64 c = request("c", "Person", 1, kMelliLine);
    // a and b share RefId 77. checksms(a) asks about uniqueID 77 and writes the status to both
    // rows, leaving c, with RefId 78, untouched.
    exec("UPDATE SMSSend SET RefId = 77, Send = 1 WHERE SMSId IN (?, ?)", {a, b});
    exec("UPDATE SMSSend SET RefId = 78, Send = 1 WHERE SMSId = ?", {c});

    restfulAnswer(R"({"errCode":"0","result":{"status":"رسیده به گوشی"}})");
    const QString state = kStatusPrefix + QStringLiteral("رسیده به گوشی");
    EXPECT_EQ(Tprojehsms::checksms(a), state);
    EXPECT_EQ(body(restful.last())["uniqueID"], "77");
    EXPECT_EQ(row(a).state, state);
    EXPECT_EQ(row(b).state, state);
    EXPECT_EQ(row(c).state, kStateNew);

    // A failed query leaves the states as they are.
    restful.setResponse(500, "{}");
    EXPECT_EQ(Tprojehsms::checksms(c), QString());
    EXPECT_EQ(row(c).state, kStateNew);
    // A Pishgaman Rayan line answers "0" without a request.
    exec("UPDATE SMSSend SET SMSLine = ? WHERE SMSId = ?", {kRayanLine, c});
    // On a kRayanLine row, checksms stores and returns "0" without contacting the pishgam gateway.
    EXPECT_EQ(Tprojehsms::checksms(c), "0");
    EXPECT_EQ(row(c).state, "0");
    EXPECT_TRUE(pishgam.requests.isEmpty());
    // A row that was never sent has nothing to ask about.
    const qint64 pending = request("d", "Person", 1, kMelliLine);
    // A pending row has no RefId, so checksms returns "error".
    EXPECT_EQ(Tprojehsms::checksms(pending), "error");
}

TEST_F(SmsWorkflow, LineChecks)
{
    // An unknown line gives an empty credit; a known line gives the credit string from the reply.
    EXPECT_EQ(Tprojehsms::checkmojody(999), QString());
    restfulAnswer(R"({"errCode":"0","result":{"credit":"4500"}})");
    EXPECT_EQ(Tprojehsms::checkmojody(kMelliLine), "4500");

    addLine(5000, "SMSMelli", true, false, "abc");
    EXPECT_TRUE(Tprojehsms::checkwebservice(kMelliLine));
    EXPECT_FALSE(Tprojehsms::checkwebservice(5000));
    EXPECT_FALSE(Tprojehsms::checkwebservice(999));
    EXPECT_EQ(Tprojehsms::checkmojody(5000), "-1");

    EXPECT_TRUE(Tprojehsms::checkDirectSendSecurity(kMelliLine));
    EXPECT_FALSE(Tprojehsms::checkDirectSendSecurity(5000));

    // checkLinesSecurity needs a permission row of either kind on an active line; rows on inactive
    // lines do not count.
    EXPECT_TRUE(Tprojehsms::checkLinesSecurity());
    exec("DELETE FROM SMSSecurity");
    EXPECT_FALSE(Tprojehsms::checkLinesSecurity());
    addLine(6000, "SMSMelli", false);
    allow(6000, true);
    EXPECT_FALSE(Tprojehsms::checkLinesSecurity()); // inactive lines do not count
    allow(kMelliLine, false);
    EXPECT_TRUE(Tprojehsms::checkLinesSecurity()); // a request-only row counts
}

TEST_F(SmsWorkflow, AutomaticTemplateAsksThenSends)
{
    // FactorNew is pointed at kMelliLine, which has direct send.
    exec("UPDATE SMSAuto SET SMSLine = ? WHERE Name = 'FactorNew'", {kMelliLine});

    // An unknown template returns -1 without a message.
    EXPECT_EQ(Tprojehsms::sendsmsAuto("NoSuchTemplate", 10, false, true, true), -1);
    EXPECT_TRUE(ui.shown.isEmpty());

    // The No answer is scripted before the call. One YesNo Information question is shown, the call
    // returns -1 and no row is stored.
    ui.answerNo();
    EXPECT_EQ(Tprojehsms::sendsmsAuto("FactorNew", 10, false, true, true), -1);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, kAutoQuestion);
    EXPECT_EQ(ui.shown[0].type, ZvMsgType::Information);
    EXPECT_EQ(ui.shown[0].buttons, ZvMsgButton::YesNo);
    EXPECT_EQ(rowCount(), 0);

    ui.answerYes();
    // After Yes, the row is sent and the invoice amount is filled in price form.
    const qint64 id = Tprojehsms::sendsmsAuto("FactorNew", 10, false, true, true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(row(id).sent);
    EXPECT_TRUE(row(id).message.contains("1,234,567"));

    // Without the direct-send permission the request waits for approval.
    allow(kMelliLine, false);
    ui.answerYes();
    // With a request-only permission, the request is stored unsent and the call returns 0.
    EXPECT_EQ(Tprojehsms::sendsmsAuto("FactorNew", 10, false, true, true), 0);
    EXPECT_EQ(rowCount(), 2);

    // An inactive template is not asked about unless the caller makes it active; AutoSend asks nothing.
    ui.shown.clear();
    // With the fourth argument false, the inactive template gives -1 and stores nothing. With the
    // last argument false, no question is asked and the request is stored.
    EXPECT_EQ(Tprojehsms::sendsmsAuto("FactorNew", 10, false, false, true), -1);
    EXPECT_EQ(Tprojehsms::sendsmsAuto("FactorNew", 10, true, true, false), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(SmsWorkflow, AutomaticTemplateOnAGsmLineStaysPending)
{
    // The fourth argument true makes 9100 a GSM line: the row is stored with AllowSendUser set but
    // stays unsent, the call returns -1 and no gateway request is made.
    addLine(9100, "SMSMelli", true, true);
    allow(9100, true);
    exec("UPDATE SMSAuto SET SMSLine = 9100 WHERE Name = 'PersonNew'");
    EXPECT_EQ(Tprojehsms::sendsmsAuto("PersonNew", 1, true, true, true), -1);
    ASSERT_EQ(rowCount(), 1);
    const qint64 id = scalar("SELECT SMSId FROM SMSSend").toLongLong();
    EXPECT_FALSE(row(id).sent);
    EXPECT_EQ(row(id).allowUser, QStringLiteral("مدیر سیستم"));
    EXPECT_TRUE(restful.requests.isEmpty());
}

TEST_F(SmsWorkflow, BirthdayMessage)
{
    auto set = [](const char *name, const QString &value) {
        // Writes one SMSSetting value by name.
        exec("UPDATE SMSSetting SET SettingValue = ? WHERE SettingName = ?", {value, QString::fromLatin1(name)});
    };
    // The delivered settings give 0, first because birthday messages are off, then because no line
    // is set.
    EXPECT_EQ(Tprojehsms::sendsmsBirth(1, 1405, 9, 22, 9, 0), 0); // delivered inactive
    set("BirthdayActive", "1");
    EXPECT_EQ(Tprojehsms::sendsmsBirth(1, 1405, 9, 22, 9, 0), 0); // delivered without a line
    set("BirthdaySMSLine", QString::number(kMelliLine));
    // A zero second argument gives -1, and person 3's invalid mobile gives 0.
    EXPECT_EQ(Tprojehsms::sendsmsBirth(1, 0, 9, 22, 9, 0), -1);
    EXPECT_EQ(Tprojehsms::sendsmsBirth(3, 1405, 9, 22, 9, 0), 0); // no valid mobile
    const qint64 id = Tprojehsms::sendsmsBirth(1, 1405, 9, 22, 9, 0);
    ASSERT_GT(id, 0);
    // On success the row is sent and no placeholder is left in the message.
    EXPECT_TRUE(row(id).sent);
    EXPECT_FALSE(row(id).message.contains('{'));
    // Without the BirthdayText setting the call returns -1.
    exec("DELETE FROM SMSSetting WHERE SettingName = 'BirthdayText'");
    EXPECT_EQ(Tprojehsms::sendsmsBirth(1, 1405, 9, 22, 9, 0), -1);
}
