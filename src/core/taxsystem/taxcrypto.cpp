/*
 * Signs and encrypts the packets for the taxpayers' system with OpenSSL 3. Private keys and server
 * public keys are parsed from PEM through two mutex-guarded caches that each keep the last key
 * loaded. Signing streams the parts of a signing text into one RS256 digest. A document is XORed
 * with its random 32-character key, sealed in place with AES-256-GCM and Base64-encoded inside a
 * single buffer. The key is then hex-encoded and wrapped with RSA-OAEP for the server, and the IV
 * is sent as hex. Signing failures throw AppError, while key-wrapping failures show a message and
 * return empty text.
 */
#include "core/taxsystem/taxcrypto.h"

#include "core/store/errors.h"
#include "core/store/uiservices.h"
#include "core/taxsystem/taxjson.h"
#include "core/taxsystem/taxtexts.h"

#include <QStringBuilder>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace {

// Deleters that let std::unique_ptr and std::shared_ptr free OpenSSL objects on every exit path,
// throws included.
struct PkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct MdCtxFree { void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX *p) const { EVP_PKEY_CTX_free(p); } };
struct CipherCtxFree { void operator()(EVP_CIPHER_CTX *p) const { EVP_CIPHER_CTX_free(p); } };
using SharedKey = std::shared_ptr<EVP_PKEY>;

// The key last loaded from a PEM text: every packet is signed with the same private key and wrapped
// for the same server key, and reading PEM costs more than the RSA operation itself.
class KeyCache {
public:
    using Loader = EVP_PKEY *(*)(BIO *, EVP_PKEY **, pem_password_cb *, void *);
    explicit KeyCache(Loader loader) : m_loader(loader) {}

    // Returns the cached key when the PEM bytes equal the last ones loaded. Otherwise it parses
    // them and replaces the cached text and key only on success; a failed load returns null and
    // keeps the earlier entry. Callers hold a shared pointer, so a key still in use outlives its
    // replacement by another load.
    SharedKey load(const QByteArray &pem)
    {
        // One lock covers the compare, the parse and the replacement, so a caller never sees a PEM
        // text paired with another text's key.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_key && pem == m_pem)
            return m_key;
        // Stale errors are dropped so that a failure later reported by openSslError belongs to
        // this parse.
        ERR_clear_error();
        BIO *bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
        EVP_PKEY *key = bio ? m_loader(bio, nullptr, noPassphrase, nullptr) : nullptr;
        BIO_free(bio);
        if (!key)
            return nullptr;
        m_pem = pem;
        m_key = SharedKey(key, PkeyFree());
        return m_key;
    }

private:
    static int noPassphrase(char *, int, int, void *) { return -1; } // keys are never encrypted
    Loader m_loader;
    std::mutex m_mutex;
    // The PEM bytes m_key was read from, compared whole on each call.
    QByteArray m_pem;
    SharedKey m_key;
};

// Function-local statics: each cache is built once, on first use, even when the first calls come
// from several threads.
KeyCache &privateKeys()
{
    static KeyCache cache(PEM_read_bio_PrivateKey);
    return cache;
}

KeyCache &publicKeys()
{
    static KeyCache cache(PEM_read_bio_PUBKEY);
    return cache;
}

// The text of OpenSSL's most recent error; the error queue is emptied.
QString openSslError(const QString &fallback)
{
    // The last queued error is the most specific one, and clearing the queue keeps it out of later
    // reports. With nothing queued, the caller's fallback (the name of the failing call) is
    // returned.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0)
        return fallback;
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

void showPlainMessage(const QString &text)
{
    UiServices::instance().message(text, ZvMsgType::Information, ZvMsgButton::Ok);
}

} // namespace

namespace {

// RS256 of the concatenated parts, digested one after another.
QString signParts(std::initializer_list<QByteArrayView> parts, const QByteArray &APrivateKey)
{
    // A null key means the PEM did not parse, and OpenSSL's text is given; a parsed key of another
    // type gets the not-RSA text. Either way AppError is thrown before any digest work.
    const SharedKey key = privateKeys().load(APrivateKey);
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) {
        const QString reason = key ? MoadianText::NotAnRsaKey : openSslError(QStringLiteral("PEM_read_bio_PrivateKey"));
        throw AppError(MoadianText::PrivateKeyUnusable + reason);
    }

