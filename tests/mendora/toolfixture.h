/*
 * Builds, for each test, a temporary program folder laid out as the maintenance tool expects, and
 * afterwards drops the database connection and the free-space hook that tests share. The
 * constructor creates DB/Factor.db at version 4 and writes the Setting.ini values for the database
 * path and application name. It also writes the main program file with its version marker, the
 * tool's own program file, a Files tree with an empty folder and a non-ASCII file name, and the
 * update database. Helpers read, write and list files relative to the folder, and build the
 * Context that the ToolBackups calls take. One more helper lists the entries of an archive by
 * running the external unzip program.
 */
#pragma once
// A program folder as the maintenance tool finds it: DB/Factor.db, Setting.ini as the main program
// writes it, an update database, attached files, a main program file with its version block and the
// tool's own program file; the clock at 1405/09/22 and scripted message boxes.
#include "core/app/settingfile.h"
#include "core/backup/fileops.h"
#include "core/mendora/toolbackups.h"
#include "core/mendora/updatescripts.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct ToolFixture : ::testing::Test {
    QTemporaryDir app;
    ScriptedUi ui;
    // Its 09:15:00 shows up as 091500 in the name of the copy that a database restore makes first.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 15, 0))};

    ToolFixture()
    {
        // Closed first so that no connection left open by an earlier test is still open when the
        // file is created.
        Db::close();
        Db::createDatabase(path(QStringLiteral("DB/Factor.db")));
        // At version 4, whatever the shipped updates have reached since.
        Db::open(path(QStringLiteral("DB/Factor.db")));
        // The version is set to 4 and the connection is closed again, so each test starts with no
        // open connection.
        TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = '4' WHERE SettingName = 'DBVersion'"));
        Db::close();
        const QString ini = SettingFile::path(app.path());
        // Written the way the main program writes them, with a backslash separator and a bare
        // name; ToolInfo::resolve turns such a path into one inside the folder.
        SettingFile::writeValue(ini, QStringLiteral("DB"), QStringLiteral("DBPath"), QStringLiteral("DB\\Factor.db"));
        SettingFile::writeValue(ini, QStringLiteral("DB"), QStringLiteral("ApplicationPath"), QStringLiteral("Factor"));
        write(QStringLiteral("Factor"), QByteArray("program bytes ZvFileVersion=1.9.0.0") + '\0' + QByteArray("more bytes"));
        write(QStringLiteral("Mendora"), "the tool's own program file");
        write(QStringLiteral("Files/a.txt"), "first attachment");
        write(QStringLiteral("Files/sub/سند.pdf"), "%PDF-1.4 invoice scan");
        QDir().mkpath(path(QStringLiteral("Files/empty")));
        UpdateScripts::writeDatabase(path(QStringLiteral("Update/DB.sqlite")), updates());
        // Free space always reports 1 << 40 bytes, so no backup stops on the real disk's space;
        // the destructor resets the hook to nullptr.
        FileOps::setFreeSpaceProvider([](const QString &) { return qint64(1) << 40; });
    }
    ~ToolFixture() override
    {
        Db::close();
        FileOps::setFreeSpaceProvider(nullptr);
    }

    QString path(const QString &relative) const { return QDir(app.path()).filePath(relative); }
    void write(const QString &relative, const QByteArray &content) const
    {
        // Parent folders are created first so that nested paths like Files/sub can be written.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        // A fatal assertion in a void helper returns from the helper only, so the calling test
        // goes on after a failed open.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        // A missing or unreadable file reads as an empty byte array instead of failing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The Context holds the program folder, the application name and the tool's program file path,
    // in that order.
    ToolBackups::Context context() const { return {app.path(), QStringLiteral("Factor"), path(QStringLiteral("Mendora"))}; }

    // Updates around the database's version 4, one meant for a newer main program.
    static QList<UpdateScript> updates()
    {
        auto row = [](qint64 id, double ver, const char *appVer, const char *sql) {
            UpdateScript s;
            s.id = id;
            s.dbVer = ver;
            s.appVer = QString::fromLatin1(appVer);
            s.date = QStringLiteral("1405/09/22");
            s.sqlText = QString::fromUtf8(sql);
            s.comment = QStringLiteral("به روزرسانی %1").arg(ver);
            return s;
        };
        return {row(1, 3, "1.0.0.0", "CREATE TABLE Old (a)"),
                row(2, 5, "1.0.0.0", "CREATE TABLE Five (a)\nGO\nINSERT INTO Five VALUES ('info@gogo.ir')"),
                row(3, 5.5, "1.10.0.0", "CREATE TABLE FiveAndAHalf (a)"),
                row(4, 6, "1.9.0.0", "CREATE INDEX IF NOT EXISTS IX_Five ON Five(a)")};
    }

    // The entry names of an archive, read with unzip.
    static QStringList entries(const QString &archive)
    {
        QProcess p;
        // unzip -Z1 prints only the entry names, one per line, with a trailing slash on folders.
        p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << archive.toStdString();
        QStringList names = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Sorted so that the comparisons do not depend on the order in which the entries were
        // written.
        names.sort();
        return names;
    }
    static QStringList listing(const QString &folder)
    {
        // Hidden entries are included, so a leftover dot-file would show up in a listing.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};
