// The screens of users, groups, passwords and permissions through their real widgets, most of them
// reached from their commands in the real main window.
#include "securityfixture.h"

#include "core/catalogue/catalogue.h"
#include "core/security/securitytexts.h"
#include "core/security/useradmin.h"
#include "core/security/usersession.h"
#include "core/store/pictures.h"
#include "ui/app/appscreens.h"
#include "ui/app/apptexts.h"
#include "ui/app/homepage.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/catalogue/cataloguescreens.h"
#include "ui/widgets/commandbutton.h"
#include "ui/catalogue/kalalistform.h"
#include "ui/security/groupuserform.h"
#include "ui/security/groupusereditform.h"
#include "ui/security/passwordform.h"
#include "ui/security/permissionform.h"
#include "ui/security/securitymenuform.h"
#include "ui/security/securityscreens.h"
#include "ui/security/usereditform.h"
#include "ui/security/userform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using Kind = PermissionNode::Kind;
using State = PermissionIcons::State;

// Sends the pending DeferredDelete events at once, so every widget scheduled with deleteLater is
// destroyed before the test goes on and reads what the main window now shows.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs check on the modal dialog that opens next, once its event loop runs, then closes it if it
// is still open.
void whenModal(std::function<void(QDialog *)> check)
{
    // A zero-delay timer fires only when an event loop next runs; for a modal dialog that is the
    // dialog's own exec loop. So whenModal must be called before the trigger that opens the
    // dialog, because that trigger blocks until the dialog closes. A failed ASSERT_NE leaves only
    // this lambda, not the test.
    QTimer::singleShot(0, [check] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        check(d);
        // Rejecting ends the dialog's loop so the blocked trigger returns; checks that already
        // closed the dialog, such as a successful save, skip this.
        if (d->isVisible())
            d->reject();
    });
}

// Collects each entry's item data rather than its text, in combo order, so tests compare keys; an
// entry with no data gives a null QVariant, as the user list's "no group" entry does.
QVariantList comboValues(const QComboBox *c)
{
    QVariantList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemData(i);
    return out;
}

// Converts each row's field to qint64 so the list compares equal to literals written as qint64; a
// value that is not a number becomes 0.
QVariantList gridValues(const DataGrid *g, const QString &field)
{
    QVariantList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->value(r, field).toLongLong();
    return out;
}

// Matches on the objectName of the button's action, such as "aReturn" or "aDelete", and returns
// the first match; returns nullptr when no button carries that command.
CommandButton *buttonOf(QWidget *screen, const char *command)
{
    for (CommandButton *b : screen->findChildren<CommandButton *>())
        if (b->action()->objectName() == QLatin1String(command))
            return b;
    return nullptr;
}

// The main window with every screen registered, the administrator's password "Secret1".
struct ScreensTest : SecurityFixture {
    // Kept in a unique_ptr so the destructor can delete the window before flushing deletions and
    // clearing the registry.
    std::unique_ptr<MainWindow> w;