    // ok carries through every step, so one failure skips the rest yet still reaches the single
    // error path below.
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    bool ok = ctx && EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1;
    if (ok)
        EVP_MD_CTX_set_flags(ctx.get(), EVP_MD_CTX_FLAG_FINALISE); // one signature per context
    // Digesting the parts one after another signs exactly the bytes of their concatenation, so the
    // long invoice text never has to be built.
    for (const QByteArrayView part : parts)
        ok = ok && EVP_DigestSignUpdate(ctx.get(), part.data(), static_cast<size_t>(part.size())) == 1;
    // EVP_PKEY_get_size is the largest signature the key can give (256 bytes for a 2048-bit key,
    // 344 Base64 characters). Final writes the real length back, and the buffer is cut to it.
    auto length = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
    QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
    ok = ok && EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length) == 1;
    signature.resize(ok ? static_cast<qsizetype>(length) : 0);
    if (!ok) {
        ERR_clear_error();
        throw AppError(MoadianText::SignFailed);
    }
    return QString::fromLatin1(signature.toBase64());
}

} // namespace

QString Sign_RSA(const QByteArray &APayload, const QByteArray &APrivateKey)
{
    return signParts({APayload}, APrivateKey);
}

// Returns 0 for bound 0 or 1 without drawing. limit is the largest multiple of bound not above
// 0xFFFFFFFF. For bound 10000000 it is 4290000000, so draws from there up are retried and each
// result comes from exactly 429 values.
quint32 StrongRandomBelow(quint32 bound)
{
    if (bound <= 1)
        return 0;
    // Rejection sampling keeps every value equally likely.
    const quint32 limit = 0xFFFFFFFFu - (0xFFFFFFFFu % bound);
    for (;;) {
        quint32 value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char *>(&value), sizeof value) != 1)
            throw AppError(MoadianText::RandomFailed + openSslError(QStringLiteral("RAND_bytes")));
        if (value < limit)
            return value % bound;
    }
}

