#pragma once
#include <QIcon>

// The six icons of the permission tree: a screen (a small window) or a command (a key), each not
// under control (grey), allowed (green with a tick) or denied (red with a cross).
namespace PermissionIcons {
enum class State { NotControlled, Allowed, Denied };
QIcon screen(State state);
QIcon command(State state);
} // namespace PermissionIcons
