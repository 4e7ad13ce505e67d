// The maintenance tool's archives and their restore: the three archives' names and contents, a
// full backup's files and program file, restores that say what they restored and never install a
// program file.
#include "core/backup/backuptexts.h"
#include "core/mendora/tooltexts.h"
#include "core/store/session.h"
#include "toolfixture.h"

namespace {

using ToolArchives = ToolFixture;

// Backup archives land in the BackUp folder inside the program folder; this only builds the path
// and does not check that the file exists.
QString archive(const ToolFixture &f, const char *name) { return f.path(QStringLiteral("BackUp/") + QLatin1String(name)); }

TEST_F(ToolArchives, BackupDbArchivesTheApplicationsDatabase)
{
    // With the fixture's context this archives DB/Factor.db, and the archive holds the database
    // under its bare name, without its DB/ folder.
    ToolBackups::backupDatabase(context());
    EXPECT_EQ(ui.texts(), QStringList{BackupText::DbBackupDone});
    // The archive name joins the kind, the application name and the fixed clock's day with
    // underscores, so the Shop run below writes a second archive rather than replacing this one.
    EXPECT_EQ(entries(archive(*this, "DatabaseBackup_Factor_1405_09_22.zip")), QStringList{"Factor.db"});

    // Another application name archives DB/<name>.db under its own name; a missing one says why.
    QFile::copy(path(QStringLiteral("DB/Factor.db")), path(QStringLiteral("DB/Shop.db")));
    // The context is built by hand with the same program folder and tool file but another
    // application name, and that name picks DB/Shop.db.
    ToolBackups::backupDatabase({app.path(), QStringLiteral("Shop"), path(QStringLiteral("Mendora"))});
    EXPECT_EQ(entries(archive(*this, "DatabaseBackup_Shop_1405_09_22.zip")), QStringList{"Shop.db"});
    // No DB/Nothing.db exists, so the call ends with an error message and writes no archive; only
    // the last message is checked.
    ToolBackups::backupDatabase({app.path(), QStringLiteral("Nothing"), path(QStringLiteral("Mendora"))});
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);
    EXPECT_FALSE(QFileInfo::exists(archive(*this, "DatabaseBackup_Nothing_1405_09_22.zip")));
}

TEST_F(ToolArchives, FilesBackupAsksThenArchivesTheFilesTree)
{
    // Until answerYes is called the scripted UI answers No, so the long-work question is the only
    // message shown.
    ToolBackups::backupFiles(context()); // answered No
    EXPECT_EQ(ui.texts(), QStringList{BackupText::LongWorkQuestion});
    // Passes when BackUp is absent or empty, because a refused backup is allowed to have made the
    // folder as long as nothing was written into it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("BackUp"))) && !listing(path(QStringLiteral("BackUp"))).isEmpty());

    ui.answerYes();
    ToolBackups::backupFiles(context());
    EXPECT_EQ(ui.lastText(), BackupText::FilesBackupDone);
    // The helper sorts the names; the empty folder is kept as its own entry, and the tree keeps
    // its Files/ prefix, unlike the database archive.
    EXPECT_EQ(entries(archive(*this, "FilesBackup_Factor_1405_09_22.zip")),
              (QStringList{"Files/", "Files/a.txt", "Files/empty/", "Files/sub/سند.pdf"}));
    // The files backup leaves exactly one file in BackUp: no database archive and no leftover work
    // file.
    EXPECT_EQ(listing(path(QStringLiteral("BackUp"))), QStringList{"FilesBackup_Factor_1405_09_22.zip"});
}

TEST_F(ToolArchives, FullBackupMakesTheDatabaseArchiveAndTheFullArchive)
{
    ui.answerYes();
    ToolBackups::fullBackup(context());
    // A full backup asks once, then writes the database archive before the full one, so both done
    // messages follow the question in that order.
    EXPECT_EQ(ui.texts(), (QStringList{BackupText::LongWorkQuestion, BackupText::DbBackupDone, BackupText::FullBackupDone}));
    EXPECT_EQ(entries(archive(*this, "DatabaseBackup_Factor_1405_09_22.zip")), QStringList{"Factor.db"});
    // The full archive holds the Files tree plus the tool's program file Mendora at its root; it
    // holds neither the database, which has its own archive, nor the main program file Factor.
    EXPECT_EQ(entries(archive(*this, "FullBackup_Factor_1405_09_22.zip")),
              (QStringList{"Files/", "Files/a.txt", "Files/empty/", "Files/sub/سند.pdf", "Mendora"}));

    // Without the files folder the database part still runs; the files part says what is missing.
    QDir(path(QStringLiteral("Files"))).removeRecursively();
    // Cleared so the indexes below count only this run: the question, the database message, then
    // the files error.
    ui.shown.clear();
    ui.answerYes();
    ToolBackups::fullBackup(context());
    ASSERT_EQ(ui.shown.size(), 3);
    EXPECT_EQ(ui.shown[1].text, BackupText::DbBackupDone);
    // Only the leading part of the error text is fixed, so it is matched with startsWith.
    EXPECT_TRUE(ui.shown[2].text.startsWith(ToolText::FilesFolderMissing));
    EXPECT_EQ(ui.shown[2].type, ZvMsgType::Error);
}

