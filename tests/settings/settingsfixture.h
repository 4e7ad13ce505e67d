/*
 * Gives each settings test a new TestDatabase with the administrator logged in by SetUp, a
 * ScriptedUi that records message boxes, and helpers that read, count and overwrite rows of the
 * Setting table by setting name, so a test can arrange stored values and check what a save wrote.
 */
#pragma once
#include "core/settings/appsettings.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

// A fresh database with the administrator logged in and scripted message boxes.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { db.loginAdmin(); }

    static QString stored(const QString &name)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"), {name}).toString();
    }
    static bool rowExists(const QString &name)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Setting WHERE SettingName = ?"), {name}).toInt() == 1;
    }
    // Only updates an existing row, so a name with no row in Setting stores nothing and raises no
    // error; rowExists can check for the row first.
    static void setStored(const QString &name, const QString &value)
    {
        TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {value, name});
    }

    TestDatabase db;
    ScriptedUi ui;
};