    // Turning off quit-on-last-window keeps dialogs closing during a test from ending the
    // application. The registry is cleared and refilled so each test sees the same screens. The
    // password is set before the window is built.
    ScreensTest()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        ScreenRegistry::clear();
        registerAppScreens();
        registerCatalogueScreens();
        registerSecurityScreens();
        setPassword(1, "Secret1");
        HandOver::clear();
        w = std::make_unique<MainWindow>();
        w->show();
    }
    // Order matters: the window goes first, then the deletions it posted are flushed, and only
    // then is the registry emptied.
    ~ScreensTest() override
    {
        w.reset();
        flushDeletes();
        ScreenRegistry::clear();
    }

    // Fills the login screen embedded in the main window and clicks its button. A failed ASSERT
    // here leaves only this helper, so the last line confirms that the session's user really
    // changed.
    void login(const QString &user, const QString &password)
    {
        auto *form = qobject_cast<LoginForm *>(w->embeddedScreen());
        ASSERT_NE(form, nullptr);
        form->userNameEdit()->setText(user);
        form->passwordEdit()->setText(password);
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
        // Flushed so the login screen is gone before the caller asks for the embedded screen.
        flushDeletes();
        ASSERT_EQ(Session::CurrentUserName, user);
    }
    void logout()
    {
        // Looks the command up by its id in the main window and triggers it as the menu would.
        w->command(MainWindow::LogoutCommand)->trigger();
        flushDeletes();
    }
    // Flushes deletions first so the cast sees the screen now embedded; returns nullptr when that
    // screen is of another type.
    template <typename Screen>
    Screen *embedded()
    {
        flushDeletes();
        return qobject_cast<Screen *>(w->embeddedScreen());
    }
    // "امور كاربران" from the menu, then one of the hub's entries by a click on its tile.
    template <typename Screen>
    Screen *openFromHub(const char *command)
    {
        // The tile's object name is the command plus "Tile", for example "aUserList" gives
        // "aUserListTile"; a missing hub or tile is reported with EXPECT and the function returns
        // nullptr or goes on.
        w->command("Users")->trigger();
        auto *hub = embedded<TSecurityMenuForm>();
        EXPECT_NE(hub, nullptr);
        if (!hub)
            return nullptr;
        auto *tile = hub->findChild<QPushButton *>(QLatin1String(command) + QStringLiteral("Tile"));
        EXPECT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        return embedded<Screen>();
    }
    // Name and family are always the same Persian text, so a test changes them afterwards when it
    // needs an invalid value.
    static void fillUser(TUserEditForm *f, const QString &id, const QString &userName, const QString &password, qint64 group)
    {
        f->idEdit()->setText(id);
        f->nameEdit()->setText("سارا");
        f->familyEdit()->setText("رضایی");
        f->userNameEdit()->setText(userName);
        f->passwordEdit()->setText(password);
        f->groupBox()->setValue(group);
    }
};

TEST_F(ScreensTest, TheHubLeadsToTheThreeScreensAndEveryReturnComesBack)
{
    login("admin", "Secret1");
    w->command("Users")->trigger();
    auto *hub = embedded<TSecurityMenuForm>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(w->workingArea()->tabText(0), "امور کاربران");
    EXPECT_EQ(hub->returnAction()->shortcut(), QKeySequence(Qt::Key_Escape));

    // Each entry pairs a hub tile's command with a type check for the screen it must open and the
    // caption its tab must show.
    const struct {
        const char *command;
        std::function<bool(QWidget *)> is;
        QString caption;
    } entries[] = {
        {"aUserList", [](QWidget *s) { return qobject_cast<TUserForm *>(s) != nullptr; }, "لیست کاربران"},
        {"aUserGroupList", [](QWidget *s) { return qobject_cast<TGroupUserForm *>(s) != nullptr; }, "لیست گروه هاي كاربري"},
        {"aUserPermission", [](QWidget *s) { return qobject_cast<TPermissionForm *>(s) != nullptr; }, "تنظيم دسترسي كاربران"},
    };
    for (const auto &e : entries) {
        // The hub is looked up again on each pass, because returning from a screen embeds a hub
        // again.
        auto *hubNow = embedded<TSecurityMenuForm>();
        ASSERT_NE(hubNow, nullptr);
        QTest::mouseClick(hubNow->findChild<QPushButton *>(QLatin1String(e.command) + QStringLiteral("Tile")), Qt::LeftButton);
        flushDeletes();
        ASSERT_TRUE(e.is(w->embeddedScreen())) << e.command;
        EXPECT_EQ(w->workingArea()->tabText(0), e.caption);
        // Uses the screen's own Return button, so the test also checks that every screen carries
        // one that leads back to the hub.
        QTest::mouseClick(buttonOf(w->embeddedScreen(), "aReturn"), Qt::LeftButton);
        EXPECT_NE(embedded<TSecurityMenuForm>(), nullptr) << e.command;
    }
    // The hub's Return goes one level further, to the main menu.
    embedded<TSecurityMenuForm>()->returnAction()->trigger();
    EXPECT_NE(embedded<MainMenuForm>(), nullptr);
}

