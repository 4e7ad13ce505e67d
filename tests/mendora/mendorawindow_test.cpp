// The maintenance tool's window through its real widgets: start and connect, the update list by its
// check boxes, running updates, the SQL runner, the path choosers, the tools and a look at each tab.
#include "core/backup/backuptexts.h"
#include "core/mendora/tooltexts.h"
#include "toolfixture.h"
#include "ui/mendora/mendorawindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// Each test builds a MendoraWindow over the ToolFixture program folder and shows it; a test can
// replace the window by assigning a new one to w, which destroys the old one.
struct MendoraWindowTest : ToolFixture {
    std::unique_ptr<MendoraWindow> w;
    MendoraWindowTest()
    {
        // Keeps the application running when a window closes, since the restore test ends with the
        // tool window hidden.
        QApplication::setQuitOnLastWindowClosed(false);
        w = std::make_unique<MendoraWindow>(app.path(), QStringLiteral("1.2.4.5"), QStringLiteral("1405/09/22"));
        w->show();
    }
    // Collects the texts of the tabs the window currently shows, in tab order, so a test can
    // compare which tabs connecting reveals.
    QStringList visibleTabs() const
    {
        QStringList out;
        for (int i = 0; i < w->tabs()->count(); ++i)
            if (w->tabs()->isTabVisible(i))
                out << w->tabs()->tabText(i);
        return out;
    }
    // Finds the button by object name and clicks it through QTest, so the real clicked signal
    // fires.
    void click(const char *button) { QTest::mouseClick(w->button(QLatin1String(button)), Qt::LeftButton); }
    void connectTool()
    {
        click("ConnectButton");
        // ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on
        // after a failure, already marked as failed.
        ASSERT_TRUE(w->isConnected());
    }
    void openUpdateTab() { w->tabs()->setCurrentWidget(w->tab(QStringLiteral("UpdateTab"))); }
    // The dbVer of each row the update list currently shows, in list order.
    QList<double> listed() const
    {
        QList<double> out;
        for (const UpdateScript &s : w->listedUpdates())
            out << s.dbVer;
        return out;
    }
    QString setting(const char *key) const
    {
        // Reads a key from the DB section of Setting.ini in the program folder, where the connect
        // step saves both paths.
        return SettingFile::readValue(SettingFile::path(app.path()), QStringLiteral("DB"), QLatin1String(key));
    }
    QString version() const
    {
        // The DBVersion row of the Setting table in the connected database.
        return TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'DBVersion'")).toString();
    }
};

TEST_F(MendoraWindowTest, StartsWithThePathsOfSettingIniAndOnlyConnectAndAbout)
{
    // The title puts the two strings passed to the constructor after Ver.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mendora - Ver.1.2.4.5 - 1405/09/22"));
    // These paths come from the fixture's Setting.ini; before connecting, only the Connect and
    // About tabs are shown and no database is open.
    EXPECT_EQ(w->dbPathEdit()->text(), QStringLiteral("DB\\Factor.db"));
    EXPECT_EQ(w->applicationPathEdit()->text(), QStringLiteral("Factor"));
    EXPECT_EQ(visibleTabs(), (QStringList{ToolText::ConnectTab, ToolText::AboutTab}));
    EXPECT_FALSE(Db::isOpen());

    // Without Setting.ini: the paths the main program writes.
    QFile::remove(SettingFile::path(app.path()));
    // With Setting.ini removed, a new window falls back to SettingFile's default paths, and those
    // still connect.
    w = std::make_unique<MendoraWindow>(app.path(), QStringLiteral("1.2.4.5"), QStringLiteral("1405/09/22"));
    EXPECT_EQ(w->dbPathEdit()->text(), SettingFile::defaultDBPath());
    EXPECT_EQ(w->applicationPathEdit()->text(), SettingFile::defaultApplicationPath());
    connectTool();
}

