/*
 * Does the file work of backup and restore with std::filesystem and Qt. replaceFile is a single
 * rename that raises an AppError. copyFile writes into a ".part" file and then uses replaceFile,
 * so a target is replaced only by a finished copy. moveFile tries a rename first and falls back to
 * copyFile followed by removing the source. copyTree mirrors a folder through copyFile. freeSpace
 * asks a test provider, when one is set, before the system.
 */
#include "fileops.h"

#include "core/backup/archive.h"
#include "core/store/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <filesystem>

namespace FileOps {

namespace {

// When set by setFreeSpaceProvider, freeSpace returns its answer instead of the system's.
std::function<qint64(const QString &)> g_freeSpace;

// Windows gets a wide string, so any Unicode path survives. Elsewhere the path is in the file
// system's 8-bit encoding.
std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

AppError failure(const QString &path, const QString &reason)
{
    return AppError(QStringLiteral("%1: %2").arg(shownPath(path), reason), QStringLiteral("EInOutError"));
}

} // namespace

QString shownPath(const QString &path)
{
    // Wraps the path in left-to-right isolate marks and uses native separators, for example
    // "C:/a/b" becomes "C:\a\b" on Windows.
    return QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
}

void replaceFile(const QString &source, const QString &target)
{
    std::error_code ec;
    // std::filesystem::rename replaces an existing target file.
    std::filesystem::rename(fsPath(source), fsPath(target), ec);
    if (ec)
        throw failure(target, QString::fromLocal8Bit(ec.message().c_str()));
}

void copyFile(const QString &source, const QString &target, const Progress &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw failure(source, in.errorString());
    const QString part = target + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw failure(part, out.errorString());
    auto fail = [&](const QString &path, const QString &reason) {
        out.close();
        out.remove();
        throw failure(path, reason);
    };
    const qint64 total = in.size();
    // Reads in 4 MiB chunks (4 << 20 = 4194304 bytes).
    QByteArray buffer(4 << 20, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        // read returns -1 on an error and 0 at the end of the file.
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            fail(source, in.errorString());
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            fail(part, out.errorString());
        done += n;
        // Progress is asked after each chunk. A stop deletes the partial file before throwing.
        if (progress && !progress(done, total)) {
            out.close();
            out.remove();
            throw Archive::Stopped();
        }
    }
    if (!out.flush())
        fail(part, out.errorString());
    out.close();
    try {
        replaceFile(part, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

void moveFile(const QString &source, const QString &target, const Progress &progress)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(source), fsPath(target), ec);
    // Any rename failure, a different drive included, falls back to copying.
    if (!ec)
        return;
    copyFile(source, target, progress);
    // If the source cannot be deleted the target is already complete, yet the move still fails.
    if (!QFile::remove(source))
        throw failure(source, QStringLiteral("cannot be removed"));
}

int copyTree(const QString &source, const QString &target)
{
    const QDir from(source);
    if (!from.exists())
        throw failure(source, QStringLiteral("folder not found"));
    if (!QDir().mkpath(target))
        throw failure(target, QStringLiteral("cannot be made"));
    int files = 0;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Keeps each file's place relative to the root, for example source/a/b.txt goes to
        // target/a/b.txt.
        const QString to = QDir(target).filePath(from.relativeFilePath(path));
        if (info.isDir()) {
            if (!QDir().mkpath(to))
                throw failure(to, QStringLiteral("cannot be made"));
        } else if (info.isFile()) {
            QDir().mkpath(QFileInfo(to).absolutePath());
            copyFile(path, to);
            ++files;
        }
    }
    return files;
}

qint64 treeSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

qint64 freeSpace(const QString &folder)
{
    if (g_freeSpace)
        return g_freeSpace(folder);
    const QStorageInfo storage(folder);
    // An invalid or not-ready volume gives -1, as the header's "cannot tell".
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

void setFreeSpaceProvider(std::function<qint64(const QString &)> provider) { g_freeSpace = std::move(provider); }

} // namespace FileOps
