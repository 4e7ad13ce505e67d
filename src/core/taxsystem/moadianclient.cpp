/*
 * Talks to the tax server over HTTP with JSON bodies, keeping shared state in the MoadianSession
 * it holds by reference (timestamp, serverKey, serverKeyId, token, authorization).
 * GET_SERVER_INFORMATION fills the timestamp and server key, get_token refreshes them and then
 * stores the token, and Send relies on the key, key id and token being set by those calls
 * beforehand. InquireByReference refreshes the token itself before asking for a packet's status.
 * Every request goes through post, which builds the address from a setting, follows redirects by
 * hand and waits in a local event loop. A non-2xx answer is shown to the user and returned as
 * empty, while transport failures throw AppError.
 */
#include "core/taxsystem/moadianclient.h"

#include "core/store/errors.h"
#include "core/store/settings.h"
#include "core/store/uiservices.h"
#include "core/taxsystem/taxcrypto.h"
#include "core/taxsystem/taxidentifiers.h"
#include "core/taxsystem/taxtexts.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Uses deleteLater rather than delete, so a reply is freed only once control is back in the event
// loop; resetting the unique_ptr on each redirect hop releases the previous hop's reply this way.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// The packet members that the unsigned and token packets send empty.
void addEmptyKeyMembers(OrderedJson &packet, bool withFiscalId)
{
    // withFiscalId false leaves fiscalId out, so InquireByReference can set a real fiscal id
    // itself right after iv.
    packet["encryptionKeyId"] = "";
    packet["symmetricKey"] = "";
    packet["iv"] = "";
    if (withFiscalId)
        packet["fiscalId"] = "";
}

// Qt's toStdString yields UTF-8, which is the encoding every JSON member here carries.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// Only a reference to the session is kept, so the session must outlive the client.
MoadianClient::MoadianClient(MoadianSession &session, TaxClientTimings timings)
    : m_session(session), m_timings(timings)
{
}

// This packet is unsigned and sent with plain headers. When post returns nothing because of a
// non-2xx answer, the session's timestamp and keys keep their earlier values.
void MoadianClient::GET_SERVER_INFORMATION()
{
    OrderedJson packet = OrderedJson::object();
    packet["uid"] = nullptr;
    packet["packetType"] = "GET_SERVER_INFORMATION";
    packet["retry"] = false;
    packet["data"] = nullptr;
    addEmptyKeyMembers(packet, true);
    packet["dataSignature"] = "";
    OrderedJson body = OrderedJson::object();
    body["time"] = 1;
    body["packet"] = std::move(packet);

    const auto answer = post(ServerInformationPath, body, Headers::Plain, m_timings.serverInformationTimeoutMs);
    if (!answer)
        return;
    const QString timestamp = TaxJson::textAt(*answer, QStringLiteral("timestamp"));
    const QString key = TaxJson::textAt(*answer, QStringLiteral("result.data.publicKeys[0].key"));
    const QString keyId = TaxJson::textAt(*answer, QStringLiteral("result.data.publicKeys[0].id"));
    m_session.timestamp = timestamp;
    m_session.serverKey = key;
    m_session.serverKeyId = keyId;
}

// The token request is signed over the fiscal id and the timestamp just fetched, so
// GET_SERVER_INFORMATION must run first. Traced headers carry that timestamp but no Authorization.
// If the server gives no answer, the previous token stays in the session.
void MoadianClient::get_token()
{
    GET_SERVER_INFORMATION();
    const QString signature = Sign_RSA(TokenSigningText(m_session.fiscalId, m_session.timestamp).toUtf8(),
                                       m_session.privateKey.toUtf8());

    OrderedJson packet = OrderedJson::object();
    packet["uid"] = nullptr;
    packet["packetType"] = "GET_TOKEN";
    packet["retry"] = false;
    packet["data"] = OrderedJson{{"username", utf8(m_session.fiscalId)}};
    addEmptyKeyMembers(packet, true);
    packet["dataSignature"] = "";
    OrderedJson body = OrderedJson::object();
    body["time"] = 1;
    body["packet"] = std::move(packet);
    body["signature"] = utf8(signature);

    const auto answer = post(TokenPath, body, Headers::Traced, m_timings.tokenTimeoutMs);
    if (!answer)
        return;
    const QString token = TaxJson::textAt(*answer, QStringLiteral("result.data.token"));
    m_session.token = token;
    m_session.authorization = QStringLiteral("Bearer ") + token;
}

