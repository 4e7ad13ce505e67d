// Update scripts: the readable update files, the list by the tool's check boxes, running one or all
// of them with the DBVersion bookkeeping, and the shipped updates bringing a database made by the
// first creation script to the schema and delivered rows of a new one.
#include "core/mendora/dbupdate.h"
#include "core/mendora/updatescripts.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// PrintTo sits in Qt's namespace so that gtest finds it by argument lookup, and failing QString
// comparisons then print their text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The id and comment keep their default values; the tests here only need the version, the SQL and
// the AppVer.
UpdateScript script(double dbVer, const QString &sql, const QString &appVer = QStringLiteral("1.0.0.0"))
{
    UpdateScript s;
    s.dbVer = dbVer;
    s.appVer = appVer;
    s.date = QStringLiteral("1405/09/22");
    s.sqlText = sql;
    return s;
}

QString storedVersion()
{
    // Read back as text, the way it is stored in Setting, so 2.5 and 6 compare as written.
    return TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'DBVersion'")).toString();
}

QStringList column(const QString &sql)
{
    QStringList out;
    // Returns the first column of each row in the query's own order.
    QSqlQuery q = TLib::RunQuery(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// --------------------------------------------------------------------------- update files

TEST(UpdateFiles, HeaderAndStatementsAreRead)
{
    // Header lines with a known key fill the fields and are dropped. The first other line and
    // everything after it is kept as the SQL, with the final newline trimmed. The file name starts
    // with 2.5, the same number as the DBVer line.
    const UpdateScript s = UpdateScripts::parseFile(QStringLiteral("-- DBVer: 2.5\n-- AppVer: 1.10.0.0\n"
                                                                   "-- Date: 1405/09/22\n-- Comment: نمایه\n"
                                                                   "-- what follows is the script\n"
                                                                   "CREATE INDEX IX ON Kala(KalaName);\n"),
                                                    QStringLiteral("2.5_index.sql"));
    EXPECT_EQ(s.dbVer, 2.5);
    EXPECT_EQ(s.appVer, QStringLiteral("1.10.0.0"));
    EXPECT_EQ(s.date, QStringLiteral("1405/09/22"));
    EXPECT_EQ(s.comment, QStringLiteral("نمایه"));
    EXPECT_EQ(s.sqlText, QStringLiteral("-- what follows is the script\nCREATE INDEX IX ON Kala(KalaName);"));
}

TEST(UpdateFiles, WrongFilesAreRefusedWithTheirName)
{
    const struct {
        const char *text;
        const char *file;
    } cases[] = {
        {"-- AppVer: 1.0.0.0\n-- Date: 1405/09/22\nSELECT 1", "2_x.sql"},                 // no DBVer
        {"-- DBVer: two\n-- AppVer: 1.0.0.0\n-- Date: 1405/09/22\nSELECT 1", "2_x.sql"},  // not a number
        {"-- DBVer: 2\n-- AppVer: 1.x\n-- Date: 1405/09/22\nSELECT 1", "2_x.sql"},        // bad AppVer
        {"-- DBVer: 2\n-- AppVer: 1.0.0.0\n-- Date: 22/09/1405\nSELECT 1", "2_x.sql"},    // bad date
        {"-- DBVer: 2\n-- AppVer: 1.0.0.0\n-- Date: 1405/09/22\nSELECT 1", "3_x.sql"},    // name and DBVer differ
        {"-- DBVer: 2\n-- AppVer: 1.0.0.0\n-- Date: 1405/09/22\n\n", "2_x.sql"},          // no statements
    };
    // Each bad file must throw an AppError whose text names the file, so the user can tell which
    // one to fix.
    for (const auto &c : cases) {
        try {
            UpdateScripts::parseFile(QString::fromUtf8(c.text), QString::fromUtf8(c.file));
            // Reached only when parseFile returned, which counts as a failure for that case.
            ADD_FAILURE() << c.text;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.file))) << e.text().toStdString();
        }
    }
}

