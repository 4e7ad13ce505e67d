/*
 * Runs the whole sending protocol of a queued invoice row against the fake tax server:
 * information, token, encrypted send and inquiry. Each test starts from one factor with one line
 * and Moadian row 7 in state 1, with a fixed clock, a scripted UI and a client. It then changes
 * the server's behaviour and checks the calls the server saw, the problems it noted, the row's
 * stored state and the messages shown. The row states seen here are 1 while waiting, 2 when sent
 * and 3 when failed. Other tests cover redirects, timeouts, error answers that are not JSON, and
 * the order in which normal stores the uid.
 */
#include "core/taxsystem/moadiansend.h"

#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/store/settings.h"
#include "faketaxserver.h"
#include "sampleinvoice.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "taxfixture.h"
#include "taxtestkit.h"

#include <QSqlQuery>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Holds the Moadian columns that the protocol updates, read back after each call.
struct RowState {
    QVariant MoadianTypeId, SendDate, Error, ReferenceNumber, Uid;
};

RowState rowState(qint64 moadianId)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT MoadianTypeId, SendDate, Error, ReferenceNumber, Uid FROM Moadian WHERE MoadianId = ?"),
        {moadianId});
    q.next();
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}

// Runs a call and returns the text of the AppError it throws, or (no error) if it returns
// normally; other exceptions pass through.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

} // namespace

class TaxProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the application at the fake server before the rows are inserted and the settings
        // are loaded.
        UseFakeTaxSystem(server);
        AddSampleBuyerAndItem();
        // One factor dated 1405/09/20, whose totals match its single line: price 2000, discount
        // 100, tax 190, total 2090.
        TLib::ExecSql(QStringLiteral(
            "INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorDate, PersonId, SumPrice, "
            "SumTakhfif, SumTax, TotalPrice, FactorNo, InMoadian) "
            "VALUES (3, 1, 1, '1405/09/20', 1, 2000, 100, 190, 2090, 12, 1)"));
        TLib::ExecSql(QStringLiteral(
                          "INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId, KalaName, Number, "
                          "VahedId, Price, Takhfif, Tax, SumPrice, TotalPrice) "
                          "VALUES (1, 3, 1, 1, ?, 2, 164, 1000, 100, 190, 2000, 2090)"),
                      {QStringLiteral("کالا A/B")});
        // The queue row starts in state 1 with a fixed unique number, inno and fac_unix, and with
        // no reference and no uid.
        TLib::ExecSql(QStringLiteral(
            "INSERT INTO Moadian (MoadianId, FactorId, MoadianTypeId, BillType, BillSubject, UniqueNo, inno, "
            "fac_unix) VALUES (7, 3, 1, 1, 1, 'A1B2C304CDB003B9ACA008', '1000000000', '1700000000000')"));
        session.loadSettings();
    }

    QStringList problems() const { return server.problems; }

    TestDatabase db;
    ScriptedUi ui;
    FixedClock clock{QDateTime::fromMSecsSinceEpoch(Sample::NowMillis, QTimeZone::utc())};
    FakeTaxServer server;
    // client is built from session, so session must be declared, and therefore constructed, before
    // it.
    MoadianSession session;
    MoadianClient client{session, TaxClientTimings{2000, 2000, 2000, 2000, 0}};
};

TEST_F(TaxProtocol, SuccessMarksTheRowSent)
{
    // A single SendQueueRow runs the whole protocol.
    const QueueRowResult result = SendQueueRow(client, 7);

    EXPECT_EQ(problems(), QStringList());
    // The full round is info and token, then the send, then info and token again, then info and
    // the inquiry.
    EXPECT_EQ(server.calls.join(QLatin1Char(',')), QStringLiteral("info,token,send,info,token,info,inquiry"));
    EXPECT_EQ(server.decryptedDocument, QByteArray(Sample::Document));
    EXPECT_TRUE(verifyRs256(taxpayerKey().publicPem, QByteArray(Sample::SigningText), server.dataSignature));
    EXPECT_EQ(server.inquiredReference, QLatin1String(FakeTaxServer::ReferenceNumber));

    EXPECT_EQ(result.outcome, MoadianOutcome::Sent);
    const RowState row = rowState(7);
    EXPECT_EQ(row.MoadianTypeId.toInt(), 2);
    // The send date is stored as a solar date.
    EXPECT_EQ(row.SendDate.toString(), QStringLiteral("1405/09/22"));
    EXPECT_EQ(row.ReferenceNumber.toString(), QLatin1String(FakeTaxServer::ReferenceNumber));
    EXPECT_TRUE(row.Error.isNull());
    EXPECT_EQ(row.Uid.toString(), server.packetUid);
    // The uid is an uppercase, GUID-shaped text: groups of 8, 4, 4, 4 and 12 hex digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(server.packetUid)
                    .hasMatch());
    EXPECT_EQ(ui.texts(), QStringList{MoadianText::SentOk});
    EXPECT_EQ(session.authorization, QStringLiteral("Bearer ") + server.issuedToken);
}

