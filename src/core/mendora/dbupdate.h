#pragma once
#include "core/mendora/updatescripts.h"

#include <QList>
#include <QString>

// Schema and data updates of the open database (the program's shared connection), kept in step
// with the Setting row DBVersion.
namespace DbUpdate {

// The DBVersion setting as text: "0" when the row is missing, the value is empty or the database
// cannot be read.
QString databaseVersion();

// How an update moves DBVersion: Raise only when the script's DBVer is above the stored version
// ("Run UpdateString": a script run again by hand does not move the version back), or Set it to the
// script's DBVer ("Run All UpdateString"). A missing DBVersion row is added in both cases.
enum class VersionRule { Raise, Set };

// Runs one update script and its DBVersion change in one transaction: a failing statement leaves
// the database as it was. Foreign keys are not enforced while the script runs (so a script may
// rebuild a table) and are checked before the change is kept. Throws on failure.
void apply(const UpdateScript &script, VersionRule rule);

// Runs, in DBVer order, every script above the database's version (rows without statements are
// skipped), each as apply(.., Set). Returns how many ran. The first failure throws; the scripts
// before it stay applied.
int applyAll(const QList<UpdateScript> &scripts);

} // namespace DbUpdate