TEST_F(ToolArchives, RestoringAFullBackupBringsTheFilesBackAndNeverTheProgram)
{
    ui.answerYes();
    ToolBackups::fullBackup(context());
    // After the backup there are a deleted file, a changed file and a new file in Files, plus a
    // newer tool program file.
    QFile::remove(path(QStringLiteral("Files/a.txt")));
    write(QStringLiteral("Files/sub/سند.pdf"), "changed since");
    write(QStringLiteral("Files/new.txt"), "added since");
    write(QStringLiteral("Mendora"), "a newer tool");

    ui.shown.clear();
    ui.answerYes();
    // Scripts the path that the restore's open-file dialog returns.
    ui.nextOpenFile(archive(*this, "FullBackup_Factor_1405_09_22.zip"));
    // restore returns true when it restored something; the last test shows it returning false when
    // the archive holds nothing for this application.
    EXPECT_TRUE(ToolBackups::restore(context()));
    EXPECT_EQ(read(QStringLiteral("Files/a.txt")), QByteArray("first attachment"));
    EXPECT_EQ(read(QStringLiteral("Files/sub/سند.pdf")),
              QByteArray("%PDF-1.4 invoice scan"));
    // Restore writes archived files back over the current ones but deletes nothing, so a file
    // added since the backup survives.
    EXPECT_EQ(read(QStringLiteral("Files/new.txt")), QByteArray("added since")); // other files stay
    // The archive's Mendora entry is skipped, and the running tool's file keeps its newer content.
    EXPECT_EQ(read(QStringLiteral("Mendora")), QByteArray("a newer tool"));
    // No renamed or extra copy of the program file is left beside it either.
    EXPECT_EQ(listing(app.path()).filter(QStringLiteral("Mendora")), QStringList{"Mendora"});
    // The final report begins with the done text and then lists what happened to each part of the
    // archive.
    const QString report = ui.lastText();
    EXPECT_TRUE(report.startsWith(BackupText::RestoreDone)) << report.toStdString();
    EXPECT_TRUE(report.contains(ToolText::RestoredFiles));
    EXPECT_TRUE(report.contains(ToolText::NoDatabaseInFullBackup));
    EXPECT_TRUE(report.contains(ToolText::ProgramsSkipped));
    EXPECT_FALSE(report.contains(ToolText::RestoredDatabase));
}

TEST_F(ToolArchives, RestoringADatabaseArchiveReplacesTheDatabaseWithTheConnectionClosedFirst)
{
    // The fixture leaves the database closed; it is opened here so rows can be added before and
    // after the archive is made.
    Db::open(path(QStringLiteral("DB/Factor.db")));
    TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'archived')"));
    ToolBackups::backupDatabase(context());
    // Row 2 exists only after the backup, so after the restore group_concat must read just
    // archived.
    TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (2, 'later')"));

    ui.answerYes();
    ui.nextOpenFile(archive(*this, "DatabaseBackup_Factor_1405_09_22.zip"));
    EXPECT_TRUE(ToolBackups::restore(context()));
    // The restore closes the connection before it replaces the file, and it does not reopen it.
    EXPECT_FALSE(Db::isOpen());
    EXPECT_TRUE(ui.lastText().contains(ToolText::RestoredDatabase));
    EXPECT_FALSE(ui.lastText().contains(ToolText::RestoredFiles));
    Db::open(path(QStringLiteral("DB/Factor.db")));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT group_concat(KalaGroupName) FROM KalaGroup")).toString(),
              QStringLiteral("archived"));
    // Before replacing the file, restore copies the current database into BackUp under a name that
    // carries the application, the day and the clock's time 09:15:00 written as 091500.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("BackUp/BeforeRestore_Factor_1405_09_22_091500.db"))));
}

TEST_F(ToolArchives, ArchiveWithNeitherDatabaseNorFilesRestoresNothingAndSaysSo)
{
    ui.answerYes();
    ToolBackups::fullBackup(context());
    // An archive of another application's database: no Factor.db in it.
    QFile::copy(path(QStringLiteral("DB/Factor.db")), path(QStringLiteral("DB/Shop.db")));
    // The Shop archive holds only Shop.db, which a restore for application Factor does not take,
    // and it has no Files tree.
    ToolBackups::backupDatabase({app.path(), QStringLiteral("Shop"), path(QStringLiteral("Mendora"))});
    // Byte snapshot taken to show that the failed restore leaves the database file untouched.
    const QByteArray before = read(QStringLiteral("DB/Factor.db"));
    ui.shown.clear();
    ui.answerYes();
    ui.nextOpenFile(archive(*this, "DatabaseBackup_Shop_1405_09_22.zip"));
    // When nothing in the archive matches, restore returns false, shows an error and never reaches
    // the done message.
    EXPECT_FALSE(ToolBackups::restore(context()));
    EXPECT_EQ(ui.lastText(), ToolText::NothingRestored);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);
    EXPECT_FALSE(ui.texts().contains(BackupText::RestoreDone));
    EXPECT_EQ(read(QStringLiteral("DB/Factor.db")), before);
}

} // namespace
