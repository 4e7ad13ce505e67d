#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
#include <QNetworkReply>

// The check for a newer version: fetches the plain-text version file from the update server (its
// address is the UpdateUrl setting) without blocking the window, and compares it with the running
// version. HTTPS addresses are verified against the system's certificate authorities.
class VersionCheck : public QObject {
    Q_OBJECT
public:
    explicit VersionCheck(QObject *parent = nullptr);
    ~VersionCheck() override;

    // Starts the check; finished() follows exactly once. An empty address finishes at once with
    // nothing newer and no error. timeoutMs bounds the whole transfer.
    void start(const QUrl &url, const QString &localVersion, int timeoutMs = 5000);
    bool isRunning() const { return m_reply != nullptr; }

signals:
    // newer: the server offers a newer version. error: why the check failed (empty when it did
    // not); a server answer other than 200 is no error, it just offers nothing.
    void finished(bool newer, const QString &error);

private:
    void onFinished();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QString m_local;
};
