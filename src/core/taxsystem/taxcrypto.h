#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string_view>

// Signatures and encryption of the packets sent to the taxpayers' system (OpenSSL 3).

// RS256 (RSASSA-PKCS1-v1_5 with SHA-256) of the payload with the PEM private key, as one line of
// Base64. Throws AppError "[RSA] ..." (MoadianText::PrivateKeyUnusable) when the key cannot be loaded
// and MoadianText::SignFailed when signing fails.
QString Sign_RSA(const QByteArray &APayload, const QByteArray &APrivateKey);

// A uniform value in 0 .. bound-1 from OpenSSL's cryptographically strong generator.
quint32 StrongRandomBelow(quint32 bound);
// The 62 ASCII letters and digits the random key and IV texts are drawn from.
QString RandomAlphabet();
// ALength characters, each drawn uniformly from ACharSequence with the strong generator.
QString GenerateRandomString(int ALength, const QString &ACharSequence);

// XOR of two byte arrays: as long as the longer, each byte of the longer with the byte of the
// shorter at the same position modulo its length; trailing zero bytes are removed.
QByteArray myxor2(const QByteArray &a, const QByteArray &b);

// AES-256-GCM of the plain bytes: the 32 ASCII bytes of the key text, the 16 ASCII bytes of the IV
// text as a 128-bit IV, no additional data; Base64 of the ciphertext followed by the 16-byte tag.
// Throws AppError for a key that is not 32 or an IV that is not 16 characters.
QString aesgcmencrypt(const QByteArray &plain, const QString &key, const QString &iv);

// The encrypted invoice document of one packet.
struct XorAesResult {
    QString key;  // 32 alphabet characters
    QString iv;   // 16 alphabet characters
    QString data; // Base64
};
// Fresh key and IV; the document is rewritten as compact JSON, XORed with the key, then AES-GCM.
XorAesResult encrypt_xor_aes(const QString &document);
// The same with a given key and IV (for checks and measurements).
XorAesResult encrypt_xor_aes(const QString &document, const QString &key, const QString &iv);

// encrypt_xor_aes of a document given as UTF-8 bytes, with the data as bytes (the packet's ASCII
// Base64). A document already in the compact form (TaxJson::isCompactText), as the invoice
// document is written, is encrypted as it is; any other is rewritten first. The XOR and AES-GCM
// work in one buffer.
struct EncryptedDocument {
    QString key;     // 32 alphabet characters
    QString iv;      // 16 alphabet characters
    QByteArray data; // Base64
};
EncryptedDocument EncryptDocument(std::string_view documentUtf8);
EncryptedDocument EncryptDocument(std::string_view documentUtf8, const QString &key, const QString &iv);

// Two upper-case hexadecimal characters per byte.
QString String2Hex(const QByteArray &bytes);

// The PEM text of the server's public key as received (the Base64 body of the key).
QString ServerKeyPem(const QString &serverKeyText);
// RSA-OAEP (SHA-256, MGF1-SHA-256, empty label) of the text's UTF-8 bytes under the PEM public
// key, in Base64. When the key cannot be loaded or the encryption fails, the library's error
// text is shown in a message box and the result is empty.
QString rsa_encrypt_chilkat(const QString &text, const QString &publicKeyPem);
// The packet's symmetricKey: the key text's 32 bytes as 64 lower-case hex characters, wrapped
// for the server with rsa_encrypt_chilkat.
QString WrapSymmetricKey(const QString &keyText, const QString &serverKeyText);
// The packet's iv: the IV text's 16 bytes as 32 lower-case hex characters.
QString IvField(const QString &ivText);

// Signing texts of the signed packets. fiscalId is trimmed here; timestamp is the session's.
QString TokenSigningText(const QString &fiscalId, const QString &timestamp);
QString InquirySigningText(const QString &token, const QString &referenceNumber, const QString &fiscalId,
                           const QString &timestamp);
QString InvoiceSigningText(const QString &token, const QString &data, const QString &dataSignature,
                           const QString &serverKeyId, const QString &fiscalId, const QString &ivField,
                           const QString &symmetricKey, const QString &uid, const QString &timestamp);
// The invoice packet's signature: Sign_RSA of the UTF-8 bytes of InvoiceSigningText, with the long
// data (ASCII Base64) digested where it lies instead of being copied into the text. Throws as
// Sign_RSA does.
QString SignInvoicePacket(const QString &token, QByteArrayView data, const QString &dataSignature,
                          const QString &serverKeyId, const QString &fiscalId, const QString &ivField,
                          const QString &symmetricKey, const QString &uid, const QString &timestamp,
                          const QByteArray &APrivateKey);
