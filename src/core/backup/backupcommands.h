#pragma once
#include <functional>

// The main program's backup and restore as the user meets them: the backup screen's two commands
// and the question asked when the main window closes. The screens only call these.
namespace BackupCommands {

// The backup command: the wait window (with how far the work has come) around MakeDatabaseBackup,
// then the success or failure message.
void backup();

// The close-time question, run while Session::AskBackupOnClose is true. With the connection open,
// the ShowGetBackupDialog setting decides first ("0": close without asking). Yes backs up (and
// says how it went) and closes, No closes, Cancel keeps the window open: false.
bool closeQuestion();

// The restore command. A good archive replaces the database (the replaced one is kept as a dated
// copy in the backup folder), the connection is opened on the restored database and closeProgram
// runs (the main window closes, which ends the program). A refused or failed restore says why and
// leaves the program working on its current database.
void restore(const std::function<void()> &closeProgram);

} // namespace BackupCommands
