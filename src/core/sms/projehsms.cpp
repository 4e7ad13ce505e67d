#include "projehsms.h"

#include "core/calendar/ttext.h"
#include "core/store/clock.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "core/store/validation.h"
#include "smsmessages.h"

#include <QDateTime>
#include <algorithm>
#include <optional>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

const QString kStateNew = QStringLiteral("بدون وضعیت");
const QString kStateSent = QStringLiteral("ارسال شده به مخابرات");
const QString kAutoQuestion = QStringLiteral("آیا پیامک اتوماتیک ارسال شود؟");
const QString kPriceField = QStringLiteral("{مبلغ فاکتور}");
const QString kPerson = QStringLiteral("Person");
const QString kFactor = QStringLiteral("Factor");

// A placeholder row of SMSField.
struct Field {
    QString name;
    QString sql;
    QString objectName;
};

QList<Field> fieldsFor(const QString &partName, const QString &objectName)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT FieldName, FieldSql, ObjectName FROM SMSField "
                       "WHERE (PartName = 'All' AND ObjectName = 'Person') OR (PartName = ? AND ObjectName = ?) "
                       "ORDER BY SMSFieldId"),
        {partName, objectName});
    QList<Field> fields;
    while (q.next())
        fields.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return fields;
}

// Placeholder queries are data of the database: each must be one statement that reads. The object's
// key enters it as a number, never as text.
QString placeholderQuery(const Field &field, qint64 key)
{
    if (!Ttext::CheckTextInStr(QStringLiteral("@"), field.sql))
        return field.sql;
    return Ttext::ReplaceStr(field.sql, QStringLiteral("@"), QString::number(key));
}

QString notReadOnlyText(const QString &fieldName)
{
    return QStringLiteral("پرس‌وجوی جای‌نمای «%1» یک پرس‌وجوی خواندنی نیست.").arg(fieldName);
}

// True when SQLite itself calls the prepared statement a query that changes nothing: it begins
// with SELECT, WITH or VALUES (no transaction control, no PRAGMA) and sqlite3_stmt_readonly holds.
bool isReadStatement(const QSqlQuery &q, const QString &sql)
{
    const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("[^A-Za-z]")), 0, 0).toUpper();
    if (head != QLatin1String("SELECT") && head != QLatin1String("WITH") && head != QLatin1String("VALUES"))
        return false;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
    return stmt && sqlite3_stmt_readonly(stmt) != 0 && sqlite3_column_count(stmt) > 0;
}

// Runs a placeholder's query after SQLite has confirmed that it only reads; AppError otherwise.
QSqlQuery runPlaceholderQuery(const Field &field, qint64 key)
{
    const QString sql = placeholderQuery(field, key);
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Db::errorFrom(q.lastError());
    if (!isReadStatement(q, sql))
        throw AppError(notReadOnlyText(field.name));
    if (!q.exec())
        throw Db::errorFrom(q.lastError());
    return q;
}

std::optional<QString> fill(QString text, const QList<Field> &fields, qint64 objectId, qint64 personId)
{
    for (const Field &f : fields) {
        if (f.name.isEmpty() || !Ttext::CheckTextInStr(f.name, text))
            continue;
        const bool personField = f.objectName == kPerson;
        QSqlQuery q = runPlaceholderQuery(f, personField ? personId : objectId);
        if (!q.next())
            return std::nullopt;
        QString value = q.value(0).toString();
        if (!personField && f.name == kPriceField)
            value = Validation::StringToPrice(value);
        text = Ttext::ReplaceStr(text, f.name, value);
    }
    return text;
}

QString displayName() { return Session::CurrentName + QLatin1Char(' ') + Session::CurrentFamily; }

struct Stamp {
    QString dateTime;
    QString date;
    QString time;
};

Stamp now()
{
    const QDateTime t = Clock::now();
    return {t.toString(QStringLiteral("yyyy/M/d hh:mm:ss")), Session::TodayShamsi,
            t.toString(QStringLiteral("hh:mm:ss"))};
}

// The customer an object's message goes to; nothing when there is none.
std::optional<qint64> customerOf(const QString &objectName, qint64 objectId)
{
    if (objectName == kPerson)
        return objectId;
    if (objectName == kFactor) {
        const QVariant v =
            TLib::ScalarQuery(QStringLiteral("SELECT PersonId FROM Factor WHERE FactorId = ?"), {objectId});
        if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
            return std::nullopt;
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return id;
    }
    return std::nullopt;
}

