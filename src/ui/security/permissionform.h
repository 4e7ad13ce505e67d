#pragma once
#include "core/security/permissiontree.h"
#include "permissionicons.h"

#include <QHash>
#include <QWidget>

class QAction;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The permission screen ("تنظيم دسترسي كاربران"), embedded: the groups (group 0 included) beside the
// tree of screens and commands of the chosen group. Enter on a node toggles the group's permission
// (see PermissionTree::toggle); a screen whose toggle changes commands below it asks first, naming
// how many. Opens on group 1 with the root selected; "بازگشت" goes back to the hub.
class TPermissionForm : public QWidget {
    Q_OBJECT
public:
    // Item data: the icon state shown (a PermissionIcons::State).
    static constexpr int StateRole = Qt::UserRole + 1;

    explicit TPermissionForm(QWidget *parent = nullptr);

    QListWidget *groupList() const { return m_groups; }
    QTreeWidget *tree() const { return m_tree; }
    QAction *returnAction() const { return m_aReturn; }
    int groupShown() const { return m_group; }

    // Builds the tree of the group (the list's row follows).
    void showGroup(int groupId);
    // Enter on the current node.
    void toggleCurrent();
    // The tree's node for a screen or a command, or nullptr.
    QTreeWidgetItem *itemFor(PermissionNode::Kind kind, qint64 id) const;
    static PermissionIcons::State stateOf(const QTreeWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillGroups();
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, PermissionNode &node);
    void paintNode(QTreeWidgetItem *item, const PermissionNode &node);

    QListWidget *m_groups;
    QTreeWidget *m_tree;
    QAction *m_aReturn;
    int m_group = 1;
    PermissionNode m_root;
    QHash<QTreeWidgetItem *, PermissionNode *> m_nodes;
    QHash<QPair<int, qint64>, QTreeWidgetItem *> m_items;
};