TEST(UpdateFiles, FolderIsReadInNumericOrderAndRefusesTwoFilesOfOneVersion)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QString &ver) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("-- DBVer: %1\n-- AppVer: 1.0.0.0\n-- Date: 1405/09/22\nSELECT %1;\n").arg(ver).toUtf8());
    };
    // Written out of numeric order, and in name order 10_ten comes before 2.5 and 9, so a sorted
    // result shows readFolder orders by DBVer rather than by file name.
    write(QStringLiteral("10_ten.sql"), QStringLiteral("10"));
    write(QStringLiteral("2.5_two_and_a_half.sql"), QStringLiteral("2.5"));
    write(QStringLiteral("9_nine.sql"), QStringLiteral("9"));
    const QList<UpdateScript> scripts = UpdateScripts::readFolder(dir.path());
    ASSERT_EQ(scripts.size(), 3);
    EXPECT_EQ(scripts[0].dbVer, 2.5);
    EXPECT_EQ(scripts[1].dbVer, 9);
    EXPECT_EQ(scripts[2].dbVer, 10);
    // Ids are numbered from 1 in that sorted order.
    EXPECT_EQ(scripts[2].id, 3);

    // Written and read back.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Update/DB.sqlite"));
    // The Update folder does not exist in this temporary folder, so writeDatabase has to make it
    // for the read below to work.
    UpdateScripts::writeDatabase(path, scripts);
    const QList<UpdateScript> back = UpdateScripts::readDatabase(path);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].sqlText, QStringLiteral("SELECT 2.5;"));
    EXPECT_EQ(back[2].dbVer, 10);

    // A second file with DBVer 9 makes the whole folder fail, not just that one file.
    write(QStringLiteral("9_again.sql"), QStringLiteral("9"));
    EXPECT_THROW(UpdateScripts::readFolder(dir.path()), AppError);
}

TEST(UpdateFiles, TheShippedUpdatesAreTheFilesOfTheSourceTree)
{
    // Both paths come from compile definitions; the shipped database has to match the source files
    // entry for entry in version and SQL, so changing one side without rebuilding the other fails
    // here.
    const QList<UpdateScript> files = UpdateScripts::readFolder(QStringLiteral(FACTOR_UPDATE_FOLDER));
    const QList<UpdateScript> shipped = UpdateScripts::readDatabase(QStringLiteral(FACTOR_UPDATE_DB));
    ASSERT_EQ(shipped.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(shipped[i].dbVer, files[i].dbVer);
        EXPECT_EQ(shipped[i].sqlText, files[i].sqlText);
    }
}

// --------------------------------------------------------------------------- the list

TEST(UpdateList, RowsFollowTheCheckBoxes)
{
    const QList<UpdateScript> rows = {script(4, "a", "1.0.0.0"), script(5, "b", "1.10.0.0"), script(5.5, "c", "1.9.0.0"),
                                      script(6, "d", "2.0.0.0")};
    auto versions = [](const QList<UpdateScript> &l) {
        QList<double> out;
        for (const auto &s : l)
            out << s.dbVer;
        return out;
    };
    const struct {
        bool onlyNeeded;
        bool ignoreAppVersion;
        QList<double> expected;
    } cases[] = {
        {true, true, {5.5, 6}},          // above version 5, whatever their AppVer
        {true, false, {5.5}},            // and meant for 1.9.0.0 or older: 1.10.0.0 and 2.0.0.0 are newer
        {false, false, {4, 5, 5.5, 6}},  // every row
        {false, true, {4, 5, 5.5, 6}},
    };
    // The AppVer filter works only together with onlyNeeded: with onlyNeeded off, every row is
    // listed even when its AppVer is newer.
    for (const auto &c : cases)
        EXPECT_EQ(versions(UpdateScripts::select(rows, c.onlyNeeded, c.ignoreAppVersion, QStringLiteral("5"),
                                                 QStringLiteral("1.9.0.0"))),
                  c.expected)
            << c.onlyNeeded << c.ignoreAppVersion;
    // Versions compare number by number: 1.10.0.0 is newer than 1.9.0.0.
    EXPECT_EQ(versions(UpdateScripts::select(rows, true, false, QStringLiteral("4"), QStringLiteral("1.10.0.0"))),
              (QList<double>{5, 5.5}));
    // A database version that is not a number lists nothing, even with the AppVer filter off.
    EXPECT_TRUE(UpdateScripts::select(rows, true, true, QStringLiteral("five"), QStringLiteral("1.9.0.0")).isEmpty());
}

// --------------------------------------------------------------------------- running updates

struct RunUpdates : ::testing::Test {
    // Each test gets a fresh TestDatabase, and the TLib calls in these tests run against it.
    TestDatabase db;
    void setVersion(const QString &v)
    {
        // The version is bound as a parameter, so it is stored as the given text.
        TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'DBVersion'"), {v});
    }
};