qint64 request(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
               qint64 line, int year, int month, int day, int hour, int minutes, const QList<Field> &fields)
{
    const std::optional<qint64> personId = customerOf(objectName, objectId);
    if (!personId)
        return -1;
    const QString mobile = Tprojehsms::checkmobile(Tprojehsms::GetPersonMobile(*personId));
    if (mobile == QLatin1String("error"))
        return -1;
    const std::optional<QString> message = fill(text, fields, objectId, *personId);
    if (!message)
        return -1;

    const qint64 smsId = TLib::NewMaxKey(QStringLiteral("SMSId"), QStringLiteral("SMSSend"));
    const Stamp s = now();
    TLib::ExecSql(
        QStringLiteral("INSERT INTO SMSSend (SMSId, PersonId, DateTime, Date, Time, Message, Mobile, RefId, State, "
                       "PartName, ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send, "
                       "SendYear, SendMonth, SendDay, SendHour, SendMinutes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?)"),
        {smsId, *personId, s.dateTime, s.date, s.time, *message, mobile, kStateNew, partName, objectName, objectId,
         line, displayName(), year, month, day, hour, minutes});
    return smsId;
}

void markSent(qint64 smsId, qint64 refId, qint64 line)
{
    const Stamp s = now();
    TLib::ExecSql(QStringLiteral("UPDATE SMSSend SET DateTime = ?, Date = ?, Time = ?, RefId = ?, SMSLine = ?, "
                                 "State = ?, AllowSendUser = ?, Send = 1 WHERE SMSId = ?"),
                  {s.dateTime, s.date, s.time, refId, line, kStateSent, displayName(), smsId});
}

QString noNumericIdText(const QString &id)
{
    return QStringLiteral("شناسه‌ای که سرور پیامک برگرداند («%1») عدد نیست؛ پیامک ارسال‌نشده باقی ماند.").arg(id);
}

// The current user's AllowSend on the line: nothing without a row.
std::optional<bool> allowSend(qint64 line)
{
    const QVariant v = TLib::ScalarQuery(
        QStringLiteral("SELECT AllowSend FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"),
        {Session::CurrentUserId, line});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toBool();
}

bool flagText(const QString &value)
{
    const QString v = value.trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString Tprojehsms::checkmobile(const QString &mobile)
{
    if (mobile.isEmpty() || !Ttext::isNumeric(mobile))
        return QStringLiteral("error");
    for (QChar c : mobile)
        if (c < u'0' || c > u'9') // a sign is not part of a mobile number
            return QStringLiteral("error");
    const int length = Ttext::LengthStr(mobile);
    if (length == 10)
        return QStringLiteral("0") + mobile;
    if (length == 11)
        return mobile;
    return QStringLiteral("error");
}

bool Tprojehsms::GetSetting(qint64 line)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SMSActive, SMSUser, SMSPass, SMSLine, SMSDargah, SMSSamanehId "
                                                "FROM SMSLine WHERE SMSLine = ?"),
                                 {line});
    if (!q.next()) {
        SMSLineSettings = TSMSLineSettings{};
        return false;
    }
    TSMSLineSettings s;
    s.Active = q.value(0).toBool();
    s.UserName = q.value(1).toString();
    s.Password = q.value(2).toString();
    s.Number = q.value(3).isNull() ? QString() : q.value(3).toString();
    s.Dargah = q.value(4).toString();
    s.SamanehName = q.value(5).toString();
    s.Samaneh = SmsProvider::fromName(s.SamanehName);
    SMSLineSettings = s;
    return !s.UserName.isEmpty() && !s.Number.isEmpty() && !s.Dargah.isEmpty();
}

Tsms Tprojehsms::gateway()
{
    const TSMSLineSettings &s = SMSLineSettings;
    return Tsms(s.UserName, s.Password, s.Number, s.Dargah, s.Samaneh, s.SamanehName);
}

QString Tprojehsms::GetPersonMobile(qint64 personId)
{
    const QVariant v = TLib::ScalarQuery(QStringLiteral("SELECT Mobile FROM Person WHERE PersonId = ?"), {personId});
    const QString mobile = v.isValid() ? v.toString() : QString();
    const int length = Ttext::LengthStr(mobile);
    return (length == 10 || length == 11) ? mobile : QString();
}