TEST_F(ScreensTest, GroupZeroIsOfferedOnlyByThePermissionScreen)
{
    addGroup(2);
    TUserForm list;
    // The filter starts with a null entry for "no group", followed by groups 1 and 2 in key order.
    EXPECT_EQ(comboValues(list.groupFilter()), (QVariantList{QVariant(), qint64(1), qint64(2)}));
    EXPECT_EQ(list.groupFilter()->currentIndex(), 0); // no group chosen
    // Constructed with no user id and group -1, so no group is selected (index -1).
    TUserEditForm editor(nullptr, std::nullopt, -1);
    EXPECT_EQ(comboValues(editor.groupBox()), (QVariantList{qint64(1), qint64(2)}));
    EXPECT_EQ(editor.groupBox()->currentIndex(), -1);
    TGroupUserForm groups;
    EXPECT_EQ(gridValues(groups.grid(), "GroupUserId"), (QVariantList{qint64(1), qint64(2)}));
    EXPECT_EQ(groups.countLabel()->text(), "تعداد کاربران : 2");

    // Only this screen lists the logged-out group, as the first row. So group 1 sits in row 1 and
    // is the group shown by default.
    TPermissionForm permissions;
    QStringList names;
    for (int i = 0; i < permissions.groupList()->count(); ++i)
        names << permissions.groupList()->item(i)->text();
    EXPECT_EQ(names, QStringList({"کاربران وارد نشده", "مدیران", "فروشندگان"}));
    EXPECT_EQ(permissions.groupShown(), 1);
    EXPECT_EQ(permissions.groupList()->currentRow(), 1);
    EXPECT_EQ(permissions.tree()->currentItem()->text(0), "فرم ها");
    EXPECT_TRUE(permissions.tree()->currentItem()->isExpanded());
}

TEST_F(ScreensTest, UserListHidesUserZeroUntilAGroupIsChosen)
{
    addGroup(2);
    addUser(0, "system", 2);
    addUser(5, "sara", 1, "pw");
    addUser(7, "reza", 2, "pw");
    TUserForm list;
    // User 0 is in group 2 but is not listed while no group is chosen.
    EXPECT_EQ(gridValues(list.grid(), "UserId"), (QVariantList{qint64(1), qint64(5), qint64(7)}));
    EXPECT_EQ(list.countLabel()->text(), SecurityText::UserCountPrefix + "3");
    EXPECT_EQ(list.grid()->displayText(2, "GroupName"), "فروشندگان");
    // Index 2 is group 2 (index 0 is "no group", index 1 is group 1); with a group chosen, user 0
    // is listed.
    list.groupFilter()->setCurrentIndex(2);
    EXPECT_EQ(gridValues(list.grid(), "UserId"), (QVariantList{qint64(0), qint64(7)}));
    EXPECT_EQ(list.countLabel()->text(), SecurityText::UserCountPrefix + "2");
    // A new user starts in the filter's group.
    bool checked = false;
    // Armed before newAction, because the editor's exec blocks until it closes.
    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TUserEditForm *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->groupBox()->value().toLongLong(), 2);
        checked = true;
    });
    list.newAction()->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(ScreensTest, ANewUserWithATakenKeyIsWarnedTriedAndRefusedByTheDatabase)
{
    login("admin", "Secret1");
    auto *list = openFromHub<TUserForm>("aUserList");
    ASSERT_NE(list, nullptr);
    // The log's size before the attempt is kept, so only what this test appends is read back after
    // the seek.
    QFile log("Error.log");
    const qint64 logSize = log.exists() ? log.size() : 0;
    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TUserEditForm *>(d);
        ASSERT_NE(f, nullptr);
        // Key 1 already belongs to the administrator.
        fillUser(f, "1", "sara", "pw", 1);
        // Cleared so the two messages of this one save sit at indexes 0 and 1.
        ui.shown.clear();
        f->saveAction()->trigger();
        // The save warns, is still attempted, and the key's refusal is recorded.
        ASSERT_EQ(ui.shown.size(), 2);
        EXPECT_EQ(ui.shown[0].text, SecurityText::DuplicateUserId);
        EXPECT_EQ(ui.shown[0].type, ZvMsgType::Error);
        EXPECT_EQ(ui.shown[1].text, "کد کاربری  وارد شده تکراری است.");
        EXPECT_EQ(f->infoLabel()->text(), "کد کاربری  وارد شده تکراری است.");
        // The unsaved changes are discarded.
        EXPECT_TRUE(f->userNameEdit()->text().isEmpty());
        EXPECT_TRUE(f->isVisible());

        // Leaving the key field with a taken key warns and puts the caret back.
        f->idEdit()->setText("1");
        // Focus moves only in an active window, so the test waits for activation before moving
        // focus from the key field to the name field.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->idEdit()->setFocus();
        f->nameEdit()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ui.lastText(), SecurityText::DuplicateUserId);
        EXPECT_EQ(ui.shown.size(), 3);
        EXPECT_TRUE(f->idEdit()->hasFocus());
    });
    list->newAction()->trigger();
    // Only the administrator's row exists, so the refused insert stored nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Users"), 1);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(logSize);
    const QString logged = QString::fromUtf8(log.readAll());
    // The logged line joins the database's text, the screen's name and its caption with slashes.
    EXPECT_TRUE(logged.contains("UNIQUE constraint failed: Users.UserId/UserEditForm/مشخصات کاربر/")) << logged.toStdString();
}

