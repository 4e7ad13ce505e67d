/*
 * Makes ZIP backups of the database and restores them. A backup first takes an SQLite snapshot
 * copy beside the archive and then compresses that copy with Archive::write; stepProgress maps
 * each step into one shared percent range. A restore goes in order. RestoreArchive reads and sorts
 * the entries on construction, then neededSpace sizes the work, then extract unpacks into a
 * temporary folder. Finally installDatabase swaps the extracted file in for the live database and
 * keeps the replaced one. extractedDatabase and extractedFiles return empty texts until extract
 * has made the folder.
 */
#include "databasebackup.h"

#include "core/backup/backupnames.h"
#include "core/backup/backuptexts.h"
#include "core/backup/dbsnapshot.h"
#include "core/backup/fileops.h"
#include "core/store/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace DatabaseBackup {

namespace {

// Maps the progress of one step (done of total) into a range of the whole work's percent.
Archive::Progress stepProgress(const Percent &progress, int from, int to)
{
    // Without a callback the step gets an empty Archive::Progress, so the callee does no reporting
    // at all.
    if (!progress)
        return {};
    return [progress, from, to](qint64 done, qint64 total) {
        // For example, the range 10 to 100 with 50 of 200 done gives 10 + int(90 × 0.25) = 32. A
        // total of 0 reports the start of the range, and qBound keeps an overshoot inside the
        // range.
        const int percent = total > 0 ? from + int((to - from) * double(done) / double(total)) : from;
        return progress(qBound(from, percent, to));
    };
}

// Name suffixes of SQLite's rollback journal and write-ahead log, which installDatabase moves
// together with the database.
const char *const kSideFiles[] = {"-journal", "-wal"};

} // namespace

void writeDatabaseArchive(const QString &database, const QString &archive, const QString &entryName,
                          const Percent &progress)
{
    // The snapshot is written beside the archive, for example "X.zip.db.part", and compressed from
    // there.
    const QString copy = archive + QStringLiteral(".db.part");
    QDir().mkpath(QFileInfo(archive).absolutePath());
    try {
        // The copy is quick next to the compression: the first tenth of the way.
        DbSnapshot::copy(database, copy, stepProgress(progress, 0, 10));
        Archive::write(archive, {{entryName, copy}}, stepProgress(progress, 10, 100));
    } catch (...) {
        // Removes the partial snapshot on any failure or stop, then rethrows so the caller sees
        // the original exception.
        QFile::remove(copy);
        throw;
    }
    QFile::remove(copy);
}

void writeArchive(const QString &archive, const QList<Archive::Item> &items, const Percent &progress)
{
    QDir().mkpath(QFileInfo(archive).absolutePath());
    Archive::write(archive, items, stepProgress(progress, 0, 100));
}

QString databaseArchivePath(const QString &appFolder, const QString &todayShamsi, const QString &owner)
{
    return QDir(BackupNames::backupFolder(appFolder))
        .filePath(QLatin1String(BackupNames::DatabasePrefix) + BackupNames::factorWorkName(owner, todayShamsi)
                  + QStringLiteral(".zip"));
}

