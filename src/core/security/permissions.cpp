/*
 * Reads what a user group may do from the Form, Action, SecurityForm and SecurityAction tables,
 * for whole screens and for single commands. From these rules, groupReachesPermissionScreen
 * decides whether a group can get to the permission screen. permissionKeepers counts the users
 * with a password in such groups, and LockOutGuard compares that count before and after a change.
 */
#include "permissions.h"

#include "core/security/securitytexts.h"
#include "core/store/lib.h"

namespace Permissions {

namespace {
// The first SecurityAction row of the group for the command (null when there is none).
const char *SecurityOfAction = "(SELECT s.Security FROM SecurityAction s WHERE s.ActionId = a.ActionId "
                               "AND s.GroupUserId = ? ORDER BY s.SecurityActionId LIMIT 1)";
} // namespace

// Nullopt when the main form is missing. A command counts as enabled only when its row exists and
// is not 0.
std::optional<QList<CommandState>> mainWindowCommands(int groupId)
{
    const QVariant formId = TLib::ScalarQuery(
        QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId LIMIT 1"), {QLatin1String(MainFormName)});
    if (!formId.isValid() || formId.isNull())
        return std::nullopt;
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT a.ActionName, ") + QLatin1String(SecurityOfAction)
                                     + QStringLiteral(" FROM Action a WHERE a.FormId = ? ORDER BY a.ActionId"),
                                 {groupId, formId});
    QList<CommandState> result;
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (name.isEmpty())
            continue;
        result.append({name, !q.value(1).isNull() && q.value(1).toInt() != 0});
    }
    return result;
}

bool mayOpenScreen(const QString &formName, int groupId)
{
    const QVariant formId = TLib::ScalarQuery(
        QStringLiteral("SELECT FormId FROM Form WHERE FormName = ? ORDER BY FormId LIMIT 1"), {formName});
    // A screen with no Form row, or with no SecurityForm row for the group, may be opened.
    if (!formId.isValid() || formId.isNull())
        return true;
    const QVariant security = TLib::ScalarQuery(
        QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ? "
                       "ORDER BY SecurityFormId LIMIT 1"),
        {formId, groupId});
    if (!security.isValid() || security.isNull())
        return true;
    return security.toInt() != 0;
}

// Only forms whose Form column is not 0 are searched. Commands without a row for the group are
// left out, so callers keep their default state.
QList<CommandState> screenCommands(const QString &formName, int groupId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT a.ActionName, ") + QLatin1String(SecurityOfAction)
                                     + QStringLiteral(" FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                                      "WHERE f.FormName = ? AND f.Form <> 0 ORDER BY a.ActionId"),
                                 {groupId, formName});
    QList<CommandState> result;
    while (q.next()) {
        if (q.value(1).isNull() || q.value(0).toString().isEmpty())
            continue;
        result.append({q.value(0).toString(), q.value(1).toInt() != 0});
    }
    return result;
}

// Any underscore in the name counts.
bool isDuplicateScreenName(const QString &formName) { return formName.contains(QLatin1Char('_')); }

bool groupReachesPermissionScreen(int groupId)
{
    // The main window's command: enabled only by a row saying true.
    const auto menu = mainWindowCommands(groupId);
    // Without a main form, no group reaches the screen.
    if (!menu)
        return false;
    bool menuAllowed = false;
    for (const CommandState &c : *menu)
        if (c.actionName == QLatin1String("Users")) {
            menuAllowed = c.enabled;
            break;
        }
    // The Users command must be enabled, and both SecurityMenuForm and PermissionForm must be
    // allowed.
    if (!menuAllowed || !mayOpenScreen(QStringLiteral("SecurityMenuForm"), groupId)
        || !mayOpenScreen(QStringLiteral("PermissionForm"), groupId))
        return false;
    // The hub's command keeps its own (enabled) state without a row.
    for (const CommandState &c : screenCommands(QStringLiteral("SecurityMenuForm"), groupId))
        if (c.actionName == QLatin1String("aUserPermission"))
            return c.enabled;
    return true;
}

int permissionKeepers()
{
    // Only users with a password are counted.
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT GroupUserId, COUNT(*) FROM Users WHERE Password IS NOT NULL "
                                                "GROUP BY GroupUserId"));
    QList<QPair<int, int>> groups;
    while (q.next())
        groups.append({q.value(0).toInt(), q.value(1).toInt()});
    // Releases the grouping query before groupReachesPermissionScreen runs its own queries.
    q = QSqlQuery();
    int keepers = 0;
    for (const auto &[group, users] : groups)
        if (groupReachesPermissionScreen(group))
            keepers += users;
    return keepers;
}

// Takes the count when the guard is built, so it must be built before the change.
LockOutGuard::LockOutGuard() : m_before(permissionKeepers()) {}

void LockOutGuard::check() const
{
    // Throws only when someone kept access before and nobody keeps it now. A count of 0 at the
    // start never throws.
    if (m_before > 0 && permissionKeepers() == 0)
        throw SecurityRefusal(SecurityText::LockOut);
}

} // namespace Permissions
