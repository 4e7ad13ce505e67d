/*
 * Checks the tax-system crypto helpers against known keys from the test kit and against OpenSSL.
 * RSA signing must give one Base64 line that verifies and must refuse keys it cannot use; random
 * strings are drawn from a 62-character alphabet; XOR, AES-GCM and OAEP key wrapping must each
 * undo cleanly; and the signing texts are compared field by field. encrypt_xor_aes is checked by
 * decrypting, XOR-ing with its key and comparing with the compact JSON.
 */
#include "core/taxsystem/taxcrypto.h"

#include "core/store/errors.h"
#include "core/taxsystem/taxtexts.h"
#include "support/scriptedui.h"
#include "taxtestkit.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// Returns true for the empty string too, since the pattern allows zero characters.
bool onlyAlphabet(const QString &text)
{
    return QRegularExpression(QStringLiteral("^[A-Za-z0-9]*$")).match(text).hasMatch();
}

// Makes a fresh P-256 EC private key in PEM form, a valid key of a type that RSA signing must
// refuse.
QString ecPrivateKeyPem()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const QString pem = QString::fromLatin1(data, size);
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

} // namespace

TEST(TaxCrypto, SignRsaIsOneLineRs256)
{
    const QByteArray message = QStringLiteral("F#########GET_TOKEN#1#false###1##ک").toUtf8();
    const QString signature = Sign_RSA(message, taxpayerKey().privatePem.toUtf8());
    // 344 characters is ceil(256/3)*4, the Base64 length of 256 signature bytes, with no line
    // breaks.
    EXPECT_EQ(signature.size(), 344);
    EXPECT_FALSE(signature.contains(QLatin1Char('\r')) || signature.contains(QLatin1Char('\n')));
    EXPECT_TRUE(verifyRs256(taxpayerKey().publicPem, message, signature));
    EXPECT_FALSE(verifyRs256(taxpayerKey().publicPem, message + "x", signature));
}

TEST(TaxCrypto, SignRsaRefusesKeysItCannotUse)
{
    // An empty text, a non-key and an EC key must each raise AppError with the PrivateKeyUnusable
    // prefix rather than return a signature.
    for (const QString &key : {QString(), QStringLiteral("not a key"), ecPrivateKeyPem()}) {
        try {
            Sign_RSA("x", key.toUtf8());
            ADD_FAILURE() << "no error for " << key.toStdString();
        } catch (const AppError &e) {
            EXPECT_TRUE(e.text().startsWith(MoadianText::PrivateKeyUnusable)) << e.what();
        }
    }
}

TEST(TaxCrypto, RandomStrings)
{
    // 62 is 26 upper-case letters plus 26 lower-case letters plus 10 digits.
    EXPECT_EQ(RandomAlphabet().size(), 62);
    const QString a = GenerateRandomString(32, RandomAlphabet());
    const QString b = GenerateRandomString(32, RandomAlphabet());
    EXPECT_EQ(a.size(), 32);
    EXPECT_TRUE(onlyAlphabet(a) && onlyAlphabet(b));
    EXPECT_NE(a, b);
    // Every character of the alphabet turns up.
    const QString many = GenerateRandomString(4000, RandomAlphabet());
    for (const QChar ch : RandomAlphabet())
        EXPECT_TRUE(many.contains(ch)) << ch.toLatin1();
}

TEST(TaxCrypto, Xor)
{
    const struct {
        QByteArray a, b, result;
    } cases[] = {
        {QByteArray("\x10\x20\x30\x40\x50", 5), QByteArray("\x01\x02\x03", 3), QByteArray("\x11\x22\x33\x41\x52", 5)},
        {QByteArray("\x01\x02\x03", 3), QByteArray("\x10\x20\x30\x40\x50", 5), QByteArray("\x11\x22\x33\x41\x52", 5)},
        {QByteArray("ab\x07", 3), QByteArray("ab\x07", 3), QByteArray()},       // all zero: trimmed away
        {QByteArray("abcd", 4), QByteArray("xyd", 3), QByteArray("\x19\x1b\x07\x1c", 4)},
        {QByteArray("abca", 4), QByteArray("a", 1), QByteArray("\x00\x03\x02", 3)}, // trailing zero removed
    };
    for (const auto &c : cases)
        EXPECT_EQ(myxor2(c.a, c.b).toHex(), c.result.toHex());
}

TEST(TaxCrypto, AesGcmDecryptsIndependently)
{
    const QString key = QStringLiteral("0123456789abcdefghijABCDEFGHIJ01");
    const QString iv = QStringLiteral("ivTEXTsixteen016");
    const QByteArray plain("invoice bytes \x00\xff", 16);
    const QString data = aesgcmencrypt(plain, key, iv);
    // The output is the ciphertext plus a 16-byte GCM tag; the key must be exactly 32 characters
    // and the IV exactly 16, so 31 or 17 throws.
    EXPECT_EQ(QByteArray::fromBase64(data.toLatin1()).size(), plain.size() + 16);
    bool ok = false;
    EXPECT_EQ(aesGcmDecrypt(key.toLatin1(), iv.toLatin1(), data, &ok), plain);
    EXPECT_TRUE(ok);
    EXPECT_THROW(aesgcmencrypt(plain, key.left(31), iv), AppError);
    EXPECT_THROW(aesgcmencrypt(plain, key, iv + QLatin1Char('x')), AppError);
}

