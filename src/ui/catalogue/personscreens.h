#pragma once

// Registers the customers' main-window commands: "aPersonNew" opens the customer editor as a
// dialog for a new customer (the main window sets the new-record hand-over values first),
// "aPersonList" embeds the customer list.
void registerPersonScreens();
