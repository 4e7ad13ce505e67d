/*
 * A minimal HTTP/1.1 server on loopback for tests. The constructor listens on a system-chosen
 * port, and onNewConnection connects each accepted socket's readyRead and disconnected signals.
 * onReadyRead adds the socket's bytes to its buffer in m_buffers and cuts complete requests out by
 * header terminator and Content-Length. It records each request in requests and, unless m_respond
 * is false, writes the current m_handler's answer. Connections stay open, so one socket may carry
 * several requests, and setResponse or setHandler can change the answer between them.
 */
#include "fakehttpserver.h"

#include <QTcpSocket>
#include <stdexcept>

FakeHttpServer::FakeHttpServer()
{
    // Port 0 lets the system choose a free port, which baseUrl and port read back.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("fake server cannot listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
    m_handler = [](const Request &) { return Response{}; };
}

FakeHttpServer::~FakeHttpServer()
{
    // The sockets are children of m_server and outlive m_buffers: stop their signals first.
    const auto sockets = m_server.findChildren<QTcpSocket *>();
    // Members are destroyed in reverse order, so m_buffers goes before m_server destroys its child
    // sockets. A disconnected signal from that teardown would otherwise run the lambda that
    // removes from m_buffers.
    for (QTcpSocket *socket : sockets)
        QObject::disconnect(socket, nullptr, this, nullptr);
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

quint16 FakeHttpServer::port() const { return m_server.serverPort(); }

void FakeHttpServer::setResponse(int status, const QByteArray &body)
{
    m_handler = [status, body](const Request &) {
        Response r;
        r.status = status;
        r.body = body;
        return r;
    };
}

void FakeHttpServer::onNewConnection()
{
    // One newConnection signal can stand for several pending connections, so all of them are
    // taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // The socket is still inside its own signal here, so deletion is deferred.
            socket->deleteLater();
        });
    }
}

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Codes not listed still get a phrase, so the status line always has its three parts.
    default: return "Status";
    }
}

void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    // operator[] makes an empty buffer for a socket's first data.
    QByteArray &buf = m_buffers[socket];
    buf += socket->readAll();
    // The loop handles several requests arriving in one read. Each return leaves any partial
    // request in buf until the next readyRead.
    for (;;) {
        const int headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting on '\n' and then trimming each line also drops the '\r'.
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        Request req;
        // "GET /a?b=1 HTTP/1.1" gives method "GET" and path "/a?b=1". value() gives empty arrays
        // for missing parts.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        req.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            // colon > 0 skips lines without a colon or with an empty name. A repeated header name
            // keeps its last value, because QMap::insert replaces.
            if (colon > 0)
                req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const int length = req.headers.value("content-length", "0").toInt();
        // A missing Content-Length counts as 0. With headerEnd 40 and length 10, the request is
        // complete only once buf holds 54 bytes.
        if (buf.size() < headerEnd + 4 + length)
            return;
        req.body = buf.mid(headerEnd + 4, length);
        buf.remove(0, headerEnd + 4 + length);
        requests.append(req);
        // With responding off, the request is still recorded and removed from the buffer, but
        // nothing is written, so the client waits.
        if (!m_respond)
            continue;
        const Response resp = m_handler(req);
        QByteArray out = "HTTP/1.1 " + QByteArray::number(resp.status) + ' ' + reasonPhrase(resp.status) + "\r\n";
        out += "Content-Type: " + resp.contentType + "\r\n";
        // Content-Length is computed from the actual body, whatever the handler put there.
        out += "Content-Length: " + QByteArray::number(resp.body.size()) + "\r\n";
        for (const auto &h : resp.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Connection: keep-alive\r\n\r\n";
        out += resp.body;
        socket->write(out);
        socket->flush();
    }
}
