// Users, groups, passwords and the lock-out guard, without windows.
#include "securityfixture.h"

#include "core/security/securitytexts.h"
#include "core/security/useradmin.h"
#include "core/security/usersession.h"
#include "core/store/errors.h"

namespace {

using Fixture = SecurityFixture;

UserRecord user(qint64 id, const QString &userName, qint64 group)
{
    UserRecord r;
    r.UserId = id;
    r.UserName = userName;
    r.Name = "علی";
    r.Family = "کریمی";
    r.GroupUserId = group;
    return r;
}

QString storedPassword(int userId)
{
    return TLib::ScalarQuery("SELECT Password FROM Users WHERE UserId = ?", {userId}).toString();
}

TEST_F(Fixture, GroupChoicesNeverOfferGroupZero)
{
    addGroup(3, "انبار");
    addGroup(2);
    QList<qint64> offered;
    for (const GroupChoice &g : GroupAdmin::choices())
        offered << g.id;
    EXPECT_EQ(offered, (QList<qint64>{1, 2, 3}));
    QList<qint64> all;
    for (const GroupChoice &g : GroupAdmin::allGroups())
        all << g.id;
    EXPECT_EQ(all, (QList<qint64>{0, 1, 2, 3}));
}

TEST_F(Fixture, PasswordsAreStoredHashedAndAnEmptyFieldKeepsTheStoredOne)
{
    UserAdmin::save(user(5, "ali", 1), 0, true, "first");
    EXPECT_TRUE(PasswordHash::verify("first", storedPassword(5)));
    const auto loaded = UserAdmin::load(5);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->hasPassword);
    EXPECT_EQ(loaded->UserName, "ali");

    UserRecord edited = *loaded;
    edited.Family = "کریمی نژاد";
    UserAdmin::save(edited, 5, false, "");
    EXPECT_TRUE(PasswordHash::verify("first", storedPassword(5)));
    EXPECT_EQ(UserAdmin::load(5)->Family, "کریمی نژاد");
    UserAdmin::save(edited, 5, false, "second");
    EXPECT_TRUE(UserSession::Login("ali", "second"));
}

TEST_F(Fixture, AUserNameAnotherUserHasIsRefused)
{
    EXPECT_THROW(UserAdmin::save(user(5, "admin", 1), 0, true, "pw"), SecurityRefusal);
    EXPECT_FALSE(UserAdmin::load(5));
    UserAdmin::save(user(5, "ali", 1), 0, true, "pw");
    try {
        UserAdmin::save(user(5, "admin", 1), 5, false, "");
        FAIL() << "refused expected";
    } catch (const SecurityRefusal &r) {
        EXPECT_EQ(r.text(), SecurityText::DuplicateUserName);
    }
    EXPECT_EQ(UserAdmin::load(5)->UserName, "ali");
    // Another letter case is another name, as at login; the user's own name is no duplicate.
    EXPECT_FALSE(UserAdmin::userNameTaken("Admin", std::nullopt));
    EXPECT_FALSE(UserAdmin::userNameTaken("ali", 5));
    EXPECT_TRUE(UserAdmin::userIdTaken(1, 5));
    EXPECT_FALSE(UserAdmin::userIdTaken(5, 5));
}

