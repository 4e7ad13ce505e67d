/*
 * Builds one group's permission tree from the Form, Action, SecurityForm and SecurityAction
 * tables, and stores the toggles made on it. build reads every table once into a Tables snapshot,
 * then a Builder walks down from the FormId 0 root and gives each node its flag and either the
 * group's first permission row or the default. valueAfterToggle, cascadeCount and toggle read the
 * live rows again instead of the snapshot. toggle writes inside one transaction under a
 * LockOutGuard and reports every row it set.
 */
#include "permissiontree.h"

#include "core/security/permissions.h"
#include "core/store/database.h"
#include "core/store/lib.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace PermissionTree {

namespace {

struct FormRow {
    qint64 id;
    QString caption;
    bool flag;
};
struct ActionRow {
    qint64 id;
    qint64 formId;
    QString caption;
    bool flag;
};

// The tables read once for a build.
struct Tables {
    QHash<qint64, FormRow> forms;
    QHash<qint64, QList<qint64>> formsUnder;          // parent FormId -> FormIds by Sort
    QHash<qint64, QList<ActionRow>> actionsOfForm;    // FormId -> commands with ParentId 0 by Sort
    QHash<qint64, QList<ActionRow>> actionsUnder;     // parent ActionId -> sub-commands by Sort
    QHash<qint64, bool> formSecurity;                 // the group's first row per screen
    QHash<qint64, bool> actionSecurity;               // the group's first row per command
    // Stays -1 when there is no MainForm row.
    qint64 mainFormId = -1;
};

qint64 mainFormId()
{
    const QVariant id = TLib::ScalarQuery(QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId LIMIT 1"),
                                          {QLatin1String(Permissions::MainFormName)});
    // An empty result or a NULL FormId both give -1.
    return id.isValid() && !id.isNull() ? id.toLongLong() : -1;
}

// A command without a row: the main window disables its commands, a screen keeps its own.
bool defaultForCommand(qint64 formId, qint64 mainForm) { return formId != mainForm; }

// Keeps only the first row per key in the query's order. Example: rows 3 (false) and 8 (true) for
// one screen read as false. Any nonzero Security counts as true.
QHash<qint64, bool> firstRows(const QString &sql, int groupId)
{
    QHash<qint64, bool> out;
    QSqlQuery q = TLib::RunQuery(sql, {groupId});
    while (q.next())
        if (!out.contains(q.value(0).toLongLong()))
            out.insert(q.value(0).toLongLong(), q.value(1).toInt() != 0);
    return out;
}

// Screens with a NULL parent are folded into parent 0, so top-level screens hang under the root.
// Commands with parent 0 go under their screen, and the others go only under their parent command.
Tables readTables(int groupId)
{
    Tables t;
    QSqlQuery f = TLib::RunQuery(QStringLiteral("SELECT FormId, FormCaption, Form, COALESCE(ParentId, 0) FROM Form "
                                                "ORDER BY Sort, FormId"));
    while (f.next()) {
        const qint64 id = f.value(0).toLongLong();
        t.forms.insert(id, {id, f.value(1).toString(), f.value(2).toInt() != 0});
        // Rows arrive by Sort, so each parent's list keeps Sort order.
        t.formsUnder[f.value(3).toLongLong()].append(id);
    }
    QSqlQuery a = TLib::RunQuery(QStringLiteral("SELECT ActionId, FormId, ActionCaption, Action, COALESCE(ParentId, 0) "
                                                "FROM Action ORDER BY Sort, ActionId"));
    while (a.next()) {
        const ActionRow row{a.value(0).toLongLong(), a.value(1).toLongLong(), a.value(2).toString(), a.value(3).toInt() != 0};
        const qint64 parent = a.value(4).toLongLong();
        if (parent == 0)
            t.actionsOfForm[row.formId].append(row);
        else
            t.actionsUnder[parent].append(row);
    }
    t.formSecurity = firstRows(QStringLiteral("SELECT FormId, Security FROM SecurityForm WHERE GroupUserId = ? "
                                              "ORDER BY SecurityFormId"),
                               groupId);
    t.actionSecurity = firstRows(QStringLiteral("SELECT ActionId, Security FROM SecurityAction WHERE GroupUserId = ? "
                                                "ORDER BY SecurityActionId"),
                                 groupId);
    // Read once per build, so every command in the snapshot is judged against the same main
    // window.
    t.mainFormId = mainFormId();
    return t;
}

// Rows that name their own ancestors would never end; each node is visited once.
struct Builder {
    const Tables &t;
    // A screen or command that is reached again is skipped, so each one appears at most once in
    // the tree.
    QSet<qint64> seenForms;
    QSet<qint64> seenActions;

