/*
 * Gives each test a fresh database file in a temporary folder, opened as the shared connection,
 * with the session values reset. The destructor body closes the connection before the
 * QTemporaryDir member removes the folder. loginAdmin writes the session fields directly, without
 * going through a password check.
 */
#include "testdb.h"

#include "core/store/database.h"
#include "core/store/session.h"

#include <QDir>
#include <stdexcept>

TestDatabase::TestDatabase()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("Factor.db"));
    // Closing first makes sure no connection stays on a previous test's file.
    Db::close();
    Db::createDatabase(m_path);
    Db::open(m_path);
    Session::clearUser();
    Session::TodayShamsi = QStringLiteral("1405/09/22");
    Session::LocalComputerName = QStringLiteral("TESTPC");
    Session::AppFolder = m_dir.path();
}

TestDatabase::~TestDatabase()
{
    Db::close();
    Session::clearUser();
}

void TestDatabase::loginAdmin()
{
    Session::CurrentUserId = 1;
    Session::CurrentUserName = QStringLiteral("admin");
    Session::CurrentName = QStringLiteral("مدیر");
    Session::CurrentFamily = QStringLiteral("سیستم");
    Session::CurrentGroupId = 1;
    Session::CurrentGroupName = QStringLiteral("مدیران");
    Session::CurrentDisplayName = Session::CurrentName + QLatin1Char(' ') + Session::CurrentFamily;
}
