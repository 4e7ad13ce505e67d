/*
 * Implements the restful SMS protocol shared by two providers. Each operation builds a JSON body
 * from account(), adds its own members, and posts it through post() to the server's address plus
 * kPath and the operation name. It then checks the answer's errCode with succeeded(). Send
 * operations pass their recipients through keptRecipients, which drops numbers that
 * internationalForm rejects and records where the kept ones came from; idsPerRecipient then maps
 * the server's id array back to the original positions. TpayamakBartar and TsmsHooshmand differ
 * only in the Server that server() returns, a function-local static, and forward every call to
 * RestfulSmsGateway with it.
 */
#include "restfulsms.h"

#include "core/store/errors.h"
#include "core/store/settings.h"
#include "gatewayhttp.h"
#include "smsmessages.h"

using GatewayHttp::Json;

namespace {

// Prefix of every operation path; post() appends the operation's file name, such as "getData.php".
const QString kPath = QStringLiteral("/class/sms/restful/");

// Sends one POST to the server with the account and the given members (in order) and returns
// the answer object.
Json post(const RestfulSmsGateway::Server &server, const QString &operation, const Json &body, int waitMs = 0)
{
    // The pause of waitMs comes after the answer has arrived and before it is parsed. Only the
    // one-to-many send passes a wait other than the default, and only for a server with
    // waitAfterOneToMany.
    GatewayHttp::Request req;
    req.method = "POST";
    req.url = GatewayHttp::endpoint(server.urlSetting, kPath + operation);
    // The account travels in the body; the client attaches an empty basic authentication.
    req.headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + QByteArray(":").toBase64()});
    req.body = GatewayHttp::write(body);
    const QByteArray answer = GatewayHttp::send(req);
    GatewayHttp::pause(waitMs);
    return GatewayHttp::parseObject(answer);
}

// Every operation starts its body from this object and adds its own members to it.
Json account(const QString &uname, const QString &pass)
{
    Json body = Json::object();
    body["uname"] = GatewayHttp::str(uname);
    body["pass"] = GatewayHttp::str(pass);
    return body;
}

// Success means only an errCode of exactly "0". "result" is looked up first, so an answer lacking
// it is handled by GatewayHttp::member before errCode is read.
bool succeeded(const Json &answer)
{
    GatewayHttp::member(answer, "result");
    return GatewayHttp::memberText(answer, "errCode") == QLatin1String("0");
}

// Shows the server's "result" text of a refused request.
void showRefusal(const Json &answer) { SmsUi::showMessage(GatewayHttp::memberText(answer, "result")); }

// Called only after succeeded(). A result that is not an array throws AppError instead of giving
// an empty list of ids.
const Json &resultArray(const Json &answer)
{
    const Json &result = GatewayHttp::member(answer, "result");
    if (!result.is_array())
        throw AppError(QStringLiteral("پاسخ سرور پیامک قابل خواندن نیست:\n") +
                       QStringLiteral("«result» فهرست نیست."));
    return result;
}

// Keeps the recipients that have a valid form; kept[i] is the position of the i-th kept one.
QStringList keptRecipients(const StringArray &to, QList<int> &kept)
{
    // Only the length is judged, through internationalForm. For example, recipients of 11, 3 and
    // 10 characters give two numbers and kept = {0, 2}.
    QStringList numbers;
    for (int i = 0; i < to.size(); ++i) {
        const QString n = RestfulSmsGateway::internationalForm(to.at(i));
        if (n.isEmpty())
            continue;
        numbers.append(n);
        kept.append(i);
    }
    return numbers;
}

// The answer's ids laid out on the given recipients: the j-th id belongs to the j-th kept one.
StringArray idsPerRecipient(const Json &ids, int recipientCount, const QList<int> &kept)
{
    // Starts with one empty entry per original recipient, so dropped recipients stay empty. Extra
    // ids are ignored, and missing ids leave the last kept recipients empty. Example: kept = {0,
    // 2}, ids = ["a", "b"] and recipientCount 3 give {"a", "", "b"}.
    StringArray out;
    for (int i = 0; i < recipientCount; ++i)
        out.append(QString());
    for (int j = 0; j < kept.size() && j < int(ids.size()); ++j)
        out[kept.at(j)] = GatewayHttp::text(ids.at(size_t(j)));
    return out;
}

} // namespace

// The digits themselves are not checked. An 11-character "0912…" loses its first character and
// becomes "+98912…".
QString RestfulSmsGateway::internationalForm(const QString &number)
{
    if (number.size() == 11)
        return QStringLiteral("+98") + number.mid(1);
    if (number.size() == 10)
        return QStringLiteral("+98") + number;
    return {};
}

// A refusal shows the server's text and returns "-1". On success, the credit is read from the
// "credit" member of the result object.
QString RestfulSmsGateway::getData(const Server &server, const QString &uname, const QString &pass)
{
    const Json answer = post(server, QStringLiteral("getData.php"), account(uname, pass));
    if (!succeeded(answer)) {
        showRefusal(answer);
        return QStringLiteral("-1");
    }
    const Json &result = GatewayHttp::member(answer, "result");
    if (result.is_object() && result.contains("fullname"))
        (void)GatewayHttp::memberText(result, "fullname");
    return GatewayHttp::memberText(result, "credit");
}

// Unlike the other operations, a refusal is not shown; its result text is returned to the caller.
// A success puts a label before the result's status.
QString RestfulSmsGateway::getStatus(const Server &server, const QString &uname, const QString &pass,
                                     const QString &uniqueID)
{
    Json body = account(uname, pass);
    body["uniqueID"] = GatewayHttp::str(uniqueID);
    const Json answer = post(server, QStringLiteral("getStatus.php"), body);
    if (!succeeded(answer))
        return GatewayHttp::memberText(answer, "result");
    return QStringLiteral("وضعیت : ") + GatewayHttp::memberText(GatewayHttp::member(answer, "result"), "status");
}

