// Making database archives: the archive's place, name and content (read back with unzip), a
// consistent copy while the program's connection is open, and the failures that must destroy nothing.
#include "backupfixture.h"
#include "core/backup/archive.h"
#include "core/backup/backupcommands.h"
#include "core/backup/backupnames.h"
#include "core/backup/backuptexts.h"
#include "core/backup/databasebackup.h"
#include "core/store/settings.h"

namespace {

using Backup = BackupFixture;

// Every archive here is made from the session's folder and date with the default owner name. An
// empty progress callback means no progress is reported.
bool makeBackup(const DatabaseBackup::Percent &progress = {})
{
    return DatabaseBackup::MakeDatabaseBackup(Session::AppFolder, Session::TodayShamsi, QStringLiteral("Zarovind"), progress);
}

// The archive name is built from the owner and the date with slashes turned into underscores:
// 1405/09/22 becomes 1405_09_22. The archive holds a single deflated Factor.db that unzip tests
// cleanly.
TEST_F(Backup, ArchiveHoldsOneDeflatedFactorDbReadableByUnzip)
{
    addGroup(1, QStringLiteral("لوازم"));
    ASSERT_TRUE(makeBackup());
    EXPECT_EQ(listing(backupFolder()), QStringList{QStringLiteral("DatabaseBackup_Zarovind_Factor_1405_09_22.zip")});
    EXPECT_EQ(QString::fromUtf8(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), todaysArchive()})).trimmed(),
              QStringLiteral("Factor.db"));
    const QString details = QString::fromUtf8(run(QStringLiteral("zipinfo"), {QStringLiteral("-v"), todaysArchive()}));
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("compression method:\\s+deflated")))) << details.toStdString();
    // run() fails the test when unzip exits non-zero, so this line checks the archive's integrity.
    run(QStringLiteral("unzip"), {QStringLiteral("-tq"), todaysArchive()});
    EXPECT_EQ(groupsInArchive(todaysArchive()), QStringList{QStringLiteral("لوازم")});
}

// Both backups of a day get the same name, so the second overwrites the first and holds both
// groups.
TEST_F(Backup, SecondBackupOfTheDayReplacesTheFirst)
{
    addGroup(1, QStringLiteral("a"));
    ASSERT_TRUE(makeBackup());
    addGroup(2, QStringLiteral("b"));
    ASSERT_TRUE(makeBackup());
    EXPECT_EQ(listing(backupFolder()).size(), 1);
    EXPECT_EQ(groupsInArchive(todaysArchive()), (QStringList{"a", "b"}));
}

// The group added inside the open transaction is missing from the archive. The shared connection
// stays open and usable afterwards.
TEST_F(Backup, CopyIsConsistentWhileTheConnectionIsOpen)
{
    addGroup(1, QStringLiteral("written just before"));
    {
        // A change not committed yet stays out of the archive; the connection goes on meanwhile.
        Db::Transaction tx;
        addGroup(2, QStringLiteral("not committed"));
        ASSERT_TRUE(makeBackup());
    }
    EXPECT_TRUE(Db::isOpen());
    EXPECT_EQ(groupsInArchive(todaysArchive()), QStringList{QStringLiteral("written just before")});
    addGroup(3, QStringLiteral("after"));
    EXPECT_EQ(groups(), (QStringList{"written just before", "after"}));
}

// Once the database file is gone the backup fails. The day's earlier archive keeps the same
// SHA-256, and no partial file is added beside it.
TEST_F(Backup, MissingDatabaseIsAFailureThatKeepsTheDaysArchive)
{
    ASSERT_TRUE(makeBackup());
    const QByteArray before = digest(todaysArchive());
    Db::close();
    ASSERT_TRUE(QFile::remove(databasePath()));
    EXPECT_FALSE(makeBackup());
    EXPECT_EQ(digest(todaysArchive()), before);
    EXPECT_EQ(listing(backupFolder()).size(), 1);
}

// The 3000 long rows make the copy and the compression take several progress steps. The callback's
// false answer stops the work, at 5 during the copy and at 12 during the compression. Both times
// the previous archive is byte-identical and nothing else is left in the folder.
TEST_F(Backup, BackupStoppedMidwayLeavesThePreviousArchiveIntact)
{
    ASSERT_TRUE(makeBackup());
    const QByteArray before = digest(todaysArchive());
    {
        Db::Transaction tx;
        for (int i = 1; i <= 3000; ++i)
            addGroup(i + 10, QStringLiteral("گروه شماره %1 با نامی بلند برای حجم").arg(i));
        tx.commit();
    }
    for (int stopAt : {5, 12}) { // during the copy (0 to 10), during the compression
        QList<int> seen;
        EXPECT_FALSE(makeBackup([&](int percent) {
            seen << percent;
            return percent < stopAt;
        }));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(digest(todaysArchive()), before) << stopAt;
        EXPECT_EQ(listing(backupFolder()).size(), 1) << listing(backupFolder()).join(',').toStdString();
    }
}

// The work folder uses the archive's name without the prefix and extension. It holds an older
// database that has none of today's groups.
TEST_F(Backup, LeftoverWorkFolderNeverGoesIntoTheArchive)
{
    // An interrupted backup of an earlier program left its work folder with an older database.
    const QString work = QDir(backupFolder()).filePath(QStringLiteral("Zarovind_Factor_1405_09_22"));
    QDir().mkpath(work);
    {
        // The connection is closed while the file is copied and reopened, so the later addGroup
        // call works.
        Db::close();
        QFile::copy(databasePath(), QDir(work).filePath(QStringLiteral("Factor.db")));
        Db::open(databasePath());
    }
    addGroup(1, QStringLiteral("today"));
    ASSERT_TRUE(makeBackup());
    EXPECT_EQ(groupsInArchive(todaysArchive()), QStringList{QStringLiteral("today")});
    EXPECT_TRUE(QFileInfo::exists(QDir(work).filePath(QStringLiteral("Factor.db")))); // not ours to delete
}

