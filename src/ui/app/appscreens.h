#pragma once

// Registers the screens of the program's frame with the screen registry: the two about dialogs.
void registerAppScreens();
