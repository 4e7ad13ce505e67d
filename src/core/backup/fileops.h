#pragma once
#include <QString>
#include <functional>

// File work of the backups. Every function throws AppError (with the path and the system's reason)
// on failure.
namespace FileOps {

// Bytes done of total; false stops the copy (which then throws Archive::Stopped).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Puts source in place of target in one step (source and target in the same folder); an existing
// target is replaced.
void replaceFile(const QString &source, const QString &target);
// Copies a file to a new file (an existing target is replaced only once the copy is complete).
void copyFile(const QString &source, const QString &target, const Progress &progress = {});
// Moves a file: renamed when both lie on one drive, else copied and then removed.
void moveFile(const QString &source, const QString &target, const Progress &progress = {});
// Copies every file and folder of a tree into target (made when missing), replacing files of the
// same name and keeping the others. Returns the number of files copied.
int copyTree(const QString &source, const QString &target);
// Total size of the files of a tree.
qint64 treeSize(const QString &folder);

// Bytes available to the user on the drive of a folder; -1 when the system cannot tell. Tests
// install a function of their own (nullptr puts back the system's answer).
qint64 freeSpace(const QString &folder);
void setFreeSpaceProvider(std::function<qint64(const QString &folder)> provider);

// A path for a message, kept left to right inside Persian text.
QString shownPath(const QString &path);

} // namespace FileOps