QString RandomAlphabet()
{
    return QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// Returns empty text for a non-positive length or an empty alphabet. Alphabets over 256 characters
// draw a 32-bit value per character; smaller ones use single bytes from a 64-byte pool.
QString GenerateRandomString(int ALength, const QString &ACharSequence)
{
    QString result;
    if (ALength <= 0 || ACharSequence.isEmpty())
        return result;
    result.reserve(ALength);
    const auto bound = static_cast<unsigned>(ACharSequence.size());
    if (bound > 256) {
        for (int i = 0; i < ALength; ++i)
            result += ACharSequence.at(StrongRandomBelow(bound));
        return result;
    }
    // Random bytes drawn a block at a time; rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % bound;
    unsigned char pool[64];
    // Starting at the pool's size forces a fill on the first draw. The pool is refilled only after
    // all 64 bytes are used, rejected ones included.
    std::size_t used = sizeof pool;
    for (int i = 0; i < ALength; ++i) {
        unsigned value = 0;
        do {
            if (used == sizeof pool) {
                if (RAND_bytes(pool, sizeof pool) != 1) {
                    // The pool held bytes that became key and IV characters, so it is wiped before
                    // the throw as well as at the normal exit.
                    OPENSSL_cleanse(pool, sizeof pool);
                    throw AppError(MoadianText::RandomFailed + openSslError(QStringLiteral("RAND_bytes")));
                }
                used = 0;
            }
            value = pool[used++];
        } while (value >= limit);
        result += ACharSequence.at(static_cast<qsizetype>(value % bound));
    }
    OPENSSL_cleanse(pool, sizeof pool);
    return result;
}

// With equal sizes, a is taken as the longer, and j wraps without a division. Example: a = 0x41
// 0x42 and b = 0x42 give 0x03 0x00, and the trailing zero is cut, leaving one byte. If either
// input is empty, the result is the other one without its trailing zero bytes.
QByteArray myxor2(const QByteArray &a, const QByteArray &b)
{
    const QByteArray &longer = a.size() >= b.size() ? a : b;
    const QByteArray &shorter = a.size() >= b.size() ? b : a;
    QByteArray result = longer;
    if (!shorter.isEmpty()) {
        const qsizetype n = shorter.size();
        const char *mask = shorter.constData();
        char *out = result.data();
        for (qsizetype i = 0, j = 0; i < result.size(); ++i, j = (j + 1 == n ? 0 : j + 1))
            out[i] = static_cast<char>(out[i] ^ mask[j]);
    }
    qsizetype end = result.size();
    while (end > 0 && result.at(end - 1) == '\0')
        --end;
    result.truncate(end);
    return result;
}

namespace {

// The key and IV texts as the AES step takes them; throws for the wrong lengths.
struct AesKey {
    QByteArray key;
    QByteArray iv;
};

// The texts are taken byte for byte as Latin-1. A 32-character key and a 16-character IV give
// AES-256's 32-byte key and a 16-byte IV; any other length throws before any encryption.
AesKey aesKey(const QString &key, const QString &iv)
{
    AesKey bytes{key.toLatin1(), iv.toLatin1()};
    if (bytes.key.size() != 32 || key.size() != 32)
        throw AppError(MoadianText::AesKeyLength);
    if (bytes.iv.size() != 16 || iv.size() != 16)
        throw AppError(MoadianText::AesIvLength);
    return bytes;
}

// AES-256-GCM of the length bytes at text, in place, the 16-byte tag written after them.
void sealInPlace(unsigned char *text, qsizetype length, const AesKey &key)
{
    // Fetched once instead of being looked up by name for every packet.
    static EVP_CIPHER *const gcm = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    // The first init only selects the cipher, so that the IV length can be raised from GCM's
    // default of 12 to 16 bytes before the second init supplies the key and IV. GCM encrypts as a
    // stream, so the update writes exactly length bytes in place and Final adds none, which the
    // sum check confirms. The tag goes right after the text, so the caller must leave 16 bytes of
    // room there. A null fetched cipher also ends in the AppError.
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalLength = 0;
    const bool ok =
        ctx && gcm && EVP_EncryptInit_ex(ctx.get(), gcm, nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 16, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.key.constData()),
                              reinterpret_cast<const unsigned char *>(key.iv.constData())) == 1
        && EVP_EncryptUpdate(ctx.get(), text, &written, text, static_cast<int>(length)) == 1
        && EVP_EncryptFinal_ex(ctx.get(), text + written, &finalLength) == 1
        && written + finalLength == length
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, text + length) == 1;
    if (!ok)
        throw AppError(MoadianText::AesFailed + openSslError(QStringLiteral("EVP_EncryptFinal")));
}

// The size of the Base64 text of length bytes.
qsizetype base64Size(qsizetype length)
{
    // Four characters per started group of three bytes: 48 bytes give 64 characters and 49 give
    // 68.
    return 4 * ((length + 2) / 3);
}

// Base64 (standard alphabet, "=" padding, no line breaks) of the length bytes at in, written at
// out; returns the end. The input may lie in the output's own room, from out + base64Size(length)
// - length on: each group of three bytes is read before its four characters are written, and
// those never reach bytes not yet read.
char *writeBase64(const unsigned char *in, qsizetype length, char *out)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The two characters of each 12 bits.
    static constexpr std::array<std::array<char, 2>, 4096> Pairs = [] {
        std::array<std::array<char, 2>, 4096> pairs{};
        for (std::size_t v = 0; v < 4096; ++v)
            pairs[v] = {Alphabet[v >> 6], Alphabet[v & 63]};
        return pairs;
    }();
    qsizetype i = 0;
    for (; i + 3 <= length; i += 3) {
        // Example: "Man" (0x4D 0x61 0x6E) gives v = 0x4D616E; 0x4D6 yields "TW" and 0x16E yields
        // "Fu". All three input bytes are in v before the four characters are stored.
        const unsigned v = (unsigned{in[i]} << 16) | (unsigned{in[i + 1]} << 8) | in[i + 2];
        char group[4];
        std::memcpy(group, Pairs[v >> 12].data(), 2);
        std::memcpy(group + 2, Pairs[v & 0xFFF].data(), 2);
        std::memcpy(out, group, 4);
        out += 4;
    }
    // A last single byte gives two characters and two pads ("M" becomes "TQ=="). Two bytes give
    // three characters and one pad ("Ma" becomes "TWE=").
    if (length - i == 1) {
        const unsigned a = in[i];
        out[0] = Alphabet[a >> 2];
        out[1] = Alphabet[(a & 3) << 4];
        out[2] = '=';
        out[3] = '=';
        out += 4;
    } else if (length - i == 2) {
        const unsigned a = in[i];
        const unsigned b = in[i + 1];
        out[0] = Alphabet[a >> 2];
        out[1] = Alphabet[((a & 3) << 4) | (b >> 4)];
        out[2] = Alphabet[(b & 15) << 2];
        out[3] = '=';
        out += 4;
    }
    return out;
}

