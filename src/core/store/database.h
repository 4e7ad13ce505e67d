#pragma once
#include <QSqlDatabase>
#include <QString>

#include "core/store/errors.h"

struct sqlite3;

// The one shared connection of a program ("SQLConn"). Every statement goes through it.
namespace Db {

inline constexpr const char *ConnectionName = "SQLConn";

// Opens (or reopens) the connection on the given SQLite file; throws DatabaseError when the file
// is missing or unreadable. Never creates a database file.
void open(const QString &path);
void close();
bool isOpen();
QString path();
QSqlDatabase connection();

// Creates a new database file from the built-in creation script; throws when the file exists.
// Used by the build step and by the tests; the programs themselves never create tables.
void createDatabase(const QString &path);
// The creation script's text (tables and delivered rows).
QString creationScript();
// Runs a script of several statements separated by ";" at line ends on the given connection.
void runScript(QSqlDatabase db, const QString &script);

// The SQLite handle under an open connection (for the online backup, statement lists and change
// counts); nullptr when the connection is not an open SQLite one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// The DatabaseError for a failed Qt SQL call (constraint failures and connection failures marked).
DatabaseError errorFrom(const class QSqlError &error);

// A transaction on the shared connection that rolls back unless committed.
class Transaction {
public:
    Transaction();
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    bool m_open = false;
};

} // namespace Db
