#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Scripts of several statements, as the maintenance tool runs them (update scripts and the SQL
// typed or loaded by an administrator).
namespace SqlScript {

// Cuts a script into statements. A line that holds nothing but the word GO (any letter case)
// separates statements, and so does a "~"; neither counts inside a quoted part ('...' or "...") or
// a comment ("--" to the end of its line, "/* ... */"). Line breaks are kept, so a "--" comment
// ends at its line and words such as Category or info@gogo.ir stay whole. Blank space around a
// statement is dropped, and so are items that hold nothing but blank space and comments.
QStringList split(const QString &script);

// Runs the statements of one item in order on the connection (an item may itself hold several
// statements ended by ";"). After each statement onStatement gets the number of rows it changed
// (0 for statements that change no rows, such as SELECT or CREATE). Throws DatabaseError at the
// first failing statement; the statements before it stay run.
void run(const QSqlDatabase &db, const QString &statements, const std::function<void(qint64)> &onStatement = {});

} // namespace SqlScript