TEST_F(ScreensTest, ANewUserIsStoredHashedAndGetsItsPictureWhenAsked)
{
    login("admin", "Secret1");
    auto *list = openFromHub<TUserForm>("aUserList");
    ASSERT_NE(list, nullptr);
    // The temporary folder and the JPEG in it are removed when the test ends.
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("face.jpg");
    // 900 wide, so the stored width of 480 shows that the picture was scaled down.
    QImage face(900, 600, QImage::Format_RGB32);
    face.fill(Qt::blue);
    ASSERT_TRUE(face.save(jpeg, "JPEG"));

    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TUserEditForm *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->loadAction()->isEnabled()); // nothing to attach a picture to yet
        // Insert proposes the next key.
        f->idEdit()->setFocus();
        // Only key 1 exists, so the proposed key is 2.
        QTest::keyClick(f->idEdit(), Qt::Key_Insert);
        EXPECT_EQ(f->idEdit()->text(), "2");
        fillUser(f, "2", "sara", "pw2", 1);
        // Latin letters fail the Persian field's check, so the save stops with one red field and
        // stores nothing.
        f->familyEdit()->setText("Rezaei"); // Latin letters in a Persian field
        f->saveAction()->trigger();
        EXPECT_EQ(f->infoLabel()->text(), SecurityText::FixRedFields);
        EXPECT_EQ(f->errorCounter(), 1);
        f->familyEdit()->setText("رضایی");
        // The answer is queued before the save, because a successful save of a new user asks
        // whether to add a picture.
        ui.answerYes(); // "آیا تصویر را می خواهید وارد کنید؟"
        f->saveAction()->trigger();
        EXPECT_EQ(ui.lastText(), SecurityText::AskPicture);
        EXPECT_TRUE(f->isVisible());
        // After the save the form edits the stored row: it is no longer new, its password field is
        // emptied, and the picture command becomes usable.
        EXPECT_FALSE(f->isNew());
        EXPECT_TRUE(f->passwordEdit()->text().isEmpty());
        ASSERT_TRUE(f->loadAction()->isEnabled());
        // Queues the path that the next file-open prompt will return.
        ui.nextOpenFile(jpeg);
        f->loadAction()->trigger();
        EXPECT_EQ(f->infoLabel()->text(), SecurityText::PictureSaved);
        const QImage stored = Pictures::LoadPic("Users", "Pic", 2, "UserId");
        EXPECT_EQ(stored.width(), 480); // kept small
        // A blue check with a threshold rather than an exact value, because JPEG compression
        // alters pixel values slightly.
        EXPECT_GT(QColor(stored.pixel(10, 10)).blue(), 240);
        f->clearAction()->trigger();
        // Clearing leaves a zero-length value in Pic, not a missing row.
        EXPECT_EQ(TLib::ScalarQuery("SELECT length(Pic) FROM Users WHERE UserId = 2").toInt(), 0);
        f->returnAction()->trigger();
    });
    list->newAction()->trigger();
    EXPECT_EQ(list->grid()->currentValue("UserId").toLongLong(), 2);
    EXPECT_EQ(list->countLabel()->text(), SecurityText::UserCountPrefix + "2");
    const QString stored = TLib::ScalarQuery("SELECT Password FROM Users WHERE UserId = 2").toString();
    // The column holds a hash, so the check goes through verify and not a string comparison.
    EXPECT_TRUE(PasswordHash::verify("pw2", stored));
}

TEST_F(ScreensTest, AUserNameAnotherUserHasIsRefusedOnSave)
{
    TUserForm list;
    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TUserEditForm *>(d);
        // The key 2 is free, but the user name "admin" is taken, which is why the save is refused.
        fillUser(f, "2", "admin", "pw", 1);
        f->saveAction()->trigger();
        EXPECT_EQ(ui.lastText(), SecurityText::DuplicateUserName);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->userNameEdit()->text(), "admin"); // kept for correcting
    });
    list.newAction()->trigger();
    // Still only the administrator: nothing was stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Users"), 1);
}

