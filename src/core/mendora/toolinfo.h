#pragma once
#include <QString>

// What the maintenance tool works out about itself and the main program beside it.
namespace ToolInfo {

// The tool's version text: when the build part is above 10, the release part grows by its tens
// and keeps the rest; then the same between release and minor (exactly 10 stays 10).
QString normalisedVersion(int major, int minor, int release, int build);
// The same for a version text "a.b.c.d" (missing parts count 0).
QString normalisedVersion(const QString &version);

// The marker before the version that a program file of this system carries ("a.b.c.d" follows,
// then a NUL), readable on every system; Windows files are read through their version resource.
inline constexpr const char *VersionMarker = "ZvFileVersion=";
// The file version of a program file as "a.b.c.d"; empty when the file is missing or has none.
QString programFileVersion(const QString &programFile);

// The application name: the file name of the application path without its suffix ("Factor").
QString applicationName(const QString &applicationPath);

// A path of Setting.ini (relative to the program folder, with or without a leading separator, with
// "\" or "/" between folders) joined with the program folder.
QString resolve(const QString &appFolder, const QString &relativePath);

// A chosen file as the path edits hold it: relative to the program folder with a leading separator
// ("\DB\Factor.db" on Windows); empty when the file lies outside the program folder.
QString relativeToFolder(const QString &appFolder, const QString &chosenFile);

} // namespace ToolInfo