    // Marks the command as seen before descending, so a sub-command chain that leads back to it
    // stops there.
    PermissionNode command(const ActionRow &a)
    {
        seenActions.insert(a.id);
        PermissionNode n;
        n.kind = PermissionNode::Kind::Command;
        n.id = a.id;
        n.caption = a.caption;
        n.controlled = a.flag;
        // The default comes from the command's own FormId, so a MainForm command without a row
        // shows denied.
        n.allowed = t.actionSecurity.value(a.id, defaultForCommand(a.formId, t.mainFormId));
        for (const ActionRow &sub : t.actionsUnder.value(a.id))
            if (!seenActions.contains(sub.id))
                n.children.append(command(sub));
        return n;
    }

    // The root, FormId 0, usually has no Form row, so it is not controlled and shows allowed.
    PermissionNode screen(qint64 formId, const QString &caption)
    {
        seenForms.insert(formId);
        PermissionNode n;
        n.kind = PermissionNode::Kind::Screen;
        n.id = formId;
        n.caption = caption;
        const auto row = t.forms.constFind(formId);
        // A missing Form row means not controlled.
        n.controlled = row != t.forms.cend() && row->flag;
        n.allowed = t.formSecurity.value(formId, true);
        for (const ActionRow &a : t.actionsOfForm.value(formId))
            if (!seenActions.contains(a.id))
                n.children.append(command(a));
        for (qint64 child : t.formsUnder.value(formId))
            if (!seenForms.contains(child))
                n.children.append(screen(child, t.forms.value(child).caption));
        return n;
    }
};

// Collects only commands without children, through sub-commands and child screens alike. It walks
// the node as it was built, so commands added after the build are not included.
void collectLeafCommands(const PermissionNode &node, QList<qint64> &out)
{
    for (const PermissionNode &c : node.children) {
        if (c.isLeafCommand())
            out.append(c.id);
        else
            collectLeafCommands(c, out);
    }
}

// The group's first row for the screen / command: its key and value.
struct Row {
    qint64 key = 0;
    bool security = false;
};
// Takes the lowest SecurityFormId, the same row firstRows keeps, so the tree and a toggle read the
// same row. Returns nullopt when the group has none.
std::optional<Row> formRow(qint64 formId, int groupId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SecurityFormId, Security FROM SecurityForm WHERE FormId = ? "
                                                "AND GroupUserId = ? ORDER BY SecurityFormId LIMIT 1"),
                                 {formId, groupId});
    if (!q.next())
        return std::nullopt;
    return Row{q.value(0).toLongLong(), q.value(1).toInt() != 0};
}
std::optional<Row> actionRow(qint64 actionId, int groupId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SecurityActionId, Security FROM SecurityAction WHERE ActionId = ? "
                                                "AND GroupUserId = ? ORDER BY SecurityActionId LIMIT 1"),
                                 {actionId, groupId});
    if (!q.next())
        return std::nullopt;
    return Row{q.value(0).toLongLong(), q.value(1).toInt() != 0};
}

