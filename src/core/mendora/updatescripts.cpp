/*
 * Builds and reads the update database. Update files are parsed from their header lines, sorted
 * numerically by DBVer and numbered, then written into a fresh SQLite file that replaces the
 * target only when complete. The tool reads that file back and filters its rows by database
 * version and program version. Every SQLite access goes through FileConnection, a named connection
 * of its own that is removed when the object is destroyed.
 */
#include "updatescripts.h"

#include "core/app/appinfo.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <filesystem>

namespace UpdateScripts {

namespace {

// Orders numerically by DBVer, so 10 comes after 9. Id breaks ties, and the stable sorts keep the
// earlier order of equal rows.
bool lessByVersion(const UpdateScript &a, const UpdateScript &b)
{
    return a.dbVer < b.dbVer || (a.dbVer == b.dbVer && a.id < b.id);
}

// A connection of its own on an SQLite file, closed and removed when the object goes.
class FileConnection {
public:
    // A UUID-based name keeps each connection apart from the main one and from each other.
    FileConnection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("UpdateDB-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (readOnly)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!m_db.open())
            throw Db::errorFrom(m_db.lastError());
    }
    // The handle is reset before removeDatabase because Qt needs every copy of the connection
    // released first. Queries on db() must be gone before this destructor runs.
    ~FileConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Reads a Qt resource text as UTF-8. A missing resource throws AppError with its name.
QString resourceText(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 is missing from the program").arg(name));
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Up to 15 significant digits print 2 as "2" and 2.5 as "2.5", without trailing zeros or float
// noise.
QString versionText(double dbVer) { return QString::number(dbVer, 'g', 15); }

bool parseVersion(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

UpdateScript parseFile(const QString &text, const QString &fileName)
{
    // The header ends at the first line that is not "-- Key: value" for one of the four keys,
    // including a blank line or an unknown key. That line starts the body. A repeated key keeps
    // its last value.
    static const QRegularExpression header(QStringLiteral("^--\\s*(DBVer|AppVer|Date|Comment)\\s*:\\s*(.*)$"));
    UpdateScript s;
    QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype body = 0;
    QString dbVerText;
    for (; body < lines.size(); ++body) {
        QString line = lines[body];
        // A byte order mark is stripped so the first header line still matches.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QRegularExpressionMatch m = header.match(line.trimmed());
        if (!m.hasMatch())
            break;
        const QString key = m.captured(1);
        const QString value = m.captured(2).trimmed();
        if (key == QLatin1String("DBVer"))
            dbVerText = value;
        else if (key == QLatin1String("AppVer"))
            s.appVer = value;
        else if (key == QLatin1String("Date"))
            s.date = value;
        else
            s.comment = value;
    }
    auto wrong = [&fileName](const QString &what) {
        return AppError(QStringLiteral("update file %1: %2").arg(fileName, what));
    };
    // DBVer is checked first and must be a number above 0. Then come AppVer, Date and the file
    // name, in that order.
    if (!parseVersion(dbVerText, &s.dbVer) || s.dbVer <= 0)
        throw wrong(QStringLiteral("the header needs a line \"-- DBVer: <number above 0>\""));
    try {
        // The program version is compared with itself only so that isNewerVersion rejects a
        // malformed text. The result is discarded.
        AppInfo::isNewerVersion(s.appVer, s.appVer);
    } catch (const std::exception &) {
        throw wrong(QStringLiteral("the header needs a line \"-- AppVer: a.b.c.d\""));
    }
    static const QRegularExpression solarDate(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    if (!solarDate.match(s.date).hasMatch())
        throw wrong(QStringLiteral("the header needs a line \"-- Date: yyyy/mm/dd\" (solar date)"));
    // The prefix uses DBVer exactly as written. "-- DBVer: 2.5" needs a name that starts with
    // "2.5_", and "02" would need "02_".
    if (!QFileInfo(fileName).fileName().startsWith(dbVerText + QLatin1Char('_')))
        throw wrong(QStringLiteral("the file name must begin with its DBVer and \"_\" (%1_...)").arg(dbVerText));
    // The body is rejoined with newlines and trimmed at both ends. A body that is only blank space
    // is refused.
    s.sqlText = lines.mid(body).join(QLatin1Char('\n')).trimmed();
    if (s.sqlText.isEmpty())
        throw wrong(QStringLiteral("no statements after the header"));
    return s;
}

QList<UpdateScript> readFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw AppError(QStringLiteral("update folder missing: %1").arg(folder));
    QList<UpdateScript> scripts;
    // The list arrives in name order. Before the sort below, every id is 0, so the sort goes by
    // DBVer alone and equal DBVers keep name order until the duplicate check stops them.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("update file %1 cannot be read").arg(name));
        scripts << parseFile(QString::fromUtf8(f.readAll()), name);
    }
    std::stable_sort(scripts.begin(), scripts.end(), lessByVersion);
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        if (i > 0 && scripts[i].dbVer == scripts[i - 1].dbVer)
            throw AppError(QStringLiteral("two update files bring DBVer %1: take the next free number")
                               .arg(versionText(scripts[i].dbVer)));
        // Ids are given after sorting, so row 1 is the lowest DBVer.
        scripts[i].id = i + 1;
    }
    return scripts;
}

void writeDatabase(const QString &path, const QList<UpdateScript> &scripts)
{
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    // Builds the new database beside the target under ".part". Any leftover from an earlier run is
    // deleted first.
    const QString part = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);
    try {
        FileConnection conn(part, false);
        // BEGIN is put before the schema script so the schema and every insert commit together.
        Db::runScript(conn.db(), QStringLiteral("BEGIN;\n") + resourceText(QStringLiteral(":/sql/update_db.sql")));
        QSqlQuery q(conn.db());
        if (!q.prepare(QStringLiteral("INSERT INTO \"Update\" (id, DBVer, AppVer, Date, SqlText, Comment) VALUES (?, ?, ?, ?, ?, ?)")))
            throw Db::errorFrom(q.lastError());
        for (const UpdateScript &s : scripts) {
            q.addBindValue(s.id);
            q.addBindValue(s.dbVer);
            q.addBindValue(s.appVer);
            q.addBindValue(s.date);
            q.addBindValue(s.sqlText);
            q.addBindValue(s.comment);
            if (!q.exec())
                throw Db::errorFrom(q.lastError());
        }
        // Releases the prepared statement before COMMIT and before the connection is closed.
        q = QSqlQuery();
        Db::runScript(conn.db(), QStringLiteral("COMMIT;"));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    std::error_code ec;
    // The rename replaces any existing target. UTF-16 paths avoid a local 8-bit conversion of the
    // names.
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), ec);
    if (ec) {
        QFile::remove(part);
        throw AppError(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(ec.message().c_str())));
    }
}

