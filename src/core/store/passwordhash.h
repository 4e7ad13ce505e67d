#pragma once
#include <QString>

// Passwords are kept as salted PBKDF2-HMAC-SHA256 hashes: "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in Base64).
namespace PasswordHash {
QString make(const QString &password);
// True when the password matches the stored hash. A stored value that is not a hash (an old
// plain-text row) never matches here; see isHash().
bool verify(const QString &password, const QString &stored);
bool isHash(const QString &stored);
} // namespace PasswordHash
