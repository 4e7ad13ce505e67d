#pragma once
#include <QString>

// Folders and archive names of the backups. Paths are joined with QDir, whatever the system.
namespace BackupNames {

inline constexpr const char *DefaultOwnerShortName = "Zarovind";
inline constexpr const char *OwnerShortNameSetting = "OwnerShortName";
inline constexpr const char *DatabasePrefix = "DatabaseBackup_";
inline constexpr const char *FilesPrefix = "FilesBackup_";
inline constexpr const char *FullPrefix = "FullBackup_";

// "<appFolder>/BackUp".
QString backupFolder(const QString &appFolder);
// "<appFolder>/DB/Factor.db": the main program's database.
QString databaseFile(const QString &appFolder);
// "<appFolder>/Files": the attached files.
QString filesFolder(const QString &appFolder);

// A name safe inside a file name: letters, digits, "-" and "_" kept, anything else (separators,
// dots, spaces) turned into "_"; empty when nothing is left.
QString fileNamePart(const QString &text);

// The owner short name of the installation (the OwnerShortName setting, read now; "Zarovind" when
// the row is missing or empty or the database cannot be read), made safe for a file name.
QString ownerShortName();

// "_yyyy_mm_dd" from a solar date text "yyyy/mm/dd".
QString dateSuffix(const QString &solarDate);

// The work name w: the main program's "<owner>_Factor_yyyy_mm_dd"; the maintenance tool's
// "<application>_yyyy_mm_dd".
QString factorWorkName(const QString &owner, const QString &solarDate);
QString toolWorkName(const QString &application, const QString &solarDate);

} // namespace BackupNames