QList<UpdateScript> readDatabase(const QString &path)
{
    // The path is wrapped in Unicode left-to-right isolate marks so it reads correctly inside the
    // Persian text.
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("پایگاه داده به روزرسانی پیدا نشد: %1")
                           .arg(QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069)));
    QList<UpdateScript> rows;
    {
        // Read-only. The connection closes at the end of this block, before the rows are sorted.
        FileConnection conn(path, true);
        QSqlQuery q(conn.db());
        if (!q.exec(QStringLiteral("SELECT id, DBVer, AppVer, Date, SqlText, Comment FROM \"Update\"")))
            throw Db::errorFrom(q.lastError());
        while (q.next()) {
            UpdateScript s;
            s.id = q.value(0).toLongLong();
            // Null or non-numeric columns become 0 or an empty text.
            s.dbVer = q.value(1).toDouble();
            s.appVer = q.value(2).toString();
            s.date = q.value(3).toString();
            s.sqlText = q.value(4).toString();
            s.comment = q.value(5).toString();
            rows << s;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), lessByVersion);
    return rows;
}

QList<UpdateScript> select(const QList<UpdateScript> &rows, bool onlyNeeded, bool ignoreAppVersion,
                           const QString &databaseVersion, const QString &programVersion)
{
    if (!onlyNeeded)
        return rows;
    double current = 0;
    // A database version that is not a number shows no rows.
    if (!parseVersion(databaseVersion, &current))
        return {};
    QList<UpdateScript> out;
    for (const UpdateScript &s : rows) {
        // Rows at or below the current version are skipped. For example, with database "2" and
        // rows 2, 3 and 4, only 3 and 4 remain.
        if (!(s.dbVer > current))
            continue;
        if (!ignoreAppVersion) {
            try {
                // A row is skipped when its AppVer is newer than the program's. It is also skipped
                // when either version text is rejected by isNewerVersion.
                if (AppInfo::isNewerVersion(s.appVer, programVersion))
                    continue;
            } catch (const std::exception &) {
                continue;
            }
        }
        out << s;
    }
    return out;
}

} // namespace UpdateScripts