TEST_F(MendoraWindowTest, FailedConnectSaysWhyAndStillWritesSettingIni)
{
    // This database path does not exist under the program folder, so the connect fails with one
    // plain message box and leaves the tabs and buttons as they were. No file is created at the
    // path, yet both paths are still saved and the name label shows the application file's base
    // name.
    w->dbPathEdit()->setText(QStringLiteral("\\DB\\Missing.db"));
    w->applicationPathEdit()->setText(QStringLiteral("\\Shop.exe"));
    click("ConnectButton");
    EXPECT_FALSE(w->isConnected());
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].type, ZvMsgType::Confirmation); // a plain box
    EXPECT_EQ(visibleTabs(), (QStringList{ToolText::ConnectTab, ToolText::AboutTab}));
    EXPECT_TRUE(w->connectButton()->isEnabled());
    EXPECT_FALSE(w->button(QStringLiteral("GetBackupDbButton"))->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DB/Missing.db")))); // no empty database made
    EXPECT_EQ(setting("DBPath"), QStringLiteral("\\DB\\Missing.db"));
    EXPECT_EQ(setting("ApplicationPath"), QStringLiteral("\\Shop.exe"));
    EXPECT_EQ(w->applicationNameLabel()->text(), QStringLiteral("Shop"));
    EXPECT_TRUE(w->connectionLog()->toPlainText().isEmpty());
}

TEST_F(MendoraWindowTest, ConnectFindsTheDatabaseWhicheverWayThePathIsWritten)
{
    // The relative form and the one with a leading backslash both resolve to the same file under
    // the program folder, as the Db::path check shows; each pass builds a new window.
    for (const char *written : {"DB\\Factor.db", "\\DB\\Factor.db"}) {
        w = std::make_unique<MendoraWindow>(app.path(), QStringLiteral("1.0.0.0"), QStringLiteral("1405/09/22"));
        w->dbPathEdit()->setText(QString::fromLatin1(written));
        connectTool();
        // Once connected, the connect button is disabled and the Tools, Update and SQL tabs appear
        // between Connect and About.
        EXPECT_FALSE(w->connectButton()->isEnabled());
        EXPECT_EQ(visibleTabs(), (QStringList{ToolText::ConnectTab, ToolText::ToolsTab, ToolText::UpdateTab,
                                              ToolText::SqlTab, ToolText::AboutTab}));
        EXPECT_EQ(w->connectionLog()->toPlainText(), ToolText::Connected);
        EXPECT_EQ(w->applicationNameLabel()->text(), QStringLiteral("Factor"));
        EXPECT_EQ(Db::path(), QFileInfo(path(QStringLiteral("DB/Factor.db"))).absoluteFilePath());
    }
}