// myxor2 of the plain bytes and the mask written at out, which has room for the longer of the two;
// returns the length of the result without its trailing zero bytes.
qsizetype xorInto(std::string_view plain, const QByteArray &mask, unsigned char *out)
{
    // The roles are chosen by size as in myxor2, with the plain text taken as the longer on a tie.
    const auto plainSize = static_cast<qsizetype>(plain.size());
    const bool plainLonger = plainSize >= mask.size();
    const auto *longer = reinterpret_cast<const unsigned char *>(plainLonger ? plain.data() : mask.constData());
    const auto *shorter = reinterpret_cast<const unsigned char *>(plainLonger ? mask.constData() : plain.data());
    const qsizetype n = plainLonger ? plainSize : mask.size();
    const qsizetype m = plainLonger ? mask.size() : plainSize;
    // An empty shorter input leaves the longer one copied unchanged.
    if (m == 0) {
        if (n > 0)
            std::memcpy(out, longer, static_cast<std::size_t>(n));
    } else if (m <= 64) {
        // The mask repeated over eight of its lengths, so that whole 64-bit words are XORed.
        unsigned char pattern[8 * 64];
        // period is a multiple of m, so every block starts at mask position 0 and one pattern
        // serves them all. With the 32-byte key the period is 256, and a 1000-byte document takes
        // three whole blocks and a 232-byte tail.
        const qsizetype period = 8 * m;
        for (qsizetype t = 0; t < period; ++t)
            pattern[t] = shorter[t % m];
        qsizetype i = 0;
        for (; i + period <= n; i += period) {
            for (qsizetype t = 0; t < period; t += 8) {
                std::uint64_t word;
                std::uint64_t key;
                // memcpy loads and stores the words without any alignment demand on the buffers.
                std::memcpy(&word, longer + i + t, 8);
                std::memcpy(&key, pattern + t, 8);
                word ^= key;
                std::memcpy(out + i + t, &word, 8);
            }
        }
        // Here i is a multiple of period, so the tail restarts at pattern index 0.
        for (qsizetype t = 0; i < n; ++i, ++t)
            out[i] = static_cast<unsigned char>(longer[i] ^ pattern[t]);
        // The pattern holds mask bytes, which for a document are the AES key, so it is wiped.
        OPENSSL_cleanse(pattern, sizeof pattern);
    } else {
        // Masks over 64 bytes would not fit the pattern array, so they take the byte loop.
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(longer[i] ^ shorter[i % m]);
    }
    qsizetype end = n;
    while (end > 0 && out[end - 1] == 0)
        --end;
    return end;
}

