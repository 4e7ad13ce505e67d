#pragma once
#include <QList>
#include <QString>

// One row of the update database (Update/DB.sqlite, table "Update"): a script that brings a
// Factor.db to the schema version DBVer.
struct UpdateScript {
    qint64 id = 0;
    double dbVer = 0;   // the database version the script brings the database to
    QString appVer;     // the least main-program version the script is meant for (a.b.c.d)
    QString date;       // release date (solar), shown only
    QString sqlText;    // the statements (separated by ";", GO lines or "~")
    QString comment;    // what the script does, shown only
};

// The readable source of the update database: one file per update in resources/updates, named
// "<DBVer>_<what it does>.sql", that begins with its header lines
//     -- DBVer: 2
//     -- AppVer: 1.0.0.0
//     -- Date: 1405/09/22
//     -- Comment: what the update does
// followed by the statements. The build writes every file into Update/DB.sqlite beside the programs.
namespace UpdateScripts {

// A DBVer as the database version setting holds it ("2", "2.5").
QString versionText(double dbVer);
// A version text as a number; false when it is not one.
bool parseVersion(const QString &text, double *value);

// One update file; throws AppError naming the file when a header line is missing or wrong, or when
// the file name does not begin with its DBVer.
UpdateScript parseFile(const QString &text, const QString &fileName);
// Every "*.sql" file of the folder in DBVer order, numbered 1, 2, ... in that order; throws
// AppError when a file is wrong or two files bring the same DBVer.
QList<UpdateScript> readFolder(const QString &folder);

// Writes a new update database with these rows (a file of that name is replaced only once the new
// one is complete); throws on failure.
void writeDatabase(const QString &path, const QList<UpdateScript> &scripts);
// Every row of an update database, in DBVer order (numerically), then by id. Throws AppError when
// the file is missing and DatabaseError when it cannot be read.
QList<UpdateScript> readDatabase(const QString &path);

// The rows the list shows: with onlyNeeded, those whose DBVer is above the database version;
// without ignoreAppVersion also only those meant for the main program's version or an older one
// (versions compared number by number, so 1.10.0.0 is newer than 1.9.0.0). A version text that is
// not a number shows no row for that rule.
QList<UpdateScript> select(const QList<UpdateScript> &rows, bool onlyNeeded, bool ignoreAppVersion,
                           const QString &databaseVersion, const QString &programVersion);

} // namespace UpdateScripts