TEST_F(RunUpdates, OneScriptRaisesTheVersionButNeverLowersIt)
{
    setVersion(QStringLiteral("5"));
    // With VersionRule::Raise the script's version is written only when it is above the stored
    // one: 6 over 5 is written, while 2 under 6 leaves 6, even though both scripts' SQL runs.
    DbUpdate::apply(script(6, "CREATE TABLE Higher (a)"), DbUpdate::VersionRule::Raise);
    EXPECT_EQ(storedVersion(), QStringLiteral("6"));
    // A lower script runs all the same and leaves the version where it was.
    DbUpdate::apply(script(2, "CREATE TABLE Lower (a)"), DbUpdate::VersionRule::Raise);
    EXPECT_EQ(storedVersion(), QStringLiteral("6"));
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('Higher', 'Lower') ORDER BY name")),
              (QStringList{"Higher", "Lower"}));
}

TEST_F(RunUpdates, MissingVersionRowIsAddedWithTheNextKey)
{
    TLib::ExecSql(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'DBVersion'"));
    // Taken before apply, while the row is still missing, so it is the key that apply gives the
    // new row.
    const qint64 next = TLib::NewMaxKey(QStringLiteral("SettingId"), QStringLiteral("Setting"));
    // A missing DBVersion row counts as version 0.
    EXPECT_EQ(DbUpdate::databaseVersion(), QStringLiteral("0"));
    DbUpdate::apply(script(2.5, "SELECT 1"), DbUpdate::VersionRule::Raise);
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT SettingId || '/' || SettingValue || '/' || PartName FROM Setting "
                                               "WHERE SettingName = 'DBVersion'"))
                  .toString(),
              QStringLiteral("%1/2.5/All").arg(next));
}

