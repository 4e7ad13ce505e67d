#pragma once

// Registers the screens of users and permissions with the screen registry: "Users" embeds the user
// affairs hub, the side panel's password command opens the password change as a plain dialog.
void registerSecurityScreens();

// The way between the embedded screens of users and permissions, through the screen host.
namespace SecurityScreens {
// The side panel's password command (the main window's name for it).
inline constexpr const char *PasswordCommand = "aChangePassword";

void showHub();
void showUserList();
void showGroupList();
void showPermissions();
} // namespace SecurityScreens
