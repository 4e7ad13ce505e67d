/*
 * Generates RSA test keys with OpenSSL and provides separate checks of what the program sends:
 * RS256 verification, RSA-OAEP and AES-256-GCM decryption, and a repeating XOR. Keys travel as PEM
 * text. Each check parses its PEM again into an EVP_PKEY, uses it and frees it. The checks report
 * failure by false or an empty array, and only key generation throws.
 */
#include "taxtestkit.h"

#include <QStringList>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace {

QString bioText(BIO *bio)
{
    char *data = nullptr;
    // BIO_get_mem_data points data at the BIO's own buffer and returns its length, so the text is
    // copied out before the BIO is freed. PEM is ASCII, so Latin-1 reads it unchanged.
    const long size = BIO_get_mem_data(bio, &data);
    return QString::fromLatin1(data, static_cast<qsizetype>(size));
}

TestRsaKey makeKey()
{
    EVP_PKEY *key = EVP_RSA_gen(2048);
    if (!key)
        throw std::runtime_error("RSA key generation failed");
    TestRsaKey result;
    BIO *priv = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
    result.privatePem = bioText(priv);
    BIO_free(priv);
    BIO *pub = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(pub, key);
    result.publicPem = bioText(pub);
    BIO_free(pub);
    EVP_PKEY_free(key);
    // Keeps only the Base64 lines between the BEGIN and END markers, joined without newlines.
    for (const QString &line : result.publicPem.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("-----")))
            result.publicBase64 += line.trimmed();
    return result;
}

EVP_PKEY *loadPublic(const QString &pem)
{
    const QByteArray bytes = pem.toLatin1();
    BIO *bio = BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size()));
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

EVP_PKEY *loadPrivate(const QString &pem)
{
    const QByteArray bytes = pem.toLatin1();
    BIO *bio = BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

} // namespace

const TestRsaKey &taxpayerKey()
{
    // Made on the first call and kept for the rest of the run. serverKey holds a second, separate
    // key.
    static const TestRsaKey key = makeKey();
    return key;
}

const TestRsaKey &serverKey()
{
    static const TestRsaKey key = makeKey();
    return key;
}

bool verifyRs256(const QString &publicPem, const QByteArray &message, const QString &signatureBase64)
{
    EVP_PKEY *key = loadPublic(publicPem);
    if (!key)
        return false;
    const QByteArray signature = QByteArray::fromBase64(signatureBase64.toLatin1());
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // One-shot verification with SHA-256 and the RSA default PKCS#1 v1.5 padding. Any failing
    // step, including a signature mismatch, gives false.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1
                    && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.constData()),
                                        static_cast<size_t>(signature.size()),
                                        reinterpret_cast<const unsigned char *>(message.constData()),
                                        static_cast<size_t>(message.size()))
                           == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

QByteArray oaepDecrypt(const QString &privatePem, const QString &cipherBase64)
{
    EVP_PKEY *key = loadPrivate(privatePem);
    if (!key)
        return {};
    const QByteArray cipher = QByteArray::fromBase64(cipherBase64.toLatin1());
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    // Room beyond any 2048-bit result. EVP_PKEY_decrypt lowers length to the number of bytes it
    // actually produced.
    QByteArray plain(512, '\0');
    size_t length = static_cast<size_t>(plain.size());
    // OAEP padding must be set first, because OpenSSL accepts the OAEP and MGF1 digests only on an
    // OAEP context.
    const bool ok = EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1
                    && EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()) == 1
                    && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()) == 1
                    && EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(plain.data()), &length,
                                        reinterpret_cast<const unsigned char *>(cipher.constData()),
                                        static_cast<size_t>(cipher.size()))
                           == 1;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    if (!ok)
        return {};
    plain.resize(static_cast<qsizetype>(length));
    return plain;
}

QByteArray aesGcmDecrypt(const QByteArray &key, const QByteArray &iv, const QString &dataBase64, bool *ok)
{
    // ok is cleared before any check, so every early return reports failure, and a caller can tell
    // a failure from a valid empty plaintext.
    const QByteArray all = QByteArray::fromBase64(dataBase64.toLatin1());
    *ok = false;
    if (all.size() < 16 || key.size() != 32 || iv.size() != 16)
        return {};
    // The last 16 bytes are the tag, so 48 decoded bytes give 32 bytes of ciphertext and a 16-byte
    // tag.
    const QByteArray cipher = all.left(all.size() - 16);
    QByteArray tag = all.right(16);
    QByteArray plain(cipher.size() + 16, '\0');
    int length = 0;
    int finalLength = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // The IV length has to be set between choosing the cipher and loading key and IV, because GCM
    // otherwise expects 12 bytes. The tag has to be set before the final call, which fails when
    // the tag does not match.
    const bool good =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, 16, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(iv.constData()))
               == 1
        && EVP_DecryptUpdate(ctx, out, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                             static_cast<int>(cipher.size()))
               == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx, out + length, &finalLength) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!good)
        return {};
    *ok = true;
    // GCM output is as long as its input, so the 16 spare bytes go unused and are cut off here.
    plain.resize(length + finalLength);
    return plain;
}

QByteArray xorWith(const QByteArray &data, const QByteArray &key)
{
    QByteArray out = data;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}