TEST_F(ScreensTest, AnExistingUsersEmptyPasswordFieldKeepsThePassword)
{
    addUser(5, "sara", 1, "pw");
    TUserForm list;
    // The row must be selected before editAction, which opens the editor for the current row.
    ASSERT_TRUE(list.grid()->selectRowWhere("UserId", 5));
    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TUserEditForm *>(d);
        EXPECT_EQ(f->userNameEdit()->text(), "sara");
        EXPECT_TRUE(f->passwordEdit()->text().isEmpty());
        f->nameEdit()->setText("سارینا");
        f->saveAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    list.editAction()->trigger();
    EXPECT_EQ(list.grid()->currentValue("Name").toString(), "سارینا");
    // The password field was left empty, so logging in with the old password "pw" still succeeds.
    EXPECT_TRUE(UserSession::Login("sara", "pw"));
}

TEST_F(ScreensTest, GroupEditorMakesAndRenamesGroupsAndADeleteIsRefusedWhileUsersRemain)
{
    TGroupUserForm list;
    whenModal([&](QDialog *d) {
        auto *f = qobject_cast<TGroupUserEditForm *>(d);
        ASSERT_NE(f, nullptr);
        // Key 0 belongs to the logged-out group, so it counts as taken even though the group list
        // does not show it.
        f->idEdit()->setText("0"); // the logged-out group's key
        EXPECT_TRUE(f->warnDuplicateId());
        EXPECT_EQ(ui.lastText(), SecurityText::DuplicateGroupId);
        QTest::keyClick(f->idEdit(), Qt::Key_Insert);
        EXPECT_EQ(f->idEdit()->text(), "2");
        // With no name the save is refused and the dialog stays open.
        f->saveAction()->trigger(); // the name is missing
        EXPECT_TRUE(f->isVisible());
        f->nameEdit()->setText("فروشندگان");
        f->commentEdit()->setText("صدور فاکتور");
        f->saveAction()->trigger();
    });
    list.newAction()->trigger();
    EXPECT_EQ(gridValues(list.grid(), "GroupUserId"), (QVariantList{qint64(1), qint64(2)}));
    EXPECT_EQ(list.grid()->currentValue("Comment").toString(), "صدور فاکتور");

    // A user placed in the new group makes the delete below refused, even though its confirmation
    // is answered yes.
    addUser(5, "sara", 2, "pw");
    ui.answerYes();
    list.deleteAction()->trigger();
    EXPECT_EQ(ui.lastText(), SecurityText::GroupHasUsers);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GroupUser WHERE GroupUserId = 2"), 1);
}

TEST_F(ScreensTest, PasswordChangeFromTheSidePanel)
{
    // One row per attempt: a wrong old password, a repeat that does not match, and two empty
    // fields that are accepted and leave the password empty.
    const struct {
        const char *oldPassword, *newPassword, *repeat;
        QString message;
        const char *passwordAfter;
    } cases[] = {
        {"wrong", "n1", "n1", SecurityText::WrongOldPassword, "Secret1"},
        {"Secret1", "n1", "n2", SecurityText::PasswordMismatch, "Secret1"},
        {"Secret1", "", "", SecurityText::PasswordChanged, ""},
    };
    login("admin", "Secret1");
    // Found by the object name of the side-panel button that opens the password dialog.
    auto *button = w->findChild<QToolButton *>("RzToolButton24");
    ASSERT_NE(button, nullptr);
    for (const auto &c : cases) {
        bool closed = false;
        whenModal([&](QDialog *d) {
            auto *f = qobject_cast<TPasswordForm *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->windowTitle().isEmpty()); // a plain dialog
            f->oldPasswordEdit()->setText(c.oldPassword);
            f->newPasswordEdit()->setText(c.newPassword);
            f->repeatEdit()->setText(c.repeat);
            QTest::mouseClick(buttonOf(f, "aSave"), Qt::LeftButton);
            // Recorded inside the lambda, before whenModal's own reject closes the dialog anyway.
            closed = !f->isVisible();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ui.lastText(), c.message);
        // Only the successful change closes the dialog by itself.
        EXPECT_EQ(closed, c.message == SecurityText::PasswordChanged);
        // The stored value is checked against the password the row says must be in force
        // afterwards, "Secret1" for both refusals.
        EXPECT_TRUE(UserSession::passwordMatches(TLib::ScalarQuery("SELECT Password FROM Users WHERE UserId = 1"),
                                                 c.passwordAfter))
            << c.oldPassword;
    }
}

