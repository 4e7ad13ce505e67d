// The backup screen reached from the main window's command, and the question asked when the main
// window closes, through the real widgets.
#include "backupfixture.h"
#include "core/app/appinfo.h"
#include "core/backup/backupcommands.h"
#include "core/backup/backuptexts.h"
#include "core/backup/databasebackup.h"
#include "core/store/passwordhash.h"
#include "core/store/settings.h"
#include "ui/app/appscreens.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/backup/backuprestoreform.h"
#include "ui/backup/backupscreens.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Posted deferred deletions run now, so a screen that was replaced is gone before embeddedScreen()
// is checked.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct BackupScreen : BackupFixture {
    std::unique_ptr<MainWindow> w;

    BackupScreen()
    {
        // Closing the main window in the close tests must not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        AppInfo::setBuildInfo(QStringLiteral("1.0.0.0"), QDate(2026, 12, 13));
        // The registry is cleared before registering, so entries from earlier tests do not stay.
        ScreenRegistry::clear();
        registerAppScreens();
        registerBackupScreens();
        // User 1 gets the password that login() types.
        TLib::ExecSql(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = 1"), {PasswordHash::make(QStringLiteral("Secret1"))});
        w = std::make_unique<MainWindow>();
        w->resize(1100, 700);
        w->show();
    }
    // The window is destroyed and its deferred deletions flushed before the registry and the close
    // question are cleared.
    ~BackupScreen() override
    {
        w.reset();
        flushDeletes();
        ScreenRegistry::clear();
        ScreenHost::setCloseQuestion({});
    }
    void login()
    {
        auto *form = qobject_cast<LoginForm *>(w->embeddedScreen());
        ASSERT_NE(form, nullptr);
        form->userNameEdit()->setText(QStringLiteral("admin"));
        form->passwordEdit()->setText(QStringLiteral("Secret1"));
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
        flushDeletes();
    }
    // The backup command is triggered and the embedded screen is returned. The result is null when
    // that screen is not the backup form, which callers ASSERT against.
    TBackUpRestoreForm *openScreen()
    {
        w->command(QStringLiteral("BackUp"))->trigger();
        flushDeletes();
        return qobject_cast<TBackUpRestoreForm *>(w->embeddedScreen());
    }
};

// findChildren searches recursively, so labels inside the group boxes are included.
QStringList labelTexts(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

TEST_F(BackupScreen, CommandEmbedsTheScreenWithItsTextsAndItsButtonsWork)
{
    login();
    TBackUpRestoreForm *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("BackUpRestoreForm"));
    EXPECT_EQ(w->workingArea()->tabText(0), BackupText::ScreenTitle);
    const QStringList texts = labelTexts(screen);
    for (const QString &t : {BackupText::ScreenHeading, BackupText::BackupText1, BackupText::BackupText2, BackupText::BackupText3,
                             BackupText::RestoreText1, BackupText::RestoreText2, BackupText::RestoreText3})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    // RestoreText1 must keep the zero-width non-joiner (U+200C) before " !!!".
    EXPECT_TRUE(BackupText::RestoreText1.contains(QStringLiteral("\u200c !!!")));
    QStringList sections;
    for (QGroupBox *g : screen->findChildren<QGroupBox *>())
        sections << g->title();
    // The backup section is expected before the restore section, in the order findChildren returns
    // them.
    EXPECT_EQ(sections, (QStringList{BackupText::BackupSection, BackupText::RestoreSection}));

    // Screenshot for a look at the layout.
    if (const QByteArray dir = qgetenv("FACTOR_SCREENSHOTS"); !dir.isEmpty())
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("backup.png")));

    // The backup button makes today's archive and reports success. The return button puts the main
    // menu back in the window.
    QTest::mouseClick(screen->findChild<QToolButton *>(QStringLiteral("BackupButton")), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(todaysArchive()));
    EXPECT_EQ(ui.lastText(), BackupText::BackupDone);

    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("ReturnButton")), Qt::LeftButton);
    flushDeletes();
    ASSERT_NE(w->embeddedScreen(), nullptr);
    EXPECT_EQ(w->embeddedScreen()->objectName(), QStringLiteral("MainMenuForm"));
}

// Setting Security to 0 for group 1's aRestore action on form 30 disables the restore command and
// its button, while backup stays enabled.
TEST_F(BackupScreen, GroupWithoutTheRestoreCommandSeesItsButtonDisabled)
{
    TLib::ExecSql(QStringLiteral("UPDATE SecurityAction SET Security = 0 WHERE GroupUserId = 1 AND ActionId = "
                                 "(SELECT ActionId FROM Action WHERE FormId = 30 AND ActionName = 'aRestore')"));
    login();
    TBackUpRestoreForm *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->backupCommand()->isEnabled());
    EXPECT_FALSE(screen->restoreCommand()->isEnabled());
    EXPECT_FALSE(screen->findChild<QToolButton *>(QStringLiteral("RestoreButton"))->isEnabled());
}

