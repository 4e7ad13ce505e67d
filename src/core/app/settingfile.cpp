/*
 * Edits an ini-style file as a list of lines. readLines loads it, findKey finds the section's
 * range and the key's line, and writeLines saves the edited list. Every readValue and writeValue
 * rereads the whole file, so writes in a row each see the one before. Lines that are not the key
 * being written, including comments and other sections, are written back unchanged. ensure builds
 * the start-up rule from these calls.
 */
#include "settingfile.h"

#include "core/store/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace SettingFile {

namespace {

QString exeSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return {};
#endif
}

// The file's lines; an empty list when it does not exist.
QStringList readLines(const QString &file)
{
    QFile f(file);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("فایل تنظیمات خوانده نمی‌شود: %1 (%2)")
                           .arg(QChar(0x2066) + QDir::toNativeSeparators(file) + QChar(0x2069), f.errorString()),
                       QStringLiteral("EInOutError"));
    QString text = QString::fromUtf8(f.readAll());
    // A leading byte-order mark is dropped so that it does not become part of the first section
    // header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The newline after the last line would leave an empty last element; writeLines adds that
    // newline back.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    // "[]" passes this check, giving a section with an empty name.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Index of the key's line within the section, or -1; sectionStart/sectionEnd give the section's
// line range (header at sectionStart, -1 when the section is missing).
int findKey(const QStringList &lines, const QString &section, const QString &key, int &sectionStart, int &sectionEnd)
{
    sectionStart = -1;
    sectionEnd = lines.size();
    // Only the first section whose name matches is used. Its range ends at the next header line,
    // or at the end of the file.
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isSectionLine(lines[i], &name))
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i;
    }
    if (sectionStart < 0)
        return -1;
    for (int i = sectionStart + 1; i < sectionEnd; ++i) {
        const int eq = lines[i].indexOf(QLatin1Char('='));
        // Lines without '=', lines that begin with '=', and comment lines starting with ';' are
        // never taken as keys. When a key appears twice, the first line wins.
        if (eq <= 0 || lines[i].trimmed().startsWith(QLatin1Char(';')))
            continue;
        if (lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void writeLines(const QString &file, const QStringList &lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If the write
    // fails, the old file is left as it was.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw AppError(QStringLiteral("فایل تنظیمات نوشته نمی‌شود: %1 (%2)")
                           .arg(QChar(0x2066) + QDir::toNativeSeparators(file) + QChar(0x2069), f.errorString()),
                       QStringLiteral("EInOutError"));
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit())
        throw AppError(QStringLiteral("فایل تنظیمات نوشته نمی‌شود: %1 (%2)")
                           .arg(QChar(0x2066) + QDir::toNativeSeparators(file) + QChar(0x2069), f.errorString()),
                       QStringLiteral("EInOutError"));
}

} // namespace

QString defaultDBPath() { return QDir::toNativeSeparators(QStringLiteral("DB/Factor.db")); }
QString defaultApplicationPath() { return QStringLiteral("Factor") + exeSuffix(); }

QString path(const QString &appFolder) { return QDir(appFolder).filePath(QLatin1String(FileName)); }

QString readValue(const QString &file, const QString &section, const QString &key)
{
    const QStringList lines = readLines(file);
    int start = 0;
    int end = 0;
    const int i = findKey(lines, section, key, start, end);
    if (i < 0)
        return {};
    // The value is everything after the first '=', trimmed, so "DBPath = a=b" gives "a=b".
    return lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).trimmed();
}

void writeValue(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines(file);
    int start = 0;
    int end = 0;
    const int i = findKey(lines, section, key, start, end);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        // The key is written in the case the caller gives, replacing the old spelling and any
        // spacing around '='.
        lines[i] = line;
    } else if (start >= 0) {
        // After the section's last non-empty line.
        int at = end;
        // Trailing blank lines stay between the new key and the next header. For a header at 0,
        // "a=1" at 1, a blank line at 2 and the next header at 3, the new line goes in at 2.
        while (at > start + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    } else {
        // A new section is separated from the text before it by one blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(line);
    }
    writeLines(file, lines);
}

void ensure(const QString &appFolder)
{
    const QString file = path(appFolder);
    const QString section = QLatin1String(Section);
    if (!QFileInfo::exists(file)) {
        // The first writeValue creates the file together with the section.
        writeValue(file, section, QLatin1String(DBPathKey), defaultDBPath());
        writeValue(file, section, QLatin1String(ApplicationPathKey), defaultApplicationPath());
        return;
    }
    // When either key is empty, both are rewritten, so a custom DBPath is replaced by the default
    // if ApplicationPath is missing.
    if (readValue(file, section, QLatin1String(DBPathKey)).isEmpty()
        || readValue(file, section, QLatin1String(ApplicationPathKey)).isEmpty()) {
        writeValue(file, section, QLatin1String(DBPathKey), defaultDBPath());
        writeValue(file, section, QLatin1String(ApplicationPathKey), defaultApplicationPath());
    }
}

} // namespace SettingFile
