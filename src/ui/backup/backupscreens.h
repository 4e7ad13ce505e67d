#pragma once

// Registers the backup screen under the main window's command "BackUp" and installs the backup
// question asked when the main window closes.
void registerBackupScreens();
