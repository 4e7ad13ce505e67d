#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

struct zip; // libzip's archive

// ZIP archives of the backups (standard PKWARE layout, Deflate), written and read with libzip.
namespace Archive {

// Told how far a long step has come (bytes or parts done of total); returning false stops the step,
// which then throws Archive::Stopped.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// A step stopped by its progress function.
class Stopped : public std::runtime_error {
public:
    Stopped() : std::runtime_error("stopped") {}
};

// One entry to write: a file's content under entryName ("Factor.db", "Files/a/b.pdf"), or a folder
// entry ("Files/empty/") when sourceFile is empty.
struct Item {
    QString entryName;
    QString sourceFile;
};

// The entries for a folder tree: every file and every empty folder under folder, named
// prefix + "/" + path inside the folder, the folder itself as "prefix/".
QList<Item> treeItems(const QString &folder, const QString &prefix);

// Writes a new archive at path: first under a temporary name beside it, which replaces path only
// once the archive is complete, so a failed or stopped write leaves an earlier archive of that name
// as it was. Throws AppError (or Stopped) on failure.
void write(const QString &path, const QList<Item> &items, const Progress &progress = {});

// One entry of an archive.
struct Entry {
    qint64 index = 0;
    QString name;           // as stored, "/" between folders
    qint64 size = 0;        // uncompressed
    bool isFolder = false;
    // The entry stays inside the folder it is extracted into: a relative path without ".."
    // parts, drive letters or a leading separator.
    bool safe = false;
};

// An archive opened for reading. Throws AppError when the file is not a readable ZIP archive.
class Reader {
public:
    explicit Reader(const QString &path);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    const QList<Entry> &entries() const { return m_entries; }
    // The entry of that name at the root (letter case ignored), or nullptr.
    const Entry *findRoot(const QString &name) const;
    // Writes an entry's content to a new file (its folder is made); the content is checked against
    // the stored checksum. Throws AppError or Stopped; a partly written file is removed.
    void extract(const Entry &entry, const QString &targetFile, const Progress &progress = {});

private:
    ::zip *m_zip = nullptr;
    QList<Entry> m_entries;
};

// Whether an entry name stays inside the folder it is extracted into.
bool isSafeEntryName(const QString &name);

} // namespace Archive
