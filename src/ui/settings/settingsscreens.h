#pragma once

// Registers the settings screen under the main window's command "aSetting" (a plain dialog).
void registerSettingsScreens();
