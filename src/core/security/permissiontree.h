#pragma once
#include <QList>
#include <QString>

// The permission tree of one group: the screens (Form) and their commands (Action) as one tree,
// each node showing whether it is under permission control and, when it is, whether the group may
// open the screen or run the command.
//
// A screen node's children are its commands (ParentId 0, by Sort), then the screens that hang under
// it (by Sort); a command node's children are its sub-commands (by Sort). The root stands for
// FormId 0. Without a permission row a node is allowed, except a command of the main window: the
// main window enables its commands only by a row saying true, so the tree shows them denied until
// the group is given one.
struct PermissionNode {
    enum class Kind { Screen, Command };
    Kind kind = Kind::Screen;
    qint64 id = 0; // FormId or ActionId
    QString caption;
    bool controlled = false; // the Form or Action flag (no row: not controlled)
    bool allowed = true;     // what the group gets; meaningful when controlled
    QList<PermissionNode> children;

    bool isLeafCommand() const { return kind == Kind::Command && children.isEmpty(); }
};

namespace PermissionTree {

// The tree of the group; the root carries rootCaption. Throws DatabaseError.
PermissionNode build(int groupId, const QString &rootCaption);

// One node whose permission a toggle stored.
struct Change {
    PermissionNode::Kind kind;
    qint64 id;
    bool allowed;
};

// The value a toggle of the node would store: a screen's is the inverse of what it has now; a
// command's is the inverse, except that a command without a row gets a row saying allowed.
bool valueAfterToggle(const PermissionNode &node, int groupId);

// The commands without sub-commands below a screen node, at any depth (through sub-commands and
// the screens below), whose permission would change when the screen gets newValue.
int cascadeCount(const PermissionNode &screen, int groupId, bool newValue);

// Enter on a node. A controlled screen gets the inverse of its permission (a missing row is made
// saying allowed first, so the first toggle denies it), and every command without sub-commands
// below it, at any depth, gets the same value; the nodes with children below keep their own. A
// controlled command gets the inverse of its permission, or, without a row, a row saying allowed.
// Any other node: nothing. Rows are made under the next free key. All in one transaction.
// Returns the nodes whose stored permission is now set. Throws DatabaseError (nothing is stored) or
// SecurityRefusal when nobody could open the permission screen afterwards.
QList<Change> toggle(const PermissionNode &node, int groupId);

} // namespace PermissionTree
