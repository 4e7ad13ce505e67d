/*
 * Gives the backup, restore and screen tests a new temporary program folder and a freshly created
 * database for each test, and resets the session fields that those tests change. The static
 * helpers addGroup and groups work through TLib on the shared connection. groupsInArchive reads an
 * archive's copy through unzip and a second, separately named connection, so the shared one is
 * never touched. The destructor closes the connection and drops the free-space provider, so no
 * test leaves them behind.
 */
#pragma once
// A program folder with its database in DB/Factor.db opened as the shared connection, the session
// of 1405/09/22 and scripted message boxes, for the backup and restore tests.
#include "core/backup/fileops.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct BackupFixture : ::testing::Test {
    QTemporaryDir app;
    ScriptedUi ui;
    // The time 14:30:05 shows up as 143005 in the name of the database kept before a restore.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5))};

    BackupFixture()
    {
        // Any connection from an earlier test is closed before the database is created and opened.
        Db::close();
        Db::createDatabase(databasePath());
        Db::open(databasePath());
        Session::clearUser();
        Session::AppFolder = app.path();
        Session::TodayShamsi = QStringLiteral("1405/09/22");
        // The close-question tests change this flag, so it is set back to true for each test.
        Session::AskBackupOnClose = true;
        // 2^40 bytes free passes every free-space check until a test installs its own provider.
        FileOps::setFreeSpaceProvider([](const QString &) { return qint64(1) << 40; });
    }
    ~BackupFixture() override
    {
        Db::close();
        FileOps::setFreeSpaceProvider(nullptr);
    }

    QString databasePath() const { return QDir(app.path()).filePath(QStringLiteral("DB/Factor.db")); }
    QString backupFolder() const { return QDir(app.path()).filePath(QStringLiteral("BackUp")); }
    // This is the archive name that the default owner and the session date produce.
    QString todaysArchive() const
    {
        return QDir(backupFolder()).filePath(QStringLiteral("DatabaseBackup_Zarovind_Factor_1405_09_22.zip"));
    }

    static void addGroup(int id, const QString &name)
    {
        TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)"), {id, name});
    }
    static QStringList groups()
    {
        QStringList out;
        QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT KalaGroupName FROM KalaGroup ORDER BY KalaGroupId"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // A missing file gives an empty digest, so a check against an earlier digest fails instead of
    // throwing.
    static QByteArray digest(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Runs a command-line tool and gives its standard output (the test fails when it fails).
    static QByteArray run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        // A tool that runs longer than 60 seconds, or exits non-zero, fails the test, and its
        // standard error is printed.
        EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    // The group names of the database inside an archive, read with the unzip command and a connection
    // of its own.
    QStringList groupsInArchive(const QString &archive)
    {
        const QString out = QDir(app.path()).filePath(QStringLiteral("inside.db"));
        QFile::remove(out);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(run(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("Factor.db")}));
        f.close();
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inside"));
            db.setDatabaseName(out);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT KalaGroupName FROM KalaGroup ORDER BY KalaGroupId")));
            while (q.next())
                names << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inside"));
        QFile::remove(out);
        return names;
    }

    // Names in a folder (hidden ones too).
    static QStringList listing(const QString &folder)
    {
        // The names are sorted, which is why the tests expect their lists in name order.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};
