/*
 * Checks that EncryptDocument gives the same data as doing its three steps one after another: the
 * compact rewrite, an XOR with the key, then AES-GCM. It also checks that EncryptDocument rejects
 * bad documents, keys and IVs with AppError. Packet signatures must be the RS256 signature over
 * InvoiceSigningText, and GenerateRandomString must stay within its alphabet. The tests share one
 * 32-character key and one 16-character IV. The server-side round trip decrypts with aesGcmDecrypt
 * and undoes the XOR with xorWith.
 */
#include "core/taxsystem/taxcrypto.h"

#include "core/store/errors.h"
#include "core/taxsystem/taxjson.h"
#include "taxtestkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 32-character key; one character fewer makes EncryptDocument throw, as ErrorsAsStepByStep
// checks.
const QString Key = QStringLiteral("1234567890abcdefghijABCDEFGHIJ11");
// A 16-character IV; one character more makes EncryptDocument throw.
const QString Iv = QStringLiteral("ivTEXTsixteen016");

// The encryption step by step: the compact rewrite, the XOR, then AES-GCM.
QByteArray stepByStep(const std::string &document, const QString &key, const QString &iv)
{
    // The rewrite runs on every document here, so this stays the reference even for documents that
    // EncryptDocument passes on as they are.
    const std::string compact = TaxJson::compactText(std::string_view(document));
    // The same key is used twice: its Latin-1 bytes for the XOR, then the key again for AES-GCM.
    const QByteArray mixed = myxor2(QByteArray::fromStdString(compact), key.toLatin1());
    // aesgcmencrypt returns a QString, and toLatin1 turns it back into bytes so it can be compared
    // with EncryptDocument's QByteArray data.
    return aesgcmencrypt(mixed, key, iv).toLatin1();
}

} // namespace

