#pragma once
// A taxpayers' system on 127.0.0.1 for the protocol tests. It answers the four calls, checks each
// request's headers, body members (in order) and signatures, decrypts the invoice packet with its
// own private key, and notes every deviation in `problems`.
#include "support/fakehttpserver.h"

#include <QStringList>
#include <nlohmann/json.hpp>

class FakeTaxServer {
public:
    FakeTaxServer();

    FakeHttpServer http;
    QString fiscalId;          // as the client sends it in bodies (untrimmed)
    qint64 sendTimestamp = 0;  // the timestamp expected on the send call (the client's clock)

    // Behaviour.
    QString inquiryStatus = QStringLiteral("SUCCESS");
    QStringList inquiryErrors;       // messages of the inquiry's error objects
    bool inquiryEmptyData = false;   // "data": []
    bool tokenWithoutToken = false;  // no result.data.token
    bool sendErrorStatus = false;    // 400 with a JSON body
    QByteArray sendErrorBody;
    QByteArray redirectPrefix;       // requests under this prefix are sent on with 307 to the path after it
    QByteArray redirectBase;         // ... at this address ("http://host:port"; empty: the same server)

    // What it saw.
    QStringList problems;
    QStringList calls;               // short names of the calls in order: info, token, send, inquiry
    QByteArray decryptedDocument;    // the invoice packet's document after AES-GCM and XOR (checked to be JSON)
    QString dataSignature;
    QString packetUid;
    QString inquiredReference;
    QString issuedToken;

    // Answers a request as this server does (another server on loopback can hand its requests here).
    FakeHttpServer::Response answer(const FakeHttpServer::Request &request);

    static constexpr const char *ReferenceNumber = "a4c3b2e1-0001-4c7f-9d33-000000000001";
    static constexpr const char *ServerKeyId = "6a2bcd88-a871-4245-a393-2843eafe6e02";

private:
    FakeHttpServer::Response handle(const FakeHttpServer::Request &request);
    FakeHttpServer::Response serverInformation(const FakeHttpServer::Request &request, const nlohmann::ordered_json &body);
    FakeHttpServer::Response token(const FakeHttpServer::Request &request, const nlohmann::ordered_json &body);
    FakeHttpServer::Response send(const FakeHttpServer::Request &request, const nlohmann::ordered_json &body);
    FakeHttpServer::Response inquiry(const FakeHttpServer::Request &request, const nlohmann::ordered_json &body);
    void expect(bool condition, const QString &problem);
    void expectTraceHeaders(const FakeHttpServer::Request &request, const QString &timestamp, bool authorized);

    qint64 m_timestamp = 1700000000000;
    QString m_lastTimestamp;
    int m_tokens = 0;
};
