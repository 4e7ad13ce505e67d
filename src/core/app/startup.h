#pragma once
#include <QString>

// The work of the start-up stages (the splash window only sequences them) and the reopening of the
// shared connection. Every function throws on failure; the caller stops the start.
namespace Startup {

// "<appFolder>/DB/Factor.db": the main program's database, whatever Setting.ini says.
QString databasePath(const QString &appFolder);

// AppFolder (without trailing separator), AppVersion, BuildDate and LocalComputerName.
void VariablesInitialization(const QString &appFolder);
// Stage 1: the session values above, then the Setting.ini rule.
void CheckSettings(const QString &appFolder);
// Stage 2: opens the shared connection on the database beside the program.
void OpenConnection();
// Stage 3: CompanyFullName from the cFullName setting (empty when the row is missing), then
// LoadSetting. Throws when the Setting table cannot be read.
void LoadCompanyName();
// CompanyLogoImage and TodayShamsi (worked out once for the session).
void LoadSetting();
// Refills CompanyLogoImage. A stored logo that cannot be decoded leaves the placeholder and is
// reported to the caller through the return value (its error text), so that a damaged picture
// never keeps the program from starting.
QString LoadCompanyLogo();

// Closes the shared connection and opens it again on the same file (waiting delayMs in between).
void ReopenConnection(int delayMs = 0);

} // namespace Startup
