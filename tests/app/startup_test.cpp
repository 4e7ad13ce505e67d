// Start-up: Setting.ini rules, version and build-date texts, and the stages behind the splash.
#include "core/app/appinfo.h"
#include "core/app/settingfile.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "ui/app/apptexts.h"
#include "ui/app/splashwindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString dbValue(const QString &file) { return SettingFile::readValue(file, "DB", "DBPath"); }
QString appValue(const QString &file) { return SettingFile::readValue(file, "DB", "ApplicationPath"); }

// Each case runs ensure() on a folder and reads both keys back. When either key is empty, both go
// back to the defaults: in the "empty ApplicationPath" case, DBPath=Other\x.db is replaced too. A
// [db] section with lower-case keys counts as the same section, and lines outside it survive.
TEST(SettingFileTest, CreatesAndRepairsTheFile)
{
    const QString defDb = SettingFile::defaultDBPath();
    const QString defApp = SettingFile::defaultApplicationPath();
#ifdef Q_OS_WIN
    EXPECT_EQ(defDb, "DB\\Factor.db");
    EXPECT_EQ(defApp, "Factor.exe");
#endif
    const struct {
        const char *name;
        const char *content; // nullptr: no file
        QString db;
        QString app;
        const char *kept; // a line that must survive
    } cases[] = {
        {"missing", nullptr, defDb, defApp, nullptr},
        {"complete", "[DB]\nDBPath=Other\\x.db\nApplicationPath=Factor.exe\n", "Other\\x.db", "Factor.exe", nullptr},
        {"empty ApplicationPath", "[DB]\nDBPath=Other\\x.db\nApplicationPath=\n", defDb, defApp, nullptr},
        {"empty DBPath", "[DB]\nDBPath=\nApplicationPath=F.exe\n", defDb, defApp, nullptr},
        {"no section", "[Other]\nKey=1\n", defDb, defApp, "Key=1"},
        {"garbage", "\x01\x02 this is not an ini file\n", defDb, defApp, "this is not an ini file"},
        {"keys in other case", "[db]\ndbpath=D\\F.db\napplicationpath=A.exe\n", "D\\F.db", "A.exe", nullptr},
    };
    // A fresh temporary folder per case keeps one case's Setting.ini from leaking into the next.
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString file = SettingFile::path(dir.path());
        // A null content leaves the folder without Setting.ini, so ensure() has to create it.
        if (c.content)
            writeFile(file, c.content);
        // ensure() takes the folder and finds Setting.ini inside it through SettingFile::path.
        SettingFile::ensure(dir.path());
        EXPECT_EQ(dbValue(file), c.db) << c.name;
        EXPECT_EQ(appValue(file), c.app) << c.name;
        // A kept line shows that the repair rewrites only what it needs, for example Key=1 under
        // [Other] is still in the file afterwards.
        if (c.kept)
            EXPECT_TRUE(readFile(file).contains(c.kept)) << c.name;
    }
}

// A folder named Setting.ini cannot be read as a file, and ensure() throws AppError instead of
// writing defaults over it.
TEST(SettingFileTest, UnreadableFileIsAnError)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Setting.ini"); // a folder where the file should be
    EXPECT_THROW(SettingFile::ensure(dir.path()), AppError);
}