// Returns an empty reference number when the server answered with a non-2xx status. Errors from
// encryption, signing or the network propagate after the same wait.
QString MoadianClient::Send(const InvoicePayload &payload)
{
    QString referenceNumber;
    try {
        const EncryptedDocument encrypted = EncryptDocument(payload.document);
        const QString symmetricKey = WrapSymmetricKey(encrypted.key, m_session.serverKey);
        // The timestamp is set before signing, so the value inside the signature matches the
        // requestTraceId and timestamp headers that post sends.
        m_session.timestamp = QString::number(UNIXTimeInMilliseconds());
        const QString iv = IvField(encrypted.iv);
        const QString signature =
            SignInvoicePacket(m_session.token, encrypted.data, payload.dataSignature, m_session.serverKeyId,
                              m_session.fiscalId, iv, symmetricKey, payload.uid, m_session.timestamp,
                              m_session.privateKey.toUtf8());

        OrderedJson packet = OrderedJson::object();
        packet["uid"] = utf8(payload.uid);
        packet["packetType"] = "INVOICE.V01";
        packet["retry"] = false;
        packet["data"] = encrypted.data.toStdString();
        packet["encryptionKeyId"] = utf8(m_session.serverKeyId);
        packet["symmetricKey"] = utf8(symmetricKey);
        packet["iv"] = utf8(iv);
        packet["fiscalId"] = utf8(m_session.fiscalId);
        packet["dataSignature"] = utf8(payload.dataSignature);
        OrderedJson body = OrderedJson::object();
        body["packets"] = OrderedJson::array({std::move(packet)});
        body["signature"] = utf8(signature);

        if (const auto answer = post(SendPath, body, Headers::Authorized, m_timings.sendTimeoutMs))
            referenceNumber = TaxJson::textAt(*answer, QStringLiteral("result[0].referenceNumber"));
    } catch (...) {
        // The wait happens even on failure, and the original exception is then rethrown unchanged.
        waitMs(m_timings.waitAfterSendMs);
        throw;
    }
    // The server needs a moment before it can answer an inquiry about the packet.
    waitMs(m_timings.waitAfterSendMs);
    return referenceNumber;
}

// get_token already fetches server information; the second GET_SERVER_INFORMATION takes a fresh
// timestamp for the inquiry signature. Error messages are joined with "_": messages "x" and "y"
// give "x_y", and a null message adds nothing after its separator, so "x" then null gives "x_".
TSendResult MoadianClient::InquireByReference(const QString &referenceNumber)
{
    get_token();
    GET_SERVER_INFORMATION();
    const QString signature = Sign_RSA(
        InquirySigningText(m_session.token, referenceNumber, m_session.fiscalId, m_session.timestamp).toUtf8(),
        m_session.privateKey.toUtf8());

    OrderedJson packet = OrderedJson::object();
    packet["uid"] = nullptr;
    packet["packetType"] = "INQUIRY_BY_REFERENCE_NUMBER";
    packet["retry"] = nullptr;
    packet["data"] = OrderedJson{{"referenceNumber", OrderedJson::array({utf8(referenceNumber)})}};
    addEmptyKeyMembers(packet, false);
    packet["fiscalId"] = utf8(m_session.fiscalId);
    packet["dataSignature"] = "";
    OrderedJson body = OrderedJson::object();
    body["packet"] = std::move(packet);
    body["signature"] = utf8(signature);

    TSendResult result;
    const auto answer = post(InquiryPath, body, Headers::Authorized, m_timings.inquiryTimeoutMs);
    if (!answer)
        return result;
    const OrderedJson &first = TaxJson::at(*answer, QStringLiteral("result.data[0]"));
    result.Status = TaxJson::textAt(first, QStringLiteral("status"));

    const auto data = first.find("data");
    if (data == first.end() || !data->is_object())
        return result;
    const auto errors = data->find("error");
    if (errors == data->end() || !errors->is_array())
        return result;
    for (std::size_t i = 0; i < errors->size(); ++i) {
        const OrderedJson &error = (*errors)[i];
        if (!error.is_object())
            continue;
        if (i > 0)
            result.Error += QLatin1Char('_');
        const auto message = error.find("message");
        if (message != error.end() && !message->is_null())
            result.Error += TaxJson::text(*message);
    }
    return result;
}