TEST_F(TaxProtocol, FailedStatusStoresTheJoinedErrors)
{
    server.inquiryStatus = QStringLiteral("FAILED");
    server.inquiryErrors = {QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_EQ(SendQueueRow(client, 7).outcome, MoadianOutcome::Failed);

    EXPECT_EQ(problems(), QStringList());
    const RowState row = rowState(7);
    EXPECT_EQ(row.MoadianTypeId.toInt(), 3);
    // The inquiry's error messages are joined with an underscore, so A and B give A_B.
    EXPECT_EQ(row.Error.toString(), QStringLiteral("A_B"));
    EXPECT_EQ(row.ReferenceNumber.toString(), QLatin1String(FakeTaxServer::ReferenceNumber));
    EXPECT_TRUE(row.SendDate.isNull());
    EXPECT_EQ(ui.texts(), QStringList{MoadianText::SendFailed});
}

TEST_F(TaxProtocol, PendingKeepsTheReferenceForALaterCheck)
{
    server.inquiryStatus = QStringLiteral("PENDING");
    // A pending status is not final: the row stays in state 1 with its reference, and nothing is
    // shown.
    EXPECT_EQ(SendQueueRow(client, 7).outcome, MoadianOutcome::NotFinal);
    const RowState pending = rowState(7);
    EXPECT_EQ(pending.MoadianTypeId.toInt(), 1);
    EXPECT_EQ(pending.ReferenceNumber.toString(), QLatin1String(FakeTaxServer::ReferenceNumber));
    EXPECT_TRUE(pending.SendDate.isNull());
    EXPECT_TRUE(ui.shown.isEmpty());

    server.calls.clear();
    server.inquiryStatus = QStringLiteral("SUCCESS");
    // A later check needs only a token and the inquiry; it does not send the invoice again.
    const QueueRowResult checked = CheckQueueRowStatus(client, 7);
    EXPECT_EQ(checked.outcome, MoadianOutcome::Sent);
    EXPECT_EQ(server.calls.join(QLatin1Char(',')), QStringLiteral("info,token,info,inquiry"));
    EXPECT_EQ(rowState(7).MoadianTypeId.toInt(), 2);
    EXPECT_EQ(rowState(7).SendDate.toString(), QStringLiteral("1405/09/22"));
    EXPECT_EQ(ui.texts(), QStringList{MoadianText::SentOk});
    EXPECT_EQ(problems(), QStringList());

    // A row that never got a reference number is not asked about.
    TLib::ExecSql(QStringLiteral("UPDATE Moadian SET ReferenceNumber = NULL WHERE MoadianId = 7"));
    server.calls.clear();
    // Without a reference, the check returns NoReference and makes no call at all.
    EXPECT_EQ(CheckQueueRowStatus(client, 7).outcome, MoadianOutcome::NoReference);
    EXPECT_TRUE(server.calls.isEmpty());
}

TEST_F(TaxProtocol, EachAttemptGetsANewUid)
{
    server.inquiryStatus = QStringLiteral("PENDING");
    SendQueueRow(client, 7);
    const QString first = rowState(7).Uid.toString();
    // Sending again after a pending answer stores a new uid, the one of the latest packet.
    SendQueueRow(client, 7);
    EXPECT_NE(rowState(7).Uid.toString(), first);
    EXPECT_EQ(rowState(7).Uid.toString(), server.packetUid);
}

TEST_F(TaxProtocol, ErrorStatusOnSendShowsTheServerAnswer)
{
    server.sendErrorStatus = true;
    // The error body holds Persian text, so the test can check that the message shown is decoded
    // and pretty-printed.
    server.sendErrorBody = QStringLiteral(R"({"errors":[{"code":"E1","message":"شناسه نامعتبر"}]})").toUtf8();
    EXPECT_EQ(SendQueueRow(client, 7).outcome, MoadianOutcome::NotFinal);

    EXPECT_EQ(problems(), QStringList());
    ASSERT_EQ(ui.shown.size(), 1);
    // The UI shows the error body re-indented with two spaces, which is why it contains line
    // breaks.
    EXPECT_EQ(ui.lastText(), QString::fromStdString(nlohmann::ordered_json::parse(
                                                        server.sendErrorBody.toStdString())
                                                        .dump(2)));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("شناسه نامعتبر")));
    EXPECT_TRUE(ui.lastText().contains(QLatin1Char('\n')));
    EXPECT_EQ(server.inquiredReference, QString()); // the inquiry goes out with no reference number
    const RowState row = rowState(7);
    // The row keeps state 1 and no reference, but the uid of this attempt is stored.
    EXPECT_EQ(row.MoadianTypeId.toInt(), 1);
    EXPECT_TRUE(row.ReferenceNumber.isNull());
    EXPECT_FALSE(row.Uid.isNull());
}

