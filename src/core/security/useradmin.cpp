/*
 * Reads and writes the users and groups, and checks and changes a user's password. A user save or
 * delete runs in a transaction with a LockOutGuard that is checked before the commit. A group save
 * or delete uses a transaction without one. When a save changes a user's or group's key, the rows
 * that refer to the old key are moved in the same transaction, and the session's current id
 * follows after the commit. The list functions return SQL text with placeholders for the screens
 * to run.
 */
#include "useradmin.h"

#include "core/security/securitytexts.h"
#include "core/security/usersession.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"

namespace {

// True when ScalarQuery yields a valid value, which the SELECT 1 queries give for a matching row.
bool exists(const QString &sql, const QVariantList &params) { return TLib::ScalarQuery(sql, params).isValid(); }

// The value, then the excepted key twice, for "... = ? AND (? IS NULL OR key <> ?)".
QVariantList withExcept(const QVariant &value, std::optional<qint64> except)
{
    // A null key makes "? IS NULL" true, so no row is excepted. Example: except 12 binds (value,
    // 12, 12) and ignores row 12.
    const QVariant key = except ? QVariant(*except) : QVariant();
    return {value, key, key};
}

QList<GroupChoice> groupsOf(const QString &sql)
{
    QSqlQuery q = TLib::RunQuery(sql);
    QList<GroupChoice> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

} // namespace

namespace UserAdmin {

// byGroup leaves one placeholder for the group id and lists every user of that group. Without it,
// only users with UserId > 0 are listed. The LEFT JOIN keeps users whose group row is missing.
QString listSql(bool byGroup)
{
    return QStringLiteral("SELECT u.UserId, u.Name, u.Family, g.GroupName, u.UserName FROM Users u "
                          "LEFT JOIN GroupUser g ON g.GroupUserId = u.GroupUserId WHERE ")
           + (byGroup ? QStringLiteral("u.GroupUserId = ?") : QStringLiteral("u.UserId > 0"))
           + QStringLiteral(" ORDER BY u.UserId");
}

// Only whether a password is stored is read, not the stored value.
std::optional<UserRecord> load(qint64 userId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT UserId, UserName, Name, Family, GroupUserId, "
                                                "Password IS NOT NULL FROM Users WHERE UserId = ?"),
                                 {userId});
    if (!q.next())
        return std::nullopt;
    UserRecord r;
    r.UserId = q.value(0).toLongLong();
    r.UserName = q.value(1).toString();
    r.Name = q.value(2).toString();
    r.Family = q.value(3).toString();
    r.GroupUserId = q.value(4).toLongLong();
    r.hasPassword = q.value(5).toInt() != 0;
    return r;
}

bool userIdTaken(qint64 userId, std::optional<qint64> exceptUserId)
{
    return exists(QStringLiteral("SELECT 1 FROM Users WHERE UserId = ? AND (? IS NULL OR UserId <> ?) LIMIT 1"),
                  withExcept(userId, exceptUserId));
}

bool userNameTaken(const QString &userName, std::optional<qint64> exceptUserId)
{
    return exists(QStringLiteral("SELECT 1 FROM Users WHERE UserName = ? AND (? IS NULL OR UserId <> ?) LIMIT 1"),
                  withExcept(userName, exceptUserId));
}

