/*
 * Implements the fake tax server. Every HTTP request enters through answer and goes to handle,
 * which either redirects it or checks its method, content type and JSON body, then dispatches by
 * path to one of four call handlers. Each handler appends its short name to calls, compares the
 * body's exact text and member order with what it expects, and verifies the RS256 signature over a
 * signing text it rebuilds itself. A deviation is recorded in problems rather than failing the
 * request. The handlers share state: serverInformation advances the server clock that the token
 * and inquiry calls must echo, token issues the token that later calls must carry, and send keeps
 * the packet uid for the inquiry's answer.
 */
#include "faketaxserver.h"

#include "taxtestkit.h"

using Json = nlohmann::ordered_json;
using Request = FakeHttpServer::Request;
using Response = FakeHttpServer::Response;

namespace {

// Serializes the body compactly into a response with the given status, which is 200 unless told
// otherwise.
Response json(const Json &body, int status = 200)
{
    Response response;
    response.status = status;
    response.body = QByteArray::fromStdString(body.dump());
    return response;
}

// Returns the value's string, or an empty string for null, numbers or anything else, so a wrong
// type shows up as a failed comparison rather than an exception.
QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Returns member names in the body's own order, which ordered_json keeps from parsing; gives an
// empty list for anything that is not an object.
QStringList memberNames(const Json &object)
{
    QStringList names;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it)
            names << QString::fromStdString(it.key());
    return names;
}

// The body without its signature, compact, for comparing shapes.
std::string unsignedShape(Json body)
{
    // Only the signature is removed; dump keeps member order, so comparing the result with a
    // literal also checks the order of the remaining members.
    body.erase("signature");
    return body.dump();
}

} // namespace

FakeTaxServer::FakeTaxServer()
{
    // Routes every request of the underlying HTTP server through answer.
    http.setHandler([this](const Request &request) { return answer(request); });
}

Response FakeTaxServer::answer(const Request &request)
{
    // A parse error, or a missing member reached through at(), ends up here: the server notes the
    // message and answers 500 with a JSON body instead of letting the exception escape the
    // handler.
    try {
        return handle(request);
    } catch (const std::exception &e) {
        problems << QStringLiteral("server error: %1").arg(QString::fromUtf8(e.what()));
        return json({{"error", "fake server"}}, 500);
    }
}

// A check never stops the request; it only adds to problems, so one run can report several
// deviations.
void FakeTaxServer::expect(bool condition, const QString &problem)
{
    if (!condition)
        problems << problem;
}

void FakeTaxServer::expectTraceHeaders(const Request &request, const QString &timestamp, bool authorized)
{
    const QString path = QString::fromLatin1(request.path);
    // The trace id must be exactly the same text as the timestamp header.
    expect(request.header("requestTraceId") == request.header("timestamp"),
           path + QStringLiteral(": requestTraceId differs from timestamp"));
    expect(QString::fromLatin1(request.header("timestamp")) == timestamp,
           path + QStringLiteral(": timestamp header %1, expected %2")
                      .arg(QString::fromLatin1(request.header("timestamp")), timestamp));
    expect(request.header("accept") == "application/json", path + QStringLiteral(": accept"));
    // An authorized call must carry exactly Bearer plus the last issued token; any other call must
    // carry no authorization header at all.
    if (authorized)
        expect(QString::fromLatin1(request.header("authorization")) == QStringLiteral("Bearer ") + issuedToken,
               path + QStringLiteral(": authorization"));
    else
        expect(!request.headers.contains("authorization"), path + QStringLiteral(": unexpected authorization"));
}