// The XOR of the bytes with the key (skipped when mask is null), sealed with AES-GCM and encoded in
// Base64, all in the one buffer that is returned.
QByteArray sealToBase64(std::string_view plain, const AesKey &key, const QByteArray *mask)
{
    // The XOR result is as long as the longer input, and 16 more bytes hold the GCM tag. Example:
    // a 1000-byte document with the 32-byte key gives room 1016, a 1356-character buffer and the
    // text at offset 340.
    const qsizetype room =
        std::max<qsizetype>(static_cast<qsizetype>(plain.size()), mask ? mask->size() : 0) + 16;
    QByteArray data(base64Size(room), Qt::Uninitialized);
    // The XOR and the seal work in the last room bytes. writeBase64 then encodes them toward the
    // start of the same buffer, so no second buffer is allocated.
    auto *text = reinterpret_cast<unsigned char *>(data.data()) + (data.size() - room);
    qsizetype length = static_cast<qsizetype>(plain.size());
    if (mask)
        length = xorInto(plain, *mask, text);
    else if (length > 0)
        std::memcpy(text, plain.data(), plain.size());
    sealInPlace(text, length, key);
    // The encoded length covers the XOR result, which may be shorter after trimming, plus the tag;
    // the rest of the buffer is cut off.
    data.truncate(writeBase64(text, length + 16, data.data()) - data.constData());
    return data;
}

} // namespace

// There is no XOR step here: the plain bytes are sealed as they are.
QString aesgcmencrypt(const QByteArray &plain, const QString &key, const QString &iv)
{
    const AesKey bytes = aesKey(key, iv);
    return QString::fromLatin1(
        sealToBase64(std::string_view(plain.constData(), static_cast<std::size_t>(plain.size())), bytes, nullptr));
}

EncryptedDocument EncryptDocument(std::string_view documentUtf8, const QString &key, const QString &iv)
{
    // rewritten is declared before the view is pointed at it, so it outlives every use of
    // documentUtf8.
    std::string rewritten;
    if (!TaxJson::isCompactText(documentUtf8)) {
        rewritten = TaxJson::compactText(documentUtf8);
        documentUtf8 = rewritten;
    }
    const AesKey bytes = aesKey(key, iv);
    // The XOR mask is the same 32 key bytes that AES uses. The key and IV texts are returned for
    // the packet fields.
    return {key, iv, sealToBase64(documentUtf8, bytes, &bytes.key)};
}

EncryptedDocument EncryptDocument(std::string_view documentUtf8)
{
    // A fresh 32-character key and 16-character IV come from the strong generator on every call.
    const QString key = GenerateRandomString(32, RandomAlphabet());
    const QString iv = GenerateRandomString(16, RandomAlphabet());
    return EncryptDocument(documentUtf8, key, iv);
}

XorAesResult encrypt_xor_aes(const QString &document, const QString &key, const QString &iv)
{
    // toStdString gives the UTF-8 bytes. The Base64 result is ASCII, so the Latin-1 conversion
    // keeps it unchanged.
    const std::string utf8 = document.toStdString();
    return {key, iv, QString::fromLatin1(EncryptDocument(utf8, key, iv).data)};
}

XorAesResult encrypt_xor_aes(const QString &document)
{
    const QString key = GenerateRandomString(32, RandomAlphabet());
    const QString iv = GenerateRandomString(16, RandomAlphabet());
    return encrypt_xor_aes(document, key, iv);
}

QString String2Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

QString ServerKeyPem(const QString &serverKeyText)
{
    // The body is framed with CRLF line breaks, and trimmed drops the space after the END line.
    return (QStringLiteral("-----BEGIN PUBLIC KEY-----\r\n") + serverKeyText
            + QStringLiteral("\r\n-----END PUBLIC KEY----- "))
        .trimmed();
}

