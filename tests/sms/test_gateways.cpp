// Provider clients and the dispatcher against loopback gateways.
#include "smsfixture.h"

#include "core/sms/pishgamanrayan.h"
#include "core/sms/tsms.h"
#include "core/store/errors.h"

#include <QElapsedTimer>
#include <memory>

namespace {

// Runs the Tsms client against loopback gateways from SmsFixture. The restful server serves the
// SMSMelli and SMSHooshmand paths, and the pishgam server serves PishgamRayan. Each test builds a
// fresh Tsms with the helpers below and calls Send, SendtoList, SendListToList, CheckState or
// CheckMojody. It then inspects the requests the fake servers recorded and the messages the ui
// double collected. Answers are queued before a call through restfulAnswer, pishgamAnswer or
// setResponse, and SettingStore entries point a provider at a server's baseUrl. Wire bodies are
// compared byte for byte, so key order and escaping in the JSON matter.
const QString kStatusPrefix = QStringLiteral("وضعیت : ");
const QString kRefusal4 = QStringLiteral("تعداد گیرندگان با تعداد پیامک همخوانی ندارد");
// The leading tab belongs to the expected text. The end of PishgamanStatusCodes pins it, so an
// edit that trims this constant fails loudly instead of matching by accident.
const QString kRefusal26 = QStringLiteral("\tتعداد گیرندگان بیشتر از 100 است");

Tsms payamak() { return Tsms("user", "secret", "3000123", "1000", TSamaneh::SMSMelli); }
Tsms hooshmand() { return Tsms("user", "secret", "3000123", "1000", TSamaneh::SMSHooshmand); }
// The first argument is a token, not a user name, and the second is empty. The PishgamRayan
// requests below expect this token verbatim as their Authorization header.
Tsms pishgaman() { return Tsms("tok-123", "", "3000123", "1000", TSamaneh::PishgamRayan); }

// Converts a JSON array of strings into a QStringList. get<std::string> throws on a non-string
// element, so a wrong type fails the test rather than being skipped.
QStringList strings(const OJson &array)
{
    QStringList out;
    for (const auto &v : array)
        out.append(QString::fromStdString(v.get<std::string>()));
    return out;
}

} // namespace

