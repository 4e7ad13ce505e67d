#pragma once
#include <QString>

// What the settings screen can tell about the taxpayer's private key text. The key is read with
// OpenSSL the way the packet signing reads it (PEM, PKCS#1 or PKCS#8, no passphrase). Neither the
// key nor any part of it ever goes into a result text, an error or a log.
struct PrivateKeyInfo {
    enum class State {
        Empty,      // no key text
        Usable,     // an RSA private key whose parts agree
        NotPem,     // no PEM private-key block
        PublicOnly, // a public key or a certificate instead of the private key
        Encrypted,  // protected by a passphrase
        Unreadable, // a PEM block that does not decode to a key (cut short, damaged)
        NotRsa,     // a key of another algorithm
        Invalid,    // an RSA key whose parts do not agree
    };
    State state = State::Empty;
    int bits = 0;          // the modulus size of a usable key
    QString publicKeyPem;  // SubjectPublicKeyInfo PEM of a usable key, the text the tax system registers
    QString fingerprint;   // "SHA256:" and the unpadded Base64 of SHA-256 over the DER public key

    bool usable() const { return state == State::Usable; }
};

PrivateKeyInfo inspectPrivateKey(const QString &pemText);

// The Persian reason a key is not usable (empty for Empty and Usable).
QString privateKeyProblem(PrivateKeyInfo::State state);