QString rsa_encrypt_chilkat(const QString &text, const QString &publicKeyPem)
{
    // The cache keeps the last server key, keyed by its UTF-8 PEM bytes. Unlike signing, failures
    // here show a message box and return empty text instead of throwing.
    const SharedKey key = publicKeys().load(publicKeyPem.toUtf8());
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) {
        showPlainMessage(key ? MoadianText::ServerKeyNotRsa
                             : MoadianText::ServerKeyUnusable + openSslError(QStringLiteral("PEM_read_bio_PUBKEY")));
        return {};
    }

    const QByteArray plain = text.toUtf8();
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    size_t length = 0;
    QByteArray cipher;
    // The OAEP and MGF1 digests are set after the padding, because OpenSSL accepts them only once
    // OAEP padding is chosen. The first encrypt, with a null output, reports the size; the second
    // writes the ciphertext and its actual length.
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1
              && EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) == 1
              && EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) == 1
              && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) == 1
              && EVP_PKEY_encrypt(ctx.get(), nullptr, &length,
                                  reinterpret_cast<const unsigned char *>(plain.constData()),
                                  static_cast<size_t>(plain.size())) == 1;
    if (ok) {
        cipher.resize(static_cast<qsizetype>(length));
        ok = EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &length,
                              reinterpret_cast<const unsigned char *>(plain.constData()),
                              static_cast<size_t>(plain.size())) == 1;
        cipher.resize(static_cast<qsizetype>(length));
    }
    if (!ok) {
        showPlainMessage(MoadianText::OaepFailed + openSslError(QStringLiteral("EVP_PKEY_encrypt")));
        return {};
    }
    return QString::fromLatin1(cipher.toBase64());
}

QString WrapSymmetricKey(const QString &keyText, const QString &serverKeyText)
{
    // The 32-character key becomes 64 lower-case hex characters before wrapping. With a 2048-bit
    // server key, the Base64 result is 344 characters.
    return rsa_encrypt_chilkat(String2Hex(keyText.toLatin1()).toLower(), ServerKeyPem(serverKeyText));
}

QString IvField(const QString &ivText)
{
    return String2Hex(ivText.toLatin1()).toLower();
}

QString TokenSigningText(const QString &fiscalId, const QString &timestamp)
{
    // Empty fields show as runs of '#'. Example: fiscal id " X1 " and time stamp "T" give
    // "X1#########GET_TOKEN#T#false###T##".
    return fiscalId.trimmed() % QLatin1String("#########GET_TOKEN#") % timestamp % QLatin1String("#false###")
           % timestamp % QLatin1String("##");
}

QString InquirySigningText(const QString &token, const QString &referenceNumber, const QString &fiscalId,
                           const QString &timestamp)
{
    // The time stamp appears twice, as in the token text. QStringBuilder assembles the whole text
    // in one allocation.
    return token % QLatin1Char('#') % referenceNumber % QLatin1String("#####") % fiscalId.trimmed()
           % QLatin1String("###INQUIRY_BY_REFERENCE_NUMBER#") % timestamp % QLatin1String("#####") % timestamp
           % QLatin1String("##");
}

namespace {

// The invoice signing text after the data.
QString invoiceSigningTail(const QString &dataSignature, const QString &serverKeyId, const QString &fiscalId,
                           const QString &ivField, const QString &symmetricKey, const QString &uid,
                           const QString &timestamp)
{
    // Shared by InvoiceSigningText and SignInvoicePacket, so the text that is built and the bytes
    // that are signed share one layout.
    const QLatin1Char h('#');
    return h % dataSignature % h % serverKeyId % h % fiscalId.trimmed() % h % ivField
           % QLatin1String("#INVOICE.V01#false#") % symmetricKey % h % uid % h % timestamp % h % timestamp;
}

} // namespace

QString InvoiceSigningText(const QString &token, const QString &data, const QString &dataSignature,
                           const QString &serverKeyId, const QString &fiscalId, const QString &ivField,
                           const QString &symmetricKey, const QString &uid, const QString &timestamp)
{
    return token % QLatin1Char('#') % data
           % invoiceSigningTail(dataSignature, serverKeyId, fiscalId, ivField, symmetricKey, uid, timestamp);
}

QString SignInvoicePacket(const QString &token, QByteArrayView data, const QString &dataSignature,
                          const QString &serverKeyId, const QString &fiscalId, const QString &ivField,
                          const QString &symmetricKey, const QString &uid, const QString &timestamp,
                          const QByteArray &APrivateKey)
{
    // Digesting head, data and tail in turn signs the same bytes as the UTF-8 of
    // InvoiceSigningText, as long as data is ASCII.
    const QByteArray head = (token % QLatin1Char('#')).toUtf8();
    const QByteArray tail =
        invoiceSigningTail(dataSignature, serverKeyId, fiscalId, ivField, symmetricKey, uid, timestamp).toUtf8();
    return signParts({head, data, tail}, APrivateKey);
}