bool MakeDatabaseBackup(const QString &appFolder, const QString &todayShamsi, const QString &owner, const Percent &progress)
{
    try {
        // Only std::exception is caught here, so anything else thrown along the way still reaches
        // the caller.
        writeDatabaseArchive(BackupNames::databaseFile(appFolder), databaseArchivePath(appFolder, todayShamsi, owner),
                             QStringLiteral("Factor.db"), progress);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

RestoreArchive::RestoreArchive(const QString &path) : m_path(path)
{
    try {
        // A reader that cannot open the file becomes a Refused, with the reader's own error text
        // on a second line.
        m_reader = std::make_unique<Archive::Reader>(path);
    } catch (const std::exception &e) {
        throw Refused(BackupText::NotAnArchive + QLatin1Char('\n') + errorText(e));
    }
    static const QStringList programSuffixes = {QStringLiteral("exe"), QStringLiteral("dll"), QStringLiteral("com"),
                                                QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi")};
    for (const Archive::Entry &e : m_reader->entries()) {
        // A single unsafe entry refuses the whole archive, before anything is extracted or listed.
        if (!e.safe)
            throw Refused(BackupText::UnsafeEntries + QLatin1Char('\n') + QChar(0x2066) + e.name + QChar(0x2069));
        QString name = e.name;
        // Backslashes become slashes, so entries written with Windows separators are sorted the
        // same way.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The prefix is matched without regard to case, so "files/a.pdf" also counts as an
        // attached file.
        if (name.startsWith(QLatin1String("Files/"), Qt::CaseInsensitive)) {
            m_files.append(e);
            continue;
        }
        // Other nested entries and root folders are neither restored nor listed as programs.
        if (name.contains(QLatin1Char('/')) || e.isFolder)
            continue;
        const QString suffix = QFileInfo(name).suffix().toLower();
        // For example, "Tool.EXE" has the lower-cased suffix "exe" and is listed, and "readme" has
        // no suffix and is listed. "notes.txt" is ignored.
        if (name.compare(QLatin1String("Factor.db"), Qt::CaseInsensitive) != 0
            && (suffix.isEmpty() || programSuffixes.contains(suffix)))
            m_programs << name;
    }
    m_database = m_reader->findRoot(QStringLiteral("Factor.db"));
    // A folder that carries the database's name does not count as the database, so the archive
    // then has none.
    if (m_database && m_database->isFolder)
        m_database = nullptr;
}

RestoreArchive::~RestoreArchive() = default;

qint64 RestoreArchive::neededSpace(bool withFiles) const
{
    // Uncompressed sizes are summed. For example, a 30 MB database and two 5 MB files give 30 MB
    // without the files and 40 MB with them.
    qint64 total = m_database ? m_database->size : 0;
    if (withFiles)
        for (const Archive::Entry &e : m_files)
            total += e.size;
    return total;
}

void RestoreArchive::extract(const QString &place, bool withFiles, const Percent &progress)
{
    const QString base = QFileInfo(m_path).completeBaseName();
    // QTemporaryDir replaces the trailing XXXXXX with random characters. The name starts with a
    // dot and carries the archive's base name, for example ".restore_x_…" for "x.zip".
    m_folder = std::make_unique<QTemporaryDir>(QDir(place).filePath(QStringLiteral(".restore_%1_XXXXXX").arg(base)));
    if (!m_folder->isValid())
        throw AppError(QStringLiteral("%1: %2").arg(FileOps::shownPath(place), m_folder->errorString()),
                       QStringLiteral("EInOutError"));
    // At least 1, so an archive with nothing to extract cannot divide by zero.
    const qint64 total = qMax<qint64>(1, neededSpace(withFiles));
    qint64 before = 0;
    // Each entry gets its starting offset in the running byte count, so percents rise across all
    // entries. For example, with a 30-byte database and a 10-byte file the total is 40, and the
    // file half done reports 100 × 35 / 40 = 87.
    auto part = [&](const Archive::Entry &e) {
        const qint64 start = before;
        before += e.size;
        // Without a callback this always returns true, so the extraction never stops.
        return [&progress, start, total](qint64 done, qint64) {
            return !progress || progress(int(100.0 * double(start + done) / double(total)));
        };
    };
    try {
        if (m_database)
            m_reader->extract(*m_database, extractedDatabase(), part(*m_database));
        if (withFiles)
            for (const Archive::Entry &e : m_files) {
                // Entries keep their own names, "Files/…" included, under the temporary folder.
                // The constructor has already refused any name that would leave that folder.
                const QString target = QDir(m_folder->path()).filePath(e.name);
                if (e.isFolder)
                    QDir().mkpath(target);
                else
                    m_reader->extract(e, target, part(e));
            }
    } catch (...) {
        // Dropping the QTemporaryDir deletes the folder with whatever was partly extracted before
        // the exception is passed on.
        m_folder.reset();
        throw;
    }
}

QString RestoreArchive::extractedDatabase() const
{
    // The database always lands under the fixed name "Factor.db", however the archive spells the
    // entry.
    return m_folder ? QDir(m_folder->path()).filePath(QStringLiteral("Factor.db")) : QString();
}

QString RestoreArchive::extractedFiles() const
{
    if (!m_folder)
        return {};
    // The folder as the archive spells it ("Files" or another letter case).
    const QStringList found = QDir(m_folder->path()).entryList({QStringLiteral("Files")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // If no such folder exists, for example when the files were not extracted, the path of "Files"
    // is still returned.
    return QDir(m_folder->path()).filePath(found.isEmpty() ? QStringLiteral("Files") : found.first());
}

QString installDatabase(const QString &newFile, const QString &database, const QString &keepFolder,
                        const QString &keptName, const std::function<void()> &closeConnection, const Percent &progress)
{
    // Both work files lie beside the database, for example "Factor.db.restore" and
    // "Factor.db.replaced".
    const QString staged = database + QStringLiteral(".restore");
    const QString replaced = database + QStringLiteral(".replaced");
    QDir().mkpath(QFileInfo(database).absolutePath());
    // Bringing the new file over happens before the connection closes and takes most of the
    // percent range, since moving across drives copies every byte.
    FileOps::moveFile(newFile, staged, stepProgress(progress, 0, 90));
    if (closeConnection)
        closeConnection();

    // The current database steps aside with its journal, so the two stay a consistent pair.
    const bool hadDatabase = QFileInfo::exists(database);
    QStringList movedSides;
    // Renames the moved journal files and then the database back under their own names.
    auto putBack = [&] {
        for (const QString &side : movedSides)
            QFile::rename(replaced + side, database + side);
        if (hadDatabase)
            QFile::rename(replaced, database);
    };
    try {
        // Clears a ".replaced" left from an earlier run, so the old database can take that name.
        QFile::remove(replaced);
        if (hadDatabase)
            FileOps::replaceFile(database, replaced);
        for (const char *side : kSideFiles) {
            const QString s = QLatin1String(side);
            if (QFileInfo::exists(database + s)) {
                FileOps::replaceFile(database + s, replaced + s);
                movedSides << s;
            }
        }
        // The old shared-memory file is deleted rather than kept, so none of it stays beside the
        // new database.
        QFile::remove(database + QStringLiteral("-shm"));
        FileOps::replaceFile(staged, database);
    } catch (...) {
        // On failure the staged file is deleted and everything that was moved aside goes back.
        QFile::remove(staged);
        putBack();
        throw;
    }
    // With no earlier database there is nothing to keep, and the empty result says so.
    if (!hadDatabase)
        return {};

    // Keep the replaced database as a dated copy; when that fails it stays beside the new one.
    const QString kept = QDir(keepFolder).filePath(keptName);
    try {
        QDir().mkpath(keepFolder);
        FileOps::moveFile(replaced, kept, stepProgress(progress, 90, 100));
        for (const QString &side : std::as_const(movedSides))
            FileOps::moveFile(replaced + side, kept + side);
        return kept;
    } catch (const std::exception &) {
        // Returns where the old database still lies, so the caller can report that path.
        return replaced;
    }
}

QString keptDatabaseName(const QString &workName, const QString &timeText)
{
    // For example, ("W", "142530") gives "BeforeRestore_W_142530.db".
    return QStringLiteral("BeforeRestore_%1_%2.db").arg(workName, timeText);
}

} // namespace DatabaseBackup
