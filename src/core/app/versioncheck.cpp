/*
 * Fetches a version file asynchronously and reports through finished() whether it names a newer
 * version than the running one. start() stores the local version and issues the GET request.
 * onFinished() takes the reply, judges its HTTP status or network error, and compares the body
 * with AppInfo::isNewerVersion.
 */
#include "versioncheck.h"

#include "appinfo.h"

#include "core/store/errors.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

VersionCheck::VersionCheck(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

VersionCheck::~VersionCheck()
{
    // Disconnecting before abort keeps the reply's finished signal from reaching onFinished on an
    // object that is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void VersionCheck::start(const QUrl &url, const QString &localVersion, int timeoutMs)
{
    m_local = localVersion;
    if (url.isEmpty()) {
        // The call is queued, so finished() is emitted after start() returns and never inside it.
        QMetaObject::invokeMethod(this, [this] { emit finished(false, QString()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &VersionCheck::onFinished);
}

void VersionCheck::onFinished()
{
    QNetworkReply *reply = m_reply;
    // m_reply is cleared before any emit, so isRunning() is already false when listeners receive
    // finished().
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        if (status.toInt() != 200) {
            emit finished(false, QString());
            return;
        }
    } else if (reply->error() != QNetworkReply::NoError) {
        // setTransferTimeout aborts an overdue transfer with OperationCanceledError, so that code
        // is reported as the server not answering in time.
        const QString why = reply->error() == QNetworkReply::OperationCanceledError
                                ? QStringLiteral("سرور بروزرسانی در زمان مقرر پاسخ نداد (%1)").arg(reply->url().toString())
                                : reply->errorString();
        emit finished(false, QStringLiteral("بررسی نسخه جدید برنامه انجام نشد: ") + why);
        return;
    }
    bool newer = false;
    try {
        newer = AppInfo::isNewerVersion(QString::fromUtf8(reply->readAll()), m_local);
    } catch (const std::exception &e) {
        emit finished(false, QStringLiteral("بررسی نسخه جدید برنامه انجام نشد: ") + errorText(e));
        return;
    }
    emit finished(newer, QString());
}
