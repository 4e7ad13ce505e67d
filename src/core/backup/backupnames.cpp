/*
 * Builds the backup paths inside the program folder and the archive name parts from the
 * OwnerShortName setting and a solar date.
 */
#include "backupnames.h"

#include "core/store/settings.h"

#include <QDir>

namespace BackupNames {

QString backupFolder(const QString &appFolder) { return QDir(appFolder).filePath(QStringLiteral("BackUp")); }

QString databaseFile(const QString &appFolder) { return QDir(appFolder).filePath(QStringLiteral("DB/Factor.db")); }

QString filesFolder(const QString &appFolder) { return QDir(appFolder).filePath(QStringLiteral("Files")); }

QString fileNamePart(const QString &text)
{
    QString out;
    // The text is trimmed first, then every other character becomes "_": " My Co. " gives
    // "My_Co_".
    for (const QChar c : text.trimmed())
        out += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return out;
}

QString ownerShortName()
{
    QString owner;
    try {
        owner = fileNamePart(SettingStore::value(QLatin1String(OwnerShortNameSetting)));
    } catch (const std::exception &) {
        owner.clear();
    }
    // A read failure and an empty result both fall back to the default name.
    return owner.isEmpty() ? QString::fromLatin1(DefaultOwnerShortName) : owner;
}

QString dateSuffix(const QString &solarDate)
{
    // Fixed positions are read, so "1402/07/15" gives "_1402_07_15"; a shorter text leaves empty
    // parts.
    return QLatin1Char('_') + solarDate.mid(0, 4) + QLatin1Char('_') + solarDate.mid(5, 2) + QLatin1Char('_')
           + solarDate.mid(8, 2);
}

QString factorWorkName(const QString &owner, const QString &solarDate)
{
    return owner + QStringLiteral("_Factor") + dateSuffix(solarDate);
}

QString toolWorkName(const QString &application, const QString &solarDate)
{
    return application + dateSuffix(solarDate);
}

} // namespace BackupNames
