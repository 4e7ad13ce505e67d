#pragma once

// Registers the SMS commands of the main window: "aSMSLine" (lines and line permissions),
// "aSMSTemplate" (automatic templates) and "aSMSSend" (sent and pending messages) embed their
// screens; "aSMSTest" (single send) and "aSMSSamaneh" (gateway sites) open plain dialogs.
void registerSmsScreens();
