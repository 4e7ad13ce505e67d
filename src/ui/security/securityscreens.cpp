/*
 * Connects the user and permission screens to the rest of the application. Registration gives the
 * registry a factory under each command name. Each show function asks the screen host to show a
 * newly built form of its kind.
 */
#include "securityscreens.h"

#include "groupuserform.h"
#include "passwordform.h"
#include "permissionform.h"
#include "securitymenuform.h"
#include "userform.h"

#include "ui/widgets/screenhost.h"
#include "ui/widgets/screenregistry.h"

void registerSecurityScreens()
{
    ScreenRegistry::add(QStringLiteral("Users"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TSecurityMenuForm(parent); }, {}});
    // The key is the constant the header shares with the main window, so both name the command the
    // same way.
    ScreenRegistry::add(QLatin1String(SecurityScreens::PasswordCommand),
                        {ScreenMode::PlainDialog, [](QWidget *parent) -> QWidget * { return new TPasswordForm(parent); }, {}});
}

namespace SecurityScreens {

void showHub()
{
    ScreenHost::instance().showScreen([](QWidget *parent) { return new TSecurityMenuForm(parent); });
}

void showUserList()
{
    ScreenHost::instance().showScreen([](QWidget *parent) { return new TUserForm(parent); });
}

void showGroupList()
{
    ScreenHost::instance().showScreen([](QWidget *parent) { return new TGroupUserForm(parent); });
}

void showPermissions()
{
    ScreenHost::instance().showScreen([](QWidget *parent) { return new TPermissionForm(parent); });
}

} // namespace SecurityScreens
