/*
 * Manages the program's single named SQLite connection. open checks that the file exists, opens it
 * with a five-second busy timeout, then proves it is a database and enables foreign keys before
 * recording its path; every failure removes the connection again. Qt SQL errors become
 * DatabaseError, with a kind taken from SQLite's result code. createDatabase builds a new file
 * from the bundled script on its own temporary connection, and Transaction wraps begin and commit,
 * rolling back on destruction.
 */
#include "database.h"

#include "errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace Db {

namespace {
// Absolute path of the open database; set only after a successful open and cleared by close.
QString g_path;

DatabaseError::Kind kindOf(const QSqlError &err)
{
    const QString code = err.nativeErrorCode();
    // The driver reports SQLite's extended result codes (787 = foreign key, 1555 = primary key,
    // 2067 = unique ...); the low byte is the primary code. SQLITE_CONSTRAINT = 19,
    // SQLITE_CANTOPEN = 14, SQLITE_NOTADB = 26, SQLITE_IOERR = 10. The driver also marks failed
    // statements as connection errors, so that type counts only when SQLite gave no code.
    bool numeric = false;
    // For example, 2067 & 0xff = 19, so a unique violation counts as Constraint. A non-numeric
    // code leaves numeric false and skips both numeric tests.
    const int primary = code.toInt(&numeric) & 0xff;
    if (numeric && primary == 19)
        return DatabaseError::Kind::Constraint;
    if ((numeric && (primary == 14 || primary == 26 || primary == 10))
        || (code.isEmpty() && err.type() == QSqlError::ConnectionError))
        return DatabaseError::Kind::Connection;
    return DatabaseError::Kind::Other;
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // The driver returns the raw handle inside a QVariant; checking the type name prevents casting
    // a handle from another driver.
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.data());
    return nullptr;
}

DatabaseError errorFrom(const QSqlError &err)
{
    // SQLite's own message is preferred; the driver's combined text is used only when that message
    // is empty.
    QString text = err.databaseText();
    if (text.isEmpty())
        text = err.text();
    return DatabaseError(text, kindOf(err));
}

void open(const QString &path)
{
    // The previous connection is dropped first, so a failed open leaves no database open and an
    // empty path.
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DatabaseError(QStringLiteral("فایل پایگاه داده پیدا نشد: %1").arg(QDir::toNativeSeparators(path)),
                            DatabaseError::Kind::Connection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const DatabaseError e = errorFrom(db.lastError());
        // The handle copy is released before removeDatabase, which expects no live QSqlDatabase
        // objects for the name.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
        throw e;
    }
    // A file that is not a database opens fine and fails at the first read: read the schema now.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.exec(QStringLiteral("PRAGMA foreign_keys = ON"))
        // a 16 MB page cache keeps the name indexes of large catalogues in memory
        || !probe.exec(QStringLiteral("PRAGMA cache_size = -16000"))) {
        // Every failure of these three statements counts as Connection, whatever SQLite's code,
        // because the file cannot be used.
        const DatabaseError e(probe.lastError().databaseText().isEmpty() ? probe.lastError().text()
                                                                         : probe.lastError().databaseText(),
                              DatabaseError::Kind::Connection);
        // The query and the handle are released before removal, for the same reason as above.
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
        throw e;
    }
    g_path = info.absoluteFilePath();
}

void close()
{
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    }
    g_path.clear();
}

bool isOpen()
{
    return QSqlDatabase::contains(QLatin1String(ConnectionName))
           && QSqlDatabase::database(QLatin1String(ConnectionName), false).isOpen();
}

QString path() { return g_path; }

QSqlDatabase connection()
{
    // Throws only when no connection was added; a connection that exists but is closed is still
    // returned.
    if (!QSqlDatabase::contains(QLatin1String(ConnectionName)))
        throw DatabaseError(QStringLiteral("اتصال به پایگاه داده برقرار نیست"), DatabaseError::Kind::Connection);
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

QString creationScript()
{
    QFile f(QStringLiteral(":/sql/create.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("the database creation script is missing from the program"));
    return QString::fromUtf8(f.readAll());
}

void runScript(QSqlDatabase db, const QString &script)
{
    // sqlite3_exec runs the whole multi-statement script, whereas a QSqlQuery exec runs one
    // statement.
    sqlite3 *h = sqliteHandle(db);
    if (!h)
        throw DatabaseError(QStringLiteral("not an open SQLite connection"), DatabaseError::Kind::Connection);
    char *err = nullptr;
    const QByteArray utf8 = script.toUtf8();
    if (sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite allocates err; it is copied and then freed with sqlite3_free. A null err still
        // yields a message.
        const QString text = QString::fromUtf8(err ? err : "script failed");
        sqlite3_free(err);
        // The kind is guessed from the message text alone, because sqlite3_exec's return code is
        // not kept.
        throw DatabaseError(text, text.contains(QLatin1String("constraint"), Qt::CaseInsensitive)
                                      ? DatabaseError::Kind::Constraint
                                      : DatabaseError::Kind::Other);
    }
}

void createDatabase(const QString &path)
{
    // Refuses to overwrite an existing file; missing parent folders are created next.
    if (QFileInfo::exists(path))
        throw AppError(QStringLiteral("database exists already: %1").arg(QDir::toNativeSeparators(path)));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A separate connection name keeps creation apart from the main connection, which may be open
    // at the same time.
    const QString name = QStringLiteral("FactorCreate");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw errorFrom(db.lastError());
        try {
            // The script runs between BEGIN and COMMIT. On any failure the connection is closed
            // and the half-made file is deleted before the error is rethrown.
            runScript(db, QStringLiteral("BEGIN;\n") + creationScript() + QStringLiteral("\nCOMMIT;"));
        } catch (...) {
            db.close();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(path);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Transaction::Transaction()
{
    QSqlDatabase db = connection();
    if (!db.transaction())
        throw errorFrom(db.lastError());
    m_open = true;
}

Transaction::~Transaction()
{
    // Rolls back only if commit never succeeded. The isOpen check keeps connection() from throwing
    // inside the destructor after the database was closed.
    if (m_open && isOpen())
        connection().rollback();
}

void Transaction::commit()
{
    QSqlDatabase db = connection();
    if (!db.commit())
        throw errorFrom(db.lastError());
    // m_open is cleared only after a successful commit, so a failed commit still rolls back when
    // the object goes out of scope.
    m_open = false;
}

} // namespace Db