// EncryptDocument skips the rewrite of a document already in the compact form and works in place;
// its data must be the step-by-step result for every document.
TEST(DocumentEncryption, SameDataAsStepByStep)
{
    const std::string cases[] = {
        R"({"header":{"taxid":"A1B2C304CDB003B9ACA008","indatim":1700000000000,"irtaxid":null},"body":[],"extension":null})",
        "{\"sstt\":\"کالای «ویژه» 10\\/20\",\"q\":\"a\\\"b\\\\c\\b\\f\\n\\r\\t\",\"n\":-9223372036854775,\"z\":0,"
        "\"big\":123456789012345678901234567890,\"f\":9.50,\"e\":1E-5,\"a\":[[1,[2,[]]],{}],\"t\":true,\"u\":null}",
        "{ \"s\" : \"a/b\\u0041\\u062A\" ,\n\t\"n\": -0, \"x\": [ 1 , 2 ] }", // rewritten first
        "{\"e\":\"😀\",\"d\":\"\x7f\"}",
        "{}",
        "\"\"",
        "1",                                           // shorter than the key, whose last two bytes it cancels
        "1234567890." + std::string(21, '5') + "12",   // its last two bytes cancel the key's first two
        "12345678901234567890123456789012345678901",   // rewritten (too long for a 64-bit integer)
        std::string(5000, '[') + std::string(5000, ']'),
    };
    // Each document goes through both entry points, EncryptDocument and encrypt_xor_aes, and both
    // must equal the step-by-step bytes; a failure message shows at most the first 80 characters.
    for (const std::string &document : cases) {
        const QByteArray expected = stepByStep(document, Key, Iv);
        const EncryptedDocument encrypted = EncryptDocument(document, Key, Iv);
        // A key and IV that were passed in come back unchanged in the result.
        EXPECT_EQ(encrypted.key, Key);
        EXPECT_EQ(encrypted.iv, Iv);
        EXPECT_EQ(encrypted.data, expected) << document.substr(0, 80);
        EXPECT_EQ(encrypt_xor_aes(QString::fromStdString(document), Key, Iv).data, QString::fromLatin1(expected))
            << document.substr(0, 80);
    }

    // Checked with OpenSSL directly once.
    const std::string document = cases[1];
    bool ok = false;
    const QString data = QString::fromLatin1(EncryptDocument(document, Key, Iv).data);
    // Decrypting, then XORing again with the same key, must give back the document itself, because
    // XOR with the same bytes twice cancels out; cases[1] is already compact, so no rewrite stands
    // between the two.
    const QByteArray mixed = aesGcmDecrypt(Key.toLatin1(), Iv.toLatin1(), data, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(xorWith(mixed, Key.toLatin1()), QByteArray::fromStdString(document));
}

TEST(DocumentEncryption, ErrorsAsStepByStep)
{
    // Three inputs each throw AppError: invalid JSON, an unescaped control character inside a
    // string, and an empty document.
    for (const std::string &document : {std::string("{not json"), std::string("{\"s\":\"\x01\"}"), std::string()})
        EXPECT_THROW(EncryptDocument(document, Key, Iv), AppError) << document;
    EXPECT_THROW(EncryptDocument("{}", Key.left(31), Iv), AppError);
    EXPECT_THROW(EncryptDocument("{}", Key, Iv + QLatin1Char('x')), AppError);

    // Without a key and IV, EncryptDocument makes fresh ones of 32 and 16 characters, and they
    // differ from call to call.
    const EncryptedDocument fresh = EncryptDocument("{}");
    EXPECT_EQ(fresh.key.size(), 32);
    EXPECT_EQ(fresh.iv.size(), 16);
    EXPECT_NE(fresh.key, EncryptDocument("{}").key);
}

TEST(DocumentEncryption, PacketSignatureOverTheSigningText)
{
    const QByteArray data = EncryptDocument(R"({"a":"کالا"})", Key, Iv).data;
    const QString token = QStringLiteral("eyJ0b2tlbiI6InRva2VuIn0");
    const QString fiscalId = QStringLiteral(" A1B2C3 ");
    const QByteArray pem = taxpayerKey().privatePem.toUtf8();
    const QString signature =
        SignInvoicePacket(token, data, QStringLiteral("DSIG=="), QStringLiteral("key-id"), fiscalId, IvField(Iv),
                          QStringLiteral("SYM+/="), QStringLiteral("UID-۱"), QStringLiteral("1700000100000"), pem);
    // The same fields, with the data as Latin-1 text and the fiscal id left untrimmed, must build
    // exactly the text that SignInvoicePacket signs.
    const QString text = InvoiceSigningText(token, QString::fromLatin1(data), QStringLiteral("DSIG=="),
                                            QStringLiteral("key-id"), fiscalId, IvField(Iv), QStringLiteral("SYM+/="),
                                            QStringLiteral("UID-۱"), QStringLiteral("1700000100000"));
    EXPECT_EQ(signature, Sign_RSA(text.toUtf8(), pem)); // RS256 signatures are deterministic
    // The public key of the same test pair must verify the signature over the UTF-8 bytes of that
    // text.
    EXPECT_TRUE(verifyRs256(taxpayerKey().publicPem, text.toUtf8(), signature));
    // A PEM that is not a key makes signing throw AppError, even when every other field is empty.
    EXPECT_THROW(SignInvoicePacket(token, data, {}, {}, {}, {}, {}, {}, {}, "not a key"), AppError);
}

TEST(DocumentEncryption, RandomStringsFromAnyAlphabet)
{
    // The 300 characters from U+0600 upward take the alphabet beyond Latin-1 and beyond single
    // bytes.
    QString wide;
    for (int i = 0; i < 300; ++i)
        wide += QChar(0x0600 + i);
    for (const QString &alphabet : {QStringLiteral("ab"), QStringLiteral("xyz"), wide}) {
        const QString text = GenerateRandomString(6000, alphabet); // every character turns up
        EXPECT_EQ(text.size(), 6000);
        for (const QChar ch : text)
            EXPECT_TRUE(alphabet.contains(ch));
        // In 6000 draws, each of the alphabet's first three characters must appear at least once;
        // for the 300-character alphabet only those three are checked.
        for (const QChar ch : alphabet.left(3))
            EXPECT_TRUE(text.contains(ch)) << alphabet.size();
    }
}
