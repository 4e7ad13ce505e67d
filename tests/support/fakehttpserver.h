#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>

// A plain-HTTP server on 127.0.0.1 for tests of the network clients. It records every request and
// answers through a handler (by default 200 with an empty JSON object). With setRespond(false) it
// accepts connections and never answers, to test time-outs. It runs on the caller's thread: the
// clients' local event loops serve it.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;    // path with query, as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };
    struct Response {
        int status = 200;
        QByteArray body = "{}";
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    using Handler = std::function<Response(const Request &)>;

    FakeHttpServer();
    ~FakeHttpServer() override;

    // "http://127.0.0.1:<port>" (no trailing slash).
    QString baseUrl() const;
    quint16 port() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Answers every request with this status and body.
    void setResponse(int status, const QByteArray &body);
    void setRespond(bool respond) { m_respond = respond; }

    QList<Request> requests;
    const Request &last() const { return requests.last(); }

private:
    void onNewConnection();
    void onReadyRead(class QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    bool m_respond = true;
    QMap<class QTcpSocket *, QByteArray> m_buffers;
};
