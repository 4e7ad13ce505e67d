#pragma once
#include "core/security/permissions.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// A row of Users as the user editor shows it. The password is never read back: only whether one
// is stored.
struct UserRecord {
    qint64 UserId = 0;
    QString UserName;
    QString Name;
    QString Family;
    qint64 GroupUserId = 0;
    bool hasPassword = false;
};

struct GroupRecord {
    qint64 GroupUserId = 0;
    QString GroupName;
    QString Comment;
};

// An entry of a group choice field: the group's key and name.
struct GroupChoice {
    qint64 id = 0;
    QString name;
};

// Users: the list, the editor's reads and writes, and deletes. Every value travels as a bound
// parameter; every change runs in one transaction.
namespace UserAdmin {

// Column widths of the tables.
inline constexpr int FamilyLength = 30;
inline constexpr int GroupNameLength = 50;
inline constexpr int CommentLength = 100;

// The user list: UserId, Name, Family, GroupName, UserName of Users left-joined with GroupUser, by
// UserId. Without a group every user above 0; with a group (one parameter) every user of it.
QString listSql(bool byGroup);

std::optional<UserRecord> load(qint64 userId);
// Whether another user than exceptUserId (nothing: any user) has the key / the user name (letter
// case counts, as at login).
bool userIdTaken(qint64 userId, std::optional<qint64> exceptUserId);
bool userNameTaken(const QString &userName, std::optional<qint64> exceptUserId);

// Stores the user: a new one (isNew) under record.UserId; an existing one, first stored as
// originalId, with every field, its key included (its direct-send rows follow a changed key).
// The password is kept as a salted hash; for an existing user an empty password keeps the stored
// one. The logged-in user's session follows a change of its own key.
// Throws SecurityRefusal when another user has the user name (the login could not tell the two
// apart) or when afterwards no user who can log in could open the permission screen;
// DatabaseError when the database refuses (nothing is stored then).
void save(const UserRecord &record, qint64 originalId, bool isNew, const QString &password);

// Deletes the user and its direct-send rows (SMSSecurity) in one transaction, so that a user made
// later under the same key does not inherit them. Throws SecurityRefusal for the logged-in user's
// own account or when afterwards nobody could open the permission screen; DatabaseError when the
// database refuses.
void remove(qint64 userId);

// The password change of a user: the old password must match the stored one (an empty text
// matches an empty password) and the new one its repetition; an empty new password is accepted.
enum class PasswordChange { Changed, WrongOldPassword, Mismatch };
// Throws DatabaseError when the new password cannot be stored (nothing changes then).
PasswordChange changePassword(qint64 userId, const QString &oldPassword, const QString &newPassword,
                              const QString &repeat);

} // namespace UserAdmin

// User groups.
namespace GroupAdmin {

// Every group above 0 (GroupUserId, GroupName, Comment), by key.
QString listSql();
// The groups a choice field offers: every group above 0, in table order (group 0, the logged-out
// state, never).
QList<GroupChoice> choices();
// Every group, group 0 included, by key (the permission screen's list).
QList<GroupChoice> allGroups();

std::optional<GroupRecord> load(qint64 groupId);
bool groupIdTaken(qint64 groupId, std::optional<qint64> exceptGroupId);
// How many users the group has.
int userCount(qint64 groupId);

// Stores the group: a new one under record.GroupUserId, an existing one (first stored as
// originalId) with every field; a changed key takes the group's users and permission rows with
// it. Throws DatabaseError when the database refuses (nothing is stored then).
void save(const GroupRecord &record, qint64 originalId, bool isNew);

// Deletes the group and its permission rows (SecurityForm, SecurityAction) in one transaction, so
// that a group made later under the same key does not inherit them. Throws DatabaseError when the
// database refuses, as it does while the group still has users.
void remove(qint64 groupId);

} // namespace GroupAdmin