TEST_F(ScreensTest, EnterOnTheTreeFollowsTheRulesAndAsksBeforeACascade)
{
    addGroup(2);
    addTestScreens();
    TPermissionForm f;
    // Row 2 is group 2, because row 0 holds the logged-out group.
    f.groupList()->setCurrentRow(2);
    ASSERT_EQ(f.groupShown(), 2);
    QTreeWidget *tree = f.tree();
    // Reads a node's state from the tree item itself, so these checks follow what the screen
    // shows, not the database.
    const auto state = [&](Kind kind, qint64 id) { return TPermissionForm::stateOf(f.itemFor(kind, id)); };
    const auto enterOn = [&](Kind kind, qint64 id) {
        tree->setCurrentItem(f.itemFor(kind, id));
        QTest::keyClick(tree, Qt::Key_Return);
    };
    EXPECT_EQ(state(Kind::Screen, 2), State::NotControlled); // LoginForm
    EXPECT_EQ(state(Kind::Command, 6), State::Denied);       // a main-window command without a row

    // The screen with two commands, one of them with a sub-command, and a screen below it.
    ui.answerNo();
    enterOn(Kind::Screen, 900);
    // 3 is the number of commands the deny would change: 901, 903 and 911.
    EXPECT_EQ(ui.lastText(), SecurityText::AskCascade.arg(3));
    EXPECT_EQ(state(Kind::Screen, 900), State::Allowed);
    EXPECT_EQ(formRow(900, 2), -1);
    ui.answerYes();
    enterOn(Kind::Screen, 900);
    EXPECT_EQ(state(Kind::Screen, 900), State::Denied);
    EXPECT_EQ(state(Kind::Command, 901), State::Denied);
    // 902 has a sub-command and 910 is a screen, so both keep their own permission.
    EXPECT_EQ(state(Kind::Command, 902), State::Allowed);
    EXPECT_EQ(state(Kind::Command, 903), State::Denied);
    EXPECT_EQ(state(Kind::Screen, 910), State::Allowed);
    EXPECT_EQ(state(Kind::Command, 911), State::Denied);

    // A command's first Enter keeps it allowed and makes its row; the next denies it.
    const int shown = ui.shown.size();
    // Command 58 has no row yet, so the first Enter writes a row saying allowed and the icon stays
    // Allowed.
    enterOn(Kind::Command, 58);
    EXPECT_EQ(state(Kind::Command, 58), State::Allowed);
    EXPECT_EQ(actionRow(58, 2), 1);
    enterOn(Kind::Command, 58);
    EXPECT_EQ(state(Kind::Command, 58), State::Denied);
    // Nodes not under control: nothing. A screen without children: no question.
    enterOn(Kind::Screen, 2);
    enterOn(Kind::Screen, 0);
    EXPECT_EQ(ui.shown.size(), shown);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 2 AND FormId IN (0, 2)"), 0);

    // A failure is shown with the database's text and leaves the icons.
    TLib::ExecSql("CREATE TRIGGER NoMoreRows BEFORE UPDATE ON SecurityAction BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    enterOn(Kind::Command, 58);
    EXPECT_TRUE(ui.lastText().contains("disk full"));
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Error);
    // The icon stays at its last stored state when the write fails.
    EXPECT_EQ(state(Kind::Command, 58), State::Denied);

    // Another group's tree is built from its own rows.
    f.groupList()->setCurrentRow(1);
    EXPECT_EQ(TPermissionForm::stateOf(f.itemFor(Kind::Command, 58)), State::Allowed);
}