std::optional<OrderedJson> MoadianClient::post(const char *path, const OrderedJson &body, Headers headers,
                                               int timeoutMs)
{
    QString base = SettingStore::value(QLatin1String(ServerSetting::TaxSystem)).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QLatin1String(path));
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw AppError(MoadianText::BadAddress.arg(base));

    // Redirects are followed by hand: Qt does not send a POST body again after a 307 or 308. The
    // token goes only to the address the setting names: a redirect to another host, port or scheme
    // is followed without the Authorization header.
    QUrl target = url;
    bool post = true;
    const QByteArray payload = QByteArray::fromStdString(body.dump()).trimmed();
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    // The loop ends on any non-redirect status, or on a redirect that has no Location. Once hop
    // reaches MaxRedirects, a further redirect throws.
    for (int hop = 0;; ++hop) {
        QNetworkRequest request(target);
        if (post)
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
        if (headers != Headers::Plain) {
            const QByteArray timestamp = m_session.timestamp.toUtf8();
            request.setRawHeader("Accept", "application/json");
            request.setRawHeader("requestTraceId", timestamp);
            request.setRawHeader("timestamp", timestamp);
        }
        // The check compares against the configured url, not the previous hop, so after leaving
        // the origin the header returns only on a hop back to it.
        if (headers == Headers::Authorized && SameOrigin(url, target))
            request.setRawHeader("Authorization", m_session.authorization.toUtf8());
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (target.scheme() == QLatin1String("https")) {
            // The server must prove who it is: its certificate is checked against the system's roots.
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
            request.setSslConfiguration(tls);
        }
        if (timeoutMs > 0)
            request.setTransferTimeout(timeoutMs);

        reply.reset(post ? m_network.post(request, payload) : m_network.get(request));
        // A reply can already be finished when returned. Otherwise a local loop waits for finished
        // without processing user input, and setTransferTimeout bounds that wait.
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (!redirect || location.isEmpty())
            break;
        if (hop >= MaxRedirects)
            throw AppError(MoadianText::TooManyRedirects, QStringLiteral("ENetworkError"));
        const QUrl next = target.resolved(location);
        // Going from https to http is refused, while http to https is allowed.
        if (target.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
            throw AppError(MoadianText::InsecureRedirect.arg(next.toString()), QStringLiteral("ENetworkError"));
        // 307 and 308 keep the method and resend the same body.
        if (status != 307 && status != 308)
            post = false; // 301, 302 and 303 go on as GET
        target = next;
    }

    // The status is invalid when no HTTP answer arrived, so those cases fall through to the error
    // checks below. A 3xx that ended the loop without a Location also counts as non-2xx and is
    // shown.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        // The server's error answer is shown; the caller goes on as if nothing had been returned.
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        ShowProtocolError(reply->readAll(), QStringLiteral("HTTP/1.1 %1 %2").arg(status.toInt()).arg(reason).trimmed());
        return std::nullopt;
    }
    // Both codes are treated as a timeout, since an exceeded transfer timeout aborts the reply.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        throw AppError(MoadianText::TimedOut, QStringLiteral("ENetworkError"));
    if (reply->error() != QNetworkReply::NoError)
        throw AppError(MoadianText::NetworkError.arg(reply->errorString()), QStringLiteral("ENetworkError"));
    return TaxJson::parse(reply->readAll().toStdString());
}

// Zero or a negative value returns at once. The local loop keeps network and timer events running
// during the pause but ignores user input.
void MoadianClient::waitMs(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool SameOrigin(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

// Each character is treated as one byte and the bytes are decoded as UTF-8. For example, the
// Latin-1 reading "Ã©" of bytes C3 A9 becomes "é"; characters above U+00FF do not survive
// toLatin1.
QString DecodeISO88591AsUTF8(const QString &latin1Text)
{
    return QString::fromUtf8(latin1Text.toLatin1());
}

// A JSON body is shown pretty-printed with an indent of 2. Any other body, or one that fails to
// parse, is shown as the prefix plus the status line, such as "HTTP/1.1 500 Internal Server
// Error". The message is always an information box with an OK button.
void ShowProtocolError(const QByteArray &body, const QString &errorText)
{
    QString message;
    try {
        const QString text = DecodeISO88591AsUTF8(QString::fromLatin1(body));
        message = QString::fromStdString(OrderedJson::parse(text.toStdString()).dump(2));
    } catch (const std::exception &) {
        message = MoadianText::ServerErrorPrefix + errorText;
    }
    UiServices::instance().message(message, ZvMsgType::Information, ZvMsgButton::Ok);
}