void save(const UserRecord &record, qint64 originalId, bool isNew, const QString &password)
{
    // For a new user there is no excepted key, so any user with the name counts as taken.
    const std::optional<qint64> self = isNew ? std::nullopt : std::optional<qint64>(originalId);
    if (userNameTaken(record.UserName, self))
        throw SecurityRefusal(SecurityText::DuplicateUserName);
    // Hashed before the transaction: the derivation takes a moment.
    const bool newPassword = isNew || !password.isEmpty();
    const QString hash = newPassword ? PasswordHash::make(password) : QString();

    Db::Transaction t;
    Permissions::LockOutGuard guard;
    if (isNew) {
        TLib::ExecSql(QStringLiteral("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {record.UserId, record.UserName, hash, record.GroupUserId, record.Name, record.Family});
    } else {
        TLib::ExecSql(QStringLiteral("UPDATE Users SET UserId = ?, UserName = ?, GroupUserId = ?, Name = ?, Family = ? "
                                     "WHERE UserId = ?"),
                      {record.UserId, record.UserName, record.GroupUserId, record.Name, record.Family, originalId});
        if (newPassword)
            TLib::ExecSql(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = ?"), {hash, record.UserId});
        if (record.UserId != originalId)
            // Databases whose SMSSecurity has no cascading key keep the rows with the user too.
            TLib::ExecSql(QStringLiteral("UPDATE SMSSecurity SET UserId = ? WHERE UserId = ?"),
                          {record.UserId, originalId});
    }
    guard.check();
    t.commit();
    // Done after the commit, so a refused or failed save leaves the session as it was.
    if (!isNew && record.UserId != originalId && Session::CurrentUserId == originalId)
        Session::CurrentUserId = static_cast<int>(record.UserId);
}

void remove(qint64 userId)
{
    // Checked before any write, so deleting the logged-in account never opens a transaction.
    if (userId == Session::CurrentUserId)
        throw SecurityRefusal(SecurityText::OwnAccount);
    Db::Transaction t;
    Permissions::LockOutGuard guard;
    // The user's SMSSecurity rows go first, in the same transaction as the user.
    TLib::ExecSql(QStringLiteral("DELETE FROM SMSSecurity WHERE UserId = ?"), {userId});
    TLib::ExecSql(QStringLiteral("DELETE FROM Users WHERE UserId = ?"), {userId});
    guard.check();
    t.commit();
}

PasswordChange changePassword(qint64 userId, const QString &oldPassword, const QString &newPassword,
                              const QString &repeat)
{
    const QVariant stored = TLib::ScalarQuery(QStringLiteral("SELECT Password FROM Users WHERE UserId = ?"), {userId});
    // An unknown user is reported as a wrong old password. The old password is checked before the
    // repeat.
    if (!stored.isValid() || !UserSession::passwordMatches(stored, oldPassword))
        return PasswordChange::WrongOldPassword;
    if (newPassword != repeat)
        return PasswordChange::Mismatch;
    // Stored without a transaction or a LockOutGuard.
    TLib::ExecSql(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = ?"),
                  {PasswordHash::make(newPassword), userId});
    return PasswordChange::Changed;
}

} // namespace UserAdmin

namespace GroupAdmin {

QString listSql()
{
    return QStringLiteral("SELECT GroupUserId, GroupName, Comment FROM GroupUser WHERE GroupUserId > 0 "
                          "ORDER BY GroupUserId");
}

// choices leaves out groups with an id of 0 or below, while allGroups lists them.
QList<GroupChoice> choices()
{
    return groupsOf(QStringLiteral("SELECT GroupUserId, GroupName FROM GroupUser WHERE GroupUserId > 0 ORDER BY GroupUserId"));
}

QList<GroupChoice> allGroups()
{
    return groupsOf(QStringLiteral("SELECT GroupUserId, GroupName FROM GroupUser ORDER BY GroupUserId"));
}

std::optional<GroupRecord> load(qint64 groupId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT GroupUserId, GroupName, Comment FROM GroupUser WHERE GroupUserId = ?"),
                                 {groupId});
    if (!q.next())
        return std::nullopt;
    return GroupRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

bool groupIdTaken(qint64 groupId, std::optional<qint64> exceptGroupId)
{
    return exists(QStringLiteral("SELECT 1 FROM GroupUser WHERE GroupUserId = ? AND (? IS NULL OR GroupUserId <> ?) "
                                 "LIMIT 1"),
                  withExcept(groupId, exceptGroupId));
}

int userCount(qint64 groupId)
{
    return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Users WHERE GroupUserId = ?"), {groupId}).toInt();
}

// No LockOutGuard and no duplicate check here. A changed key moves the group's users and
// permission rows with it.
void save(const GroupRecord &record, qint64 originalId, bool isNew)
{
    Db::Transaction t;
    if (isNew) {
        TLib::ExecSql(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName, Comment) VALUES (?, ?, ?)"),
                      {record.GroupUserId, record.GroupName, record.Comment});
    } else {
        TLib::ExecSql(QStringLiteral("UPDATE GroupUser SET GroupUserId = ?, GroupName = ?, Comment = ? WHERE GroupUserId = ?"),
                      {record.GroupUserId, record.GroupName, record.Comment, originalId});
        if (record.GroupUserId != originalId)
            // Databases without cascading keys keep the users and permissions with the group too.
            for (const char *table : {"Users", "SecurityForm", "SecurityAction"})
                TLib::ExecSql(QStringLiteral("UPDATE %1 SET GroupUserId = ? WHERE GroupUserId = ?").arg(QLatin1String(table)),
                              {record.GroupUserId, originalId});
    }
    t.commit();
    // Follows the key only after a successful commit.
    if (!isNew && record.GroupUserId != originalId && Session::CurrentGroupId == originalId)
        Session::CurrentGroupId = static_cast<int>(record.GroupUserId);
}

// Deletes the group's permission rows and then the group row, in one transaction.
void remove(qint64 groupId)
{
    Db::Transaction t;
    TLib::ExecSql(QStringLiteral("DELETE FROM SecurityForm WHERE GroupUserId = ?"), {groupId});
    TLib::ExecSql(QStringLiteral("DELETE FROM SecurityAction WHERE GroupUserId = ?"), {groupId});
    TLib::ExecSql(QStringLiteral("DELETE FROM GroupUser WHERE GroupUserId = ?"), {groupId});
    t.commit();
}

} // namespace GroupAdmin
