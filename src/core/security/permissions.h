#pragma once
#include <QList>
#include <QString>
#include <optional>

// The permission tables: Form (the screens), Action (their commands), SecurityForm and
// SecurityAction (per group: may open the screen / may run the command). What a missing
// permission row means depends on where it is read; each query below says it.
namespace Permissions {

inline constexpr const char *MainFormName = "MainForm";

struct CommandState {
    QString actionName;
    bool enabled = false;
};

// The main window's commands for the group: every Action row of "MainForm" (whatever its Action
// flag, in table order) with a non-empty name; a command is enabled only when the group has a
// SecurityAction row for it saying true (no row: disabled). std::nullopt when there is no
// "MainForm" row. Throws DatabaseError.
std::optional<QList<CommandState>> mainWindowCommands(int groupId);

// Whether the group may open the screen: no Form row for the name, or no SecurityForm row for the
// group, means yes; otherwise the first row's Security. The Form flag is not consulted.
bool mayOpenScreen(const QString &formName, int groupId);

// The commands of a screen under permission control (Form flag true) that the group has a
// SecurityAction row for, in table order, with that row's Security. Commands without a row are not
// listed: they keep the state their screen gives them.
QList<CommandState> screenCommands(const QString &formName, int groupId);

// A screen name holding "_" names a second copy of a screen that is already open.
bool isDuplicateScreenName(const QString &formName);

} // namespace Permissions
