#pragma once
#include <QString>
#include <functional>

// Copies of SQLite databases and checks of database files.
namespace DbSnapshot {

// Pages done of total; false stops the copy (which then throws Archive::Stopped).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Writes a consistent copy of the database at source into a new file at target, with SQLite's
// online backup: what was committed when the copy began, whatever other connections (this program's
// shared one included) do meanwhile. Throws AppError when source is missing or cannot be read, or
// target cannot be written (a partial target is removed).
void copy(const QString &source, const QString &target, const Progress &progress = {});

// Checks that the file is an intact SQLite database of this system: the integrity check passes and
// the Setting table is there. Returns an empty text when it is, else what is wrong (SQLite's own
// words). While the check runs, tick() is called now and then (to keep the windows painted).
QString checkFactorDatabase(const QString &path, const std::function<void()> &tick = {});

} // namespace DbSnapshot
