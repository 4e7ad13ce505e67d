/*
 * A screen for editing each group's permissions, with a group list and a tree of screens and
 * commands. Choosing a group rebuilds m_root through PermissionTree::build. A matching
 * QTreeWidgetItem is made for every node, and two maps tie items to nodes and (kind, id) pairs to
 * items. Return or Enter on the tree toggles the current node through PermissionTree::toggle.
 * Before a screen with children is toggled, the user is asked to confirm the cascade. Each
 * returned change is written into its node and repainted. The maps hold pointers into m_root, so
 * they are cleared whenever it is replaced.
 */
#include "permissionform.h"

#include "securityscreens.h"
#include "securityui.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "core/security/useradmin.h"
#include "core/store/lib.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// List items keep their group id under this role; selection turns it back into a group for
// showGroup.
constexpr int GroupIdRole = Qt::UserRole;

// The kind is part of the key, so a screen and a command with the same id get separate entries in
// m_items.
QPair<int, qint64> keyOf(PermissionNode::Kind kind, qint64 id) { return {int(kind), id}; }
} // namespace

TPermissionForm::TPermissionForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionForm"));
    setWindowTitle(SecurityText::PermissionTitle);

    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aReturn, &QAction::triggered, this, [] { SecurityScreens::showHub(); });

    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("GroupList"));
    m_groups->setFixedWidth(220);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("PermissionTree"));
    m_tree->setLayoutDirection(Qt::RightToLeft);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(22, 22));
    m_tree->setUniformRowHeights(true);
    // The filter lets this form take Return and Enter on the tree as the toggle key.
    m_tree->installEventFilter(this);

    auto *explanation = new QLabel(SecurityText::PermissionExplanation, this);
    QFont ef = explanation->font();
    ef.setBold(true);
    explanation->setFont(ef);
    auto *instruction = new QLabel(SecurityText::PermissionInstruction, this);
    instruction->setWordWrap(true);
    instruction->setStyleSheet(QStringLiteral("color: #4a5a63;"));

    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(explanation);
    treeColumn->addWidget(m_tree, 1);
    treeColumn->addWidget(instruction);

    auto *row = new QHBoxLayout;
    row->addWidget(m_groups);
    row->addLayout(treeColumn, 1);

    QHBoxLayout *bar = SecurityUi::commandRow(this, {m_aReturn});

    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addLayout(row, 1);

    connect(m_groups, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current row and is ignored.
        if (row >= 0)
            showGroup(m_groups->item(row)->data(GroupIdRole).toInt());
    });
    fillGroups();
    // Group 1 is shown first, whether or not it appears in the list.
    showGroup(1);
}

void TPermissionForm::fillGroups()
{
    try {
        for (const GroupChoice &g : GroupAdmin::allGroups()) {
            auto *item = new QListWidgetItem(g.name, m_groups);
            item->setData(GroupIdRole, g.id);
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TPermissionForm::showGroup(int groupId)
{
    m_group = groupId;
    {
        // Signals are blocked so that selecting the row here does not call showGroup again through
        // currentRowChanged.
        const QSignalBlocker block(m_groups);
        // The selection is cleared first, so a group id missing from the list leaves no row
        // selected.
        m_groups->setCurrentRow(-1);
        for (int i = 0; i < m_groups->count(); ++i)
            if (m_groups->item(i)->data(GroupIdRole).toInt() == groupId)
                m_groups->setCurrentRow(i);
    }
    // The maps point at items and at nodes of the old m_root, so they are emptied before m_root is
    // replaced.
    m_tree->clear();
    m_nodes.clear();
    m_items.clear();
    try {
        m_root = PermissionTree::build(groupId, SecurityText::TreeRoot);
    } catch (const std::exception &e) {
        // On failure the tree stays empty with a default root, and toggling finds no node.
        m_root = PermissionNode{};
        TLib::ErrorRecorder(e);
        return;
    }
    QTreeWidgetItem *root = addNode(nullptr, m_root);
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
}

QTreeWidgetItem *TPermissionForm::addNode(QTreeWidgetItem *parent, PermissionNode &node)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, node.caption);
    // The node pointers point into m_root's children. They stay valid only while m_root and those
    // child lists are not changed.
    m_nodes.insert(item, &node);
    m_items.insert(keyOf(node.kind, node.id), item);
    paintNode(item, node);
    for (PermissionNode &child : node.children)
        addNode(item, child);
    return item;
}

void TPermissionForm::paintNode(QTreeWidgetItem *item, const PermissionNode &node)
{
    using PermissionIcons::State;
    // An uncontrolled node shows NotControlled whatever its allowed flag; otherwise allowed gives
    // Allowed and not allowed gives Denied.
    const State state = !node.controlled ? State::NotControlled : node.allowed ? State::Allowed : State::Denied;
    item->setData(0, StateRole, int(state));
    item->setIcon(0, node.kind == PermissionNode::Kind::Screen ? PermissionIcons::screen(state)
                                                                : PermissionIcons::command(state));
}

QTreeWidgetItem *TPermissionForm::itemFor(PermissionNode::Kind kind, qint64 id) const
{
    // A pair with no item gives a null pointer.
    return m_items.value(keyOf(kind, id));
}

PermissionIcons::State TPermissionForm::stateOf(const QTreeWidgetItem *item)
{
    return PermissionIcons::State(item->data(0, StateRole).toInt());
}

void TPermissionForm::toggleCurrent()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    PermissionNode *node = m_nodes.value(item);
    // A missing current item or an uncontrolled node ignores the key press.
    if (!node || !node->controlled)
        return;
    QList<PermissionTree::Change> changes;
    try {
        if (node->kind == PermissionNode::Kind::Screen && !node->children.isEmpty()) {
            // The confirmation uses the value the screen will take and counts the nodes below that
            // would follow it. For example, a count of 3 asks about 3 items, and a count of 0
            // skips the question.
            const bool value = PermissionTree::valueAfterToggle(*node, m_group);
            const int below = PermissionTree::cascadeCount(*node, m_group, value);
            if (below > 0
                && !TLib::Message(SecurityText::AskCascade.arg(below), ZvMsgType::Warning, ZvMsgButton::YesNo))
                return;
        }
        changes = PermissionTree::toggle(*node, m_group);
    } catch (const SecurityRefusal &refusal) {
        TLib::Message(refusal.text(), ZvMsgType::Warning, ZvMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        TLib::Message(errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    for (const PermissionTree::Change &c : changes) {
        QTreeWidgetItem *changed = itemFor(c.kind, c.id);
        // A change whose kind and id have no item in the tree gives a null item, so no node is
        // found and the change is skipped.
        if (PermissionNode *n = m_nodes.value(changed)) {
            n->allowed = c.allowed;
            paintNode(changed, *n);
        }
    }
}

bool TPermissionForm::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed after toggling; all other events go on to the default
    // handling.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
