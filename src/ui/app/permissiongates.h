#pragma once
class QWidget;

// The permission gates on real windows. Screens follow the naming rule of the screen registry:
// objectName() is the screen name (FormName), each command a QAction child named by its command
// name (ActionName). A denied command stays visible and is disabled; a denied screen is not opened.

// Sets the main window's commands for the group: each command listed under "MainForm" is enabled
// exactly when the group may run it. Commands not listed keep their state. An error is shown in a
// plain message box.
void SecureMenu(QWidget *mainWindow, int groupId);

// True when the group may open the screen.
bool SecureFormShow(QWidget *screen, int groupId);

// False only for a second copy of an open screen (its name holds "_"), after telling the user;
// otherwise sets the screen's commands that the group has rows for and gives true.
bool SecureForm(QWidget *screen, int groupId);

// Gives a screen whose name is already taken by an open screen the name of a second copy
// ("<name>_1", "<name>_2", ...), as the duplicate rule expects.
void MarkDuplicateScreen(QWidget *screen);
