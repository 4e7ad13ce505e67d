#include "pishgamanrayan.h"

#include "core/store/errors.h"
#include "core/store/settings.h"
#include "gatewayhttp.h"
#include "smsmessages.h"

#include <QHash>
#include <optional>

using GatewayHttp::Json;

namespace {

QByteArray authorization(const QString &token)
{
    if (token.contains(QLatin1Char('\r')) || token.contains(QLatin1Char('\n')))
        throw AppError(QStringLiteral("توکن خط پیامک نباید چند سطری باشد."));
    return token.toUtf8();
}

// The one record of an answer: an object, or an array holding exactly one object.
std::optional<Json> record(const QByteArray &body)
{
    Json doc = GatewayHttp::parse(body);
    if (doc.is_array() && doc.size() == 1)
        doc = doc.at(0);
    if (!doc.is_object())
        return std::nullopt;
    return doc;
}

int statusCodeOf(const Json &answer)
{
    const Json &v = GatewayHttp::member(answer, "statusCode");
    if (v.is_number_integer())
        return v.get<int>();
    if (v.is_string()) {
        bool ok = false;
        const int code = QString::fromStdString(v.get<std::string>()).trimmed().toInt(&ok);
        if (ok)
            return code;
    }
    throw AppError(QStringLiteral("پاسخ سرور پیامک قابل خواندن نیست:\n") +
                   QStringLiteral("«statusCode» عدد صحیح نیست: ") + GatewayHttp::text(v));
}

StringArray send(const QString &token, const QString &sender, const StringArray &recipients,
                 const StringArray &texts, bool oneText)
{
    QStringList numbers;
    QStringList bodies;
    QList<int> kept;
    for (int i = 0; i < recipients.size(); ++i) {
        const QString n = Tpishgamanrayan::nationalForm(recipients.at(i));
        if (n.isEmpty())
            continue;
        numbers.append(n);
        kept.append(i);
        if (!oneText)
            bodies.append(texts.value(i)); // a recipient left out takes its text with it
    }
    if (oneText)
        bodies.append(texts.value(0));

    Json body = Json::object();
    body["senderNumber"] = GatewayHttp::str(sender);
    body["messageBodies"] = GatewayHttp::strArray(bodies);
    body["recipientNumbers"] = GatewayHttp::strArray(numbers);

    GatewayHttp::Request req;
    req.method = "POST";
    req.url = GatewayHttp::endpoint(ServerSetting::PishgamRayan, QStringLiteral("/Messages/Send"));
    req.headers.append({QByteArrayLiteral("Authorization"), authorization(token)});
    req.body = GatewayHttp::write(body);
    const std::optional<Json> answer = record(GatewayHttp::send(req));
    if (!answer)
        return {};
    const int code = statusCodeOf(*answer);
    if (code >= 3) {
        const QString message = Tpishgamanrayan::refusalMessage(code);
        if (!message.isEmpty())
            SmsUi::showMessage(message);
        return {};
    }
    const QString id = GatewayHttp::memberText(*answer, "messageId");
    StringArray out;
    for (int i = 0; i < recipients.size(); ++i)
        out.append(QString());
    for (int i : kept)
        out[i] = id;
    return out;
}

} // namespace

QString Tpishgamanrayan::nationalForm(const QString &number)
{
    if (number.size() == 11)
        return number.mid(1);
    if (number.size() == 10)
        return number;
    return {};
}

QString Tpishgamanrayan::getCredit(const QString &token)
{
    GatewayHttp::Request req;
    req.method = "GET";
    req.url = GatewayHttp::endpoint(ServerSetting::PishgamRayan, QStringLiteral("/Messages/GetCredit"));
    req.headers.append({QByteArrayLiteral("Authorization"), authorization(token)});
    const std::optional<Json> answer = record(GatewayHttp::send(req));
    if (!answer)
        return QStringLiteral("-1");
    return GatewayHttp::memberText(*answer, "credit");
}

StringArray Tpishgamanrayan::sendSms_OneToMany(const QString &token, const QString &sender,
                                               const StringArray &recipients, const QString &text)
{
    return send(token, sender, recipients, QStringList{text}, true);
}

StringArray Tpishgamanrayan::sendSms_ManyToMany(const QString &token, const QString &sender,
                                                const StringArray &recipients, const StringArray &texts)
{
    return send(token, sender, recipients, texts, false);
}

QString Tpishgamanrayan::refusalMessage(int statusCode)
{
    static const QHash<int, QString> messages = {
        {4, QStringLiteral("تعداد گیرندگان با تعداد پیامک همخوانی ندارد")},
        {5, QStringLiteral("\tمتن پیامک دارای کلمه(کلمات) فیلتر شده است")},
        {6, QStringLiteral("\tمجاز به ارسال لینک در متن پیام نمی باشید")},
        {7, QStringLiteral("\tلیست گیرندگان خالی است")},
        {8, QStringLiteral("\tسازمان پیدا نشد یا غیر فعال است ")},
        {9, QStringLiteral("\tسازمان غیر فعال است")},
        {10, QStringLiteral("\tسازمان منقضی شده است")},
        {11, QStringLiteral("\tسازمان جاری یا یکی از سازمان های پدر غیرفعال است")},
        {12, QStringLiteral("\tزمان ارسال خارج از بازه مجاز سازمان می باشد")},
        {13, QStringLiteral("\tارسال کاربر غیر فعال است")},
        {14, QStringLiteral("\tکاربر منقضی شده است")},
        {15, QStringLiteral("\tاطلاعات کاربر پیدا نشد یا احراز هویت انجام نشده یا ارسال کاربر یا کاربر غیر فعال است")},
        {16, QStringLiteral("\tسازمان والد منقضی شده است")},
        {17, QStringLiteral("\tشماره فرستنده معتبر یا فعال نیست، یا قابلیت ارسال از شما گرفته شده است ")},
        {18, QStringLiteral("\tشماره فرستنده غیرفعال است")},
        {19, QStringLiteral("\tشماره فرستنده منقضی شده است")},
        {20, QStringLiteral("\tسرویس ارسال در دسترس نمی باشد")},
        {21, QStringLiteral("\tخطا در ثبت در صف ارسال")},
        {22, QStringLiteral("\tلیست گیرندگان با توجه به لیست سیاه خالی است")},
        {23, QStringLiteral("\tتعداد گیرندگان با توجه با بخش های پیامک بیشتر از 100 است")},
        {24, QStringLiteral("\tمتن پیامک خالی است")},
        {25, QStringLiteral("\tناموفق ")},
        {26, QStringLiteral("\tتعداد گیرندگان بیشتر از 100 است")},
        {27, QStringLiteral("\tخطا در ثبت در صف")},
        {33, QStringLiteral("\tتوکن خالی است")},
        {34, QStringLiteral("\tتوکن پیدا نشد یا اشتباه است یا تایید نیست")},
        {35, QStringLiteral("\tآی پی نامعتبر است")},
        {36, QStringLiteral("\tخطا در حذف بلک لیست ها ")},
        {38, QStringLiteral("\tخطا در چک کردن استثناء ها")},
        {39, QStringLiteral("\tخطا در دریافت اطلاعات توکن")},
    };
    return messages.value(statusCode);
}
