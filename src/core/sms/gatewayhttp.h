#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <nlohmann/json.hpp>

// One HTTP request to an SMS gateway and the reading of its JSON answer. Each call owns a fresh
// network client for the length of one request; while it waits, a local event loop keeps the
// window painting (user input waits until the answer is in). Every failure — no connection, an
// HTTP error status, no answer within SmsTiming::requestTimeoutMs(), an unreadable answer — is
// thrown as AppError with a text for the user.
namespace GatewayHttp {

using Json = nlohmann::ordered_json;

struct Request {
    QByteArray method = "POST";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers; // besides the common Accept headers
    QByteArray body;                               // sent as application/json when not empty
};

// Sends the request and returns the answer body.
QByteArray send(const Request &request);

// The gateway address kept in the Setting row settingName joined with path ("/class/...").
// Throws AppError when the row is empty or not an http(s) address.
QUrl endpoint(const char *settingName, const QString &path);

// Compact JSON text of a document (member order kept, non-ASCII characters written as UTF-8).
QByteArray write(const Json &document);
// Parses an answer body; throws AppError when it is not JSON.
Json parse(const QByteArray &body);
// Parses an answer body that must be a JSON object; throws AppError otherwise.
Json parseObject(const QByteArray &body);
// A value read as text: strings as they are, numbers in decimal, nested objects and arrays as
// their JSON text, null as empty.
QString text(const Json &value);
// The member of an object read as text; throws AppError when the member is missing.
QString memberText(const Json &object, const char *name);
// The member of an object; throws AppError when it is missing.
const Json &member(const Json &object, const char *name);
// A JSON string value of a QString.
Json str(const QString &value);
// A JSON array of strings.
Json strArray(const QStringList &values);
// Sleeps for ms milliseconds while the window keeps painting.
void pause(int ms);

} // namespace GatewayHttp
