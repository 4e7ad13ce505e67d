// Login and logout against the Users and Login tables, and the permission queries.
#include "core/security/permissions.h"
#include "core/security/usersession.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

struct SecurityTest : ::testing::Test {
    TestDatabase db;
    ScriptedUi ui;

    void setPassword(int userId, const QVariant &stored)
    {
        TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = ?", {stored, userId});
    }
    QVariant storedPassword(int userId)
    {
        return TLib::ScalarQuery("SELECT Password FROM Users WHERE UserId = ?", {userId});
    }
    void addGroup(int groupId)
    {
        TLib::ExecSql("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)", {groupId, "فروشندگان"});
    }
    void allowAction(int actionId, int groupId, bool allowed)
    {
        TLib::ExecSql("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES (?, ?, ?, ?)",
                      {TLib::NewMaxKey("SecurityActionId", "SecurityAction"), actionId, groupId, allowed ? 1 : 0});
    }
    void allowForm(int formId, int groupId, bool allowed)
    {
        TLib::ExecSql("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (?, ?, ?, ?)",
                      {TLib::NewMaxKey("SecurityFormId", "SecurityForm"), formId, groupId, allowed ? 1 : 0});
    }
};

TEST_F(SecurityTest, LoginChecksNameAndPasswordExactly)
{
    setPassword(1, PasswordHash::make("Secret1"));
    const struct {
        const char *user;
        const char *password;
        bool ok;
    } cases[] = {
        {"admin", "Secret1", true},  {"Admin", "Secret1", false}, {"admin", "secret1", false},
        {"admin", "", false},        {"nobody", "Secret1", false}, {"admin' --", "x' OR '1'='1", false},
    };
    for (const auto &c : cases) {
        Session::CurrentUserId = 77;
        EXPECT_EQ(UserSession::Login(c.user, c.password), c.ok) << c.user << " / " << c.password;
        EXPECT_EQ(Session::CurrentUserId, c.ok ? 1 : 0);
    }
}

TEST_F(SecurityTest, LoginFillsTheSessionValues)
{
    setPassword(1, PasswordHash::make("Secret1"));
    ASSERT_TRUE(UserSession::Login("admin", "Secret1"));
    EXPECT_EQ(Session::CurrentUserId, 1);
    EXPECT_EQ(Session::CurrentUserName, "admin");
    EXPECT_EQ(Session::CurrentName, "مدیر");
    EXPECT_EQ(Session::CurrentFamily, "سیستم");
    EXPECT_EQ(Session::CurrentGroupId, 1);
    EXPECT_EQ(Session::CurrentGroupName, "مدیران");
    EXPECT_EQ(Session::CurrentDisplayName, "مدیر  سیستم");
}

TEST_F(SecurityTest, WrongNameAndWrongPasswordLookTheSame)
{
    setPassword(1, PasswordHash::make("Secret1"));
    db.loginAdmin();
    EXPECT_FALSE(UserSession::Login("admin", "wrong"));
    const QString afterWrongPassword = Session::CurrentUserName + Session::CurrentGroupName + Session::CurrentDisplayName;
    db.loginAdmin();
    EXPECT_FALSE(UserSession::Login("nobody", "wrong"));
    EXPECT_EQ(Session::CurrentUserName + Session::CurrentGroupName + Session::CurrentDisplayName, afterWrongPassword);
    EXPECT_TRUE(afterWrongPassword.isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SecurityTest, PlainTextPasswordOfAnOlderInstallationIsRehashedOnLogin)
{
    setPassword(1, "old pass");
    EXPECT_FALSE(UserSession::Login("admin", "Old pass"));
    EXPECT_EQ(storedPassword(1).toString(), "old pass");

    ASSERT_TRUE(UserSession::Login("admin", "old pass"));
    const QString stored = storedPassword(1).toString();
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify("old pass", stored));
    // The hash keeps working, the plain text no longer stands in the table.
    UserSession::Logout();
    EXPECT_TRUE(UserSession::Login("admin", "old pass"));
}

TEST_F(SecurityTest, EmptyNameAndPasswordNeedSuchAUserAndNoPasswordNeverMatches)
{
    setPassword(1, QVariant()); // NULL: never set
    EXPECT_FALSE(UserSession::Login("admin", ""));
    EXPECT_FALSE(UserSession::Login("", ""));
    TLib::ExecSql("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES (2, '', '', 1, 'ب', 'پ')");
    EXPECT_TRUE(UserSession::Login("", ""));
    EXPECT_EQ(Session::CurrentUserId, 2);
}