TEST(TaxCrypto, EncryptXorAesCarriesTheCompactDocument)
{
    const QString document = QStringLiteral("{ \"header\" : {\"sstt\": \"کالا A/B\", \"am\" : 2, \"n\": null},\n"
                                            "  \"body\": [ ], \"t\": \"a\\u0022b\\\\c\\td\", \"f\": 1.50 }");
    const QByteArray compact =
        QStringLiteral("{\"header\":{\"sstt\":\"کالا A\\/B\",\"am\":2,\"n\":null},\"body\":[],\"t\":\"a\\\"b\\\\c\\td\",\"f\":1.50}")
            .toUtf8();
    const XorAesResult first = encrypt_xor_aes(document);
    EXPECT_EQ(first.key.size(), 32);
    EXPECT_EQ(first.iv.size(), 16);
    EXPECT_TRUE(onlyAlphabet(first.key) && onlyAlphabet(first.iv));
    EXPECT_EQ(QByteArray::fromBase64(first.data.toLatin1()).size(), compact.size() + 16);

    bool ok = false;
    const QByteArray mixed = aesGcmDecrypt(first.key.toLatin1(), first.iv.toLatin1(), first.data, &ok);
    ASSERT_TRUE(ok);
    // Undoing the AES layer and then XOR-ing with the key gives back exactly the compact document.
    EXPECT_EQ(xorWith(mixed, first.key.toLatin1()), compact);

    // A second call draws a new key and IV, so every output differs.
    const XorAesResult second = encrypt_xor_aes(document);
    EXPECT_NE(first.key, second.key);
    EXPECT_NE(first.iv, second.iv);
    EXPECT_NE(first.data, second.data);
    EXPECT_THROW(encrypt_xor_aes(QStringLiteral("{not json")), AppError);
}

TEST(TaxCrypto, KeyWrappingAndIvField)
{
    // The Base64 body is wrapped in PEM public-key lines joined by CRLF.
    EXPECT_EQ(ServerKeyPem(QStringLiteral("QUJD")),
              QStringLiteral("-----BEGIN PUBLIC KEY-----\r\nQUJD\r\n-----END PUBLIC KEY-----"));
    const QString key = GenerateRandomString(32, RandomAlphabet());
    const QString wrapped = WrapSymmetricKey(key, serverKey().publicBase64);
    const QByteArray unwrapped = oaepDecrypt(serverKey().privatePem, wrapped);
    // The wrapped value is the hex of the 32-character key, hence 64 bytes after OAEP decryption.
    EXPECT_EQ(unwrapped.size(), 64);
    EXPECT_EQ(unwrapped, key.toLatin1().toHex());

    // Each IV character becomes its ASCII hex, e.g. 'A'=41, 'b'=62, '1'=31.
    EXPECT_EQ(IvField(QStringLiteral("AbCdEfGh12345678")), QStringLiteral("4162436445664768" "3132333435363738"));
    EXPECT_EQ(String2Hex("\x0a\xff"), QStringLiteral("0AFF"));
}

TEST(TaxCrypto, UnusableServerKeyIsShownAndGivesNoKey)
{
    ScriptedUi ui;
    // A server key that cannot be used shows exactly one message and yields an empty string
    // instead of throwing.
    EXPECT_EQ(WrapSymmetricKey(QStringLiteral("k"), QStringLiteral("bm90IGEga2V5")), QString());
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_FALSE(ui.lastText().isEmpty());
}

TEST(TaxCrypto, PacketSigningTexts)
{
    // The tax code is trimmed and the timestamp appears twice; the invoice text likewise trims "
    // F" and ends with the last value twice.
    EXPECT_EQ(TokenSigningText(QStringLiteral(" F "), QStringLiteral("1700000000000")),
              QStringLiteral("F#########GET_TOKEN#1700000000000#false###1700000000000##"));
    EXPECT_EQ(InquirySigningText(QStringLiteral("TOK"), QStringLiteral("REF"), QStringLiteral("F "), QStringLiteral("9")),
              QStringLiteral("TOK#REF#####F###INQUIRY_BY_REFERENCE_NUMBER#9#####9##"));
    EXPECT_EQ(InvoiceSigningText(QStringLiteral("TOK"), QStringLiteral("DATA"), QStringLiteral("DSIG"),
                                 QStringLiteral("KID"), QStringLiteral(" F"), QStringLiteral("iv"),
                                 QStringLiteral("SYM"), QStringLiteral("UID"), QStringLiteral("9")),
              QStringLiteral("TOK#DATA#DSIG#KID#F#iv#INVOICE.V01#false#SYM#UID#9#9"));
}