TEST(VersionTest, NumbersNotTextsAreCompared)
{
    const struct {
        const char *fetched;
        const char *local;
        bool newer;
    } cases[] = {
        {"1.6.2.10", "1.6.2.4", true}, {"1.6.3", "1.6.2.4", true},   {"1.6.2", "1.6.2.4", false},
        {"1.6.2.4.0", "1.6.2.4", false}, {"1.7", "1.6.2.4", true},   {"1.5.9.9", "1.6.2.4", false},
        {"1.6.2.4", "1.6.2.4", false},  {"2.0.0.0\n", "1.9.9.9", true}, {"1.6.2.4.1", "1.6.2.4", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppInfo::isNewerVersion(c.fetched, c.local), c.newer) << c.fetched << " vs " << c.local;
    // Input that cannot be read as a version throws AppError instead of returning false: a
    // non-numeric part, an empty string or part, or a sign.
    for (const char *bad : {"1.x.2", "", "1..2", "<html>", "-1.0"})
        EXPECT_THROW(AppInfo::isNewerVersion(bad, "1.0.0.0"), AppError) << bad;
}

TEST(VersionTest, VersionAndBuildDateTexts)
{
    EXPECT_EQ(AppInfo::versionText(1, 6, 2, 4), "1.6.2.4");
    // Build dates come out as year/month/day with zero-padded fields, for example 2025-03-21 gives
    // 1404/01/01.
    EXPECT_EQ(AppInfo::solarBuildDate(QDate(2024, 12, 12)), "1403/09/22");
    EXPECT_EQ(AppInfo::solarBuildDate(QDate(2025, 3, 21)), "1404/01/01");
    AppInfo::setBuildInfo("1.0.0", QDate(2026, 12, 13));
    EXPECT_EQ(AppInfo::getVersion(), "1.0.0.0");
    EXPECT_EQ(AppInfo::getDateBuild(), "1405/09/22");
}

// The clock stands 30 seconds before midnight, so the first-run test can move it past midnight and
// check that the session date does not follow.
struct StartupTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedUi ui;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(23, 59, 30))};

    // Global state left by an earlier test is reset first. CompanyFullName is set to "stale" so a
    // test can see that start-up wrote a new value.
    StartupTest()
    {
        Db::close();
        Session::clearUser();
        Session::TodayShamsi.clear();
        Session::CompanyFullName = "stale";
    }
    // Closing here means the next test never inherits an open shared connection.
    ~StartupTest() override { Db::close(); }

    // This is the place the default DBPath points to inside the program folder.
    QString dbFile() const { return QDir(dir.path()).filePath("DB/Factor.db"); }
    // The company name is written into the cFullName row and the connection closed again, so the
    // sequence must open the database itself and read the name.
    void makeDatabase()
    {
        Db::createDatabase(dbFile());
        Db::open(dbFile());
        TLib::ExecSql("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'cFullName'", {"فروشگاه نمونه"});
        Db::close();
    }
    // Every sequence runs with a pause scale of 0. run() returns false when a stage fails, and
    // failureText() then names it.
    bool run(StartupSequence &seq)
    {
        seq.setPauseScale(0);
        return seq.run();
    }
};

// With no Setting.ini, the sequence creates it with the default DBPath and goes through all four
// stages. It ends with the session filled from the database and the clock.
TEST_F(StartupTest, FirstRunWithoutSettingFileWalksAllStages)
{
    makeDatabase();
    StartupSequence seq(dir.path());
    QString firstLine;
    bool frameless = false;
    // The callback runs when the splash is shown, and captures its first text and whether it is
    // frameless, always on top and modal.
    seq.setOnShown([&](SplashWindow &s) {
        firstLine = s.stageText();
        frameless = s.windowFlags().testFlag(Qt::FramelessWindowHint) && s.windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                    && s.isModal();
    });
    ASSERT_TRUE(run(seq)) << seq.failureText().toStdString();
    EXPECT_EQ(firstLine, AppText::SplashInitial);
    EXPECT_TRUE(frameless);
    // The history records each stage text as "text:…" and each progress value as "progress:N", in
    // order; 95 is reached inside the load stage before the final text.
    EXPECT_EQ(seq.history(), QStringList({"text:" + AppText::StageSettings, "progress:11", "text:" + AppText::StageConnect,
                                          "progress:33", "text:" + AppText::StageLoad, "progress:88", "progress:95",
                                          "text:" + AppText::StageFinal, "progress:100"}));
    EXPECT_EQ(dbValue(SettingFile::path(dir.path())), SettingFile::defaultDBPath());
    // Db::path() gives the absolute file path, and AppFolder below gives the cleaned folder path.
    EXPECT_EQ(Db::path(), QFileInfo(dbFile()).absoluteFilePath());
    EXPECT_EQ(Session::AppFolder, QDir::cleanPath(dir.path()));
    EXPECT_EQ(Session::CompanyFullName, "فروشگاه نمونه");
    // The clock's 2026-12-13 becomes 1405/09/22.
    EXPECT_EQ(Session::TodayShamsi, "1405/09/22");
    EXPECT_FALSE(Session::CompanyLogoImage.isNull());
    EXPECT_FALSE(Session::DimOnModal);
    // Worked out once: the clock passing midnight does not move it.
    clock.set(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5)));
    EXPECT_EQ(Session::TodayShamsi, "1405/09/22");
}