// The scripted answers are used in order: Yes to the long-work question, the archive as the file,
// then No to the question asked as the window closes. The window ends hidden, the user is logged
// out, and the data is the archive's.
TEST_F(BackupScreen, RestoreFromTheScreenClosesTheMainWindow)
{
    login();
    addGroup(1, QStringLiteral("in the archive"));
    ASSERT_TRUE(DatabaseBackup::MakeDatabaseBackup(Session::AppFolder, Session::TodayShamsi, QStringLiteral("Zarovind")));
    addGroup(2, QStringLiteral("later"));
    TBackUpRestoreForm *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ui.answerYes();
    ui.nextOpenFile(todaysArchive());
    ui.answerYesNoCancel(ZvAnswer::No); // the close-time question that follows
    screen->restoreCommand()->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ui.yesNoCancelAsked.size(), 1);
    EXPECT_EQ(Session::CurrentUserId, 0);
    EXPECT_EQ(groups(), QStringList{QStringLiteral("in the archive")});
}

// ---------------------------------------------------------------------------- closing

TEST_F(BackupScreen, CloseQuestionsThreeAnswers)
{
    // Cancel makes close() return false, keeps the user logged in and makes no archive. Yes makes
    // the archive, shows the done message, opens the wait window once and logs the user out.
    login();
    // Cancel keeps the window open; the next close asks again.
    ui.answerYesNoCancel(ZvAnswer::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Session::CurrentUserId, 1);
    EXPECT_EQ(ui.yesNoCancelAsked, QStringList{BackupText::CloseQuestion});
    EXPECT_FALSE(QFileInfo::exists(todaysArchive()));

    // Yes backs up, says so and closes.
    ui.answerYesNoCancel(ZvAnswer::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ui.yesNoCancelAsked.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(todaysArchive()));
    EXPECT_EQ(ui.lastText(), BackupText::BackupDone);
    EXPECT_EQ(ui.waitShown, 1);
    EXPECT_EQ(Session::CurrentUserId, 0);
}

// Answering No closes without an archive and without any message.
TEST_F(BackupScreen, CloseQuestionNoClosesWithoutBackup)
{
    ui.answerYesNoCancel(ZvAnswer::No);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(QFileInfo::exists(todaysArchive()));
    EXPECT_TRUE(ui.shown.isEmpty());
}

// With the database gone the backup at closing fails, but close() still returns true.
TEST_F(BackupScreen, FailedBackupAtCloseSaysSoAndStillCloses)
{
    Db::close();
    QFile::remove(databasePath());
    ui.answerYesNoCancel(ZvAnswer::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(ui.texts().contains(BackupText::BackupFailed));
}

// A stored "0" turns the question off only while the connection is open. With the connection
// closed, and for "1", "" or a missing row, the question is asked. AskBackupOnClose ends equal to
// whether it was asked, and closeQuestion() returns true each time.
TEST_F(BackupFixture, StoredSettingDecidesWhetherToAsk)
{
    const struct {
        const char *value; // nullptr: no row
        bool closed;       // connection closed at closing time
        bool asks;
    } cases[] = {
        {"0", false, false}, {"1", false, true}, {"", false, true}, {nullptr, false, true}, {"0", true, true},
    };
    for (const auto &c : cases) {
        // The previous case may have left the connection closed.
        if (!Db::isOpen())
            Db::open(databasePath());
        Session::AskBackupOnClose = true;
        if (c.value)
            TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'ShowGetBackupDialog'"),
                          {QString::fromUtf8(c.value)});
        else
            TLib::ExecSql(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'ShowGetBackupDialog'"));
        if (c.closed)
            Db::close();
        ui.yesNoCancelAsked.clear();
        if (c.asks)
            ui.answerYesNoCancel(ZvAnswer::No);
        EXPECT_TRUE(BackupCommands::closeQuestion()) << (c.value ? c.value : "no row");
        EXPECT_EQ(ui.yesNoCancelAsked.size(), c.asks ? 1 : 0) << (c.value ? c.value : "no row") << c.closed;
        EXPECT_EQ(Session::AskBackupOnClose, c.asks);
        if (!Db::isOpen())
            Db::open(databasePath());
        // The row removed by the no-row case is put back as "1" so later cases can update it. When
        // the row is still there, the insert is ignored.
        TLib::ExecSql(QStringLiteral("INSERT OR IGNORE INTO Setting (SettingId, SettingName, SettingValue) "
                                     "VALUES (16, 'ShowGetBackupDialog', '1')"));
    }
}

} // namespace
