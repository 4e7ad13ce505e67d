#pragma once
#include <QDate>
#include <QString>

// The program's version and build-date texts. The program's main hands over what the build
// stamped into it (the project version and the day of the build); everything else reads them here.
namespace AppInfo {

// Latin program name, product name (with its trailing space) and edition.
inline const QString ProgramTitle = QStringLiteral("Varaze Vurazuvor Ororor");
inline const QString ProductNameText = QStringLiteral("نرم افزار مدیریت فاکتور ");
inline const QString EditionLabel = QStringLiteral("1403");

// Version as "major.minor.release.build" (missing parts become 0) and the Gregorian day of the build.
void setBuildInfo(const QString &version, const QDate &buildDay);

// The four version numbers, "0.0.0.0" when the build gave none.
QString getVersion();
// Solar date text (year unpadded) of the build day.
QString getDateBuild();

// "a.b.c.d" from the four numbers of a version block.
QString versionText(quint16 major, quint16 minor, quint16 release, quint16 build);
// A Gregorian day as the solar date text with the year unpadded ("1403/09/22").
QString solarBuildDate(const QDate &day);

// True when the fetched version is newer than the local one: numbers are compared position by
// position (a missing position counts 0). Surrounding white space is ignored; throws AppError when
// a part is not a whole number.
bool isNewerVersion(const QString &fetched, const QString &local);

} // namespace AppInfo
