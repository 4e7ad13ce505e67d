#pragma once
#include <QString>

// Working values of the taxpayers' system calls, kept for the program run. A call that fails
// leaves the values it would have set as they were.
struct MoadianSession {
    // Settings read when the queue screen opens (loadSettings()).
    QString fiscalId;           // ShenaseYekta, as stored (trimmed only in signing texts)
    QString privateKey;         // PrivateKey: PEM text, unchanged
    QString sellerNationalCode; // cNationalCode
    QString taxValue;           // TaxValue: the rate in percent, as stored

    // Values the calls hand to each other.
    QString timestamp;     // the server's time stamp, or the local clock at a send
    QString serverKey;     // Base64 body of the server's RSA public key
    QString serverKeyId;
    QString token;
    QString authorization; // "Bearer " + token

    // Reads ShenaseYekta, PrivateKey, cNationalCode and TaxValue from the Setting table, one query
    // each in this order; a missing setting reads as empty text.
    void loadSettings();

    // The program's session.
    static MoadianSession &current();
};