TEST_F(ScreensTest, AGroupDeniedACommandCannotRunItAfterLoggingInAgain)
{
    addGroup(2);
    // Main-window commands without a row are denied, so group 2 is given the catalogue list
    // command explicitly.
    allowAction(6, 2, true); // the main window's "لیست کالا و خدمات"
    addUser(2, "sara", 2, "pw2");
    // An item in the catalogue gives the delete command something to act on.
    const qint64 dairy = KalaGroupRepository::create("لبنیات");
    KalaRecord cheese;
    cheese.KalaGroupId = dairy;
    cheese.KalaName = "پنیر";
    cheese.KalaPrice = 1000;
    cheese.Number = 5;
    cheese.TaxCode = "1234";
    cheese.VahedId = 1;
    const qint64 cheeseId = KalaRepository::save(cheese, true);

    // The administrator denies the catalogue list's delete to the sellers.
    login("admin", "Secret1");
    auto *permissions = openFromHub<TPermissionForm>("aUserPermission");
    ASSERT_NE(permissions, nullptr);
    QListWidget *groups = permissions->groupList();
    // A real click at the centre of row 2 (group 2) rather than setCurrentRow, so the screen
    // reacts as it does to a user.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(2)).center());
    ASSERT_EQ(permissions->groupShown(), 2);
    QTreeWidgetItem *remove = permissions->itemFor(Kind::Command, 58);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(0), "حذف");
    EXPECT_EQ(remove->parent()->text(0), "کالا و خدمات");
    permissions->tree()->setCurrentItem(remove);
    // The first Enter writes a row saying allowed, the second turns it to denied.
    QTest::keyClick(permissions->tree(), Qt::Key_Return); // a row saying allowed
    QTest::keyClick(permissions->tree(), Qt::Key_Return); // denied
    EXPECT_EQ(TPermissionForm::stateOf(remove), State::Denied);
    logout();

    login("sara", "pw2");
    w->command("aKalaList")->trigger();
    auto *kala = embedded<TKalaListForm>();
    ASSERT_NE(kala, nullptr);
    CommandButton *del = buttonOf(kala, "aDelete");
    ASSERT_NE(del, nullptr);
    EXPECT_TRUE(buttonOf(kala, "aNew")->isEnabled());
    // The denial loaded at login disables only the delete; New stays usable.
    EXPECT_FALSE(del->isEnabled());
    ui.shown.clear();
    // Yes is queued so that any confirmation would be accepted. The item still being there
    // therefore shows that the delete never ran.
    ui.answerYes();
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(KalaRepository::load(cheeseId).has_value());
}

TEST_F(ScreensTest, ADialogDeniedToTheGroupDoesNotOpen)
{
    login("admin", "Secret1");
    auto *list = openFromHub<TUserForm>("aUserList");
    ASSERT_NE(list, nullptr);
    // The row is changed directly, so the refusal comes from the stored permission and not from
    // the tree screen.
    TLib::ExecSql("UPDATE SecurityForm SET Security = 0 WHERE FormId = 26 AND GroupUserId = 1"); // UserEditForm
    ui.shown.clear();
    list->newAction()->trigger();
    // No modal handler is armed: a single warning and no dialog shows that the editor never
    // opened.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), AppText::AccessDenied);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Warning);
}

TEST_F(ScreensTest, NobodyCanLockEveryoneOut)
{
    addClerks();
    login("admin", "Secret1");
    // The logged-in account cannot be deleted.
    auto *list = openFromHub<TUserForm>("aUserList");
    ASSERT_NE(list, nullptr);
    // Row 1 is the logged-in administrator's own account.
    ASSERT_TRUE(list->grid()->selectRowWhere("UserId", 1));
    ui.shown.clear();
    list->deleteAction()->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), SecurityText::OwnAccount);

    // The only group that can open the permission screen keeps it.
    QTest::mouseClick(buttonOf(list, "aReturn"), Qt::LeftButton);
    auto *permissions = openFromHub<TPermissionForm>("aUserPermission");
    ASSERT_NE(permissions, nullptr);
    // Screen 29 is the permission screen.
    permissions->tree()->setCurrentItem(permissions->itemFor(Kind::Screen, 29));
    // Yes is queued so that any cascade question is accepted, leaving the refusal to the lock-out
    // rule alone.
    ui.answerYes();
    QTest::keyClick(permissions->tree(), Qt::Key_Return);
    EXPECT_EQ(ui.lastText(), SecurityText::LockOut);
    EXPECT_EQ(TPermissionForm::stateOf(permissions->itemFor(Kind::Screen, 29)), State::Allowed);
    EXPECT_EQ(formRow(29, 1), 1);
    logout();

    // A clerk cannot delete the last administrator.
    login("clerk", "pw2");
    list = openFromHub<TUserForm>("aUserList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->grid()->selectRowWhere("UserId", 1));
    // Yes confirms the delete, so the refusal comes from the rule that keeps the last
    // administrator.
    ui.answerYes();
    list->deleteAction()->trigger();
    EXPECT_EQ(ui.lastText(), SecurityText::LockOut);
    EXPECT_TRUE(UserAdmin::load(1).has_value());
}

} // namespace
