/*
 * Backup and restore commands of the maintenance tool. Each backup builds an archive path in the
 * backup folder from a prefix, the application name and today's solar date, writes the archive
 * while a PleaseWait is alive, and reports the outcome in a message box instead of throwing.
 * Restore runs in a fixed order: pick an archive, check free space, extract, check the database,
 * install it while the tool's Db connection is closed, copy the attached files, then report. If
 * the install fails, the connection the tool had before is reopened.
 */
#include "toolbackups.h"

#include "core/backup/backupnames.h"
#include "core/backup/backuptexts.h"
#include "core/backup/databasebackup.h"
#include "core/backup/dbsnapshot.h"
#include "core/backup/fileops.h"
#include "core/backup/pleasewait.h"
#include "core/calendar/solarcalendar.h"
#include "core/mendora/tooltexts.h"
#include "core/store/clock.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace ToolBackups {

namespace {

// Taken from Clock::now() on every call, so a run that crosses midnight names its later archives
// after the new day.
QString today() { return SolarUtl::DateTimeToSolarStr(Clock::now()); }

QString workName(const Context &ctx) { return BackupNames::toolWorkName(BackupNames::fileNamePart(ctx.application), today()); }

// Two calls on the same day with the same prefix give the same file name.
QString archivePath(const Context &ctx, const char *prefix)
{
    return QDir(BackupNames::backupFolder(ctx.appFolder)).filePath(QLatin1String(prefix) + workName(ctx) + QStringLiteral(".zip"));
}

void information(const QString &text) { TLib::Message(text, ZvMsgType::Information, ZvMsgButton::Ok); }
void error(const QString &text) { TLib::Message(text, ZvMsgType::Error, ZvMsgButton::Ok); }

bool askLongWork() { return TLib::Message(BackupText::LongWorkQuestion, ZvMsgType::Information, ZvMsgButton::YesNo); }

// The database archive of the day with the one entry entryName; false after showing the error.
bool databaseArchive(const Context &ctx, const QString &database, const QString &entryName)
{
    // Any failure while writing is shown here and swallowed. Callers only learn of it through the
    // false result.
    try {
        {
            // The inner block ends the PleaseWait before the message box, so the wait indicator is
            // gone when the user is told the outcome.
            PleaseWait wait;
            DatabaseBackup::writeDatabaseArchive(database, archivePath(ctx, BackupNames::DatabasePrefix), entryName,
                                                 wait.progress());
        }
        information(BackupText::DbBackupDone);
        return true;
    } catch (const std::exception &e) {
        error(errorText(e));
        return false;
    }
}

// The attached-files folder as "Files/..." entries; throws when it is missing.
QList<Archive::Item> filesItems(const Context &ctx)
{
    const QString files = BackupNames::filesFolder(ctx.appFolder);
    // A missing folder throws AppError, with the shown path on the line after the text.
    if (!QFileInfo(files).isDir())
        throw AppError(ToolText::FilesFolderMissing + QLatin1Char('\n') + FileOps::shownPath(files));
    return Archive::treeItems(files, QStringLiteral("Files"));
}

} // namespace

// Unlike the other two backups, this one asks no question first. Its database path and entry name
// come from the application name, not the fixed Factor.db. The result is ignored because
// databaseArchive has already told the user.
void backupDatabase(const Context &ctx)
{
    const QString app = BackupNames::fileNamePart(ctx.application);
    databaseArchive(ctx, QDir(ctx.appFolder).filePath(QStringLiteral("DB/") + app + QStringLiteral(".db")),
                    app + QStringLiteral(".db"));
}

void backupFiles(const Context &ctx)
{
    // Answering No ends the command with nothing written and no message.
    if (!askLongWork())
        return;
    try {
        {
            PleaseWait wait;
            // The arguments are evaluated while the wait is alive, so a missing files folder is
            // caught below and shown as an error.
            DatabaseBackup::writeArchive(archivePath(ctx, BackupNames::FilesPrefix), filesItems(ctx), wait.progress());
        }
        information(BackupText::FilesBackupDone);
    } catch (const std::exception &e) {
        error(errorText(e));
    }
}

void fullBackup(const Context &ctx)
{
    if (!askLongWork())
        return;
    // The outcome is not checked. The files archive is still attempted after a database failure,
    // so the user may see two messages.
    databaseArchive(ctx, BackupNames::databaseFile(ctx.appFolder), QStringLiteral("Factor.db"));
    try {
        QList<Archive::Item> items = filesItems(ctx);
        // The tool's program is added with its bare file name, so it lies at the archive root
        // beside the Files/ entries.
        items.append({QFileInfo(ctx.toolProgram).fileName(), ctx.toolProgram});
        {
            PleaseWait wait;
            DatabaseBackup::writeArchive(archivePath(ctx, BackupNames::FullPrefix), items, wait.progress());
        }
        information(BackupText::FullBackupDone);
    } catch (const std::exception &e) {
        error(errorText(e));
    }
}

