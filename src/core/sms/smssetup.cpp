/*
 * Reads and writes the SMS setup tables: the gateway lines, each user's permission per line, the
 * automatic message templates, and the lookups the setup screens offer. Edits of a line or a
 * permission take the old key as original, so the key columns themselves can be changed; without
 * it a new row is inserted. directSendLines joins permissions to lines for the current session
 * user.
 */
#include "smssetup.h"

#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "smssql.h"
#include "smstexts.h"

#include <QSqlQuery>

namespace SmsSetup {

namespace {

} // namespace

QStringList gatewayCodes()
{
    return {QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("3000"),
            QStringLiteral("50001"), QStringLiteral("50002"), QStringLiteral("50004")};
}

QString linesSql()
{
    return QStringLiteral("SELECT SMSLine, SMSUser, SMSActive FROM SMSLine ORDER BY SMSLine");
}

std::optional<LineRecord> line(qint64 number)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT SMSLine, SMSUser, SMSPass, SMSDargah, SMSSamanehId, SMSActive FROM SMSLine "
                       "WHERE SMSLine = ?"),
        {number});
    if (!q.next())
        return std::nullopt;
    LineRecord r;
    r.line = q.value(0).toLongLong();
    r.user = q.value(1).toString();
    r.password = q.value(2).toString();
    r.dargah = q.value(3).toString();
    // The SMSSamanehId column is held as provider.
    r.provider = q.value(4).toString();
    r.active = q.value(5).toBool();
    return r;
}

void saveLine(const LineRecord &r, std::optional<qint64> original)
{
    // The order of values matches the placeholders of both the UPDATE and the INSERT; the UPDATE
    // appends the old line number for its WHERE.
    const QVariantList values{r.line, r.active ? 1 : 0, r.user, r.password, r.dargah, r.provider};
    if (original) {
        // Both branches store gsm as 0, so a line saved here is never a GSM line.
        TLib::ExecSql(QStringLiteral("UPDATE SMSLine SET SMSLine = ?, SMSActive = ?, SMSUser = ?, SMSPass = ?, "
                                     "SMSDargah = ?, SMSSamanehId = ?, gsm = 0 WHERE SMSLine = ?"),
                      values + QVariantList{*original});
    } else {
        TLib::ExecSql(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSActive, SMSUser, SMSPass, SMSDargah, "
                                     "SMSSamanehId, gsm) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                      values);
    }
}

bool lineInUse(qint64 number)
{
    // A line counts as used while any automatic template (SMSAuto) names it.
    return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM SMSAuto WHERE SMSLine = ?"), {number}).toLongLong()
           > 0;
}

bool deleteLine(qint64 number)
{
    Db::Transaction tx;
    // When a template uses the line, this returns before commit and nothing is deleted.
    if (lineInUse(number))
        return false;
    TLib::ExecSql(QStringLiteral("DELETE FROM SMSLine WHERE SMSLine = ?"), {number});
    tx.commit();
    return true;
}

QList<qint64> lineNumbers()
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SMSLine FROM SMSLine ORDER BY SMSLine"));
    QList<qint64> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

bool isGsmLine(qint64 number)
{
    // A line number with no row gives an invalid value, which reads as false.
    return TLib::ScalarQuery(QStringLiteral("SELECT gsm FROM SMSLine WHERE SMSLine = ?"), {number}).toBool();
}

QList<Provider> providers()
{
    // rowid orders providers as they were inserted into the table.
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SMSSamanehId, SMSSamanehName FROM SMSSamaneh ORDER BY rowid"));
    QList<Provider> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QList<UserEntry> usersByFamily()
{
    QSqlQuery q =
        TLib::RunQuery(QStringLiteral("SELECT UserId, Name || ' ' || Family FROM Users ORDER BY Family, Name, UserId"));
    QList<UserEntry> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QStringList userNamesByName()
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT Name || ' ' || Family FROM Users ORDER BY Name, Family"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString securitySql()
{
    return QStringLiteral("SELECT s.UserId, u.Name || ' ' || u.Family AS UserDisplay, s.SMSLine, s.AllowSend, "
                          "CASE WHEN s.AllowSend THEN %1 ELSE %2 END AS PermitText "
                          "FROM SMSSecurity s LEFT JOIN Users u ON u.UserId = s.UserId "
                          "ORDER BY s.SMSLine, UserDisplay")
        .arg(sqlLiteral(SmsText::AllowSendText), sqlLiteral(SmsText::RequestOnlyText));
}

std::optional<bool> allowSendOf(int userId, qint64 line)
{
    const QVariant v = TLib::ScalarQuery(
        QStringLiteral("SELECT AllowSend FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"), {userId, line});
    // nullopt means there is no permission row (or a NULL AllowSend), as distinct from a row that
    // only allows requests.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toBool();
}

// original is the (UserId, SMSLine) key of the row being edited.
void saveSecurity(int userId, qint64 line, bool allowSend, std::optional<QPair<int, qint64>> original)
{
    if (original) {
        TLib::ExecSql(QStringLiteral("UPDATE SMSSecurity SET UserId = ?, SMSLine = ?, AllowSend = ? "
                                     "WHERE UserId = ? AND SMSLine = ?"),
                      {userId, line, allowSend ? 1 : 0, original->first, original->second});
    } else {
        TLib::ExecSql(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, ?, ?)"),
                      {userId, line, allowSend ? 1 : 0});
    }
}

void deleteSecurity(int userId, qint64 line)
{
    TLib::ExecSql(QStringLiteral("DELETE FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"), {userId, line});
}

QList<qint64> directSendLines(bool *anyRow)
{
    // The LEFT JOIN keeps permissions whose line is missing from SMSLine; IFNULL counts such a
    // line as inactive.
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT s.SMSLine, IFNULL(l.SMSActive, 0) FROM SMSSecurity s "
                       "LEFT JOIN SMSLine l ON l.SMSLine = s.SMSLine "
                       "WHERE s.UserId = ? AND s.AllowSend ORDER BY s.SMSLine"),
        {Session::CurrentUserId});
    QList<qint64> out;
    bool any = false;
    while (q.next()) {
        any = true;
        if (q.value(1).toBool())
            out << q.value(0).toLongLong();
    }
    // anyRow tells a caller whether the user has any allowed line at all, so it can separate
    // having no permission from having permission only on inactive lines.
    if (anyRow)
        *anyRow = any;
    return out;
}