// from is sent as "+98" followed by the text exactly as given; it does not pass through
// internationalForm.
StringArray RestfulSmsGateway::sendSms_OneToMany(const Server &server, const QString &uname, const QString &pass,
                                                 const QString &from, const StringArray &to, const QString &msg)
{
    QList<int> kept;
    const QStringList numbers = keptRecipients(to, kept);
    Json body = account(uname, pass);
    body["from"] = GatewayHttp::str(QStringLiteral("+98") + from);
    body["to"] = GatewayHttp::strArray(numbers);
    body["msg"] = GatewayHttp::str(msg);
    const Json answer = post(server, QStringLiteral("sendSms_OneToMany.php"), body,
                             server.waitAfterOneToMany ? SmsTiming::hooshmandWaitMs() : 0);
    if (!succeeded(answer)) {
        showRefusal(answer);
        return {};
    }
    return idsPerRecipient(resultArray(answer), int(to.size()), kept);
}

StringArray RestfulSmsGateway::sendSms_ManyToMany(const Server &server, const QString &uname, const QString &pass,
                                                  const QString &from, const StringArray &to, const StringArray &msg)
{
    // Only the kept positions are used here. Each item rebuilds its number, so the text
    // msg.value(i) stays paired with recipient i.
    QList<int> kept;
    keptRecipients(to, kept);
    Json content = Json::array();
    for (int i : kept) {
        Json item = Json::object();
        item["to"] = GatewayHttp::str(internationalForm(to.at(i)));
        item["msg"] = GatewayHttp::str(msg.value(i));
        content.push_back(std::move(item));
    }
    Json body = account(uname, pass);
    body["from"] = GatewayHttp::str(QStringLiteral("+98") + from);
    body["content"] = std::move(content);
    // The path comes from the Server, so the two providers post to different many-to-many
    // operations.
    const Json answer = post(server, QString::fromLatin1(server.manyToManyPath), body);
    if (!succeeded(answer)) {
        showRefusal(answer);
        return {};
    }
    return idsPerRecipient(resultArray(answer), int(to.size()), kept);
}

StringArray RestfulSmsGateway::getMessages(const Server &server, const QString &uname, const QString &pass)
{
    // Each element of the result array becomes text through GatewayHttp::text, in the server's
    // order.
    const Json answer = post(server, QStringLiteral("getMessages.php"), account(uname, pass));
    if (!succeeded(answer)) {
        showRefusal(answer);
        return {};
    }
    StringArray out;
    for (const Json &m : resultArray(answer))
        out.append(GatewayHttp::text(m));
    return out;
}

// ---------------------------------------------------------------------------------------------

const RestfulSmsGateway::Server &TpayamakBartar::server()
{
    // Built on the first call and shared by every forwarding method of the class. Many-to-many
    // sends use the v2 operation, and one-to-many sends do not wait.
    static const RestfulSmsGateway::Server s{ServerSetting::SmsMelli, "sendSms_ManyToMany_v2.php", false};
    return s;
}

QString TpayamakBartar::getData(const QString &uname, const QString &pass)
{
    return RestfulSmsGateway::getData(server(), uname, pass);
}

QString TpayamakBartar::getStatus(const QString &uname, const QString &pass, const QString &uniqueID)
{
    return RestfulSmsGateway::getStatus(server(), uname, pass, uniqueID);
}

StringArray TpayamakBartar::sendSms_OneToMany(const QString &uname, const QString &pass, const QString &from,
                                              const StringArray &to, const QString &msg)
{
    return RestfulSmsGateway::sendSms_OneToMany(server(), uname, pass, from, to, msg);
}

StringArray TpayamakBartar::sendSms_ManyToMany(const QString &uname, const QString &pass, const QString &from,
                                               const StringArray &to, const StringArray &msg)
{
    return RestfulSmsGateway::sendSms_ManyToMany(server(), uname, pass, from, to, msg);
}

StringArray TpayamakBartar::getMessages(const QString &uname, const QString &pass)
{
    return RestfulSmsGateway::getMessages(server(), uname, pass);
}

const RestfulSmsGateway::Server &TsmsHooshmand::server()
{
    // Differs from the Payamak Bartar server in its address setting, its many-to-many operation
    // and the pause after one-to-many sends.
    static const RestfulSmsGateway::Server s{ServerSetting::SmsHooshmand, "sendSms_ManyToMany.php", true};
    return s;
}

QString TsmsHooshmand::getData(const QString &uname, const QString &pass)
{
    return RestfulSmsGateway::getData(server(), uname, pass);
}

QString TsmsHooshmand::getStatus(const QString &uname, const QString &pass, const QString &uniqueID)
{
    return RestfulSmsGateway::getStatus(server(), uname, pass, uniqueID);
}

StringArray TsmsHooshmand::sendSms_OneToMany(const QString &uname, const QString &pass, const QString &from,
                                             const StringArray &to, const QString &msg)
{
    return RestfulSmsGateway::sendSms_OneToMany(server(), uname, pass, from, to, msg);
}

StringArray TsmsHooshmand::sendSms_ManyToMany(const QString &uname, const QString &pass, const QString &from,
                                              const StringArray &to, const StringArray &msg)
{
    return RestfulSmsGateway::sendSms_ManyToMany(server(), uname, pass, from, to, msg);
}

StringArray TsmsHooshmand::getMessages(const QString &uname, const QString &pass)
{
    return RestfulSmsGateway::getMessages(server(), uname, pass);
}
