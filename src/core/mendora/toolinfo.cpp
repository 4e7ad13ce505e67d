/*
 * Version texts and path conversions for the maintenance tool. A version can be normalised from
 * numbers or from "a.b.c.d", or read from a program file, either through the Windows version
 * resource or by scanning for VersionMarker. The path helpers turn Setting.ini paths into full
 * paths under the program folder, and turn chosen files back into separator-led relative paths.
 */
#include "toolinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ToolInfo {

QString normalisedVersion(int major, int minor, int release, int build)
{
    if (build > 10) {
        release += build / 10;
        build %= 10;
    }
    if (release > 10) {
        minor += release / 10;
        release %= 10;
    }
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

QString normalisedVersion(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    int n[4] = {0, 0, 0, 0};
    // Parts past the fourth are ignored. Parts that are not numbers become 0 through toInt.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        n[i] = parts[i].toInt();
    return normalisedVersion(n[0], n[1], n[2], n[3]);
}

QString programFileVersion(const QString &programFile)
{
#ifdef Q_OS_WIN
    const std::wstring name = QDir::toNativeSeparators(programFile).toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
    // With no resource, or when reading it fails, the marker scan below is tried instead.
    if (size > 0) {
        QByteArray block(int(size), Qt::Uninitialized);
        VS_FIXEDFILEINFO *info = nullptr;
        UINT length = 0;
        if (GetFileVersionInfoW(name.c_str(), 0, size, block.data())
            && VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&info), &length) && info)
            return QStringLiteral("%1.%2.%3.%4")
                .arg(HIWORD(info->dwFileVersionMS))
                .arg(LOWORD(info->dwFileVersionMS))
                .arg(HIWORD(info->dwFileVersionLS))
                .arg(LOWORD(info->dwFileVersionLS));
    }
#endif
    QFile f(programFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    const QByteArray marker(VersionMarker);
    static const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    // Every occurrence of the marker is tried in turn. The first one followed within 64 bytes by a
    // NUL and an exact a.b.c.d text wins. The whole file is read into memory.
    for (qsizetype at = data.indexOf(marker); at >= 0; at = data.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        const qsizetype end = data.indexOf('\0', start);
        if (end < 0 || end - start > 64)
            continue;
        const QString text = QString::fromLatin1(data.mid(start, end - start));
        if (version.match(text).hasMatch())
            return text;
    }
    return {};
}

QString applicationName(const QString &applicationPath)
{
    QString path = applicationPath.trimmed();
    // Backslashes are turned into slashes so a Windows path splits on any system. For example,
    // "C:\App\Factor.exe" gives "Factor". Only the last suffix is dropped.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).completeBaseName();
}

QString resolve(const QString &appFolder, const QString &relativePath)
{
    QString path = relativePath.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading separators are stripped so the path is joined under appFolder instead of being taken
    // as absolute.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QDir::cleanPath(QDir(appFolder).filePath(path));
}

QString relativeToFolder(const QString &appFolder, const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return {};
    const QString relative = QDir(QDir(appFolder).absolutePath()).relativeFilePath(QFileInfo(chosenFile).absoluteFilePath());
    // A ".." start means the file is above the folder. An absolute result means no relative path
    // exists, such as a file on another Windows drive.
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return {};
    return QDir::toNativeSeparators(QLatin1Char('/') + relative);
}

} // namespace ToolInfo
