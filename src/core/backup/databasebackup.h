#pragma once
#include "core/backup/archive.h"
#include "core/store/errors.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

// Archives of the database and of the attached files, and restoring them. Shared by Factor (its
// backup screen and close-time question) and the maintenance tool.
namespace DatabaseBackup {

// How far the work has come, in percent (0 to 100); false stops it (Archive::Stopped is thrown).
using Percent = std::function<bool(int percent)>;

// Writes an archive whose only entry, entryName, is a consistent copy of the database (SQLite's
// online backup, taken while the program's connection stays open). The copy is made beside the
// archive and removed afterwards; an archive of that name is replaced only once the new one is
// complete. Throws AppError when the database is missing or anything fails.
void writeDatabaseArchive(const QString &database, const QString &archive, const QString &entryName,
                          const Percent &progress = {});

// Writes an archive of files and folder trees (Archive::Item lists), replacing one of that name only
// once complete. Throws on failure.
void writeArchive(const QString &archive, const QList<Archive::Item> &items, const Percent &progress = {});

// The main program's backup: "<appFolder>/BackUp/DatabaseBackup_<owner>_Factor_yyyy_mm_dd.zip" with
// the one entry "Factor.db" taken from "<appFolder>/DB/Factor.db". True when the archive was
// written; a missing database or any error is false (no messages of its own), and an earlier
// archive of the day is then left as it was.
bool MakeDatabaseBackup(const QString &appFolder, const QString &todayShamsi, const QString &owner,
                        const Percent &progress = {});
QString databaseArchivePath(const QString &appFolder, const QString &todayShamsi, const QString &owner);

// A refused restore: what is wrong with the archive, in words for the user.
class Refused : public AppError {
public:
    explicit Refused(const QString &text) : AppError(text, QStringLiteral("ERestoreRefused")) {}
};

// An archive chosen for a restore, read before anything is touched. The constructor refuses
// (throws Refused) a file that is not a readable ZIP archive and one with entries that would leave
// the extraction folder.
class RestoreArchive {
public:
    explicit RestoreArchive(const QString &path);
    ~RestoreArchive();

    const QString &path() const { return m_path; }
    // The "Factor.db" entry at the root, or nullptr.
    const Archive::Entry *database() const { return m_database; }
    // The entries of the attached-files folder ("Files/...").
    const QList<Archive::Entry> &files() const { return m_files; }
    // Program files at the root (".exe", ".dll", ".com", ".bat", ".cmd", ".msi" and the programs
    // without a suffix): never restored.
    const QStringList &programs() const { return m_programs; }
    // Uncompressed bytes of what a restore extracts.
    qint64 neededSpace(bool withFiles) const;

    // Extracts the database (and with withFiles the attached files) into a new, empty temporary
    // folder under place, removed with this object. Throws on failure (the folder is removed).
    void extract(const QString &place, bool withFiles, const Percent &progress = {});
    QString extractedDatabase() const;
    QString extractedFiles() const;

private:
    QString m_path;
    std::unique_ptr<Archive::Reader> m_reader;
    const Archive::Entry *m_database = nullptr;
    QList<Archive::Entry> m_files;
    QStringList m_programs;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Puts newFile in place of the database file. The new file is first brought beside the database
// (before closeConnection runs, so a full disk touches nothing); then closeConnection runs, the
// current database (with its journal) steps aside and the new one takes its name, and the replaced
// one is kept as keptName in keepFolder (left beside the database as "Factor.db.replaced" when it
// cannot be moved there). Returns where the replaced database was kept (empty when there was none).
// Throws on failure; the current database is then back in its place.
QString installDatabase(const QString &newFile, const QString &database, const QString &keepFolder,
                        const QString &keptName, const std::function<void()> &closeConnection,
                        const Percent &progress = {});

// The name of the dated copy of a replaced database: "BeforeRestore_<w>_HHmmss.db".
QString keptDatabaseName(const QString &workName, const QString &timeText);

} // namespace DatabaseBackup