Response FakeTaxServer::handle(const Request &request)
{
    // Redirection comes before every check, so the first hop is neither checked nor listed in
    // calls. With prefix /moved, a request to /moved/req/api/... gets the location redirectBase +
    // /req/api/...; when the base is empty, the location is just that path on the same server.
    if (!redirectPrefix.isEmpty() && request.path.startsWith(redirectPrefix)) {
        Response moved;
        moved.status = 307;
        moved.body.clear();
        moved.headers.append({"Location", redirectBase + request.path.mid(redirectPrefix.size())});
        return moved;
    }
    expect(request.method == "POST", QStringLiteral("method %1").arg(QString::fromLatin1(request.method)));
    expect(request.header("content-type") == "application/json; charset=utf-8",
           QStringLiteral("content type %1").arg(QString::fromLatin1(request.header("content-type"))));
    // A body that is not JSON throws here, and answer turns that into a 500 answer.
    const Json body = Json::parse(request.body.toStdString());
    if (request.path == "/req/api/self-tsp/sync/GET_SERVER_INFORMATION")
        return serverInformation(request, body);
    if (request.path == "/req/api/self-tsp/sync/GET_TOKEN")
        return token(request, body);
    if (request.path == "/req/api/self-tsp/async/normal-enqueue")
        return send(request, body);
    if (request.path == "/req/api/self-tsp/sync/INQUIRY_BY_REFERENCE_NUMBER")
        return inquiry(request, body);
    // Any other path is noted as a problem and answered with 404.
    problems << QStringLiteral("unknown path %1").arg(QString::fromLatin1(request.path));
    return json({{"error", "not found"}}, 404);
}

Response FakeTaxServer::serverInformation(const Request &request, const Json &body)
{
    calls << QStringLiteral("info");
    expect(!request.headers.contains("requesttraceid") && !request.headers.contains("authorization"),
           QStringLiteral("info: unexpected headers"));
    // The information request has a fixed body, compared as compact text, so member order, the
    // null uid and the empty strings all count.
    expect(body.dump() == R"({"time":1,"packet":{"uid":null,"packetType":"GET_SERVER_INFORMATION","retry":false,)"
                          R"("data":null,"encryptionKeyId":"","symmetricKey":"","iv":"","fiscalId":"",)"
                          R"("dataSignature":""}})",
           QStringLiteral("info body %1").arg(QString::fromStdString(body.dump())));
    // Each information call moves the server clock on by 1000 ms; for example, 1700000000000
    // becomes 1700000001000 on the first call. The token and inquiry calls must then send this
    // last value as their timestamp.
    m_timestamp += 1000;
    m_lastTimestamp = QString::number(m_timestamp);
    return json({{"signature", nullptr},
                 {"timestamp", m_timestamp},
                 {"result",
                  {{"uid", nullptr},
                   {"packetType", "PUBLIC_KEY"},
                   {"data",
                    {{"serverTime", m_timestamp},
                     {"publicKeys",
                      Json::array({{{"key", serverKey().publicBase64.toStdString()},
                                    {"id", ServerKeyId},
                                    {"algorithm", "RSA"},
                                    {"purpose", 1}}})}}}}}});
}

Response FakeTaxServer::token(const Request &request, const Json &body)
{
    calls << QStringLiteral("token");
    expectTraceHeaders(request, m_lastTimestamp, false);
    // The username is the fiscal id as the client sent it, untrimmed, JSON-encoded so that quotes
    // and backslashes come out escaped.
    const std::string expected =
        R"({"time":1,"packet":{"uid":null,"packetType":"GET_TOKEN","retry":false,"data":{"username":)"
        + Json(fiscalId.toStdString()).dump()
        + R"(},"encryptionKeyId":"","symmetricKey":"","iv":"","fiscalId":"","dataSignature":""}})";
    expect(unsignedShape(body) == expected, QStringLiteral("token body %1").arg(QString::fromStdString(body.dump())));
    // The signature must be the last member of the body.
    expect(memberNames(body).last() == QStringLiteral("signature"), QStringLiteral("token: signature not last"));
    // The token's signing text uses the trimmed fiscal id and the last server timestamp twice,
    // placed between fixed runs of separators.
    const QString signingText = fiscalId.trimmed() + QStringLiteral("#########GET_TOKEN#") + m_lastTimestamp
                                + QStringLiteral("#false###") + m_lastTimestamp + QStringLiteral("##");
    expect(verifyRs256(taxpayerKey().publicPem, signingText.toUtf8(), text(body.value("signature", Json()))),
           QStringLiteral("token: bad signature"));
    // Answers without result.data.token so the client's missing-value error can be tested; no
    // token is issued, and issuedToken keeps its previous value.
    if (tokenWithoutToken)
        return json({{"result", {{"data", {{"expiresIn", 1}}}}}});
    // Tokens are numbered from 1, so each call gives a new one: eyJ.token.1, then eyJ.token.2, and
    // so on.
    issuedToken = QStringLiteral("eyJ.token.%1").arg(++m_tokens);
    return json({{"result", {{"data", {{"token", issuedToken.toStdString()}, {"expiresIn", 1}}}}}});
}