QString templatesSql()
{
    return QStringLiteral("SELECT SMSAutoId, Cmnt, Message, SMSLine, Active, "
                          "CASE WHEN Active THEN %1 ELSE %2 END AS StateText, PartName, ObjectName "
                          "FROM SMSAuto ORDER BY SMSAutoId")
        .arg(sqlLiteral(SmsText::TemplateActive), sqlLiteral(SmsText::TemplateInactive));
}

std::optional<Template> autoTemplate(qint64 id)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT SMSAutoId, PartName, ObjectName, Message, SMSLine, Active FROM SMSAuto "
                       "WHERE SMSAutoId = ?"),
        {id});
    if (!q.next())
        return std::nullopt;
    Template t;
    t.id = q.value(0).toLongLong();
    t.partName = q.value(1).toString();
    t.objectName = q.value(2).toString();
    t.message = q.value(3).toString();
    t.line = q.value(4).toLongLong();
    t.active = q.value(5).toBool();
    return t;
}

void flipTemplate(qint64 id)
{
    // Flips Active in a single statement, without reading it first.
    TLib::ExecSql(QStringLiteral("UPDATE SMSAuto SET Active = CASE WHEN Active THEN 0 ELSE 1 END WHERE SMSAutoId = ?"),
                  {id});
}

void setTemplateMessage(qint64 id, const QString &message)
{
    TLib::ExecSql(QStringLiteral("UPDATE SMSAuto SET Message = ? WHERE SMSAutoId = ?"), {message, id});
}

void setTemplateLine(qint64 id, qint64 line)
{
    TLib::ExecSql(QStringLiteral("UPDATE SMSAuto SET SMSLine = ? WHERE SMSAutoId = ?"), {line, id});
}

QString creditText(const QString &credit)
{
    // Puts the gateway's credit text between the prefix and the currency word, unchanged.
    return SmsText::CreditPrefix + credit + QLatin1Char(' ') + SmsText::Rial;
}

} // namespace SmsSetup
