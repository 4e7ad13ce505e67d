/*
 * Runs SQL update scripts on the shared SQLite connection and records the result in the DBVersion
 * row of Setting. applyAll sorts the scripts by DBVer. For each non-empty script above the version
 * read back at that moment, it calls apply. apply turns foreign-key enforcement off outside the
 * transaction, runs each statement that SqlScript::split yields through SqlScript::run, writes
 * DBVersion, checks foreign keys and only then commits. Enforcement is turned back on after the
 * transaction on both the success and the failure path.
 */
#include "dbupdate.h"

#include "core/mendora/sqlscript.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace DbUpdate {

namespace {

void exec(const QString &statement)
{
    QSqlQuery q(Db::connection());
    if (!q.exec(statement))
        throw Db::errorFrom(q.lastError());
}

bool foreignKeysOn()
{
    QSqlQuery q(Db::connection());
    return q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next() && q.value(0).toInt() == 1;
}

// Every reference the script left broken, as "table(rowid) -> parent".
void checkForeignKeys()
{
    QSqlQuery q(Db::connection());
    if (!q.exec(QStringLiteral("PRAGMA foreign_key_check")))
        throw Db::errorFrom(q.lastError());
    QStringList broken;
    while (q.next() && broken.size() < 5)
        broken << QStringLiteral("%1(%2) -> %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    if (!broken.isEmpty())
        throw DatabaseError(QStringLiteral("FOREIGN KEY constraint failed: ") + broken.join(QStringLiteral(", ")),
                            DatabaseError::Kind::Constraint);
}

void writeVersion(double dbVer, VersionRule rule)
{
    const QString text = UpdateScripts::versionText(dbVer);
    const QVariant stored = TLib::ScalarQuery(QStringLiteral("Select SettingValue From Setting where SettingName='DBVersion'"));
    if (!stored.isValid()) {
        const qint64 key = TLib::NewMaxKey(QStringLiteral("SettingId"), QStringLiteral("Setting"));
        TLib::ExecSql(QStringLiteral("insert into Setting (SettingId,SettingName,SettingValue,PartName) values (?,'DBVersion',?,'All')"),
                      {key, text});
        return;
    }
    double current = 0;
    // Under Raise, only a stored version that parses and is at or above dbVer leaves the row
    // alone; a stored 5.2 with a 5.1 script keeps 5.2.
    if (rule == VersionRule::Raise && UpdateScripts::parseVersion(stored.toString(), &current) && !(dbVer > current))
        return;
    TLib::ExecSql(QStringLiteral("Update Setting Set SettingValue=? where SettingName='DBVersion'"), {text});
}

} // namespace

QString databaseVersion()
{
    try {
        const QString v = TLib::ScalarQuery(QStringLiteral("Select SettingValue From Setting where SettingName='DBVersion'"))
                              .toString()
                              .trimmed();
        return v.isEmpty() ? QStringLiteral("0") : v;
    } catch (const std::exception &) {
        return QStringLiteral("0");
    }
}

void apply(const UpdateScript &script, VersionRule rule)
{
    // Foreign-key enforcement can only change outside a transaction.
    const bool enforced = foreignKeysOn();
    if (enforced)
        exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        Db::Transaction tx;
        const QSqlDatabase db = Db::connection();
        for (const QString &statement : SqlScript::split(script.sqlText))
            SqlScript::run(db, statement);
        writeVersion(script.dbVer, rule);
        // The check runs inside the transaction, so a reference broken by the script throws before
        // tx.commit is reached.
        checkForeignKeys();
        tx.commit();
    } catch (...) {
        // Enforcement is restored before rethrowing, so a failing script does not leave foreign
        // keys off on the shared connection.
        if (enforced)
            exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    if (enforced)
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

int applyAll(const QList<UpdateScript> &scripts)
{
    // stable_sort keeps the given order among scripts with the same DBVer.
    QList<UpdateScript> ordered = scripts;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const UpdateScript &a, const UpdateScript &b) { return a.dbVer < b.dbVer; });
    int ran = 0;
    for (const UpdateScript &s : ordered) {
        if (s.sqlText.trimmed().isEmpty())
            continue;
        double current = 0;
        // The version is read again for each script because apply has just set it. After one
        // script of DBVer 3 runs, another of DBVer 3 is no longer above it and is skipped.
        UpdateScripts::parseVersion(databaseVersion(), &current);
        if (!(s.dbVer > current))
            continue;
        apply(s, VersionRule::Set);
        ++ran;
    }
    return ran;
}

} // namespace DbUpdate
