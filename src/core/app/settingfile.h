#pragma once
#include <QString>

// Setting.ini beside the program: one section "DB" with the keys "DBPath" (database file, relative to
// the program folder) and "ApplicationPath" (file name of the main program). The main program makes
// sure both keys exist; the maintenance tool reads and rewrites them. Lines it does not know are kept.
namespace SettingFile {

inline constexpr const char *FileName = "Setting.ini";
inline constexpr const char *Section = "DB";
inline constexpr const char *DBPathKey = "DBPath";
inline constexpr const char *ApplicationPathKey = "ApplicationPath";

// The defaults the main program writes: "DB\Factor.db" and "Factor.exe" on Windows (the separator
// and the program suffix of the platform elsewhere).
QString defaultDBPath();
QString defaultApplicationPath();

QString path(const QString &appFolder);

// The value of a key of the file (section and key names compared without regard to case, as
// Windows reads ini files); empty when the file, the section or the key is missing.
// Throws AppError when the file exists but cannot be read.
QString readValue(const QString &file, const QString &section, const QString &key);
// Writes a key, adding the section and the key when missing; throws AppError when it cannot write.
void writeValue(const QString &file, const QString &section, const QString &key, const QString &value);

// The start-up rule: creates the file with both defaults when it is missing; when "DBPath" is
// empty, or else "ApplicationPath" is empty, writes both defaults again. Throws AppError when the
// file cannot be read or written.
void ensure(const QString &appFolder);

} // namespace SettingFile
