/*
 * Implements TLib's statement helpers, the key and existence lookups, the user stamp and the error
 * path. Every statement goes through prepared(), which binds values by position on the shared
 * connection and turns any Qt SQL failure into a DatabaseError. A caught error is built into a log
 * line, appended to Error.log and then shown through UiServices, and refusalOf() sorts database
 * texts into duplicate, in-use or other.
 */
#include "lib.h"

#include "clock.h"
#include "database.h"
#include "session.h"

#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTextStream>

namespace {

QSqlQuery prepared(const QString &text, const QVariantList &params)
{
    // The query is not forward-only, so callers may move back through its rows.
    QSqlQuery q(Db::connection());
    q.setForwardOnly(false);
    if (!q.prepare(text))
        throw Db::errorFrom(q.lastError());
    // Value i binds to the i-th "?" placeholder, in statement order.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw Db::errorFrom(q.lastError());
    return q;
}

} // namespace

QString TLib::ExecSql(const QString &text, const QVariantList &params)
{
    // The executed query is discarded; any failure has already thrown.
    prepared(text, params);
    return QStringLiteral("True");
}

QSqlQuery TLib::RunQuery(const QString &text, const QVariantList &params)
{
    return prepared(text, params);
}

QVariant TLib::ScalarQuery(const QString &text, const QVariantList &params)
{
    QSqlQuery q = prepared(text, params);
    // No row gives an invalid QVariant; a row whose first column is NULL gives a valid but null
    // one, so callers such as NewMaxKey check both.
    return q.next() ? q.value(0) : QVariant();
}

qint64 TLib::NewMaxKey(const QString &keyField, const QString &tableName, const QString &whereClause,
                       const QVariantList &params)
{
    QString sql = QStringLiteral("SELECT MAX(") + keyField + QStringLiteral(") AS MaxKeyField From ") + tableName;
    if (!whereClause.isEmpty())
        sql += QStringLiteral("\nWHERE ") + whereClause;
    const QVariant v = ScalarQuery(sql, params);
    // MAX over no matching rows is NULL, giving 1; rows with keys 3 and 7 give 8.
    if (!v.isValid() || v.isNull())
        return 1;
    return v.toLongLong() + 1;
}

bool TLib::CheckExistValue(const QString &vField, const QString &vTable, const QVariant &vValue)
{
    const QString sql = QStringLiteral("SELECT  COUNT(") + vField + QStringLiteral(") AS Exist FROM ") + vTable
                        + QStringLiteral(" WHERE (") + vField + QStringLiteral(" = ?)");
    // COUNT(field) counts only non-NULL matches, so any positive count means at least one row
    // equals vValue.
    return ScalarQuery(sql, {vValue}).toLongLong() > 0;
}

QString TLib::LongTimeText()
{
    return Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
}

QString TLib::UserInfo()
{
    // Gives "<name> <family> | <user name> | UserId:<id> | <computer> | <today> | <HH:mm:ss>".
    return Session::CurrentName + QStringLiteral(" ") + Session::CurrentFamily + QStringLiteral(" | ")
           + Session::CurrentUserName + QStringLiteral(" | UserId:") + QString::number(Session::CurrentUserId)
           + QStringLiteral(" | ") + Session::LocalComputerName + QStringLiteral(" | ") + Session::TodayShamsi
           + QStringLiteral(" | ") + LongTimeText();
}

QString TLib::ErrorLogLine(const std::exception &e, const QString &formName, const QString &formCaption)
{
    return errorClassName(e) + QStringLiteral("---") + errorText(e) + QStringLiteral("/") + formName
           + QStringLiteral("/") + formCaption + QStringLiteral("/") + LongTimeText() + Session::TodayShamsi;
}

QString TLib::ErrorLogLine(const std::exception &e)
{
    return errorClassName(e) + QStringLiteral("---") + errorText(e) + QStringLiteral("/") + LongTimeText()
           + Session::TodayShamsi;
}