TEST_F(SecurityTest, LogoutInvalidatesOnlyTheUsersLoginRowsAndClearsTheSession)
{
    TLib::ExecSql("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES (2, 'u2', '', 1, 'ب', 'پ')");
    for (int id : {1, 1, 2})
        TLib::ExecSql("INSERT INTO Login (UserID, Host, Valid) VALUES (?, 'PC', 1)", {id});
    db.loginAdmin();
    UserSession::Logout();
    EXPECT_EQ(TLib::ScalarQuery("SELECT COUNT(*) FROM Login WHERE UserID = 1 AND Valid = 1").toInt(), 0);
    EXPECT_EQ(TLib::ScalarQuery("SELECT COUNT(*) FROM Login WHERE UserID = 2 AND Valid = 1").toInt(), 1);
    EXPECT_EQ(Session::CurrentUserId, 0);
    EXPECT_TRUE(Session::CurrentUserName.isEmpty());
    EXPECT_TRUE(Session::CurrentGroupName.isEmpty());
    EXPECT_EQ(Session::CurrentGroupId, 0);
    // Nobody logged in: the update for user 0 changes nothing.
    UserSession::Logout();
    EXPECT_EQ(TLib::ScalarQuery("SELECT COUNT(*) FROM Login WHERE Valid = 1").toInt(), 1);
}

TEST_F(SecurityTest, MainWindowCommandsFollowTheGroupsRows)
{
    const auto admin = Permissions::mainWindowCommands(1);
    ASSERT_TRUE(admin);
    ASSERT_EQ(admin->size(), 15);
    EXPECT_EQ(admin->first().actionName, "aFactorNew");
    for (const auto &c : *admin)
        EXPECT_TRUE(c.enabled) << c.actionName.toStdString();

    // Group 0 (nobody logged in) and a group without rows: every listed command disabled.
    addGroup(2);
    for (int group : {0, 2}) {
        const auto commands = Permissions::mainWindowCommands(group);
        ASSERT_TRUE(commands);
        EXPECT_EQ(commands->size(), 15);
        for (const auto &c : *commands)
            EXPECT_FALSE(c.enabled) << group << c.actionName.toStdString();
    }

    allowAction(6, 2, true);  // aKalaList
    allowAction(7, 2, false); // aMoadianList
    const auto group2 = Permissions::mainWindowCommands(2);
    ASSERT_TRUE(group2);
    for (const auto &c : *group2)
        EXPECT_EQ(c.enabled, c.actionName == "aKalaList") << c.actionName.toStdString();

    TLib::ExecSql("UPDATE Form SET FormName = 'Renamed' WHERE FormName = 'MainForm'");
    EXPECT_FALSE(Permissions::mainWindowCommands(1).has_value());
}

TEST_F(SecurityTest, ScreenPermissionMeaningOfMissingRows)
{
    addGroup(2);
    allowForm(11, 2, false); // KalaListForm closed for group 2
    allowForm(8, 2, true);   // PersonListForm open
    EXPECT_TRUE(Permissions::mayOpenScreen("NoSuchForm", 2));  // no Form row
    EXPECT_TRUE(Permissions::mayOpenScreen("SMSSendForm", 2)); // no SecurityForm row
    EXPECT_FALSE(Permissions::mayOpenScreen("KalaListForm", 2));
    EXPECT_TRUE(Permissions::mayOpenScreen("PersonListForm", 2));
    // The Form flag is not consulted.
    TLib::ExecSql("UPDATE Form SET Form = 0 WHERE FormId = 11");
    EXPECT_FALSE(Permissions::mayOpenScreen("KalaListForm", 2));
}

TEST_F(SecurityTest, ScreenCommandsListOnlyRowsOfControlledScreens)
{
    addGroup(2);
    EXPECT_TRUE(Permissions::screenCommands("KalaListForm", 2).isEmpty());
    allowAction(58, 2, false); // KalaListForm.aDelete
    allowAction(56, 2, true);  // KalaListForm.aNew
    const auto commands = Permissions::screenCommands("KalaListForm", 2);
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0].actionName, "aNew");
    EXPECT_TRUE(commands[0].enabled);
    EXPECT_EQ(commands[1].actionName, "aDelete");
    EXPECT_FALSE(commands[1].enabled);
    // A screen not under permission control keeps its own command states.
    TLib::ExecSql("UPDATE Form SET Form = 0 WHERE FormId = 11");
    EXPECT_TRUE(Permissions::screenCommands("KalaListForm", 2).isEmpty());
}

TEST_F(SecurityTest, DuplicateScreenNames)
{
    EXPECT_TRUE(Permissions::isDuplicateScreenName("smsTestForm_1"));
    EXPECT_FALSE(Permissions::isDuplicateScreenName("smsTestForm"));
}

} // namespace