TEST_F(Fixture, AChangedKeyTakesTheDirectSendRowsAndTheSessionAlong)
{
    addUser(2, "sara", 1, "pw");
    TLib::ExecSql("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (2, 3000, 1)");
    UserAdmin::save(user(7, "sara", 1), 2, false, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SMSSecurity WHERE UserId = 7"), 1);
    EXPECT_TRUE(PasswordHash::verify("pw", storedPassword(7)));

    db.loginAdmin();
    UserAdmin::save(user(9, "admin", 1), 1, false, "");
    EXPECT_EQ(Session::CurrentUserId, 9);
}

TEST_F(Fixture, DeletingAUserOrGroupTakesItsRowsSoThatTheKeyComesBackClean)
{
    db.loginAdmin();
    addGroup(2);
    addUser(2, "sara", 2, "pw");
    TLib::ExecSql("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (2, 3000, 1), (2, 3001, 0)");
    allowForm(11, 2, false);
    allowAction(58, 2, false);

    // A group with users stays, with its rows.
    EXPECT_THROW(GroupAdmin::remove(2), DatabaseError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 2"), 1);

    UserAdmin::remove(2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SMSSecurity"), 0);
    GroupAdmin::remove(2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 2"), 0);

    // The next group and user made under the same keys start without rows.
    EXPECT_EQ(TLib::NewMaxKey("GroupUserId", "GroupUser"), 2);
    GroupAdmin::save({2, "تازه", ""}, 0, true);
    EXPECT_TRUE(Permissions::mayOpenScreen("KalaListForm", 2));
    EXPECT_TRUE(Permissions::screenCommands("KalaListForm", 2).isEmpty());
}

TEST_F(Fixture, AChangedGroupKeyTakesItsUsersAndRows)
{
    addGroup(2);
    addUser(2, "sara", 2, "pw");
    allowAction(58, 2, false);
    GroupAdmin::save({6, "فروش", "شرح"}, 2, false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Users WHERE GroupUserId = 6"), 1);
    EXPECT_EQ(actionRow(58, 6), 0);
    EXPECT_EQ(GroupAdmin::load(6)->Comment, "شرح");
    EXPECT_FALSE(GroupAdmin::load(2));
    EXPECT_TRUE(GroupAdmin::groupIdTaken(0, std::nullopt));
    EXPECT_FALSE(GroupAdmin::groupIdTaken(6, 6));
}

TEST_F(Fixture, PasswordChangeCases)
{
    const struct {
        const char *oldPassword, *newPassword, *repeat;
        UserAdmin::PasswordChange result;
        const char *passwordAfter;
    } cases[] = {
        {"wrong", "n1", "n1", UserAdmin::PasswordChange::WrongOldPassword, "Secret1"},
        {"", "n1", "n1", UserAdmin::PasswordChange::WrongOldPassword, "Secret1"},
        {"Secret1", "n1", "n2", UserAdmin::PasswordChange::Mismatch, "Secret1"},
        {"Secret1", "", "", UserAdmin::PasswordChange::Changed, ""},
        {"", "n1", "n1", UserAdmin::PasswordChange::Changed, "n1"}, // an empty password matches an empty field
    };
    setPassword(1, "Secret1");
    for (const auto &c : cases) {
        EXPECT_EQ(UserAdmin::changePassword(1, c.oldPassword, c.newPassword, c.repeat), c.result) << c.oldPassword;
        EXPECT_TRUE(UserSession::Login("admin", c.passwordAfter)) << c.oldPassword;
    }
    // A password an older installation stored as typed is checked as such and replaced by a hash.
    TLib::ExecSql("UPDATE Users SET Password = 'plain' WHERE UserId = 1");
    EXPECT_EQ(UserAdmin::changePassword(1, "Plain", "x", "x"), UserAdmin::PasswordChange::WrongOldPassword);
    EXPECT_EQ(UserAdmin::changePassword(1, "plain", "x", "x"), UserAdmin::PasswordChange::Changed);
    EXPECT_TRUE(PasswordHash::isHash(storedPassword(1)));
}

TEST_F(Fixture, WhoCanOpenThePermissionScreen)
{
    EXPECT_TRUE(Permissions::groupReachesPermissionScreen(1));
    EXPECT_FALSE(Permissions::groupReachesPermissionScreen(0));
    addGroup(2);
    EXPECT_FALSE(Permissions::groupReachesPermissionScreen(2)); // the menu command needs a row
    allowAction(13, 2, true);
    EXPECT_TRUE(Permissions::groupReachesPermissionScreen(2)); // missing screen rows allow
    const struct {
        bool form;
        int id;
    } closers[] = {{true, 24}, {false, 120}, {true, 29}}; // hub, its aUserPermission, the screen
    for (const auto &c : closers) {
        addGroup(3, "آزمون");
        allowAction(13, 3, true);
        c.form ? allowForm(c.id, 3, false) : allowAction(c.id, 3, false);
        EXPECT_FALSE(Permissions::groupReachesPermissionScreen(3)) << c.id;
        TLib::ExecSql("DELETE FROM GroupUser WHERE GroupUserId = 3");
    }
}

TEST_F(Fixture, ChangesThatWouldLockEveryoneOutAreRefused)
{
    addClerks();
    Session::CurrentUserId = 2; // the clerk at work
    EXPECT_EQ(Permissions::permissionKeepers(), 1);

    const auto refused = [](auto change) {
        try {
            change();
        } catch (const SecurityRefusal &r) {
            return r.text() == SecurityText::LockOut;
        }
        return false;
    };
    EXPECT_TRUE(refused([] { UserAdmin::remove(1); }));
    EXPECT_TRUE(UserAdmin::load(1));
    EXPECT_TRUE(refused([] { UserAdmin::save(user(1, "admin", 2), 1, false, ""); }));
    EXPECT_EQ(UserAdmin::load(1)->GroupUserId, 1);

    // With a second administrator the first may go.
    addUser(3, "boss", 1, "pw3");
    UserAdmin::remove(1);
    EXPECT_FALSE(UserAdmin::load(1));

    // Nobody may delete the account they are logged in with.
    Session::CurrentUserId = 3;
    try {
        UserAdmin::remove(3);
        FAIL() << "refused expected";
    } catch (const SecurityRefusal &r) {
        EXPECT_EQ(r.text(), SecurityText::OwnAccount);
    }
}

} // namespace