TEST_F(RunUpdates, FailingScriptLeavesTheDatabaseAsItWas)
{
    setVersion(QStringLiteral("5"));
    try {
        // GO lines split the script into statements that run in one transaction; the third one
        // fails, so the table and the row made by the first two are rolled back and the version
        // stays at 5.
        DbUpdate::apply(script(6, "CREATE TABLE Half (a)\nGO\nINSERT INTO Half VALUES (1)\nGO\nINSERT INTO Nowhere VALUES (1)"),
                        DbUpdate::VersionRule::Raise);
        FAIL() << "expected an error";
    } catch (const DatabaseError &e) {
        // The error text carries the database's message, which names the missing table.
        EXPECT_TRUE(e.text().contains(QStringLiteral("Nowhere")));
    }
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Half'")).toInt(), 0);
    EXPECT_EQ(storedVersion(), QStringLiteral("5"));
    // Foreign keys are enforced again afterwards.
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

TEST_F(RunUpdates, ScriptThatBreaksAReferenceIsRolledBack)
{
    setVersion(QStringLiteral("5"));
    // GroupUserId 999 is the broken reference; the foreign-key check makes apply throw and undo
    // the insert.
    EXPECT_THROW(DbUpdate::apply(script(6, "INSERT INTO Users (UserId, UserName, GroupUserId, Name, Family) "
                                           "VALUES (77, 'x', 999, 'n', 'f')"),
                                 DbUpdate::VersionRule::Raise),
                 DatabaseError);
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = 77")).toInt(), 0);
    EXPECT_EQ(storedVersion(), QStringLiteral("5"));
}

TEST_F(RunUpdates, RunAllAppliesWhatIsAboveTheVersionInOrderAndStopsAtAFailure)
{
    setVersion(QStringLiteral("2"));
    const QList<UpdateScript> rows = {
        script(10, "INSERT INTO Log VALUES ('10')"), script(2.5, "CREATE TABLE Log (v)\nGO\nINSERT INTO Log VALUES ('2.5')"),
        script(1, "INSERT INTO Log VALUES ('1')"), script(3, ""), script(9, "INSERT INTO Log VALUES ('9')")};
    // With the version at 2, applyAll runs scripts in DBVer order and only those above the stored
    // version. So 1 is skipped, 2.5 runs first and creates Log, and the empty script for 3 is not
    // counted. Then 9 and 10 run, giving the return value 3.
    EXPECT_EQ(DbUpdate::applyAll(rows), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT v FROM Log ORDER BY rowid")), (QStringList{"2.5", "9", "10"}));
    EXPECT_EQ(storedVersion(), QStringLiteral("10"));

    const QList<UpdateScript> more = {script(11, "INSERT INTO Log VALUES ('11')"), script(12, "INSERT INTO Nowhere VALUES (1)"),
                                      script(13, "INSERT INTO Log VALUES ('13')")};
    // Each script is committed on its own: when 12 fails, 11 stays applied with the version at 11,
    // and 13 never runs.
    EXPECT_THROW(DbUpdate::applyAll(more), DatabaseError);
    EXPECT_EQ(column(QStringLiteral("SELECT v FROM Log ORDER BY rowid")), (QStringList{"2.5", "9", "10", "11"}));
    EXPECT_EQ(storedVersion(), QStringLiteral("11"));
}

// --------------------------------------------------------------------------- shipped updates

// The schema as SQLite understands it: tables with their columns, keys, foreign keys and indexes, and
// the triggers and views (their statements with blanks folded).
QStringList schemaOf()
{
    QStringList out;
    auto folded = [](QString sql) {
        // IF NOT EXISTS is dropped and blanks are folded, so a statement written by an update
        // compares equal to the same statement in the creation script.
        sql.replace(QStringLiteral("IF NOT EXISTS "), QString(), Qt::CaseInsensitive);
        return sql.simplified();
    };
    QSqlQuery objects = TLib::RunQuery(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    while (objects.next()) {
        const QString type = objects.value(0).toString();
        const QString name = objects.value(1).toString();
        // Triggers and views are compared by their statement text alone.
        if (type == QLatin1String("trigger") || type == QLatin1String("view")) {
            out << type + QLatin1Char(' ') + name + QLatin1String(": ") + folded(objects.value(3).toString());
            continue;
        }
        // Index rows from sqlite_master are skipped here because each index is reported under its
        // table below.
        if (type != QLatin1String("table"))
            continue;
        // table_xinfo also lists hidden columns; fields 1 to 6 are name, type, notnull, default,
        // pk and hidden.
        QSqlQuery cols = TLib::RunQuery(QStringLiteral("PRAGMA table_xinfo(\"%1\")").arg(name));
        while (cols.next())
            out << QStringLiteral("%1.%2 %3 notnull=%4 default=%5 pk=%6 hidden=%7")
                       .arg(name, cols.value(1).toString(), cols.value(2).toString(), cols.value(3).toString(),
                            cols.value(4).isNull() ? QStringLiteral("-") : cols.value(4).toString(),
                            cols.value(5).toString(), cols.value(6).toString());
        // The foreign_key_list fields used are 2 the parent table, 3 the column, 4 the parent
        // column, 5 on update, 6 on delete and 7 match; the lines are sorted so SQLite's listing
        // order does not count.
        QSqlQuery fks = TLib::RunQuery(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(name));
        QStringList fkLines;
        while (fks.next())
            fkLines << QStringLiteral("%1 fk %2 -> %3(%4) update=%5 delete=%6 match=%7")
                           .arg(name, fks.value(3).toString(), fks.value(2).toString(), fks.value(4).toString(),
                                fks.value(5).toString(), fks.value(6).toString(), fks.value(7).toString());
        fkLines.sort();
        out << fkLines;
        QSqlQuery idx = TLib::RunQuery(QStringLiteral("PRAGMA index_list(\"%1\")").arg(name));
        QStringList idxLines;
        while (idx.next()) {
            const QString index = idx.value(1).toString();
            QStringList keys;
            QSqlQuery info = TLib::RunQuery(QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(index));
            // index_xinfo also lists auxiliary columns; only the key columns, with field 5 set,
            // are kept, each with its name, a desc mark and its collation.
            while (info.next())
                if (info.value(5).toInt() == 1)
                    keys << info.value(2).toString() + (info.value(3).toInt() ? QStringLiteral(" desc") : QString())
                                + QLatin1Char(' ') + info.value(4).toString();
            // The index_list fields used are 1 the name, 2 unique, 3 the origin and 4 partial.
            QString line = QStringLiteral("%1 index %2 unique=%3 origin=%4 (%5)")
                               .arg(name, index, idx.value(2).toString(), idx.value(3).toString(), keys.join(QStringLiteral(", ")));
            if (idx.value(4).toInt() == 1) // partial: its condition counts too
                line += QLatin1Char(' ') + folded(TLib::ScalarQuery(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                                                     {index}).toString());
            idxLines << line;
        }
        idxLines.sort();
        out << idxLines;
    }
    return out;
}

// Every row of every table, in a fixed order; Setting rows without their key (an installation
// numbers the rows it adds itself).
QStringList rowsOf()
{
    QStringList out;
    const QStringList tables = column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QString &table : tables) {
        // Setting is read without SettingId and ordered by name; every other table is read whole.
        const bool setting = table == QLatin1String("Setting");
        QSqlQuery q = TLib::RunQuery(
            setting ? QStringLiteral("SELECT SettingName, SettingValue, PartName, BINARYVALUE FROM Setting ORDER BY SettingName")
                    : QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            rows << table + QLatin1String(": ") + values.join(QLatin1Char('|'));
        }
        // Rows are sorted as text, so the order in which they were inserted does not count.
        rows.sort();
        out << rows;
    }
    return out;
}

// Lines one list has and the other lacks, for a readable failure.
void expectSame(const QStringList &upgraded, const QStringList &created)
{
    // Lines are matched only by presence, so a line found twice in one list and once in the other
    // is not reported here; the final EXPECT_EQ then catches it, along with any difference in
    // order.
    QStringList missing, extra;
    for (const QString &l : created)
        if (!upgraded.contains(l))
            missing << l;
    for (const QString &l : upgraded)
        if (!created.contains(l))
            extra << l;
    EXPECT_TRUE(missing.isEmpty()) << "a new database has, the upgraded one lacks (add an update file):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "the upgraded database has, a new one lacks:\n" << extra.join(QLatin1Char('\n')).toStdString();
    if (missing.isEmpty() && extra.isEmpty())
        EXPECT_EQ(upgraded, created) << "same lines in another order";
}

struct ShippedUpdates : ::testing::Test {
    QTemporaryDir dir;

    // A database made by an earlier creation script, brought up to date by the shipped updates.
    void upgrade(const QString &firstScript, QStringList *schema, QStringList *rows)
    {
        // MENDORA_TEST_DATA is a compile definition naming the folder that holds the earlier
        // creation scripts.
        QFile f(QStringLiteral(MENDORA_TEST_DATA "/") + firstScript);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString path = QDir(dir.path()).filePath(firstScript + QStringLiteral(".db"));
        {
            // A separately named connection builds the old database without touching Db's
            // connection. The inner scope ends this handle before removeDatabase runs, because Qt
            // objects to removing a connection that is still in use.
            QSqlDatabase made = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
            made.setDatabaseName(path);
            ASSERT_TRUE(made.open());
            // The whole creation script runs in one transaction and commits at once.
            Db::runScript(made, QStringLiteral("BEGIN;\n") + QString::fromUtf8(f.readAll()) + QStringLiteral("\nCOMMIT;"));
            made.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("first"));
        Db::open(path);
        // Every shipped update is offered, and applyAll runs those above the version that the old
        // script stored, as it would on an installed database.
        DbUpdate::applyAll(UpdateScripts::readDatabase(QStringLiteral(FACTOR_UPDATE_DB)));
        // integrity_check returns the single row ok when the file is sound.
        EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        *schema = schemaOf();
        *rows = rowsOf();
        Db::close();
    }
};

TEST_F(ShippedUpdates, NewDatabaseNeedsNoneOfThem)
{
    TestDatabase db;
    const QList<UpdateScript> shipped = UpdateScripts::readDatabase(QStringLiteral(FACTOR_UPDATE_DB));
    ASSERT_FALSE(shipped.isEmpty());
    // A new database must already stand at the DBVer of the last shipped update; versionText
    // writes that number in the same form as the stored text.
    EXPECT_EQ(DbUpdate::databaseVersion(), UpdateScripts::versionText(shipped.last().dbVer))
        << "DBVersion in create.sql must be the DBVer of the last file in resources/updates";
}

TEST_F(ShippedUpdates, FirstCreationScriptUpgradedHasTheSchemaOfANewDatabase)
{
    QStringList schema, rows;
    // Rows are collected as well, but only the schema is compared in this test.
    upgrade(QStringLiteral("create_first.sql"), &schema, &rows);
    QStringList expected;
    {
        TestDatabase db;
        // The expected schema is read inside the scope, while that new TestDatabase is still
        // alive.
        expected = schemaOf();
    }
    expectSame(schema, expected);
}

TEST_F(ShippedUpdates, FirstDeliveredDatabaseUpgradedHasTheSchemaAndRowsOfANewDatabase)
{
    QStringList schema, rows;
    upgrade(QStringLiteral("create_first_rows.sql"), &schema, &rows);
    QStringList expectedSchema, expectedRows;
    {
        TestDatabase db;
        expectedSchema = schemaOf();
        expectedRows = rowsOf();
    }
    expectSame(schema, expectedSchema);
    // Both the schema and the delivered rows have to match those of a new database.
    expectSame(rows, expectedRows);
}

} // namespace
