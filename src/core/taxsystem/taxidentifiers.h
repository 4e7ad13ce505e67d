#pragma once
#include <QString>

// Identifiers of an invoice queued for the taxpayers' system: the serial (inno), the invoice
// instant (fac_unix) and the unique tax number (taxid) that ends with a Verhoeff check digit.

// Standard Verhoeff check digit of a text of decimal digits; throws AppError for any other character.
QString VerhoeffCheckDigit(const QString &digits);

// Memory id, 5 hex digits of the day count, 10 hex digits of the serial and the check digit.
QString MakeUniqueNo(const QString &memoryId, qint64 serial, qint64 unixMillis);

// A new serial: 1000000000 plus a uniform value below 10000000 from a strong random source.
qint64 MakeSerial();

// The serial as sent in the header: last 10 of its 16 upper-case hex digits.
QString InnoHex(qint64 serial);

// Milliseconds since 1970-01-01 00:00 UTC of the program clock.
qint64 UNIXTimeInMilliseconds();

// The identifiers given to an invoice when it is queued.
struct MoadianIdentifiers {
    qint64 serial = 0;     // inno
    qint64 facUnix = 0;    // fac_unix
    QString uniqueNo;      // UniqueNo (taxid)
};
// Serial, instant of the (trimmed) solar invoice date at the program clock's time of day, and the
// unique number for the memory id.
MoadianIdentifiers MakeMoadianIdentifiers(const QString &memoryId, const QString &factorDate);
