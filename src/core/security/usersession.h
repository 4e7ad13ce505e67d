#pragma once
#include <QString>
#include <QVariant>

// Logging a user in and out: the session values of the logged-in user and the Login register.
namespace UserSession {

// Checks the typed user name (letter case counts) and password against Users. Passwords are kept as
// salted hashes; a row from an older installation that still holds the password as typed logs in
// when it matches and is stored as a hash at once. On a match fills the session values
// (CurrentUserId, CurrentUserName, CurrentName, CurrentFamily, CurrentGroupId, CurrentGroupName,
// CurrentDisplayName) and gives true; otherwise leaves nobody logged in and gives false, the same
// way whether the user name or the password was wrong. Throws DatabaseError.
bool Login(const QString &userName, const QString &password);

// Marks the user's Login rows as no longer valid and clears the session's user values.
// Throws DatabaseError (the session is cleared all the same).
void Logout();

// Whether the typed password matches a stored Users.Password: a salted hash, or the text an older
// installation stored as typed. A NULL password matches nothing. Takes about as long whatever the
// outcome.
bool passwordMatches(const QVariant &stored, const QString &typed);

// "Name  Family", as the main window shows the logged-in user.
QString displayName(const QString &name, const QString &family);

} // namespace UserSession
