/*
 * Carries out the backup, the close-time question and the restore as the user meets them, around
 * DatabaseBackup. backup() and the Yes answer of closeQuestion() share runBackup and reportBackup.
 * restore() opens the chosen archive, finds room to extract it, checks the extracted database and
 * installs it, then reopens the connection on the database file. The connection is closed only
 * inside installDatabase and is reopened whether the install succeeds or fails. Errors thrown
 * inside the restore's try block end as a message rather than leaving restore().
 */
#include "backupcommands.h"

#include "core/backup/backupnames.h"
#include "core/backup/backuptexts.h"
#include "core/backup/databasebackup.h"
#include "core/backup/dbsnapshot.h"
#include "core/backup/fileops.h"
#include "core/backup/pleasewait.h"
#include "core/store/clock.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/store/session.h"

#include <QDir>
#include <optional>
#include <QFileInfo>

namespace BackupCommands {

namespace {

bool runBackup()
{
    // The wait window lives only for the backup call, so it is gone before the result message
    // appears.
    PleaseWait wait;
    return DatabaseBackup::MakeDatabaseBackup(Session::AppFolder, Session::TodayShamsi, BackupNames::ownerShortName(),
                                              wait.progress());
}

void reportBackup(bool ok)
{
    if (ok)
        TLib::Message(BackupText::BackupDone, ZvMsgType::Information, ZvMsgButton::Ok);
    else
        TLib::Message(BackupText::BackupFailed, ZvMsgType::Error, ZvMsgButton::Ok);
}

void reopen(const QString &database)
{
    try {
        Db::open(database);
    } catch (const std::exception &) {
        // The program-wide reconnect command can try again; the restore reports its own error.
    }
}

} // namespace

void backup() { reportBackup(runBackup()); }

bool closeQuestion()
{
    // The setting is read only while a connection is open. A missing row leaves AskBackupOnClose
    // unchanged, and any value other than "0" turns the question on.
    if (Db::isOpen()) {
        try {
            const QVariant v = TLib::ScalarQuery(
                QStringLiteral("Select SettingValue From Setting Where SettingName='ShowGetBackupDialog'"));
            if (v.isValid())
                Session::AskBackupOnClose = v.toString() != QLatin1String("0");
        } catch (const std::exception &) {
            // An unreadable setting asks, as a closed connection does.
        }
    }
    if (!Session::AskBackupOnClose)
        return true;
    switch (UiServices::instance().questionYesNoCancel(BackupText::CloseQuestion)) {
    case ZvAnswer::Yes: reportBackup(runBackup()); return true;
    case ZvAnswer::No: return true;
    case ZvAnswer::Cancel: return false;
    }
    // Reached only for an answer outside the three cases, which keeps the window open.
    return false;
}

void restore(const std::function<void()> &closeProgram)
{
    if (!TLib::Message(BackupText::LongWorkQuestion, ZvMsgType::Information, ZvMsgButton::YesNo))
        return;
    const QString backupFolder = BackupNames::backupFolder(Session::AppFolder);
    const QString file = UiServices::instance().openFileName(BackupText::FileChooserCaption, BackupText::ZipFilter,
                                                             backupFolder + QLatin1Char('/'));
    if (file.isEmpty())
        return;
    const QString database = BackupNames::databaseFile(Session::AppFolder);
    // This is optional because the wait window appears only after the space check, so earlier
    // failures show their message without it.
    std::optional<PleaseWait> wait;
    auto failed = [&wait](const QString &why) {
        if (wait)
            wait->done();
        TLib::Message(BackupText::RestoreFailed + why, ZvMsgType::Error, ZvMsgButton::Ok);
    };
    try {
        DatabaseBackup::RestoreArchive archive(file);
        if (!archive.database()) {
            failed(BackupText::NoDatabase);
            return;
        }
        // Free space for the extracted database (not merely the archive) where it is extracted.
        QString place = QFileInfo(file).absolutePath();
        const qint64 needed = archive.neededSpace(false);
        // Asks for another folder until one has strictly more free bytes than the extracted
        // database needs. A negative free-space answer or an empty folder choice ends the restore
        // with no message. Example: if 500 MB are needed and 400 MB are free, NoSpace is shown and
        // the user is asked again.
        for (;;) {
            const qint64 free = FileOps::freeSpace(place);
            if (free < 0)
                return;
            if (free > needed)
                break;
            TLib::Message(BackupText::NoSpace, ZvMsgType::Error, ZvMsgButton::Ok);
            place = UiServices::instance().directoryName(BackupText::FolderChooserCaption, place);
            if (place.isEmpty())
                return;
        }

        wait.emplace();
        archive.extract(place, false, wait->progress());
        // The extracted file is checked before the current database is touched, so a foreign
        // database is refused with nothing replaced.
        const QString wrong = DbSnapshot::checkFactorDatabase(archive.extractedDatabase(), [&wait] { wait->tick(); });
        if (!wrong.isEmpty()) {
            failed(BackupText::NotOurDatabase + QLatin1Char('\n') + wrong);
            return;
        }
        // The time of day in the kept name keeps the copies from two restores on the same day
        // apart.
        const QString keptName = DatabaseBackup::keptDatabaseName(
            BackupNames::factorWorkName(BackupNames::ownerShortName(), Session::TodayShamsi),
            Clock::now().toString(QStringLiteral("HHmmss")));
        QString kept;
        try {
            // Db::close is passed in rather than called here, so the connection stays open until
            // installDatabase invokes it.
            kept = DatabaseBackup::installDatabase(archive.extractedDatabase(), database, backupFolder, keptName,
                                                   [] { Db::close(); }, wait->progress());
        } catch (...) {
            reopen(database); // the current database is back in its place: go on working with it
            throw;
        }
        reopen(database);
        wait->done();
        QString done = BackupText::RestoreDone;
        if (!kept.isEmpty())
            done += QLatin1Char('\n') + BackupText::KeptCopy + QLatin1Char('\n') + FileOps::shownPath(kept);
        TLib::Message(done, ZvMsgType::Information, ZvMsgButton::Ok);
        if (closeProgram)
            closeProgram();
    } catch (const DatabaseBackup::Refused &e) {
        failed(e.text());
    } catch (const std::exception &e) {
        failed(errorText(e));
    }
}

} // namespace BackupCommands
