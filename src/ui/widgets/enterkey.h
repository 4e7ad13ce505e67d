#pragma once

// Enter as Persian accounting programs use it, for the widgets that are not the shared edit
// widgets (which do it themselves): Enter or Return on a focused push or tool button presses it, on
// a focused check box moves to the next field. Installed once for the whole program (the main window
// does it); installing again does nothing.
namespace EnterKey {
void install();
}
