#pragma once
#include <QString>

// The archives of the maintenance tool's "Tools" tab and their restore. Archives lie in the backup
// folder beside the programs and are named after the application name and today's solar date
// (from the clock): "DatabaseBackup_", "FilesBackup_" and "FullBackup_" + "<app>_yyyy_mm_dd.zip".
namespace ToolBackups {

struct Context {
    QString appFolder;   // the folder of the programs
    QString application; // the application name ("Factor")
    QString toolProgram; // the tool's own program file
};

// "Get Backup DB": the database DB/<app>.db as the entry "<app>.db"; says how it went.
void backupDatabase(const Context &ctx);
// "Get Backup Files": after the question, the attached-files folder as "Files/..."; says how it went.
void backupFiles(const Context &ctx);
// "Get Full Backup": after the question, the day's database archive (DB/Factor.db as "Factor.db"),
// then the "FullBackup_" archive with the attached files and the tool's program file.
void fullBackup(const Context &ctx);

// "Restore Backup": after the question and the choice of an archive, with the free-space rule of
// the main program, restores what the archive holds: its "Factor.db" (checked and replaced as the
// main program does, the replaced one kept dated in the backup folder; the tool's connection is
// closed first) and its attached files. Program files in it are never installed; the user is told.
// Says what was restored. True when something was restored and the tool should close.
bool restore(const Context &ctx);

} // namespace ToolBackups