// A DBPath pointing elsewhere and a file of broken bytes both still lead to DB/Factor.db, with no
// message box. After the broken content, Setting.ini holds the default DBPath again.
TEST_F(StartupTest, SettingFileElsewhereOrBrokenStillOpensTheDatabaseBesideTheProgram)
{
    makeDatabase();
    for (const QByteArray &content :
         {QByteArray("[DB]\nDBPath=Elsewhere\\Other.db\nApplicationPath=Factor.exe\n"), QByteArray("\xff\xfe[[[broken")}) {
        writeFile(SettingFile::path(dir.path()), content);
        StartupSequence seq(dir.path());
        ASSERT_TRUE(run(seq)) << seq.failureText().toStdString();
        EXPECT_EQ(Db::path(), QFileInfo(dbFile()).absoluteFilePath());
        // A non-empty DBPath is left in Setting.ini after each run.
        EXPECT_FALSE(dbValue(SettingFile::path(dir.path())).isEmpty());
        EXPECT_TRUE(ui.shown.isEmpty());
        Db::close();
    }
    EXPECT_EQ(dbValue(SettingFile::path(dir.path())), SettingFile::defaultDBPath());
}

// Without a database the sequence stops right after the connect text, before progress 33. The
// failure text names the stage and the database path with native separators, and no connection
// stays open.
TEST_F(StartupTest, MissingDatabaseStopsAtTheConnectionStage)
{
    StartupSequence seq(dir.path());
    EXPECT_FALSE(run(seq));
    EXPECT_EQ(seq.history(), QStringList({"text:" + AppText::StageSettings, "progress:11", "text:" + AppText::StageConnect}));
    EXPECT_TRUE(seq.failureText().contains(AppText::StageConnect));
    EXPECT_TRUE(seq.failureText().contains(QDir::toNativeSeparators(dbFile())));
    EXPECT_FALSE(Db::isOpen());
}

// A failure in the settings stage stops before its first progress step, so the history has one
// entry. The folder must be removed before the second sequence, or the same failure would repeat.
TEST_F(StartupTest, UnreadableSettingFileOrMissingSettingTableStopsTheStart)
{
    QDir(dir.path()).mkdir("Setting.ini");
    StartupSequence seq(dir.path());
    EXPECT_FALSE(run(seq));
    EXPECT_EQ(seq.history().size(), 1);
    EXPECT_TRUE(seq.failureText().contains(AppText::StageSettings));
    QDir(dir.path()).rmdir("Setting.ini");

    // With the Setting table dropped, start-up fails in the load stage and never records progress
    // 95.
    makeDatabase();
    Db::open(dbFile());
    TLib::ExecSql("DROP TABLE Setting");
    Db::close();
    StartupSequence second(dir.path());
    EXPECT_FALSE(run(second));
    EXPECT_TRUE(second.failureText().contains(AppText::StageLoad));
    EXPECT_FALSE(second.history().contains("progress:95"));
}

// The existing CompanyLogo row gets bytes that are no image, and row 99 is inserted unless that id
// is taken. Start-up still succeeds, shows exactly one error message and keeps a non-null logo.
TEST_F(StartupTest, DamagedLogoIsReportedAndLeavesThePlaceholder)
{
    makeDatabase();
    Db::open(dbFile());
    TLib::ExecSql("UPDATE Setting SET BINARYVALUE = ? WHERE SettingName = 'CompanyLogo'", {QByteArray("not a picture")});
    TLib::ExecSql("INSERT OR IGNORE INTO Setting (SettingId, SettingName, BINARYVALUE, PartName) VALUES (99, 'CompanyLogo', ?, 'All')",
                  {QByteArray("not a picture")});
    Db::close();
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    StartupSequence seq(dir.path());
    const bool ok = run(seq);
    // The working folder is restored before any assertion, so a failing ASSERT cannot skip the
    // restore.
    QDir::setCurrent(oldCurrent);
    EXPECT_TRUE(ok) << seq.failureText().toStdString();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith("خطا رخ داد :"));
    EXPECT_FALSE(Session::CompanyLogoImage.isNull());
}

} // namespace