TEST_F(TaxProtocol, TokenAnswerWithoutTokenEndsTheRow)
{
    server.tokenWithoutToken = true;
    // The missing token ends the attempt with a ValueNotFound error naming result.data.token,
    // before any send.
    EXPECT_EQ(errorOf([&] { SendQueueRow(client, 7); }), MoadianText::ValueNotFound.arg(QStringLiteral("result.data.token")));
    EXPECT_EQ(server.calls.join(QLatin1Char(',')), QStringLiteral("info,token"));
    const RowState row = rowState(7);
    EXPECT_EQ(row.MoadianTypeId.toInt(), 1);
    // The uid is not stored yet when the token step fails.
    EXPECT_TRUE(row.Uid.isNull());
    EXPECT_TRUE(session.token.isEmpty());
}

TEST_F(TaxProtocol, InquiryWithEmptyDataEndsTheRowButKeepsTheReference)
{
    server.inquiryEmptyData = true;
    // An empty inquiry data array ends with a ValueNotFound error naming result.data[0]; the
    // reference from the send is still kept, and nothing is shown.
    EXPECT_EQ(errorOf([&] { SendQueueRow(client, 7); }), MoadianText::ValueNotFound.arg(QStringLiteral("result.data[0]")));
    const RowState row = rowState(7);
    EXPECT_EQ(row.MoadianTypeId.toInt(), 1);
    EXPECT_EQ(row.ReferenceNumber.toString(), QLatin1String(FakeTaxServer::ReferenceNumber));
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(TaxProtocol, RedirectsAreFollowed)
{
    server.redirectPrefix = "/moved";
    // The tax system setting points under the prefix, so every request is redirected once, back to
    // the same server.
    SettingStore::setValue(QLatin1String(ServerSetting::TaxSystem), server.http.baseUrl() + QStringLiteral("/moved/"));
    client.get_token();
    EXPECT_EQ(problems(), QStringList());
    // Four requests arrive: the information call and the token call each come once under the
    // prefix and once more after the redirect.
    EXPECT_EQ(server.http.requests.size(), 4);
    EXPECT_EQ(session.serverKey, serverKey().publicBase64);
    EXPECT_EQ(session.serverKeyId, QLatin1String(FakeTaxServer::ServerKeyId));
    EXPECT_EQ(session.token, server.issuedToken);
}

// The token travels only to the address of the setting: a redirect to another host or port is
// followed without the Authorization header (the fake server then notes its absence).
TEST_F(TaxProtocol, RedirectToAnotherAddressDropsTheToken)
{
    FakeHttpServer elsewhere;
    elsewhere.setHandler([this](const FakeHttpServer::Request &r) { return server.answer(r); });
    const struct {
        const char *what;
        bool otherAddress;
    } cases[] = {{"same address", false}, {"another port", true}};
    for (const auto &c : cases) {
        server.problems.clear();
        server.http.requests.clear();
        elsewhere.requests.clear();
        server.redirectPrefix = "/moved";
        // An empty base keeps the redirect on the same server; otherwise it goes to elsewhere, a
        // second server that answers through the same FakeTaxServer.
        server.redirectBase = c.otherAddress ? elsewhere.baseUrl().toLatin1() : QByteArray();
        SettingStore::setValue(QLatin1String(ServerSetting::TaxSystem),
                               server.http.baseUrl() + QStringLiteral("/moved"));
        // Puts the row back in state 1, so that each run sends it again.
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET MoadianTypeId = 1"));
        SendQueueRow(client, 7);

        // Counts the authorization headers among the requests that reached the redirect target.
        const QList<FakeHttpServer::Request> &served = c.otherAddress ? elsewhere.requests : server.http.requests;
        int authorized = 0;
        for (const FakeHttpServer::Request &r : served)
            if (r.headers.contains("authorization"))
                ++authorized;
        if (c.otherAddress) {
            EXPECT_EQ(authorized, 0) << c.what;
            // Both authorized calls reach the other port without a token, so the shared server
            // notes exactly these two problems.
            EXPECT_EQ(problems(), (QStringList{QStringLiteral("/req/api/self-tsp/async/normal-enqueue: authorization"),
                                                QStringLiteral("/req/api/self-tsp/sync/INQUIRY_BY_REFERENCE_NUMBER: authorization")}))
                << c.what;
            for (const FakeHttpServer::Request &r : server.http.requests) // the first hops carry it
                if (r.path.endsWith("normal-enqueue"))
                    EXPECT_TRUE(r.headers.contains("authorization")) << c.what;
        } else {
            EXPECT_EQ(authorized, 4) << c.what; // send and inquiry, before and after the redirect
            EXPECT_EQ(problems(), QStringList()) << c.what;
        }
    }
    // Origins compare the scheme, the host without regard to case, and the port with defaults
    // applied: an explicit 443 equals the https default, while another host or another scheme
    // differs.
    EXPECT_TRUE(SameOrigin(QUrl(QStringLiteral("https://a.example/x")), QUrl(QStringLiteral("https://A.example:443/y"))));
    EXPECT_FALSE(SameOrigin(QUrl(QStringLiteral("https://a.example/x")), QUrl(QStringLiteral("https://b.example/x"))));
    EXPECT_FALSE(SameOrigin(QUrl(QStringLiteral("https://a.example/x")), QUrl(QStringLiteral("http://a.example/x"))));
}

TEST_F(TaxProtocol, SilentServerTimesOutAndKeepsTheSession)
{
    session.timestamp = QStringLiteral("earlier");
    // The server accepts requests but never answers them.
    server.http.setRespond(false);
    // A client with 200 ms timings, so the wait ends quickly.
    MoadianClient impatient(session, TaxClientTimings{200, 200, 200, 200, 0});
    EXPECT_EQ(errorOf([&] { impatient.GET_SERVER_INFORMATION(); }), MoadianText::TimedOut);
    // A timeout leaves the session's timestamp as it was.
    EXPECT_EQ(session.timestamp, QStringLiteral("earlier"));
}

TEST_F(TaxProtocol, ErrorAnswerThatIsNotJson)
{
    // A body that is not JSON is shown as the server error prefix plus the status line, not as the
    // body.
    ShowProtocolError("<html>bad gateway</html>", QStringLiteral("HTTP/1.1 502 Bad Gateway"));
    EXPECT_EQ(ui.lastText(), MoadianText::ServerErrorPrefix + QStringLiteral("HTTP/1.1 502 Bad Gateway"));
    const QByteArray utf8 = QStringLiteral("خطا").toUtf8();
    // UTF-8 bytes that were read as Latin-1 are decoded back to the original text.
    EXPECT_EQ(DecodeISO88591AsUTF8(QString::fromLatin1(utf8)), QStringLiteral("خطا"));
}

TEST_F(TaxProtocol, NormalStoresTheUidBeforeRejectingAValueThatIsNotANumber)
{
    TLib::ExecSql(QStringLiteral("UPDATE FactorDetails SET Tax = NULL"));
    // A NULL tax makes normal fail with an error naming FactorDetails.Tax, yet the uid has already
    // been stored.
    EXPECT_TRUE(errorOf([&] { normal(MoadianRow::load(7), session); }).contains(QLatin1String("FactorDetails.Tax")));
    EXPECT_FALSE(rowState(7).Uid.isNull());

    TLib::ExecSql(QStringLiteral("UPDATE Moadian SET Uid = NULL, inno = 'x'"));
    // With an inno that is not a number, normal fails before storing a uid, so Uid stays null.
    EXPECT_NE(errorOf([&] { normal(MoadianRow::load(7), session); }), QStringLiteral("(no error)"));
    EXPECT_TRUE(rowState(7).Uid.isNull());
}