Response FakeTaxServer::send(const Request &request, const Json &body)
{
    calls << QStringLiteral("send");
    // The send call's timestamp comes from the client's clock, which the test puts in
    // sendTimestamp, not from the server clock.
    const QString timestamp = QString::number(sendTimestamp);
    expectTraceHeaders(request, timestamp, true);
    // The body must have exactly two members, packets then signature, in that order.
    expect(memberNames(body) == QStringList{QStringLiteral("packets"), QStringLiteral("signature")},
           QStringLiteral("send: members"));
    const Json &packets = body.at("packets");
    // A failed check does not stop the handler; if packets is missing or empty, at() throws and
    // answer turns that into a 500.
    expect(packets.is_array() && packets.size() == 1, QStringLiteral("send: one packet"));
    const Json &packet = packets.at(0);
    expect(memberNames(packet).join(QLatin1Char(','))
               == QStringLiteral("uid,packetType,retry,data,encryptionKeyId,symmetricKey,iv,fiscalId,dataSignature"),
           QStringLiteral("send: packet members %1").arg(memberNames(packet).join(QLatin1Char(','))));
    expect(packet.at("packetType") == "INVOICE.V01" && packet.at("retry") == false, QStringLiteral("send: type"));
    expect(packet.at("encryptionKeyId") == ServerKeyId, QStringLiteral("send: key id"));
    expect(text(packet.at("fiscalId")) == fiscalId, QStringLiteral("send: fiscal id"));

    // The uid, data signature and other fields are recorded before the checks that follow, so a
    // test can inspect them even when a later check fails.
    packetUid = text(packet.at("uid"));
    dataSignature = text(packet.at("dataSignature"));
    const QString data = text(packet.at("data"));
    const QString symmetricKey = text(packet.at("symmetricKey"));
    const QString iv = text(packet.at("iv"));
    // The symmetric key field is RSA-OAEP encrypted to the server's key; it must unwrap to 64
    // lowercase hex characters, which are 32 key bytes.
    const QByteArray keyHex = oaepDecrypt(serverKey().privatePem, symmetricKey);
    expect(keyHex.size() == 64 && keyHex == keyHex.toLower(), QStringLiteral("send: wrapped key is not 64 hex"));
    // The IV travels as 32 lowercase hex characters, which are 16 bytes.
    expect(iv.size() == 32 && iv == iv.toLower(), QStringLiteral("send: iv field"));
    const QByteArray key = QByteArray::fromHex(keyHex);
    bool ok = false;
    // AES-GCM first, then the XOR with the raw key bytes, undoes the client's two steps in reverse
    // order.
    const QByteArray mixed = aesGcmDecrypt(key, QByteArray::fromHex(iv.toLatin1()), data, &ok);
    expect(ok, QStringLiteral("send: data does not decrypt"));
    decryptedDocument = xorWith(mixed, key);
    // The decrypted document is kept even when it is not JSON; in that case only a problem is
    // noted.
    expect(Json::accept(decryptedDocument.toStdString()), QStringLiteral("send: the document is not JSON"));

    const QChar h = QLatin1Char('#');
    // The packet's signing text joins these fields with #: the token, data, data signature, key
    // id, trimmed fiscal id, IV, fixed type and retry, wrapped key, uid, and the send timestamp
    // twice.
    const QString signingText = issuedToken + h + data + h + dataSignature + h + QLatin1String(ServerKeyId) + h
                                + fiscalId.trimmed() + h + iv + QStringLiteral("#INVOICE.V01#false#") + symmetricKey
                                + h + packetUid + h + timestamp + h + timestamp;
    expect(verifyRs256(taxpayerKey().publicPem, signingText.toUtf8(), text(body.at("signature"))),
           QStringLiteral("send: bad packet signature"));

    // The error answer is given only after all the checks, so a rejected send still has its
    // request verified.
    if (sendErrorStatus) {
        Response response;
        response.status = 400;
        response.body = sendErrorBody;
        return response;
    }
    // On success the server returns the fixed ReferenceNumber under the packet's uid; this is the
    // number the client inquires about later.
    return json({{"timestamp", sendTimestamp},
                 {"result", Json::array({{{"uid", packetUid.toStdString()},
                                          {"referenceNumber", ReferenceNumber},
                                          {"errorCode", nullptr},
                                          {"errorDetail", nullptr}}})}});
}

