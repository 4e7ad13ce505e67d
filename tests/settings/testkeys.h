#pragma once
// Private keys in the forms a taxpayer may paste, made once per run with OpenSSL, and checks that
// do not use the code under test.
#include <QByteArray>
#include <QString>

struct TestKeys {
    QString pkcs1;          // "BEGIN RSA PRIVATE KEY", LF line breaks
    QString pkcs8;          // "BEGIN PRIVATE KEY"
    QString encryptedPkcs8; // "BEGIN ENCRYPTED PRIVATE KEY" (passphrase "secret")
    QString ecKey;          // a P-256 key in PKCS#8
    QString publicPem;      // the RSA key's public half
};
const TestKeys &testKeys();

// Whether the public key in PEM verifies an RS256 signature that the test key made over message.
bool publicKeyVerifies(const QString &publicPem, const QByteArray &message);
// "SHA256:" and the unpadded Base64 of SHA-256 over the DER inside a PEM block (decoded here).
QString pemFingerprint(const QString &pem);