TEST_F(MendoraWindowTest, ChoosersTakeFilesInsideTheProgramFolderOnly)
{
    // A file chosen inside the program folder is shown relative to it with native separators; one
    // chosen outside is refused, and the edit keeps its previous text.
    ui.nextOpenFile(path(QStringLiteral("DB/Factor.db")));
    click("DBPathChooser");
    EXPECT_EQ(w->dbPathEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/DB/Factor.db")));
    ui.nextOpenFile(QStringLiteral("/tmp/elsewhere.db"));
    click("DBPathChooser");
    EXPECT_EQ(w->dbPathEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/DB/Factor.db")));
    ui.nextOpenFile(path(QStringLiteral("Factor")));
    click("ApplicationPathChooser");
    EXPECT_EQ(w->applicationPathEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/Factor")));
}

TEST_F(MendoraWindowTest, UpdateListFollowsTheCheckBoxesAndTheVersions)
{
    connectTool();
    openUpdateTab();
    EXPECT_EQ(w->programVersionEdit()->text(), QStringLiteral("1.9.0.0"));
    EXPECT_EQ(w->databaseVersionEdit()->text(), version());
    EXPECT_FALSE(w->programVersionEdit()->isEnabled());
    EXPECT_TRUE(w->onlyNeededBox()->isChecked());
    EXPECT_TRUE(w->ignoreProgramVersionBox()->isChecked());
    // The database stands at version 4: the rows above it.
    EXPECT_EQ(listed(), (QList<double>{5, 5.5, 6}));
    EXPECT_EQ(w->updateList()->model()->rowCount(), 3);

    w->ignoreProgramVersionBox()->setChecked(false); // only rows meant for 1.9.0.0 or older
    EXPECT_TRUE(w->programVersionEdit()->isEnabled());
    // Row 5.5 drops out, so it is meant for a newer program than 1.9.0.0.
    EXPECT_EQ(listed(), (QList<double>{5, 6}));
    w->programVersionEdit()->setText(QStringLiteral("1.10.0.0"));
    // Setting the text alone does not reload the list; emitting textEdited, as typing would, does.
    emit w->programVersionEdit()->textEdited(w->programVersionEdit()->text());
    EXPECT_EQ(listed(), (QList<double>{5, 5.5, 6}));
    w->databaseVersionEdit()->setText(QStringLiteral("5"));
    // With 5 typed as the database version, only the rows above 5 remain.
    emit w->databaseVersionEdit()->textEdited(QStringLiteral("5"));
    EXPECT_EQ(listed(), (QList<double>{5.5, 6}));
    w->databaseVersionEdit()->clear();
    emit w->databaseVersionEdit()->textEdited(QString()); // an empty edit does not reload
    EXPECT_EQ(listed(), (QList<double>{5.5, 6}));
    w->databaseVersionEdit()->setText(QStringLiteral("5"));
    // Unchecking only-needed reloads the list with every row, including 3 and 5, which are not
    // above the typed version.
    w->onlyNeededBox()->setChecked(false);
    EXPECT_EQ(listed(), (QList<double>{3, 5, 5.5, 6}));
}

TEST_F(MendoraWindowTest, RunUpdateStringRaisesTheVersionAndRunAllGoesToTheLastRow)
{
    connectTool();
    openUpdateTab();
    w->onlyNeededBox()->setChecked(false); // every row: 3, 5, 5.5, 6
    // Row 1 is DBVer 5; running it executes its SQL and sets both DBVersion and the version edit
    // to 5.
    w->selectUpdate(1);
    click("RunUpdateButton");
    EXPECT_EQ(version(), QStringLiteral("5"));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT a FROM Five")).toString(), QStringLiteral("info@gogo.ir"));
    EXPECT_EQ(w->databaseVersionEdit()->text(), QStringLiteral("5"));
    w->selectUpdate(0); // DBVer 3: runs, the version stays
    click("RunUpdateButton");
    EXPECT_EQ(version(), QStringLiteral("5"));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Old'")).toInt(), 1);

    // Back to only-needed, the rows above 5 remain; Run All runs them in order, ends at 6 with
    // nothing left listed and shows no message.
    w->onlyNeededBox()->setChecked(true);
    EXPECT_EQ(listed(), (QList<double>{5.5, 6}));
    click("RunAllUpdatesButton");
    EXPECT_EQ(version(), QStringLiteral("6"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(MendoraWindowTest, FailingUpdateScriptIsReportedAndLeavesNoTrace)
{
    // Row 1 (DBVer 5) is rewritten so that its second statement fails. Afterwards the table its
    // first statement creates must be gone and DBVersion must still be 4, so nothing from the
    // failed run stays and no later row raises the version.
    QList<UpdateScript> rows = updates();
    rows[1].sqlText = QStringLiteral("CREATE TABLE Five (a)\nGO\nINSERT INTO Nowhere VALUES (1)");
    UpdateScripts::writeDatabase(path(QStringLiteral("Update/DB.sqlite")), rows);
    connectTool();
    openUpdateTab();
    click("RunAllUpdatesButton");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith(ToolText::ScriptFailed));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("Nowhere")));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Five'")).toInt(), 0);
    EXPECT_EQ(version(), QStringLiteral("4"));
}

TEST_F(MendoraWindowTest, SqlRunnerRunsEachStatementAndCountsItsRows)
{
    connectTool();
    // Two customers for the UPDATE below to change.
    TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonId, PersonFullName, Email) VALUES (1, 'الف', 'a@b.ir'), "
                                 "(2, 'ب', 'c@d.ir')"));
    // The script has three items cut by GO or go; the comment line stays with the first item, and
    // the last item holds two statements.
    w->sqlText()->setPlainText(QStringLiteral(
        "-- the customers' addresses, as the shop asked\n"
        "UPDATE Person SET Email='info@gogo.ir'\n"
        "GO\n"
        "CREATE TABLE Scratch (Category TEXT)\n"
        "go\n"
        "INSERT INTO Scratch (Category) VALUES ('Good'); DELETE FROM Person WHERE PersonId = 2"));
    click("RunSqlButton");
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT Email FROM Person WHERE PersonId = 1")).toString(),
              QStringLiteral("info@gogo.ir"));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT Category FROM Scratch")).toString(), QStringLiteral("Good"));
    // The runner appends one line per statement: 2 for the UPDATE, 0 for the CREATE, then 1 each
    // for the INSERT and the DELETE.
    const QStringList lines = w->sqlText()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{ToolText::changedRows(2), ToolText::changedRows(0),
                                                        ToolText::changedRows(1), ToolText::changedRows(1)}));
    // Pins the exact text changedRows produces for a count of 2.
    EXPECT_EQ(ToolText::changedRows(2), QStringLiteral("تعداد 2 رکورد تغییر کردند"));

    w->sqlText()->setPlainText(QStringLiteral("DELETE FROM Scratch\nGO\nSELECT * FROM Nowhere"));
    click("RunSqlButton");
    // The second item fails and is reported after ScriptFailed, but the DELETE before it is not
    // undone, unlike a failing update script.
    EXPECT_TRUE(ui.lastText().startsWith(ToolText::ScriptFailed));
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Scratch")).toInt(), 0); // the first one stays run

    click("ClearSqlButton");
    EXPECT_TRUE(w->sqlText()->toPlainText().isEmpty());
    // LoadSqlButton puts the chosen file's text into the editor unchanged.
    write(QStringLiteral("Update/fix.sql"), "UPDATE Person SET PersonFullName = 'پ' WHERE PersonId = 1;");
    ui.nextOpenFile(path(QStringLiteral("Update/fix.sql")));
    click("LoadSqlButton");
    EXPECT_EQ(w->sqlText()->toPlainText(), QStringLiteral("UPDATE Person SET PersonFullName = 'پ' WHERE PersonId = 1;"));
}