QString Tprojehsms::FillTemplate(const QString &text, const QString &partName, const QString &objectName,
                                 qint64 objectId, qint64 personId)
{
    const std::optional<QString> filled = fill(text, fieldsFor(partName, objectName), objectId, personId);
    return filled ? *filled : QStringLiteral("error");
}

std::optional<qint64> Tprojehsms::gatewayId(const QString &id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (int i = 0; i < t.size(); ++i)
        if (!(t.at(i) >= u'0' && t.at(i) <= u'9') && !(i == 0 && t.at(i) == u'-' && t.size() > 1))
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

qint64 Tprojehsms::Requestsms(const QString &text, const QString &partName, const QString &objectName,
                              qint64 objectId, qint64 line, int year, int month, int day, int hour, int minutes)
{
    return request(text, partName, objectName, objectId, line, year, month, day, hour, minutes,
                   fieldsFor(partName, objectName));
}

QList<qint64> Tprojehsms::RequestsmsMany(const QString &text, const QString &partName, const QString &objectName,
                                         const QList<qint64> &objectIds, qint64 line, int year, int month, int day,
                                         int hour, int minutes)
{
    QList<qint64> out;
    out.reserve(objectIds.size());
    Db::Transaction tx;
    const QList<Field> fields = fieldsFor(partName, objectName);
    for (qint64 id : objectIds)
        out.append(request(text, partName, objectName, id, line, year, month, day, hour, minutes, fields));
    tx.commit();
    return out;
}

qint64 Tprojehsms::RequestTest(const QString &mobile, const QString &text, qint64 line)
{
    const qint64 smsId = TLib::NewMaxKey(QStringLiteral("SMSId"), QStringLiteral("SMSSend"));
    const Stamp s = now();
    const QString user = displayName();
    TLib::ExecSql(
        QStringLiteral("INSERT INTO SMSSend (SMSId, PersonId, DateTime, Date, Time, Message, Mobile, RefId, State, "
                       "PartName, ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send, "
                       "SendYear, SendMonth, SendDay, SendHour, SendMinutes) "
                       "VALUES (?, NULL, ?, ?, ?, ?, ?, NULL, ?, NULL, NULL, NULL, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
        {smsId, s.dateTime, s.date, s.time, text, mobile, kStateNew, line, user, user});
    return smsId;
}

QList<qint64> Tprojehsms::listKeys(const QString &listSql, const QVariantList &params, const QString &keyColumn)
{
    QSqlQuery q = TLib::RunQuery(listSql, params);
    const int column = q.record().indexOf(keyColumn);
    if (column < 0)
        throw AppError(QStringLiteral("the list has no column %1").arg(keyColumn));
    QList<qint64> keys;
    while (q.next())
        keys.append(q.value(column).toLongLong());
    return keys;
}

Tprojehsms::RequestTally Tprojehsms::RequestsmsForList(const QString &text, const QString &partName,
                                                       const QString &objectName, const QString &listSql,
                                                       const QVariantList &params, const QString &keyColumn)
{
    return RequestsmsForKeys(text, partName, objectName, listKeys(listSql, params, keyColumn));
}

Tprojehsms::RequestTally Tprojehsms::RequestsmsForKeys(const QString &text, const QString &partName,
                                                       const QString &objectName, const QList<qint64> &objectIds)
{
    RequestTally tally;
    for (qint64 id : RequestsmsMany(text, partName, objectName, objectIds, 0, 0, 0, 0, 0, 0))
        ++(id == -1 ? tally.failed : tally.made);
    return tally;
}

qint64 Tprojehsms::DirectSend(qint64 smsId, qint64 line, bool showError)
{
    QSqlQuery row = TLib::RunQuery(QStringLiteral("SELECT Mobile, Message, SMSLine, SendYear, SendMonth, SendDay, "
                                                  "SendHour, SendMinutes FROM SMSSend WHERE SMSId = ?"),
                                   {smsId});
    if (!row.next())
        return -1;
    const QString mobile = row.value(0).toString();
    const QString message = row.value(1).toString();
    const qint64 rowLine = row.value(2).toLongLong();
    const int year = row.value(3).toInt(), month = row.value(4).toInt(), day = row.value(5).toInt();
    const int hour = row.value(6).toInt(), minutes = row.value(7).toInt();

    qint64 chosen = line;
    if (chosen == 0)
        chosen = rowLine;
    if (chosen == 0)
        chosen = TLib::ScalarQuery(QStringLiteral("SELECT SMSLine FROM SMSLine ORDER BY rowid LIMIT 1")).toLongLong();

    if (!checkDirectSendSecurity(chosen))
        return 0;
    if (!GetSetting(chosen))
        return -1;

    QString answer;
    try {
        Tsms sms = gateway();
        answer = sms.Send(mobile, message, year, month, day, hour, minutes, showError);
    } catch (const AppError &e) {
        if (showError)
            SmsUi::showMessage(e.text());
        return -1;
    }
    if (answer.contains(QLatin1String("error")))
        return -1;
    const std::optional<qint64> refId = gatewayId(answer);
    if (!refId) {
        if (showError)
            SmsUi::showMessage(noNumericIdText(answer));
        return -1;
    }
    markSent(smsId, *refId, chosen);
    return smsId;
}

qint64 Tprojehsms::sendsms(const QString &text, const QString &partName, const QString &objectName,
                           qint64 objectId, qint64 line, int year, int month, int day, int hour, int minutes)
{
    const qint64 smsId = Requestsms(text, partName, objectName, objectId, line, year, month, day, hour, minutes);
    if (smsId == -1)
        return -1;
    return DirectSend(smsId, 0, true);
}

StringArray Tprojehsms::SendGroupSMS(const StringArray &smsIdList, const StringArray &girandehList,
                                     const StringArray &matnList, qint64 line, int year, int month, int day,
                                     int hour, int minutes)
{
    return SendGroup(smsIdList, girandehList, matnList, line, year, month, day, hour, minutes).ids;
}

Tprojehsms::GroupSendResult Tprojehsms::SendGroup(const StringArray &smsIdList, const StringArray &girandehList,
                                                  const StringArray &matnList, qint64 line, int year, int month,
                                                  int day, int hour, int minutes)
{
    GroupSendResult result;
    for (int i = 0; i < smsIdList.size(); ++i)
        result.marked.append(false);
    if (!GetSetting(line))
        return result;
    try {
        Tsms sms = gateway();
        StringArray numberList, flashList;
        for (int i = 0; i < girandehList.size(); ++i) {
            numberList.append(QString::number(line));
            flashList.append(QStringLiteral("0"));
        }
        result.ids =
            sms.SendListToList(girandehList, matnList, numberList, flashList, year, month, day, hour, minutes);
    } catch (const AppError &e) {
        SmsUi::showMessage(e.text());
        return result;
    }

    // The gateway has accepted these messages: each row is marked sent on its own, so that a
    // failing update leaves the other rows marked (approving a row again would text the customer
    // twice). The first failure is recorded and shown once the batch is done.
    std::optional<AppError> failure;
    for (int i = 0; i < result.ids.size() && i < smsIdList.size(); ++i) {
        const QString &id = result.ids.at(i);
        if (id.isEmpty() || id.contains(QLatin1String("error")))
            continue;
        const std::optional<qint64> refId = gatewayId(id);
        const std::optional<qint64> smsId = gatewayId(smsIdList.at(i));
        if (!refId || !smsId)
            continue;
        try {
            markSent(*smsId, *refId, line);
            result.marked[i] = true;
        } catch (const std::exception &e) {
            if (!failure)
                failure.emplace(errorText(e), errorClassName(e));
        }
    }
    if (failure)
        TLib::ErrorRecorder(*failure);
    return result;
}

int Tprojehsms::GroupSendResult::sent() const { return int(std::count(marked.cbegin(), marked.cend(), true)); }

qint64 Tprojehsms::sendsmsAuto(const QString &templateName, qint64 objectId, bool autoSend, bool templateactive,
                               bool directSend)
{
    QSqlQuery t = TLib::RunQuery(
        QStringLiteral("SELECT SMSLine, PartName, ObjectName, Message, Active FROM SMSAuto WHERE Name = ?"),
        {templateName});
    if (!t.next())
        return -1;
    const qint64 line = t.value(0).toLongLong();
    const QString partName = t.value(1).toString();
    const QString objectName = t.value(2).toString();
    const QString message = t.value(3).toString();
    const bool active = templateactive || t.value(4).toBool();

    bool gsm = false;
    bool mayApprove = false;
    const QVariant gsmValue = TLib::ScalarQuery(QStringLiteral("SELECT gsm FROM SMSLine WHERE SMSLine = ?"), {line});
    if (gsmValue.isValid()) {
        gsm = gsmValue.toBool();
        mayApprove = allowSend(line).value_or(false);
    }

    bool goOn = active;
    if (goOn && !autoSend)
        goOn = TLib::Message(kAutoQuestion, ZvMsgType::Information, ZvMsgButton::YesNo);
    if (!goOn)
        return -1;

    const qint64 smsId = Requestsms(message, partName, objectName, objectId, line, 0, 0, 0, 0, 0);
    if (gsm) {
        // A GSM device outside this program sends the row; an approving user marks it as approved.
        if (mayApprove && smsId != -1)
            TLib::ExecSql(QStringLiteral("UPDATE SMSSend SET AllowSendUser = ? WHERE SMSId = ?"),
                          {displayName(), smsId});
        return -1;
    }
    if (!directSend)
        return 0;
    if (smsId == -1)
        return -1;
    return DirectSend(smsId, 0, true);
}

qint64 Tprojehsms::sendsmsBirth(qint64 personId, int year, int month, int day, int hour, int minutes)
{
    auto setting = [](const char *name) -> std::optional<QString> {
        const QVariant v = TLib::ScalarQuery(
            QStringLiteral("SELECT SettingValue FROM SMSSetting WHERE SettingName = ?"), {QString::fromLatin1(name)});
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    };
    const std::optional<QString> active = setting("BirthdayActive");
    if (!active)
        return -1;
    if (!flagText(*active))
        return 0;
    const std::optional<QString> text = setting("BirthdayText");
    const std::optional<QString> lineText = setting("BirthdaySMSLine");
    if (!text || !lineText)
        return -1;
    bool ok = false;
    const qint64 line = lineText->trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    const QVariant lineActive =
        TLib::ScalarQuery(QStringLiteral("SELECT SMSActive FROM SMSLine WHERE SMSLine = ?"), {line});
    if (!lineActive.isValid() || !lineActive.toBool())
        return 0;
    if (year == 0 || month == 0 || day == 0)
        return -1;
    const qint64 smsId = Requestsms(*text, QStringLiteral("All"), kPerson, personId, line, year, month, day, hour,
                                    minutes);
    if (smsId == -1)
        return 0;
    return DirectSend(smsId, 0, true);
}

QString Tprojehsms::checksms(qint64 smsId)
{
    try {
        QSqlQuery row =
            TLib::RunQuery(QStringLiteral("SELECT RefId, SMSLine FROM SMSSend WHERE SMSId = ?"), {smsId});
        if (!row.next())
            return {};
        const QVariant refValue = row.value(0);
        const qint64 line = row.value(1).toLongLong();
        if (!GetSetting(line))
            return {};
        if (refValue.isNull() || refValue.toString().trimmed().isEmpty())
            return QStringLiteral("error"); // never sent: there is nothing to ask about
        const qint64 refId = refValue.toLongLong();
        Tsms sms = gateway();
        const QString state = sms.CheckState(refId);
        if (state.isEmpty())
            return {};
        TLib::ExecSql(QStringLiteral("UPDATE SMSSend SET State = ? WHERE RefId = ?"), {state, refId});
        return state;
    } catch (const std::exception &) {
        return QStringLiteral("error");
    }
}

QString Tprojehsms::checkmojody(qint64 line)
{
    if (!GetSetting(line))
        return {};
    try {
        Tsms sms = gateway();
        return sms.CheckMojody();
    } catch (const AppError &) {
        return QStringLiteral("-1");
    }
}

bool Tprojehsms::checkwebservice(qint64 line)
{
    if (!GetSetting(line))
        return false;
    try {
        gateway();
        return true;
    } catch (const AppError &) {
        return false;
    }
}

bool Tprojehsms::checkLinesSecurity()
{
    const QVariant n = TLib::ScalarQuery(
        QStringLiteral("SELECT COUNT(*) FROM SMSSecurity s JOIN SMSLine l ON l.SMSLine = s.SMSLine "
                       "WHERE s.UserId = ? AND l.SMSActive = 1"),
        {Session::CurrentUserId});
    return n.toLongLong() > 0;
}

bool Tprojehsms::checkDirectSendSecurity(qint64 line) { return allowSend(line).value_or(false); }
