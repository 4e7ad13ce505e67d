/*
 * Runs the start-up stages in order: session values and the settings file, then the connection to
 * the database beside the program, then the company name, logo and today's dates read through that
 * connection. Each stage relies on the one before it. OpenConnection and ReopenConnection build
 * their paths from Session::AppFolder, which stage 1 sets, and LoadCompanyName queries the
 * connection that stage 2 opens. The only failure that does not stop the start is a logo that
 * cannot be decoded; it is recorded instead.
 */
#include "startup.h"

#include "appinfo.h"
#include "settingfile.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/clock.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "core/store/session.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace Startup {

QString databasePath(const QString &appFolder)
{
    return QDir(appFolder).filePath(QStringLiteral("DB/Factor.db"));
}

void VariablesInitialization(const QString &appFolder)
{
    Session::AppVersion = AppInfo::getVersion();
    Session::BuildDate = AppInfo::getDateBuild();
    TLib::ComputerName();
    // Trailing separators are stripped while more than one character is left, so "C:/App/" becomes
    // "C:/App" but a bare "/" stays as it is.
    QString folder = QDir::cleanPath(appFolder);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    Session::AppFolder = folder;
}

void CheckSettings(const QString &appFolder)
{
    // The session values come first because SettingFile::ensure reads Session::AppFolder.
    VariablesInitialization(appFolder);
    SettingFile::ensure(Session::AppFolder);
}

void OpenConnection()
{
    const QString file = databasePath(Session::AppFolder);
    // The existence check runs before Db::open, so a missing database stops the start with a
    // Connection error that names its path.
    if (!QFileInfo(file).isFile())
        // The path reads left to right inside the right-to-left message.
        throw DatabaseError(QStringLiteral("پایگاه داده برنامه پیدا نشد:\n") + QChar(0x2066)
                                + QDir::toNativeSeparators(file) + QChar(0x2069),
                            DatabaseError::Kind::Connection);
    Db::open(file);
}

void LoadCompanyName()
{
    const QVariant name = TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                            {QStringLiteral("cFullName")});
    Session::CompanyFullName = name.isValid() && !name.isNull() ? name.toString() : QString();
    LoadSetting();
}

QString LoadCompanyLogo()
{
    // The placeholder is set first, so it stays in place when loading the stored logo fails.
    Session::CompanyLogoImage = Pictures::builtIn(QStringLiteral("NOImage"));
    try {
        Session::CompanyLogoImage = Pictures::LoadCompanyLogo();
    } catch (const DatabaseError &) {
        throw;
    } catch (const AppError &e) {
        return e.text();
    }
    return {};
}

void LoadSetting()
{
    const QString logoError = LoadCompanyLogo();
    if (!logoError.isEmpty())
        TLib::ErrorRecorder(AppError(logoError, QStringLiteral("EJPEG")));
    // Both date texts come from a single reading of the clock, so they always name the same day.
    const QDateTime now = Clock::now();
    Session::TodayShamsi = SolarUtl::DateTimeToSolarStr(now);
    Session::TodayText = SolarUtl::DateToStringDate(now);
}

void ReopenConnection(int delayMs)
{
    // The path is read before closing. When none is recorded, the database beside the program is
    // used.
    QString file = Db::path();
    if (file.isEmpty())
        file = databasePath(Session::AppFolder);
    Db::close();
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    Db::open(file);
}

} // namespace Startup