TEST_F(MendoraWindowTest, ToolsRunFromTheirButtonsAndARestoreClosesTheTool)
{
    connectTool();
    click("GetBackupDbButton");
    EXPECT_EQ(ui.lastText(), BackupText::DbBackupDone);
    // Answering yes to the restore question lets the restore go ahead, and after a restore the
    // tool window is hidden.
    ui.answerYes();
    ui.nextOpenFile(path(QStringLiteral("BackUp/DatabaseBackup_Factor_1405_09_22.zip")));
    click("RestoreBackupButton");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MendoraWindowTest, EveryTabForALook)
{
    connectTool();
    // When FACTOR_SCREENSHOTS is set, each tab's grab is saved there as mendora_ plus the tab's
    // object name; without it the test only checks that each grab is not null.
    const QByteArray dir = qgetenv("FACTOR_SCREENSHOTS");
    w->resize(900, 560);
    for (int i = 0; i < w->tabs()->count(); ++i) {
        w->tabs()->setCurrentIndex(i);
        // The SQL tab gets sample text ending with a change-count line, so its picture shows a
        // filled editor.
        if (w->tabs()->widget(i)->objectName() == QLatin1String("SqlTab"))
            w->sqlText()->setPlainText(QStringLiteral("UPDATE Person SET Email='info@gogo.ir'\nGO\nSELECT 1\n") +
                                       ToolText::changedRows(3));
        const QPixmap shot = w->grab();
        EXPECT_FALSE(shot.isNull());
        if (!dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("mendora_%1.png").arg(w->tabs()->widget(i)->objectName())));
    }
}

} // namespace
