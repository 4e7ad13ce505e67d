#include "core/settings/privatekey.h"

#include "core/settings/settingstexts.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

struct PkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX *p) const { EVP_PKEY_CTX_free(p); } };
struct BioFree { void operator()(BIO *p) const { BIO_free(p); } };

// Keys are read without a passphrase, as the signing reads them: an encrypted key fails at once
// instead of asking on a console.
int noPassphrase(char *, int, int, void *) { return -1; }

QByteArray publicDer(EVP_PKEY *key)
{
    const int length = i2d_PUBKEY(key, nullptr);
    if (length <= 0)
        return {};
    QByteArray der(length, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(der.data());
    if (i2d_PUBKEY(key, &out) != length)
        return {};
    return der;
}

QString publicPem(EVP_PKEY *key)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1)
        return {};
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QString::fromLatin1(data, static_cast<qsizetype>(length));
}

} // namespace

PrivateKeyInfo inspectPrivateKey(const QString &pemText)
{
    PrivateKeyInfo info;
    const QByteArray pem = pemText.toUtf8();
    if (pemText.trimmed().isEmpty())
        return info;
    if (!pem.contains("PRIVATE KEY-----")) {
        info.state = pem.contains("-----BEGIN PUBLIC KEY") || pem.contains("-----BEGIN RSA PUBLIC KEY")
                             || pem.contains("-----BEGIN CERTIFICATE")
                         ? PrivateKeyInfo::State::PublicOnly
                         : PrivateKeyInfo::State::NotPem;
        return info;
    }
    if (pem.contains("-----BEGIN ENCRYPTED PRIVATE KEY") || pem.contains("Proc-Type: 4,ENCRYPTED")) {
        info.state = PrivateKeyInfo::State::Encrypted;
        return info;
    }

    ERR_clear_error();
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    std::unique_ptr<EVP_PKEY, PkeyFree> key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr)
                                                : nullptr);
    ERR_clear_error(); // the reasons are OpenSSL's; the user gets ours
    if (!key) {
        info.state = PrivateKeyInfo::State::Unreadable;
        return info;
    }
    if (!EVP_PKEY_is_a(key.get(), "RSA")) {
        info.state = PrivateKeyInfo::State::NotRsa;
        return info;
    }
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    const bool consistent = ctx && EVP_PKEY_pairwise_check(ctx.get()) == 1 && EVP_PKEY_private_check(ctx.get()) == 1;
    ERR_clear_error();
    if (!consistent) {
        info.state = PrivateKeyInfo::State::Invalid;
        return info;
    }

    const QByteArray der = publicDer(key.get());
    info.state = PrivateKeyInfo::State::Usable;
    info.bits = EVP_PKEY_get_bits(key.get());
    info.publicKeyPem = publicPem(key.get());
    info.fingerprint = QStringLiteral("SHA256:")
                       + QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256)
                                                 .toBase64(QByteArray::OmitTrailingEquals));
    return info;
}

QString privateKeyProblem(PrivateKeyInfo::State state)
{
    switch (state) {
    case PrivateKeyInfo::State::Empty:
    case PrivateKeyInfo::State::Usable: return {};
    case PrivateKeyInfo::State::NotPem: return SettingText::KeyNotPem;
    case PrivateKeyInfo::State::PublicOnly: return SettingText::KeyIsPublic;
    case PrivateKeyInfo::State::Encrypted: return SettingText::KeyEncrypted;
    case PrivateKeyInfo::State::Unreadable: return SettingText::KeyUnreadable;
    case PrivateKeyInfo::State::NotRsa: return SettingText::KeyNotRsa;
    case PrivateKeyInfo::State::Invalid: return SettingText::KeyInvalid;
    }
    return {};
}
