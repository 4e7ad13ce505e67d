#pragma once
// Keys and independent OpenSSL checks for the tax-system tests: the tests never decrypt or verify
// with the code under test.
#include <QByteArray>
#include <QString>

struct TestRsaKey {
    QString privatePem;   // PKCS#8 PEM of the private key
    QString publicPem;    // SubjectPublicKeyInfo PEM
    QString publicBase64; // the public key's Base64 body on one line, as the tax server sends it
};

// Two 2048-bit keys made once per test run: the taxpayer's and the fake server's.
const TestRsaKey &taxpayerKey();
const TestRsaKey &serverKey();

// RS256 verification of a Base64 signature over the message.
bool verifyRs256(const QString &publicPem, const QByteArray &message, const QString &signatureBase64);
// RSA-OAEP (SHA-256, MGF1-SHA-256) decryption of Base64 ciphertext; empty on failure.
QByteArray oaepDecrypt(const QString &privatePem, const QString &cipherBase64);
// AES-256-GCM decryption of Base64(ciphertext || 16-byte tag) with a 16-byte IV; empty on a bad tag.
QByteArray aesGcmDecrypt(const QByteArray &key, const QByteArray &iv, const QString &dataBase64, bool *ok);
// XOR with a repeating key.
QByteArray xorWith(const QByteArray &data, const QByteArray &key);