TEST_F(SmsFixture, PayamakSendsOnePostWithHeadersAndBodyInOrder)
{
    // The text mixes a quote, a backslash, a newline and braces to exercise JSON escaping. The
    // parse of the body further down must give back exactly this string.
    const QString text = QStringLiteral("سلام \"علی\" c:\\temp\n{x}");
    EXPECT_EQ(payamak().Send("09121234567", text, 1403, 1, 2, 3, 4, true), "101");

    ASSERT_EQ(restful.requests.size(), 1);
    const auto &r = restful.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/class/sms/restful/sendSms_OneToMany.php");
    EXPECT_EQ(r.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(r.header("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(r.header("Accept-Encoding"), "identity");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // The credentials travel in the JSON body, so the header value is compared as a fixed literal.
    EXPECT_EQ(r.header("Authorization"), "Basic Og==");
    // The from number gains a +98 prefix. The to number loses its leading 0 before gaining +98, so
    // 09121234567 becomes +989121234567. Non-ASCII text stays raw UTF-8, and only the quote,
    // backslash and newline are escaped.
    const QByteArray expected = QStringLiteral(R"({"uname":"user","pass":"secret","from":"+983000123",)"
                                               R"("to":["+989121234567"],"msg":"سلام \"علی\" c:\\temp\n{x}"})")
                                    .toUtf8();
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(QString::fromStdString(body(r)["msg"].get<std::string>()), text);
    // A successful send shows nothing and never touches the PishgamRayan server.
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(pishgam.requests.isEmpty());
}

TEST_F(SmsFixture, RecipientFormsPerProvider)
{
    // 11 characters lose the leading 0, 10 are kept; any other length is left out of the request.
    const QStringList recipients{"09121234567", "9121234567", "912123456", "091212345678"};
    // The ids mix the integer 7 and the string "8"; both come back as strings.
    restfulAnswer(R"({"errCode":0,"result":[7,"8"]})");

    // Results stay aligned with the input list. The two recipients dropped for their length get ""
    // in their own positions, and the kept ones take 7 and 8 in order.
    EXPECT_EQ(payamak().SendtoList(recipients, "hi", 0, 0, 0, 0, 0), (QStringList{"7", "8", "", ""}));
    EXPECT_EQ(strings(body(restful.last())["to"]), (QStringList{"+989121234567", "+989121234567"}));
    EXPECT_EQ(QString::fromStdString(body(restful.last())["from"].get<std::string>()), "+983000123");

    // PishgamRayan sends bare 10-digit numbers without +98. The single id from its answer is given
    // to every kept recipient, here "555" twice.
    EXPECT_EQ(pishgaman().SendtoList(recipients, "hi", 0, 0, 0, 0, 0), (QStringList{"555", "555", "", ""}));
    const auto &r = pishgam.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/Messages/Send");
    EXPECT_EQ(r.header("Authorization"), "tok-123");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // For one-to-many, messageBodies holds a single element beside the full recipientNumbers list.
    EXPECT_EQ(r.body, QByteArray(R"({"senderNumber":"3000123","messageBodies":["hi"],)"
                                 R"("recipientNumbers":["9121234567","9121234567"]})"));

    // A single recipient that is left out is not sent.
    EXPECT_EQ(payamak().Send("912123456", "hi", 0, 0, 0, 0, 0, true), "error");
    EXPECT_EQ(pishgaman().Send("912123456", "hi", 0, 0, 0, 0, 0, true), "error");
}

TEST_F(SmsFixture, ManyToManyKeepsEachTextWithItsRecipient)
{
    // "12345" has 5 characters and is dropped, together with its text "two". "9120000003" has 10
    // characters and is kept.
    const QStringList to{"09120000001", "12345", "9120000003"};
    const QStringList texts{"one", "two", "three"};
    // An errCode given as the string "0" counts as success, just as the integer 0 did above.
    restfulAnswer(R"({"errCode":"0","result":["41","43"]})");

    // The ids are handed out in order to the kept recipients only. "41" goes to the first and "43"
    // to the third, with "" between them for the dropped one.
    EXPECT_EQ(payamak().SendListToList(to, texts, {}, {}, 0, 0, 0, 0, 0), (QStringList{"41", "", "43"}));
    EXPECT_EQ(restful.last().path, "/class/sms/restful/sendSms_ManyToMany_v2.php");
    EXPECT_EQ(restful.last().body,
              QByteArray(R"({"uname":"user","pass":"secret","from":"+983000123","content":[)"
                         R"({"to":"+989120000001","msg":"one"},{"to":"+989120000003","msg":"three"}]})"));

    // SMSHooshmand posts to the ManyToMany path without the _v2 suffix.
    hooshmand().SendListToList(to, texts, {}, {}, 0, 0, 0, 0, 0);
    EXPECT_EQ(restful.last().path, "/class/sms/restful/sendSms_ManyToMany.php");

    // messageBodies stays parallel to recipientNumbers after the dropped pair is removed.
    EXPECT_EQ(pishgaman().SendListToList(to, texts, {}, {}, 0, 0, 0, 0, 0), (QStringList{"555", "", "555"}));
    EXPECT_EQ(pishgam.last().body, QByteArray(R"({"senderNumber":"3000123","messageBodies":["one","three"],)"
                                              R"("recipientNumbers":["9120000001","9120000003"]})"));
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SmsFixture, ServerRefusalShowsItsTextWhateverShowError)
{
    const QString refusal = QStringLiteral("نام کاربری یا رمز عبور اشتباه است");
    // The answer is built through OJson, so the library itself escapes the non-ASCII refusal text.
    restfulAnswer(OJson{{"errCode", "11"}, {"result", refusal.toStdString()}}.dump().c_str());
    // A refusal from the server is shown whether showError is true or false. Raised errors, in the
    // next test, are shown only when it is true.
    for (bool showError : {true, false}) {
        ui.shown.clear();
        EXPECT_EQ(payamak().Send("09121234567", "hi", 0, 0, 0, 0, 0, showError), "error");
        ASSERT_EQ(ui.shown.size(), 1) << showError;
        EXPECT_EQ(ui.lastText(), refusal);
    }
}

TEST_F(SmsFixture, RaisedErrorsAreShownOnlyWithShowError)
{
    struct Case {
        const char *name;
        std::function<void(FakeHttpServer &)> setup;
    };
    // Each case fails at a different stage: HTTP status, JSON parse, missing errCode, wrong result
    // type, and timeout.
    const QList<Case> cases{
        {"http 500", [](FakeHttpServer &s) { s.setResponse(500, "{}"); }},
        {"not json", [](FakeHttpServer &s) { s.setResponse(200, "<html>busy</html>"); }},
        {"no errCode", [](FakeHttpServer &s) { s.setResponse(200, R"({"result":[1]})"); }},
        {"result not a list", [](FakeHttpServer &s) { s.setResponse(200, R"({"errCode":"0","result":"ok"})"); }},
        {"no answer in time", [](FakeHttpServer &s) { s.setRespond(false); }},
    };
    // The timeout is shortened to 300 ms so the silent server ends its case quickly.
    SmsTiming::setRequestTimeoutMs(300);
    for (const Case &c : cases) {
        // A fresh server per case keeps its request count to the two sends below.
        FakeHttpServer server;
        c.setup(server);
        SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsMelli), server.baseUrl());
        ui.shown.clear();
        EXPECT_EQ(payamak().Send("09121234567", "hi", 0, 0, 0, 0, 0, false), "error") << c.name;
        EXPECT_TRUE(ui.shown.isEmpty()) << c.name;
        EXPECT_EQ(payamak().Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "error") << c.name;
        EXPECT_EQ(ui.shown.size(), 1) << c.name;
        // Exactly two requests, one per Send, shows that no failure path retries.
        EXPECT_EQ(server.requests.size(), 2) << c.name;
    }
}