void TLib::AppendErrorLog(const QString &line)
{
    QFile f(QStringLiteral("Error.log"));
    // The relative name resolves against the current working directory; WriteOnly with Append
    // creates the file when it is missing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw AppError(QStringLiteral("Error.log: ") + f.errorString(), QStringLiteral("EInOutError"));
    QByteArray bytes = line.toUtf8();
    bytes += '\n';
    // A short write counts as a failure, just like a failed open.
    if (f.write(bytes) != bytes.size())
        throw AppError(QStringLiteral("Error.log: ") + f.errorString(), QStringLiteral("EInOutError"));
}

namespace {
enum class Refusal { None, Duplicate, InUse };

// SQLite words its refusals differently from other servers: a UNIQUE or PRIMARY KEY failure is the
// duplicate case, a FOREIGN KEY failure the "delete the dependants first" case.
Refusal refusalOf(const DatabaseError &db)
{
    const QString text = db.text();
    // Duplicate is tested before InUse; "duplicate key" and "DELETE statement conflicted" match
    // the wording of other servers.
    if (text.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
        return Refusal::Duplicate;
    if (text.contains(QLatin1String("DELETE statement conflicted"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive))
        return Refusal::InUse;
    return Refusal::None;
}
} // namespace

QString TLib::ErrorUserText(const std::exception &e, const QString &primaryText)
{
    const auto *db = dynamic_cast<const DatabaseError *>(&e);
    // An exception that is not a DatabaseError gets the first fixed text without its message being
    // inspected.
    if (!db)
        return QStringLiteral("امكان ذخيره درست اطلاعات وجود ندارد.");
    switch (refusalOf(*db)) {
    case Refusal::Duplicate: return primaryText + QStringLiteral(" وارد شده تکراری است.");
    case Refusal::InUse: return QStringLiteral("جهت حذف ابتدا باید ") + primaryText + QStringLiteral(" را حذف کنید.");
    case Refusal::None: break;
    }
    // Reached only for Refusal::None.
    return QStringLiteral("ذخیره اطلاعات امکان پذیر نیست.");
}

std::optional<QString> TLib::RefusalText(const std::exception &e, const QString &primaryText)
{
    const auto *db = dynamic_cast<const DatabaseError *>(&e);
    // Only a Duplicate or InUse refusal yields text, and it is the same text ErrorUserText gives.
    if (!db || refusalOf(*db) == Refusal::None)
        return std::nullopt;
    return ErrorUserText(e, primaryText);
}

QString TLib::ErrorRecorder(const std::exception &errorMessage, const QString &formName,
                            const QString &formCaption, const QString &primaryText)
{
    // The log is written first: when Error.log cannot be written, the AppError propagates and no
    // message is shown.
    AppendErrorLog(ErrorLogLine(errorMessage, formName, formCaption));
    const QString userText = ErrorUserText(errorMessage, primaryText);
    // A refusal the user can act on (a duplicate, a row still in use) is said in Persian; the
    // database's own words stay in the log.
    Message(RefusalText(errorMessage, primaryText).value_or(errorText(errorMessage)), ZvMsgType::Error,
            ZvMsgButton::Ok);
    // For an error that is not a refusal, the box shows the raw error text while the caller gets
    // the generic explanation.
    return userText;
}

void TLib::ErrorRecorder(const std::exception &errorMessage)
{
    // Same order as above: a failed log write stops before the message.
    AppendErrorLog(ErrorLogLine(errorMessage));
    Message(QStringLiteral("خطا رخ داد :") + QStringLiteral("\n") + errorText(errorMessage), ZvMsgType::Error,
            ZvMsgButton::Ok);
}

bool TLib::Message(const QString &text, ZvMsgType msgType, ZvMsgButton msgButton)
{
    // With no services installed, the headless default prints the text and returns false.
    return UiServices::instance().message(text, msgType, msgButton);
}

QString TLib::MyInputBox(const QString &aCaption, const QString &aPrompt, const QString &aDefault)
{
    return UiServices::instance().inputBox(aCaption, aPrompt, aDefault);
}

void TLib::ShowPleaseWait() { UiServices::instance().showPleaseWait(); }
void TLib::HidePleaseWait() { UiServices::instance().hidePleaseWait(); }
bool TLib::CheckInternetConnection() { return UiServices::instance().internetAvailable(); }

void TLib::ComputerName()
{
    // The host name is cut to its first 256 characters.
    Session::LocalComputerName = QSysInfo::machineHostName().left(256);
}
