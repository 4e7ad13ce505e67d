#include "usersession.h"

#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"

#include <QCryptographicHash>

namespace UserSession {

namespace {

// Compares two texts in a time that does not depend on where they differ.
bool sameText(const QString &a, const QString &b)
{
    const QByteArray x = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray y = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (int i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// A hash of a password nobody has, checked when the user name is unknown so that an unknown name
// takes as long as a wrong password.
const QString &decoyHash()
{
    static const QString hash = PasswordHash::make(QStringLiteral("decoy password"));
    return hash;
}

} // namespace

bool passwordMatches(const QVariant &stored, const QString &typed)
{
    const QString storedText = stored.toString();
    if (stored.isNull()) {
        PasswordHash::verify(typed, decoyHash());
        return false;
    }
    if (PasswordHash::isHash(storedText))
        return PasswordHash::verify(typed, storedText);
    PasswordHash::verify(typed, decoyHash());
    return sameText(typed, storedText);
}

QString displayName(const QString &name, const QString &family) { return name + QStringLiteral("  ") + family; }

bool Login(const QString &userName, const QString &password)
{
    Session::CurrentUserName.clear();
    Session::CurrentName.clear();
    Session::CurrentFamily.clear();
    Session::CurrentUserId = 0;

    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT UserId, UserName, Password, Name, Family, GroupUserId FROM Users WHERE UserName = ? "
                       "ORDER BY UserId"),
        {userName});
    bool matched = false;
    bool rehash = false;
    qint64 userId = 0;
    QString name, family, storedName;
    int groupId = 0;
    if (q.next()) {
        const QVariant stored = q.value(2);
        matched = passwordMatches(stored, password);
        // A row written by an older installation (the password as it was typed) is stored as a
        // hash once it has matched.
        rehash = matched && !PasswordHash::isHash(stored.toString());
        userId = q.value(0).toLongLong();
        storedName = q.value(1).toString();
        name = q.value(3).toString();
        family = q.value(4).toString();
        groupId = q.value(5).toInt();
    } else {
        PasswordHash::verify(password, decoyHash());
    }
    q = QSqlQuery();
    if (!matched) {
        Session::clearUser();
        return false;
    }
    if (rehash)
        TLib::ExecSql(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = ?"),
                      {PasswordHash::make(password), userId});

    const QVariant group =
        TLib::ScalarQuery(QStringLiteral("SELECT GroupName FROM GroupUser WHERE GroupUserId = ?"), {groupId});
    Session::CurrentUserId = static_cast<int>(userId);
    Session::CurrentUserName = storedName;
    Session::CurrentName = name;
    Session::CurrentFamily = family;
    Session::CurrentGroupId = groupId;
    Session::CurrentGroupName = group.isValid() && !group.isNull() ? group.toString() : QString();
    Session::CurrentDisplayName = displayName(name, family);
    return true;
}

void Logout()
{
    const int userId = Session::CurrentUserId;
    Session::clearUser();
    TLib::ExecSql(QStringLiteral("UPDATE Login SET Valid = 0 WHERE UserId = ?"), {userId});
}

} // namespace UserSession