Response FakeTaxServer::inquiry(const Request &request, const Json &body)
{
    calls << QStringLiteral("inquiry");
    expectTraceHeaders(request, m_lastTimestamp, true);
    // Reads the first reference number; a missing member or an empty array throws here and gives a
    // 500.
    inquiredReference = body.at("packet").at("data").at("referenceNumber").at(0).get<std::string>().c_str();
    // Unlike the other calls, the inquiry body has no time member, its retry is null and its
    // fiscalId is filled in.
    const std::string expected =
        R"({"packet":{"uid":null,"packetType":"INQUIRY_BY_REFERENCE_NUMBER","retry":null,"data":{"referenceNumber":[)"
        + Json(inquiredReference.toStdString()).dump() + R"(]},"encryptionKeyId":"","symmetricKey":"","iv":"",)"
        + R"("fiscalId":)" + Json(fiscalId.toStdString()).dump() + R"(,"dataSignature":""}})";
    expect(unsignedShape(body) == expected, QStringLiteral("inquiry body %1").arg(QString::fromStdString(body.dump())));
    // The inquiry's signing text holds the token, the reference, the trimmed fiscal id, the fixed
    // type and the last server timestamp twice, between fixed runs of separators.
    const QString signingText = issuedToken + QLatin1Char('#') + inquiredReference + QStringLiteral("#####")
                                + fiscalId.trimmed() + QStringLiteral("###INQUIRY_BY_REFERENCE_NUMBER#")
                                + m_lastTimestamp + QStringLiteral("#####") + m_lastTimestamp + QStringLiteral("##");
    expect(verifyRs256(taxpayerKey().publicPem, signingText.toUtf8(), text(body.value("signature", Json()))),
           QStringLiteral("inquiry: bad signature"));

    // Answers with an empty data array so the client's missing result.data[0] error can be tested.
    if (inquiryEmptyData)
        return json({{"result", {{"data", Json::array()}}}});
    // Only the fixed ReferenceNumber is known; any other reference, including an empty one, gets
    // NOT_FOUND and null data.
    const bool known = inquiredReference == QLatin1String(ReferenceNumber);
    Json errors = Json::array();
    // Each configured message becomes one error object, and success is true only when there are
    // none; for example, messages A and B give two objects and success false.
    for (const QString &message : inquiryErrors)
        errors.push_back({{"code", "0100"}, {"message", message.toStdString()}, {"errorType", "ERROR"}});
    Json item = {{"referenceNumber", inquiredReference.toStdString()},
                 {"uid", packetUid.toStdString()},
                 {"status", known ? inquiryStatus.toStdString() : std::string("NOT_FOUND")},
                 {"data", known ? Json{{"error", errors}, {"warning", Json::array()}, {"success", errors.empty()}}
                                : Json()},
                 {"packetType", "INVOICE.V01"},
                 {"fiscalId", fiscalId.trimmed().toStdString()}};
    // The answer's timestamp is the server clock, which the inquiry itself does not advance.
    return json({{"timestamp", m_timestamp}, {"result", {{"data", Json::array({item})}}}});
}
