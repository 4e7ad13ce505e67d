/*
 * Makes and checks salted PBKDF2-HMAC-SHA256 password strings with OpenSSL. make() draws a random
 * 16-byte salt, derives 32 bytes over 100000 iterations and joins prefix, count, salt and hash
 * with "$". verify() splits the stored string, derives again with its salt and count, and
 * compares.
 */
#include "passwordhash.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace PasswordHash {

namespace {
constexpr int Iterations = 100000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
const QString Prefix = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray pw = password.toUtf8();
    QByteArray out(HashBytes, '\0');
    // Any result other than 1 yields an empty array, which verify() treats as no match.
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        return {};
    return out;
}
} // namespace

QString make(const QString &password)
{
    QByteArray salt(SaltBytes, '\0');
    // Without random salt bytes, make() returns an empty string.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        return {};
    const QByteArray hash = derive(password, salt, Iterations);
    // Sixteen salt bytes encode to 24 Base64 characters, and thirty-two hash bytes encode to 44.
    return QStringList{Prefix, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(QLatin1Char('$'));
}

bool isHash(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == Prefix && parts[1].toInt() > 0;
}

bool verify(const QString &password, const QString &stored)
{
    if (!isHash(stored))
        return false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The stored count is used rather than Iterations, so a hash made with another count still
    // verifies.
    const QByteArray actual = derive(password, salt, parts[1].toInt());
    // The sizes are checked before CRYPTO_memcmp, whose running time does not depend on where the
    // bytes differ.
    return !actual.isEmpty() && actual.size() == expected.size()
           && CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

} // namespace PasswordHash
