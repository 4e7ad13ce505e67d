#include "gatewayhttp.h"

#include "core/store/errors.h"
#include "core/store/settings.h"
#include "smstypes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace GatewayHttp {

namespace {

QString unreadable(const QString &detail)
{
    return QStringLiteral("پاسخ سرور پیامک قابل خواندن نیست:\n") + detail;
}

} // namespace

QByteArray send(const Request &request)
{
    QNetworkAccessManager client;
    QNetworkRequest req(request.url);
    req.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    req.setRawHeader("Accept-Charset", "UTF-8, *;q=0.8");
    req.setRawHeader("Accept-Encoding", "identity");
    if (!request.body.isEmpty())
        req.setRawHeader("Content-Type", "application/json");
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);

    const int timeoutMs = SmsTiming::requestTimeoutMs();
    std::unique_ptr<QNetworkReply> reply;
    if (request.method == "GET")
        reply.reset(client.get(req));
    else if (request.method == "POST")
        reply.reset(client.post(req, request.body));
    else
        reply.reset(client.sendCustomRequest(req, request.method, request.body));

    bool timedOut = false;
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!reply->isFinished()) {
            QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
            reply->abort();
        }
    }
    if (timedOut)
        throw AppError(QStringLiteral("سرور پیامک در مدت %1 ثانیه پاسخ نداد.\n%2")
                           .arg(timeoutMs / 1000.0)
                           .arg(request.url.toDisplayString(QUrl::RemoveUserInfo)));
    if (reply->error() != QNetworkReply::NoError)
        throw AppError(QStringLiteral("ارتباط با سرور پیامک انجام نشد:\n") + reply->errorString());
    return reply->readAll();
}

QUrl endpoint(const char *settingName, const QString &path)
{
    const QString name = QString::fromLatin1(settingName);
    QString base = SettingStore::value(name).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (base.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw AppError(QStringLiteral("نشانی سرور پیامک در تنظیمات (%1) درست ثبت نشده است.").arg(name));
    return url;
}

QByteArray write(const Json &document)
{
    const std::string s = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

Json parse(const QByteArray &body)
{
    try {
        return Json::parse(body.constData(), body.constData() + body.size());
    } catch (const Json::exception &e) {
        throw AppError(unreadable(QString::fromUtf8(e.what())));
    }
}

Json parseObject(const QByteArray &body)
{
    Json doc = parse(body);
    if (!doc.is_object())
        throw AppError(unreadable(QStringLiteral("پاسخ یک شیء JSON نیست.")));
    return doc;
}

QString text(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QString::fromStdString(s);
}

const Json &member(const Json &object, const char *name)
{
    if (!object.is_object() || !object.contains(name))
        throw AppError(unreadable(QStringLiteral("عضو «%1» در پاسخ نیست.").arg(QString::fromLatin1(name))));
    return object.at(name);
}

QString memberText(const Json &object, const char *name) { return text(member(object, name)); }

Json str(const QString &value) { return Json(value.toStdString()); }

Json strArray(const QStringList &values)
{
    Json a = Json::array();
    for (const QString &v : values)
        a.push_back(str(v));
    return a;
}

void pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace GatewayHttp
