#pragma once
#include "core/store/errors.h"

#include <QList>
#include <QString>
#include <optional>

// A change to users, groups or permissions that the program refuses on its own account, before or
// instead of the database: a user name that another user has, deleting the logged-in account, or a
// change after which nobody could open the permission screen any more. Its text is the message for
// the user.
class SecurityRefusal : public AppError {
public:
    explicit SecurityRefusal(const QString &text) : AppError(text, QStringLiteral("ESecurityRefusal")) {}
};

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

// Whether the group can open the permission screen: its main-window command "Users" is allowed and
// neither the user affairs hub, the hub's command aUserPermission nor the permission screen is denied.
bool groupReachesPermissionScreen(int groupId);
// How many users who can log in (a password is stored) are in a group that can open the permission
// screen.
int permissionKeepers();

// Guards a change made inside a transaction: check(), called before the commit, refuses the change
// (throws SecurityRefusal, LockOut text) when nobody who can log in could open the permission screen
// afterwards while somebody could before. A database that already had nobody is not made worse by
// any change, so nothing is refused there.
class LockOutGuard {
public:
    LockOutGuard();
    void check() const;

private:
    int m_before;
};

} // namespace Permissions
