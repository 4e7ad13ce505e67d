/*
 * Copies and checks SQLite databases through SQLite's C API directly. copy opens the source and a
 * fresh target with RawConnection and runs the online backup in fixed page steps. It retries while
 * the source is busy and reports pages done through the progress callback. On a stop or an error
 * it deletes the partial target after both connections have closed. checkFactorDatabase runs the
 * integrity check and then looks for the Setting table, and it returns the first problem as text.
 */
#include "dbsnapshot.h"

#include "core/backup/archive.h"
#include "core/backup/fileops.h"
#include "core/store/errors.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace DbSnapshot {

namespace {

// A connection of SQLite's own on a file, closed when the object goes.
class RawConnection {
public:
    // Opens path with the given SQLite flags. On failure it records the message, releases any
    // handle SQLite made, and leaves handle() null. A null handle from sqlite3_open_v2 means
    // SQLite could not allocate one.
    RawConnection(const QString &path, int flags)
    {
        const QByteArray name = path.toUtf8();
        if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // Waits up to 5 seconds on locks held by other connections before reporting busy. Extended
        // result codes give finer error messages.
        sqlite3_busy_timeout(m_db, 5000);
        sqlite3_extended_result_codes(m_db, 1);
    }
    // Closing a null handle is a no-op in SQLite, so a failed open needs no special case.
    ~RawConnection() { sqlite3_close(m_db); }
    sqlite3 *handle() const { return m_db; }
    const QString &error() const { return m_error; }
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

// Pages copied per backup step. With 4096-byte pages, for example, that is 8 MB per step.
constexpr int PagesPerStep = 2048;

} // namespace

void copy(const QString &source, const QString &target, const Progress &progress)
{
    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("%1: %2").arg(FileOps::shownPath(source), QStringLiteral("database file not found")),
                       QStringLiteral("EFOpenError"));
    // Starts from no file, so the backup writes into a new database rather than over an old one.
    QFile::remove(target);
    bool stopped = false;
    QString error;
    {
        // Read-write without create: a database that needs its journal rolled back is repaired first.
        RawConnection from(source, SQLITE_OPEN_READWRITE);
        RawConnection to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!from.handle())
            error = from.error();
        else if (!to.handle())
            error = to.error();
        else {
            // The copy is a work file: no need to wait for the disk after every step.
            sqlite3_exec(to.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
            sqlite3_backup *b = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
            if (!b) {
                // A failed init leaves its error on the destination connection.
                error = to.lastError();
            } else {
                int rc;
                do {
                    rc = sqlite3_backup_step(b, PagesPerStep);
                    // The source is busy or locked: wait 20 ms and try again. The loop goes on
                    // while steps succeed or are busy, and ends on SQLITE_DONE or an error.
                    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                        sqlite3_sleep(20);
                    if (progress) {
                        // The counts reflect the last step. For example, 10000 pages with 6000
                        // remaining reports 4000 done.
                        const int total = sqlite3_backup_pagecount(b);
                        if (!progress(total - sqlite3_backup_remaining(b), total)) {
                            stopped = true;
                            break;
                        }
                    }
                } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
                // The backup is finished even after a stop to free it. A stop itself is not
                // treated as an error.
                if (sqlite3_backup_finish(b) != SQLITE_OK || (!stopped && rc != SQLITE_DONE))
                    error = to.lastError();
            }
        }
    }
    // Both connections closed at the end of the block above, so the partial files can be deleted.
    if (stopped || !error.isEmpty()) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        if (stopped)
            throw Archive::Stopped();
        throw AppError(QStringLiteral("%1: %2").arg(FileOps::shownPath(source), error), QStringLiteral("EDatabaseError"));
    }
}

QString checkFactorDatabase(const QString &path, const std::function<void()> &tick)
{
    RawConnection db(path, SQLITE_OPEN_READWRITE);
    if (!db.handle())
        return db.error();
    // SQLite calls the handler about every 20000 virtual-machine instructions. Returning 0 never
    // interrupts the query, and tick lives for the whole function.
    if (tick)
        sqlite3_progress_handler(
            db.handle(), 20000,
            [](void *ud) {
                (*static_cast<const std::function<void()> *>(ud))();
                return 0;
            },
            const_cast<std::function<void()> *>(&tick));
    // Reads the first column of the first row into value. With no row, value is left unchanged and
    // the result is empty, so an empty result means no error.
    auto firstValue = [&db](const char *sql, QString *value) -> QString {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            return db.lastError();
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            *value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else if (rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            return db.lastError();
        }
        sqlite3_finalize(st);
        return {};
    };
    QString value;
    QString error = firstValue("PRAGMA integrity_check", &value);
    if (!error.isEmpty())
        return error;
    // An intact database yields the single row "ok". Otherwise the first row describes the first
    // problem found.
    if (value != QLatin1String("ok"))
        return value;
    value.clear();
    error = firstValue("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'Setting'", &value);
    if (!error.isEmpty())
        return error;
    // The query finds no row, leaving value empty, when no table is named Setting.
    if (value.isEmpty())
        return QStringLiteral("no Setting table");
    return {};
}

} // namespace DbSnapshot
