#pragma once

// Registers the catalogue's main-window commands: "aKalaGroup" opens the group editor as a plain
// dialog, "aKalaList" embeds the catalogue list.
// It also registers the customers' commands (registerPersonScreens).
void registerCatalogueScreens();
