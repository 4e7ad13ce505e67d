#pragma once
#include "core/taxsystem/invoicepayload.h"
#include "core/taxsystem/moadiansession.h"
#include "core/taxsystem/taxjson.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <optional>

// Result of an inquiry: the processing status and the error messages joined with "_".
struct TSendResult {
    QString Status;
    QString Error;
};

// Time limits of the calls (milliseconds; 0 = no limit) and the pause after a send, which lets the
// server process the packet before the inquiry. The server-information call has a limit too, so a
// server that never answers cannot hold the screen for good. Tests shorten them.
struct TaxClientTimings {
    int serverInformationTimeoutMs = 50000;
    int tokenTimeoutMs = 5000;
    int sendTimeoutMs = 5000;
    int inquiryTimeoutMs = 50000;
    int waitAfterSendMs = 5000;
};

// The taxpayers' system calls. Each is a POST with a JSON body to the base address of the Setting
// row "TaxSystemUrl" and the call's path; it blocks in a local event loop so windows keep painting.
// TLS verifies the server certificate. An error status from the server shows its answer in a
// message box and leaves the session as it was; any other failure (no connection, time-out, a
// missing value in the answer) throws AppError.
class MoadianClient {
public:
    explicit MoadianClient(MoadianSession &session, TaxClientTimings timings = {});

    // Sets the session's timestamp, server key and server key id.
    void GET_SERVER_INFORMATION();
    // Server information, then a signed GET_TOKEN packet; sets token and authorization.
    void get_token();
    // Encrypts, signs and submits the invoice; returns the reference number (empty when the server
    // answered with an error status). Waits waitAfterSendMs before returning.
    QString Send(const InvoicePayload &payload);
    // Token and server information again, then asks for the status of the packet.
    TSendResult InquireByReference(const QString &referenceNumber);

    MoadianSession &session() { return m_session; }
    const TaxClientTimings &timings() const { return m_timings; }

    static constexpr const char *ServerInformationPath = "/req/api/self-tsp/sync/GET_SERVER_INFORMATION";
    static constexpr const char *TokenPath = "/req/api/self-tsp/sync/GET_TOKEN";
    static constexpr const char *SendPath = "/req/api/self-tsp/async/normal-enqueue";
    static constexpr int MaxRedirects = 15;
    static constexpr const char *InquiryPath = "/req/api/self-tsp/sync/INQUIRY_BY_REFERENCE_NUMBER";

private:
    enum class Headers { Plain, Traced, Authorized };
    // The parsed answer, or nothing when the server answered with an error status (shown).
    std::optional<OrderedJson> post(const char *path, const OrderedJson &body, Headers headers, int timeoutMs);
    void waitMs(int ms);

    MoadianSession &m_session;
    TaxClientTimings m_timings;
    QNetworkAccessManager m_network;
};

// True when both addresses have the same scheme, host and port (default ports counted).
bool SameOrigin(const QUrl &a, const QUrl &b);

// The text of a body that was decoded as Latin-1, decoded again as UTF-8 from its bytes.
QString DecodeISO88591AsUTF8(const QString &latin1Text);
// Shows an error answer of the server: its JSON pretty-printed, or "خطا:" with errorText when the
// body is not JSON.
void ShowProtocolError(const QByteArray &body, const QString &errorText);