// Spaces and the characters of "../" become underscores, so "../../etc" gives six underscores. A
// blank value, a missing row and a closed connection all give the default owner name.
TEST_F(Backup, OwnerShortNameComesFromTheSettingAndIsSafeInAFileName)
{
    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        {QStringLiteral("Zarovind"), QStringLiteral("Zarovind")},
        {QStringLiteral("فروشگاه رضا"), QStringLiteral("فروشگاه_رضا")},
        {QStringLiteral("../../etc"), QStringLiteral("______etc")},
        {QStringLiteral("  "), QStringLiteral("Zarovind")},
    };
    for (const auto &c : cases) {
        SettingStore::setValue(QStringLiteral("OwnerShortName"), c.stored);
        EXPECT_EQ(BackupNames::ownerShortName(), c.expected) << c.stored.toStdString();
    }
    TLib::ExecSql(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'OwnerShortName'"));
    EXPECT_EQ(BackupNames::ownerShortName(), QStringLiteral("Zarovind"));
    Db::close();
    EXPECT_EQ(BackupNames::ownerShortName(), QStringLiteral("Zarovind"));
}

// The command shows the wait window once and hides it once. The progress values never decrease and
// end at 100. Success ends in one information message and failure in an error message.
TEST_F(Backup, CommandShowsTheWaitWindowWithProgressThenTheOutcome)
{
    SettingStore::setValue(QStringLiteral("OwnerShortName"), QStringLiteral("Acme"));
    BackupCommands::backup();
    EXPECT_TRUE(QFileInfo::exists(QDir(backupFolder()).filePath(QStringLiteral("DatabaseBackup_Acme_Factor_1405_09_22.zip"))));
    EXPECT_EQ(ui.waitShown, 1);
    EXPECT_EQ(ui.waitHidden, 1);
    ASSERT_FALSE(ui.progress.isEmpty());
    EXPECT_EQ(ui.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end()));
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, BackupText::BackupDone);
    EXPECT_EQ(ui.shown[0].type, ZvMsgType::Information);

    Db::close();
    QFile::remove(databasePath());
    BackupCommands::backup();
    EXPECT_EQ(ui.lastText(), BackupText::BackupFailed);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);
}

// Three files are archived: nine whole 1 MB blocks plus a 12345-byte tail, exactly four blocks,
// and an empty file. Each one must read back byte for byte through unzip.
TEST_F(Backup, LargeFilesCompressedOnEveryCoreReadBackUnchanged)
{
    // Sizes around the 1 MB blocks: more than one block and a tail, whole blocks, an empty file.
    QList<QPair<QString, QByteArray>> files;
    QByteArray mixed;
    // A linear congruential generator decides for each piece whether it is the number's digits or
    // a fixed phrase. The phrase repeats and compresses well, while the numbers compress less.
    quint32 seed = 12345;
    while (mixed.size() < 9 * 1024 * 1024 + 12345) {
        seed = seed * 1103515245u + 12345u;
        mixed += (seed >> 24) % 3 == 0 ? QByteArray::number(seed) : QByteArray("فاکتور فروش شماره ");
    }
    files.append({QStringLiteral("mixed.bin"), mixed.left(9 * 1024 * 1024 + 12345)});
    files.append({QStringLiteral("Files/whole.bin"), QByteArray(4 * 1024 * 1024, 'x')});
    files.append({QStringLiteral("Files/empty.txt"), QByteArray()});
    QList<Archive::Item> items;
    for (const auto &[name, content] : files) {
        // The entry name may contain a folder, but the file on disk replaces '/' with '_' so it
        // stays directly in the program folder.
        const QString path = QDir(app.path()).filePath(QString(name).replace('/', '_'));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        items.append({name, path});
    }
    const QString archive = QDir(app.path()).filePath(QStringLiteral("large.zip"));
    QList<qint64> seen;
    Archive::write(archive, items, [&](qint64 done, qint64 total) {
        // The percentage is done * 100 / total, for example 4 MB of 8 MB gives 50, and the values
        // must never decrease.
        seen << done * 100 / total;
        return true;
    });
    run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    for (const auto &[name, content] : files)
        EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name}), content) << name.toStdString();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // No part file named after the archive's first part is left beside it.
    EXPECT_FALSE(listing(app.path()).contains(QStringLiteral("large.zip.part.0.deflate")));
}

// Names with ".." steps under either separator are refused, and so are absolute paths, drive
// letters and the empty name. A name that merely starts with "..", a folder entry ending in '/'
// and non-Latin names are accepted.
TEST(ArchiveNames, EntryNamesThatLeaveTheFolderAreUnsafe)
{
    for (const char *bad : {"../Factor.db", "a/../../b", "/etc/passwd", "\\windows\\x", "C:/x", "a\\..\\..\\b", ""})
        EXPECT_FALSE(Archive::isSafeEntryName(QString::fromUtf8(bad))) << bad;
    for (const char *good : {"Factor.db", "Files/a/b.pdf", "Files/", "Files/..x/y", "فایل ها/سند.pdf"})
        EXPECT_TRUE(Archive::isSafeEntryName(QString::fromUtf8(good))) << good;
}

} // namespace
