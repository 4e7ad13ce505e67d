#pragma once
#include "core/taxsystem/taxjson.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

struct MoadianSession;

// One queue row as the queue screen's queries give it (Moadian joined with Factor and Person).
struct MoadianRow {
    qint64 MoadianId = 0;
    qint64 FactorId = 0;
    QVariant MoadianTypeId;
    QVariant BillType;
    QVariant BillSubject;
    QString UniqueNo;
    QString ReferenceUniqueNo;
    QString ReferenceNumber;
    QString inno;
    QString fac_unix;
    QVariant FactorNo;
    QVariant PersonGroupId; // the buyer's
    QString NationalCode;   // the buyer's
    QVariant SumPrice;
    QVariant SumTakhfif;
    QVariant SumTax;
    QVariant TotalPrice;

    // Takes the named columns of a query row (a missing column stays empty).
    static MoadianRow fromRecord(const QSqlRecord &record);
    // Reads the queue row with the screen's query; throws AppError when there is no such row.
    static MoadianRow load(qint64 moadianId);
};

// One invoice row with its item's tax code.
struct InvoiceLine {
    QString TaxCode;
    QString KalaName;
    QVariant Number;
    QVariant VahedId;
    QVariant Price;
    QVariant SumPrice;
    QVariant Takhfif;
    QVariant Tax;
    QVariant TotalPrice;

    static InvoiceLine fromRecord(const QSqlRecord &record);
};
// The invoice's rows in the order the row query returns them.
QList<InvoiceLine> LoadInvoiceLines(qint64 factorId);

// What normal() hands to the send call.
struct InvoicePayload {
    std::string document;    // compact JSON text of the invoice (UTF-8)
    std::string signingText; // flattened, sorted, "#"-joined form of the document (UTF-8)
    QString dataSignature;   // Sign_RSA of the signing text
    QString uid;             // packet uid, also stored in Moadian.Uid
};

// The values of the document that do not come from the queue row.
struct DocumentContext {
    QString sellerNationalCode; // tins
    QString taxValue;           // vra, a number as stored
    qint64 serial = 0;          // inno, already read from the row
    qint64 nowMillis = 0;       // indati2m
};

// Composes the invoice document. Values that cannot be written as JSON numbers (a NULL amount,
// a fac_unix or tax rate that is not a number) are named in *invalid and written as null.
OrderedJson ComposeDocument(const MoadianRow &row, const QList<InvoiceLine> &lines, const DocumentContext &context,
                            QStringList *invalid);

// The compact text of the document and its signing text, written straight from the values: the
// same bytes as TaxJson::compact(ComposeDocument(...)) and DocumentSigningText of that document,
// with the same values named in *invalid.
struct DocumentText {
    std::string json;        // UTF-8
    std::string signingText; // UTF-8
};
DocumentText WriteDocument(const MoadianRow &row, const QList<InvoiceLine> &lines, const DocumentContext &context,
                           QStringList *invalid);

// The signing text of a document: its member keys sorted (case-insensitive; punctuation before
// digits before letters; a prefix first), each value's text with double quotes removed, "#" for
// null and the empty string, all joined with "#".
QString DocumentSigningText(const OrderedJson &document);
QString DocumentSigningText(const QString &documentText);
// The sort order of the signing text's keys.
bool SigningKeyLess(const std::string &a, const std::string &b);

// A new packet uid: a GUID in upper case without braces.
QString NewPacketUid();

// The document and signature from values already read (no database work).
InvoicePayload BuildInvoicePayload(const MoadianRow &row, const QList<InvoiceLine> &lines,
                                   const DocumentContext &context, const QString &privateKey, const QString &uid);

// Builds, signs and returns the document of a queue row with the session's settings; stores the
// new uid in the row (also when a value of the document then proves not to be a number). Throws
// AppError for a serial that is not an integer (no uid stored), for values that are not numbers
// and for a private key that cannot be used.
InvoicePayload normal(const MoadianRow &row, const MoadianSession &session);
