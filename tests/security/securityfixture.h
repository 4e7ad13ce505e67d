#pragma once
#include "core/security/permissions.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

// A fresh database with scripted message boxes, and the rows the security tests build on.
struct SecurityFixture : ::testing::Test {
    TestDatabase db;
    ScriptedUi ui;

    static void addGroup(int groupId, const QString &name = QStringLiteral("فروشندگان"))
    {
        TLib::ExecSql("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, ?)", {groupId, name});
    }
    static void addUser(int userId, const QString &userName, int groupId, const QVariant &password = QVariant())
    {
        TLib::ExecSql("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES (?, ?, ?, ?, ?, ?)",
                      {userId, userName, password.isNull() ? QVariant() : QVariant(PasswordHash::make(password.toString())),
                       groupId, "سارا", "رضایی"});
    }
    static void setPassword(int userId, const QString &password)
    {
        TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = ?", {PasswordHash::make(password), userId});
    }
    static void allowAction(int actionId, int groupId, bool allowed)
    {
        TLib::ExecSql("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES (?, ?, ?, ?)",
                      {TLib::NewMaxKey("SecurityActionId", "SecurityAction"), actionId, groupId, allowed ? 1 : 0});
    }
    static void allowForm(int formId, int groupId, bool allowed)
    {
        TLib::ExecSql("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (?, ?, ?, ?)",
                      {TLib::NewMaxKey("SecurityFormId", "SecurityForm"), formId, groupId, allowed ? 1 : 0});
    }
    // The group's first row for a screen / command: 1, 0, or -1 without a row.
    static int formRow(int formId, int groupId)
    {
        const QVariant v = TLib::ScalarQuery("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ? "
                                             "ORDER BY SecurityFormId LIMIT 1",
                                             {formId, groupId});
        return v.isValid() ? v.toInt() : -1;
    }
    static int actionRow(int actionId, int groupId)
    {
        const QVariant v = TLib::ScalarQuery("SELECT Security FROM SecurityAction WHERE ActionId = ? AND GroupUserId = ? "
                                             "ORDER BY SecurityActionId LIMIT 1",
                                             {actionId, groupId});
        return v.isValid() ? v.toInt() : -1;
    }
    static int count(const QString &sql, const QVariantList &params = {}) { return TLib::ScalarQuery(sql, params).toInt(); }

    // A screen of its own under the top (FormId 900) with a plain command (901), a command with a
    // sub-command (902 > 903), and a screen below it (910) with one command (911).
    static void addTestScreens()
    {
        TLib::ExecSql("INSERT INTO Form (FormId, FormName, FormCaption, Form, ParentId, Sort) VALUES "
                      "(900, 'TestForm', 'فرم آزمایشی', 1, 0, 99), (910, 'TestChildForm', 'فرم زیرین', 1, 900, 1)");
        TLib::ExecSql("INSERT INTO Action (FormId, ActionId, ActionName, ActionCaption, Action, ParentId, Sort) VALUES "
                      "(900, 901, 'aPlain', 'ساده', 1, 0, 1), (900, 902, 'aParent', 'دارای زیرکلید', 1, 0, 2), "
                      "(900, 903, 'aChild', 'زیرکلید', 1, 902, 1), (910, 911, 'aOther', 'کلید زیرین', 1, 0, 1)");
    }

    // The clerks: the group may reach the user list but not the permission screen; user 2 logs in
    // with "pw2". The administrator (password "Secret1") is then the only one who can.
    static void addClerks(int groupId = 2)
    {
        addGroup(groupId, "منشی ها");
        allowAction(13, groupId, true); // the main window's "Users"
        allowForm(29, groupId, false);  // PermissionForm
        addUser(2, "clerk", groupId, "pw2");
        setPassword(1, "Secret1");
    }
};