bool restore(const Context &ctx)
{
    if (!askLongWork())
        return false;
    const QString backupFolder = BackupNames::backupFolder(ctx.appFolder);
    // The chooser starts inside the backup folder. An empty result means the user cancelled, and
    // nothing is done.
    const QString file = UiServices::instance().openFileName(BackupText::FileChooserCaption, BackupText::ZipFilter,
                                                             backupFolder + QLatin1Char('/'));
    if (file.isEmpty())
        return false;
    // The wait is created only after the space dialogs. The failed lambda ends it before the error
    // box, so the two never show together.
    std::optional<PleaseWait> wait;
    auto failed = [&wait](const QString &why) {
        if (wait)
            wait->done();
        error(BackupText::RestoreFailed + why);
        return false;
    };
    const QString database = BackupNames::databaseFile(ctx.appFolder);
    // Remembers the tool's current database path so it can be reopened if installDatabase closes
    // the connection and then fails. Empty means there was no connection.
    const QString connected = Db::path();
    try {
        DatabaseBackup::RestoreArchive archive(file);
        const bool hasDatabase = archive.database() != nullptr;
        const bool hasFiles = !archive.files().isEmpty();
        // An archive that holds only program files counts as holding nothing. The user is told
        // which programs were skipped.
        if (!hasDatabase && !hasFiles) {
            QString text = ToolText::NothingRestored;
            if (!archive.programs().isEmpty())
                text += QLatin1Char('\n') + ToolText::ProgramsSkipped + QLatin1Char('\n') + archive.programs().join(QLatin1Char('\n'));
            error(text);
            return false;
        }
        QString place = QFileInfo(file).absolutePath();
        // The same flag is passed to extract below.
        const qint64 needed = archive.neededSpace(true);
        // Free space must be strictly greater than the need. For example, 500 bytes needed with
        // 500 free shows NoSpace and asks for another folder. A negative free value, or cancelling
        // the folder chooser, returns false with no message from this function.
        for (;;) {
            const qint64 free = FileOps::freeSpace(place);
            if (free < 0)
                return false;
            if (free > needed)
                break;
            error(BackupText::NoSpace);
            place = UiServices::instance().directoryName(BackupText::FolderChooserCaption, place);
            if (place.isEmpty())
                return false;
        }

        wait.emplace();
        archive.extract(place, true, wait->progress());
        QStringList report;
        QString kept;
        if (hasDatabase) {
            // The tick callback keeps the wait alive during a long check. A non-empty result is
            // the reason the database is refused, and nothing has been replaced yet.
            const QString wrong = DbSnapshot::checkFactorDatabase(archive.extractedDatabase(),
                                                                  [&wait] { wait->tick(); });
            if (!wrong.isEmpty())
                return failed(BackupText::NotOurDatabase + QLatin1Char('\n') + wrong);
            // The time part, such as "140509" at 14:05:09, keeps the copies of several restores
            // made on one day apart.
            const QString keptName = DatabaseBackup::keptDatabaseName(workName(ctx), Clock::now().toString(QStringLiteral("HHmmss")));
            try {
                // Db::close is passed as a callback so the tool's own connection is released
                // before the file is replaced. An empty result means no copy of the old database
                // was kept.
                kept = DatabaseBackup::installDatabase(archive.extractedDatabase(), database, backupFolder, keptName,
                                                       [] { Db::close(); }, wait->progress());
            } catch (...) {
                // Reopens the remembered database only if the install left it closed. Any reopen
                // error is swallowed so that the original exception is the one rethrown.
                if (!connected.isEmpty() && !Db::isOpen()) {
                    try {
                        Db::open(connected);
                    } catch (const std::exception &) {
                    }
                }
                throw;
            }
            report << ToolText::RestoredDatabase;
            if (!kept.isEmpty())
                report << BackupText::KeptCopy + QLatin1Char('\n') + FileOps::shownPath(kept);
        }
        bool restoredFiles = false;
        if (hasFiles) {
            // A copy failure is handled here and does not undo the database restore. The user gets
            // FilesCopyFailed and restoredFiles stays false.
            try {
                FileOps::copyTree(archive.extractedFiles(), BackupNames::filesFolder(ctx.appFolder));
                restoredFiles = true;
                report << ToolText::RestoredFiles;
                if (!hasDatabase)
                    report << ToolText::NoDatabaseInFullBackup;
            } catch (const std::exception &) {
                wait->done();
                error(ToolText::FilesCopyFailed);
            }
        }
        if (!archive.programs().isEmpty())
            report << ToolText::ProgramsSkipped + QLatin1Char('\n') + archive.programs().join(QLatin1Char('\n'));
        wait->done();
        // Reached only for a files-only archive whose copy failed. RestoreDone is not shown and
        // the tool is not told to close.
        if (!hasDatabase && !restoredFiles)
            return false; // the files could not be copied, and that was said
        information(BackupText::RestoreDone + QLatin1Char('\n') + report.join(QLatin1Char('\n')));
        return true;
    } catch (const DatabaseBackup::Refused &e) {
        return failed(e.text());
    } catch (const std::exception &e) {
        return failed(errorText(e));
    }
}

} // namespace ToolBackups
