#pragma once

// Registers the tax system's main-window command: "aMoadianList" embeds the queue screen.
void registerTaxSystemScreens();