// Only that first row is updated. Any later rows for the same screen and group stay as they were.
void storeForm(qint64 formId, int groupId, bool value)
{
    if (const auto row = formRow(formId, groupId))
        TLib::ExecSql(QStringLiteral("UPDATE SecurityForm SET Security = ? WHERE SecurityFormId = ?"), {value ? 1 : 0, row->key});
    else
        TLib::ExecSql(QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (?, ?, ?, ?)"),
                      {TLib::NewMaxKey(QStringLiteral("SecurityFormId"), QStringLiteral("SecurityForm")), formId, groupId,
                       value ? 1 : 0});
}

void storeAction(qint64 actionId, int groupId, bool value)
{
    if (const auto row = actionRow(actionId, groupId))
        TLib::ExecSql(QStringLiteral("UPDATE SecurityAction SET Security = ? WHERE SecurityActionId = ?"),
                      {value ? 1 : 0, row->key});
    else
        TLib::ExecSql(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                     "VALUES (?, ?, ?, ?)"),
                      {TLib::NewMaxKey(QStringLiteral("SecurityActionId"), QStringLiteral("SecurityAction")), actionId,
                       groupId, value ? 1 : 0});
}

// What a command gives the group now (a row, or the default of its screen).
bool commandAllowed(qint64 actionId, int groupId, qint64 mainForm)
{
    // An existing row wins over any default.
    if (const auto row = actionRow(actionId, groupId))
        return row->security;
    const QVariant form = TLib::ScalarQuery(QStringLiteral("SELECT FormId FROM Action WHERE ActionId = ?"), {actionId});
    // An unknown ActionId passes -1, which counts as the main window's only when there is no
    // MainForm row either, giving false.
    return defaultForCommand(form.isValid() ? form.toLongLong() : -1, mainForm);
}

} // namespace

// Each build uses a fresh Builder, so the seen sets start empty.
PermissionNode build(int groupId, const QString &rootCaption)
{
    const Tables t = readTables(groupId);
    Builder b{t, {}, {}};
    return b.screen(0, rootCaption);
}

bool valueAfterToggle(const PermissionNode &node, int groupId)
{
    if (node.kind == PermissionNode::Kind::Screen) {
        const auto row = formRow(node.id, groupId);
        // Without a row the screen counts as allowed, so the first toggle stores false.
        return !(row ? row->security : true);
    }
    const auto row = actionRow(node.id, groupId);
    // Without a row a command always gets true. A screen's command without a row already shows
    // allowed, so its first toggle changes nothing visible.
    return row ? !row->security : true;
}

// Compares each leaf's live value (its row, or its screen's default) with newValue. Example: three
// leaves, two already equal to newValue, gives 1.
int cascadeCount(const PermissionNode &screen, int groupId, bool newValue)
{
    QList<qint64> leaves;
    collectLeafCommands(screen, leaves);
    const qint64 mainForm = mainFormId();
    int changed = 0;
    for (qint64 id : leaves)
        if (commandAllowed(id, groupId, mainForm) != newValue)
            ++changed;
    return changed;
}

QList<Change> toggle(const PermissionNode &node, int groupId)
{
    // Uncontrolled nodes return an empty list without opening a transaction.
    if (!node.controlled)
        return {};
    QList<Change> changes;
    Db::Transaction transaction;
    // Constructed inside the transaction, so it counts the permission keepers before any write.
    Permissions::LockOutGuard guard;
    // Worked out once, from the screen's own row. Every leaf below gets this value, whatever it
    // held before.
    const bool value = valueAfterToggle(node, groupId);
    if (node.kind == PermissionNode::Kind::Screen) {
        storeForm(node.id, groupId, value);
        changes.append({PermissionNode::Kind::Screen, node.id, value});
        QList<qint64> leaves;
        collectLeafCommands(node, leaves);
        for (qint64 id : leaves) {
            storeAction(id, groupId, value);
            changes.append({PermissionNode::Kind::Command, id, value});
        }
    } else {
        storeAction(node.id, groupId, value);
        changes.append({PermissionNode::Kind::Command, node.id, value});
    }
    // Runs before the commit, so a refused change is never committed.
    guard.check();
    transaction.commit();
    return changes;
}

} // namespace PermissionTree
