/*
 * Builds the test keys with OpenSSL once per process: a single 2048-bit RSA key is generated on
 * first use and kept in a function static, and each PEM form is written into a memory BIO and
 * copied out as Latin-1 text. publicKeyVerifies signs with that same private key and checks the
 * signature against a public key parsed from PEM, while pemFingerprint hashes the DER inside a PEM
 * block with Qt alone. The tests can then check what the settings screen shows without relying on
 * the code under test.
 */
#include "testkeys.h"

#include <QCryptographicHash>
#include <QStringList>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace {

// These deleters let unique_ptr free the OpenSSL objects on every exit path, including the throw
// in toPem.
struct PkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct BioFree { void operator()(BIO *p) const { BIO_free(p); } };
struct MdFree { void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); } };
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The write callback returns false on failure, which becomes an exception; on success the BIO's
// bytes are copied into a QString before the BIO is freed, and Latin-1 is enough because PEM text
// is ASCII.
template <typename Write>
QString toPem(Write write)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!write(bio.get()))
        throw std::runtime_error("cannot write a test key");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QString::fromLatin1(data, n);
}

EVP_PKEY *rsaKey()
{
    // Static, so every PEM form, the public half and the signatures in publicKeyVerifies all come
    // from one key, and the slow 2048-bit generation happens only once per run.
    static Key key(EVP_RSA_gen(2048));
    return key.get();
}

} // namespace

const TestKeys &testKeys()
{
    static const TestKeys keys = [] {
        TestKeys k;
        EVP_PKEY *rsa = rsaKey();
        k.pkcs1 = toPem([rsa](BIO *b) {
            // The traditional writer gives the "BEGIN RSA PRIVATE KEY" form; the plain
            // PEM_write_bio_PrivateKey below gives the PKCS#8 "BEGIN PRIVATE KEY" form of the same
            // key.
            return PEM_write_bio_PrivateKey_traditional(b, rsa, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
        k.pkcs8 = toPem([rsa](BIO *b) { return PEM_write_bio_PrivateKey(b, rsa, nullptr, nullptr, 0, nullptr, nullptr) == 1; });
        k.encryptedPkcs8 = toPem([rsa](BIO *b) {
            char pass[] = "secret";
            // The length 6 is the length of "secret", the passphrase named in the header.
            return PEM_write_bio_PKCS8PrivateKey(b, rsa, EVP_aes_256_cbc(), pass, 6, nullptr, nullptr) == 1;
        });
        // The EC key is separate from the RSA key and is freed when the lambda returns; only its
        // PEM text is kept.
        Key ec(EVP_EC_gen("P-256"));
        k.ecKey = toPem([&ec](BIO *b) { return PEM_write_bio_PrivateKey(b, ec.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
        k.publicPem = toPem([rsa](BIO *b) { return PEM_write_bio_PUBKEY(b, rsa) == 1; });
        return k;
    }();
    return keys;
}

bool publicKeyVerifies(const QString &publicPem, const QByteArray &message)
{
    // Signed with the generated key itself.
    std::unique_ptr<EVP_MD_CTX, MdFree> sign(EVP_MD_CTX_new());
    // The first EVP_DigestSignFinal call with a null buffer only reports the signature length; the
    // buffer is sized from it and the second call writes the signature.
    size_t length = 0;
    EVP_DigestSignInit(sign.get(), nullptr, EVP_sha256(), nullptr, rsaKey());
    EVP_DigestSignUpdate(sign.get(), message.constData(), message.size());
    EVP_DigestSignFinal(sign.get(), nullptr, &length);
    QByteArray signature(static_cast<qsizetype>(length), '\0');
    EVP_DigestSignFinal(sign.get(), reinterpret_cast<unsigned char *>(signature.data()), &length);

    const QByteArray pem = publicPem.toLatin1();
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    Key pub(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A PEM that does not parse as a public key counts as not verifying.
    if (!pub)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdFree> verify(EVP_MD_CTX_new());
    return EVP_DigestVerifyInit(verify.get(), nullptr, EVP_sha256(), nullptr, pub.get()) == 1
           && EVP_DigestVerify(verify.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                               static_cast<size_t>(signature.size()),
                               reinterpret_cast<const unsigned char *>(message.constData()),
                               static_cast<size_t>(message.size())) == 1;
}

QString pemFingerprint(const QString &pem)
{
    QByteArray body;
    // Drops the "-----" header and footer lines and joins the trimmed Base64 lines; trimming also
    // strips the "\r" of CRLF line breaks, so both line-break forms give the same fingerprint.
    for (const QString &line : pem.split(u'\n'))
        if (!line.startsWith(QLatin1String("-----")))
            body += line.trimmed().toLatin1();
    const QByteArray der = QByteArray::fromBase64(body);
    return QStringLiteral("SHA256:")
           + QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals));
}