TEST_F(SmsFixture, StatusQueryReadsStatusOrServerText)
{
    restfulAnswer(R"({"errCode":"0","result":{"status":"رسیده به گوشی"}})");
    // The status is returned behind kStatusPrefix. The 12-digit id, beyond the 32-bit range, is
    // sent as a string uniqueID.
    EXPECT_EQ(payamak().CheckState(123456789012), kStatusPrefix + QStringLiteral("رسیده به گوشی"));
    const auto &r = restful.last();
    EXPECT_EQ(r.path, "/class/sms/restful/getStatus.php");
    EXPECT_EQ(r.body, QByteArray(R"({"uname":"user","pass":"secret","uniqueID":"123456789012"})"));

    // With a nonzero errCode, CheckState returns the server's text as its result and shows
    // nothing.
    restfulAnswer(R"({"errCode":"5","result":"پیام یافت نشد"})");
    EXPECT_EQ(hooshmand().CheckState(9), QStringLiteral("پیام یافت نشد"));
    EXPECT_TRUE(ui.shown.isEmpty());

    restfulAnswer(R"({"errCode":"0","result":{"status":"s"}})");
    // CheckStateList makes one request per id, in list order; the last two bodies carry "1" then
    // "2".
    EXPECT_EQ(payamak().CheckStateList({"1", "2"}), (QStringList{kStatusPrefix + "s", kStatusPrefix + "s"}));
    EXPECT_EQ(body(restful.requests.at(restful.requests.size() - 2))["uniqueID"], "1");
    EXPECT_EQ(body(restful.last())["uniqueID"], "2");

    // An HTTP 500 makes CheckState return an empty string and show one message; CheckState takes
    // no showError argument.
    restful.setResponse(500, "{}");
    EXPECT_EQ(payamak().CheckState(1), QString());
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(SmsFixture, CreditOfEachProvider)
{
    // The credit is read from result.credit as a string, and the other fields are ignored.
    restfulAnswer(R"({"errCode":"0","result":{"fullname":"x","credit":"125000"}})");
    EXPECT_EQ(payamak().CheckMojody(), "125000");
    EXPECT_EQ(restful.last().path, "/class/sms/restful/getData.php");
    EXPECT_EQ(restful.last().body, QByteArray(R"({"uname":"user","pass":"secret"})"));

    // A nonzero errCode gives "-1" and shows the server's text once.
    restfulAnswer(R"({"errCode":"-1","result":"حساب غیر فعال است"})");
    EXPECT_EQ(hooshmand().CheckMojody(), "-1");
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("حساب غیر فعال است")});

    // PishgamRayan asks for credit with a GET that has an empty body and the token header. The
    // numeric credit comes back as its decimal string.
    pishgamAnswer(R"({"statusCode":0,"credit":98000})");
    EXPECT_EQ(pishgaman().CheckMojody(), "98000");
    const auto &r = pishgam.last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/Messages/GetCredit");
    EXPECT_EQ(r.header("Authorization"), "tok-123");
    EXPECT_TRUE(r.body.isEmpty());

    // A top-level array is not the expected object, so the call gives "-1" with one message.
    pishgamAnswer(R"([{"credit":1},{"credit":2}])");
    EXPECT_EQ(pishgaman().CheckMojody(), "-1");
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(SmsFixture, CreditWithServerDownIsMinusOneSilently)
{
    QString downUrl;
    {
        // The server is destroyed at the end of this scope, so its URL points at a port that no
        // longer answers.
        FakeHttpServer gone;
        downUrl = gone.baseUrl();
    }
    SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsMelli), downUrl);
    SettingStore::setValue(QString::fromLatin1(ServerSetting::PishgamRayan), downUrl);
    EXPECT_EQ(payamak().CheckMojody(), "-1");
    EXPECT_EQ(pishgaman().CheckMojody(), "-1");
    // A connection failure during a credit query yields "-1" and shows nothing.
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SmsFixture, PishgamanStatusCodes)
{
    struct Case {
        QByteArray answer;
        QString result;
        QStringList shown;
    };
    // statusCodes 0 and "2" succeed, and messageId may be a number or a string. Codes 26 and 4
    // show their refusal texts even with showError false. Codes 30 and 3, and a non-object answer,
    // fail silently.
    const QList<Case> cases{
        {R"({"statusCode":0,"messageId":"777"})", "777", {}},
        {R"({"statusCode":"2","messageId":778})", "778", {}},
        {R"({"statusCode":26})", "error", {kRefusal26}},
        {R"({"statusCode":4})", "error", {kRefusal4}},
        {R"({"statusCode":30})", "error", {}},
        {R"({"statusCode":3})", "error", {}},
        {R"([1,2])", "error", {}},
    };
    for (const Case &c : cases) {
        pishgamAnswer(c.answer);
        ui.shown.clear();
        EXPECT_EQ(pishgaman().Send("09121234567", "hi", 0, 0, 0, 0, 0, false), c.result) << c.answer.constData();
        EXPECT_EQ(ui.texts(), c.shown) << c.answer.constData();
    }
    EXPECT_TRUE(kRefusal26.startsWith(QLatin1Char('\t')));
    EXPECT_FALSE(kRefusal4.startsWith(QLatin1Char('\t')));

    // A statusCode that is not an integer is an error of the call.
    pishgamAnswer(R"({"statusCode":"ok","messageId":"1"})");
    ui.shown.clear();
    EXPECT_EQ(pishgaman().Send("09121234567", "hi", 0, 0, 0, 0, 0, false), "error");
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_EQ(pishgaman().Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "error");
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(SmsFixture, PishgamanStateNeedsNoRequest)
{
    // For PishgamRayan, CheckState answers "0" at once, without any request or message.
    EXPECT_EQ(pishgaman().CheckState(42), "0");
    EXPECT_TRUE(pishgam.requests.isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SmsFixture, HooshmandWaitsBeforeReadingAOneToManyAnswer)
{
    // The wait is set to 150 ms, so the one-to-many Send must take at least that long from start
    // to return.
    SmsTiming::setHooshmandWaitMs(150);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(hooshmand().Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "101");
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(restful.last().path, "/class/sms/restful/sendSms_OneToMany.php");
}

TEST_F(SmsFixture, ProviderWithoutClientFailsClearly)
{
    // TSamaneh::ArdinData has no client. The four calls below all fail and together show three
    // messages, each one being noClientText naming the provider.
    Tsms ardin("user", "pass", "3000123", "1000", TSamaneh::ArdinData);
    EXPECT_EQ(ardin.Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "error");
    EXPECT_EQ(ui.texts(), QStringList{Tsms::noClientText("ArdinData")});
    EXPECT_EQ(ardin.CheckState(5), QString());
    EXPECT_EQ(ardin.SendtoList({"09121234567"}, "hi", 0, 0, 0, 0, 0), QStringList());
    EXPECT_EQ(ardin.CheckMojody(), "-1");
    EXPECT_EQ(ui.shown.size(), 3);

    // For TSamaneh::Unknown, the extra argument names the gateway in the message. The second Send,
    // with showError false, adds no message, so the count reaches 4 rather than 5.
    Tsms unknown("user", "pass", "3000123", "1000", TSamaneh::Unknown, "SomeGateway");
    EXPECT_EQ(unknown.Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "error");
    EXPECT_TRUE(ui.lastText().contains("SomeGateway"));
    EXPECT_EQ(unknown.Send("09121234567", "hi", 0, 0, 0, 0, 0, false), "error");
    EXPECT_EQ(ui.shown.size(), 4);
    // No provider without a client ever reaches either fake server.
    EXPECT_TRUE(restful.requests.isEmpty());
    EXPECT_TRUE(pishgam.requests.isEmpty());
}

TEST_F(SmsFixture, LineNumbersMustBeIntegers)
{
    // A 13-digit third argument is accepted. A non-digit value, an empty value, or 9999999999 as
    // the fourth argument throws AppError from the constructor.
    EXPECT_NO_THROW(Tsms("u", "p", "9876543210123", "1000", TSamaneh::SMSMelli));
    EXPECT_THROW(Tsms("u", "p", "30001a", "1000", TSamaneh::SMSMelli), AppError);
    EXPECT_THROW(Tsms("u", "p", "", "1000", TSamaneh::SMSMelli), AppError);
    EXPECT_THROW(Tsms("u", "p", "3000", "9999999999", TSamaneh::SMSMelli), AppError);
}

TEST_F(SmsFixture, MissingServerAddressIsAnError)
{
    // With an empty address, Send fails before any request, and the shown text names the missing
    // setting key.
    SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsMelli), "");
    EXPECT_EQ(payamak().Send("09121234567", "hi", 0, 0, 0, 0, 0, true), "error");
    EXPECT_TRUE(ui.lastText().contains(QLatin1String(ServerSetting::SmsMelli)));
    EXPECT_TRUE(restful.requests.isEmpty());
}
