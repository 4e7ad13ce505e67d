// Restoring the database from an archive: a good archive replaces it (the replaced one kept as a
// dated copy) and the program closes; anything wrong with the archive is refused and the current
// database stays as it was; the free-space rule; the extraction folder.
#include "backupfixture.h"
#include "core/backup/archive.h"
#include "core/backup/backupcommands.h"
#include "core/backup/backuptexts.h"
#include "core/backup/databasebackup.h"

namespace {

// closed counts how often the restore command called its close callback.
struct Restore : BackupFixture {
    int closed = 0;

    // An archive of the database as it stands now, in the backup folder.
    QString archiveNow()
    {
        EXPECT_TRUE(DatabaseBackup::MakeDatabaseBackup(Session::AppFolder, Session::TodayShamsi, QStringLiteral("Zarovind")));
        return todaysArchive();
    }
    void restore(const QString &archive)
    {
        // The first question is answered Yes and the file dialog returns the archive. The callback
        // stands in for closing the program.
        ui.answerYes();
        ui.nextOpenFile(archive);
        BackupCommands::restore([this] { ++closed; });
    }
    // An archive with the given entries (name -> content) written by the program's own writer.
    QString craft(const QString &name, const QList<QPair<QString, QByteArray>> &entries)
    {
        const QString dir = QDir(app.path()).filePath(QStringLiteral("craft"));
        QDir().mkpath(dir);
        QList<Archive::Item> items;
        int i = 0;
        for (const auto &[entry, content] : entries) {
            const QString file = QDir(dir).filePath(QString::number(i++));
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(content);
            items.append({entry, file});
        }
        const QString path = QDir(app.path()).filePath(name);
        Archive::write(path, items);
        return path;
    }
    // Callers close the connection first, so the bytes read are what is on disk.
    QByteArray databaseBytes()
    {
        QFile f(databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// The archive is made between the two groups, so the restored database has only the first. The
// kept database has both.
TEST_F(Restore, GoodArchiveReplacesTheDatabaseKeepsTheOldOneAndClosesTheProgram)
{
    addGroup(1, QStringLiteral("in the archive"));
    const QString archive = archiveNow();
    addGroup(2, QStringLiteral("after the backup"));

    restore(archive);
    EXPECT_EQ(closed, 1);
    // The first message is the Yes/No question about long work, and the last starts with the done
    // text and contains the kept file's path.
    ASSERT_GE(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[0].text, BackupText::LongWorkQuestion);
    EXPECT_EQ(ui.shown[0].type, ZvMsgType::Information);
    EXPECT_EQ(ui.shown[0].buttons, ZvMsgButton::YesNo);
    EXPECT_TRUE(ui.lastText().startsWith(BackupText::RestoreDone)) << ui.lastText().toStdString();
    EXPECT_EQ(ui.waitShown, 1);
    EXPECT_EQ(ui.waitHidden, 1);
    EXPECT_FALSE(ui.progress.isEmpty());

    // The connection works on the restored database; so does the next start.
    EXPECT_TRUE(Db::isOpen());
    EXPECT_EQ(groups(), QStringList{QStringLiteral("in the archive")});
    Db::close();
    Db::open(databasePath());
    EXPECT_EQ(groups(), QStringList{QStringLiteral("in the archive")});

    // The replaced database is kept, dated, in the backup folder; nothing else is left behind.
    const QString kept = QDir(backupFolder()).filePath(QStringLiteral("BeforeRestore_Zarovind_Factor_1405_09_22_143005.db"));
    ASSERT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(ui.lastText().contains(QDir::toNativeSeparators(kept)));
    Db::close();
    Db::open(kept);
    EXPECT_EQ(groups(), (QStringList{"in the archive", "after the backup"}));
    EXPECT_EQ(listing(backupFolder()),
              (QStringList{"BeforeRestore_Zarovind_Factor_1405_09_22_143005.db", "DatabaseBackup_Zarovind_Factor_1405_09_22.zip"}));
    // Only Factor.db is left in the DB folder, with no renamed or temporary file beside it.
    EXPECT_EQ(listing(QFileInfo(databasePath()).absolutePath()), QStringList{"Factor.db"});
}

// Each archive is refused with an error naming its reason. The close callback is not called, and
// the connection stays open on the current data. The database file is byte-identical, and no
// extraction folder is left behind.
TEST_F(Restore, ArchivesThatAreNotGoodBackupsAreRefusedAndTouchNothing)
{
    QFile notSqlite(QDir(app.path()).filePath(QStringLiteral("plain.txt")));
    const QByteArray junk = QByteArray("this is no database, only text ").repeated(200);
    {
        // An SQLite database, but not one of this system (no Setting table).
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(QDir(app.path()).filePath(QStringLiteral("other.db")));
        ASSERT_TRUE(other.open());
        QSqlQuery(other).exec(QStringLiteral("CREATE TABLE Notes (a)"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QFile otherDb(QDir(app.path()).filePath(QStringLiteral("other.db")));
    otherDb.open(QIODevice::ReadOnly);
    const QByteArray otherBytes = otherDb.readAll();
    // A database cut short.
    QFile own(databasePath());
    own.open(QIODevice::ReadOnly);
    // The first 8192 bytes of a real database make a file that starts like one but is cut short.
    const QByteArray truncated = own.readAll().left(8192);
    own.close();

    const QString corrupt = QDir(app.path()).filePath(QStringLiteral("corrupt.zip"));
    {
        QFile f(corrupt);
        f.open(QIODevice::WriteOnly);
        // The file begins with the ZIP local-header signature and is followed only by junk.
        f.write("PK\x03\x04 and then nothing that makes sense " + junk);
    }
    const struct {
        const char *what;
        QString archive;
        // For the "../" case the reason expected in the message is the offending entry name
        // itself.
        QString reason;
    } cases[] = {
        {"corrupt ZIP", corrupt, BackupText::NotAnArchive},
        {"no Factor.db", craft(QStringLiteral("nodb.zip"), {{QStringLiteral("notes.txt"), junk}}), BackupText::NoDatabase},
        {"../ entries", craft(QStringLiteral("escape.zip"), {{QStringLiteral("../Factor.db"), junk}, {QStringLiteral("Factor.db"), junk}}),
         QStringLiteral("../Factor.db")},
        {"text as Factor.db", craft(QStringLiteral("text.zip"), {{QStringLiteral("Factor.db"), junk}}), BackupText::NotOurDatabase},
        {"other SQLite database", craft(QStringLiteral("other.zip"), {{QStringLiteral("Factor.db"), otherBytes}}),
         BackupText::NotOurDatabase},
        {"truncated database", craft(QStringLiteral("cut.zip"), {{QStringLiteral("Factor.db"), truncated}}),
         BackupText::NotOurDatabase},
    };
    addGroup(1, QStringLiteral("current"));
    for (const auto &c : cases) {
        // The bytes are read with the connection closed and then the connection is reopened, so
        // the comparison after restore sees the file as it was.
        Db::close();
        const QByteArray before = databaseBytes();
        Db::open(databasePath());
        // The list is cleared so lastText() refers to this case.
        ui.shown.clear();
        restore(c.archive);
        EXPECT_EQ(closed, 0) << c.what;
        ASSERT_FALSE(ui.shown.isEmpty()) << c.what;
        EXPECT_TRUE(ui.lastText().startsWith(BackupText::RestoreFailed)) << c.what;
        EXPECT_TRUE(ui.lastText().contains(c.reason)) << c.what << ": " << ui.lastText().toStdString();
        EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);
        EXPECT_TRUE(Db::isOpen()) << c.what;
        EXPECT_EQ(groups(), QStringList{QStringLiteral("current")}) << c.what;
        Db::close();
        EXPECT_EQ(databaseBytes(), before) << c.what;
        Db::open(databasePath());
        // No extraction folder is left where the archive lies, and nothing lands outside it.
        for (const QString &name : listing(app.path()))
            EXPECT_FALSE(name.startsWith(QLatin1String(".restore"))) << c.what << name.toStdString();
        EXPECT_EQ(listing(QFileInfo(databasePath()).absolutePath()), QStringList{"Factor.db"}) << c.what;
    }
    EXPECT_EQ(ui.waitShown, ui.waitHidden);
}

// Free space equal to the extracted size is refused. The backup folder is asked first and is
// refused, the user is asked for a folder, and the chosen folder has one byte more, so the restore
// goes on there.
TEST_F(Restore, FreeSpaceMustExceedTheExtractedSizeElseAnotherPlaceIsAsked)
{
    addGroup(1, QStringLiteral("in the archive"));
    const QString archive = archiveNow();
    // neededSpace(false) gives the extracted size that the providers below compare against.
    const qint64 size = DatabaseBackup::RestoreArchive(archive).neededSpace(false);
    const QString elsewhere = QDir(app.path()).filePath(QStringLiteral("big disk"));
    QDir().mkpath(elsewhere);
    QStringList asked;
    FileOps::setFreeSpaceProvider([&](const QString &folder) {
        asked << folder;
        return folder == elsewhere ? size + 1 : size; // exactly the size is not enough
    });
    ui.nextDirectory(elsewhere);
    restore(archive);
    EXPECT_EQ(asked, (QStringList{backupFolder(), elsewhere}));
    EXPECT_TRUE(ui.texts().contains(BackupText::NoSpace));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(listing(elsewhere).isEmpty()); // the extraction folder there is gone again

    // Cancelling the folder choice stops; an unanswerable question stops without a word.
    closed = 0;
    ui.shown.clear();
    FileOps::setFreeSpaceProvider([&](const QString &) { return size; });
    restore(archive);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui.lastText(), BackupText::NoSpace);
    ui.shown.clear();
    FileOps::setFreeSpaceProvider([&](const QString &) { return qint64(-1); });
    restore(archive);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui.texts(), QStringList{BackupText::LongWorkQuestion});
}

// A folder with the archive's name minus ".zip" sits beside it and holds a user file. The restore
// neither extracts into it nor removes it.
TEST_F(Restore, FolderNamedLikeTheArchiveBesideItSurvives)
{
    const QString archive = archiveNow();
    const QString lookalike = QDir(backupFolder()).filePath(QStringLiteral("DatabaseBackup_Zarovind_Factor_1405_09_22"));
    QDir().mkpath(lookalike);
    QFile mine(QDir(lookalike).filePath(QStringLiteral("Factor.db")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the user's own file");
    mine.close();
    restore(archive);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(listing(lookalike), QStringList{"Factor.db"});
    QFile again(mine.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("the user's own file"));
}

// Answering No, or choosing no file after Yes, shows only the question each time and never opens
// the wait window.
TEST_F(Restore, AnswerNoOrNoFileChosenDoesNothing)
{
    ui.answerNo();
    BackupCommands::restore([this] { ++closed; });
    ui.answerYes(); // but no file chosen
    BackupCommands::restore([this] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui.texts(), (QStringList{BackupText::LongWorkQuestion, BackupText::LongWorkQuestion}));
    EXPECT_EQ(ui.waitShown, 0);
}

// A folder with a file inside stands at Factor.db.replaced, so the current database cannot be
// renamed to that name. The restore fails and the connection reopens on the database as it was,
// with the change made after the backup. The blocking folder is left in place.
TEST_F(Restore, ReplacementFailingAfterTheConnectionClosedPutsTheDatabaseBackAndReopensIt)
{
    addGroup(1, QStringLiteral("current"));
    const QString archive = archiveNow();
    TLib::ExecSql(QStringLiteral("UPDATE KalaGroup SET KalaGroupName = 'changed'"));
    // Something stands where the current database would step aside.
    const QString blocker = databasePath() + QStringLiteral(".replaced");
    QDir().mkpath(blocker);
    QFile(QDir(blocker).filePath(QStringLiteral("x"))).open(QIODevice::WriteOnly);

    restore(archive);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ui.lastText().startsWith(BackupText::RestoreFailed));
    EXPECT_TRUE(Db::isOpen());
    EXPECT_EQ(groups(), QStringList{QStringLiteral("changed")});
    EXPECT_EQ(listing(QFileInfo(databasePath()).absolutePath()), (QStringList{"Factor.db", "Factor.db.replaced"}));
}

} // namespace
