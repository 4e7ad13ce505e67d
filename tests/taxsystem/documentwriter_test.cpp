/*
 * Checks that WriteDocument, which writes an invoice document and its signing text straight from
 * the row, lines and context, matches ComposeDocument byte for byte. The reference is
 * ComposeDocument's OrderedJson value, printed through TaxJson::compact and DocumentSigningText.
 * Each case starts from the sample invoice and changes one thing: rows, escapes, Unicode, numbers,
 * or values that are not numbers. Both paths must also report the same invalid fields. The compact
 * flag ties the writer to the encryption: a document with no integer over 18 digits must pass
 * TaxJson::isCompactText and come back unchanged from compactText. A second test builds the full
 * payload of the sample invoice and compares it with fixed texts and a signature that must verify.
 */
#include "core/taxsystem/invoicepayload.h"

#include "core/taxsystem/taxcrypto.h"
#include "sampleinvoice.h"
#include "taxtestkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Holds the sample invoice that a case starts from; each case builds a fresh one, so no change
// carries over to the next case.
struct Invoice {
    MoadianRow row = Sample::row();
    QList<InvoiceLine> lines{Sample::line()};
    DocumentContext context = Sample::context();
};

// Builds one sample line per name, changing only KalaName, so a single case can try many item
// names in one document.
QList<InvoiceLine> namedLines(const QStringList &names)
{
    QList<InvoiceLine> lines;
    for (const QString &name : names) {
        InvoiceLine line = Sample::line();
        line.KalaName = name;
        lines << line;
    }
    return lines;
}

} // namespace

// WriteDocument writes the document's text and signing text straight from the values; they must be
// the bytes of the JSON value's compact text and of its signing text, for every kind of value.
TEST(DocumentWriter, SameBytesAsTheJsonValue)
{
    // These two code units form a surrogate pair; together they make one emoji, and used apart
    // they give the lone-surrogate case.
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        const char *what;
        std::function<void(Invoice &)> change;
        bool compact; // encrypted as written: no integers over 18 digits
    } cases[] = {
        {"sample", [](Invoice &) {}, true},
        {"no rows", [](Invoice &i) { i.lines.clear(); }, true},
        {"21 rows", [](Invoice &i) { i.lines = namedLines(QStringList(21, QStringLiteral("x"))); }, true},
        {"escaped characters",
         [](Invoice &i) {
             // Quotes, backslashes, slashes, the short control escapes and an empty name must be
             // escaped the same way by both writers.
             i.lines = namedLines({QStringLiteral("a\"b\\c/d"), QStringLiteral("\b\t\n\f\r"), QStringLiteral("//\\\\"),
                                   QString(), QStringLiteral("\"")});
         },
         true},
        {"Persian, zero-width non-joiner, emoji, U+2028, DEL",
         [&](Invoice &i) {
             i.lines = namedLines({QStringLiteral("میز\u200Cها ۱۲/۳ «ویژه»"), QString(high) + low + QStringLiteral("x"),
                                   QStringLiteral("\u2028\u007F\u00A0\uFFFF")});
             i.row.NationalCode = QStringLiteral("۰۰۱۲۳۴۵۶۷۸");
         },
         true},
        {"lone surrogates",
         [&](Invoice &i) { i.lines = namedLines({QString(high), QString(low) + QStringLiteral("a"), QStringLiteral("a") + high}); },
         true},
        {"control characters",
         [](Invoice &i) { i.lines = namedLines({QStringLiteral("a\u0001b"), QString(QChar(0)), QStringLiteral("\u001F")}); },
         true}, // written as \u00XX escapes
        {"big and negative numbers",
         [](Invoice &i) {
             // Half of qint64's maximum is 4611686018427387903, which has 19 digits, already over
             // the 18-digit limit, so this case is not compact.
             i.row.SumPrice = std::numeric_limits<qint64>::max() / 2;
             i.row.SumTakhfif = -std::numeric_limits<qint64>::max() / 2;
             i.row.TotalPrice = -1;
             i.row.BillType = QStringLiteral("12");
             i.context.nowMillis = std::numeric_limits<qint64>::min();
             i.lines[0].Price = 0;
             i.lines[0].Number = -3;
             i.lines[0].Tax = 2.0;
         },
         false},
        {"nulls and values that are not numbers",
         [](Invoice &i) {
             // Null QVariants, empty strings and the text abc stand where numbers belong; each
             // path reports what it rejects in its own invalid list, and the two lists must match.
             i.row.PersonGroupId = QVariant();
             i.row.SumTax = QStringLiteral("abc");
             i.row.fac_unix = QString();
             i.lines[0].Takhfif = QVariant();
             i.lines[0].VahedId = QVariant();
             i.lines[0].TaxCode = QString();
             i.context.taxValue = QStringLiteral("x");
         },
         true},
        {"number texts",
         [](Invoice &i) {
             // Numbers given as text, with spaces around them or with a decimal point, must be
             // written identically by both paths.
             i.row.fac_unix = QStringLiteral(" 1700000000000 ");
             i.context.taxValue = QStringLiteral("9.50");
         },
         true},
        {"number texts 2",
         [](Invoice &i) {
             i.row.fac_unix = QStringLiteral("-0");
             i.context.taxValue = QStringLiteral("1e2");
         },
         true},
        {"number texts 3",
         [](Invoice &i) {
             // The fac_unix text has 20 digits and the taxValue text has 30, so this document is
             // not compact.
             i.row.fac_unix = QStringLiteral("18446744073709551615");
             i.context.taxValue = QStringLiteral("123456789012345678901234567890");
         },
         false},
        {"texts of the header",
         [](Invoice &i) {
             // A quote, slashes and a backslash in header texts must be escaped alike by both
             // writers.
             i.row.ReferenceUniqueNo = QStringLiteral("A1/B2\"C3");
             i.row.UniqueNo = QString();
             i.context.sellerNationalCode = QStringLiteral("\\");
             i.lines[0].VahedId = QStringLiteral("kg/m");
         },
         true},
    };
    for (const auto &c : cases) {
        Invoice invoice;
        c.change(invoice);
        QStringList invalidOfValue, invalidOfText;
        // The reference path builds the JSON value first, then prints it compact and as signing
        // text.
        const OrderedJson document = ComposeDocument(invoice.row, invoice.lines, invoice.context, &invalidOfValue);
        const DocumentText text = WriteDocument(invoice.row, invoice.lines, invoice.context, &invalidOfText);
        // The writer's text must equal the compact print of the value, byte for byte.
        EXPECT_EQ(text.json, TaxJson::compact(document)) << c.what;
        EXPECT_EQ(text.signingText, DocumentSigningText(document).toStdString()) << c.what;
        // Both paths must name the same invalid fields, in the same order.
        EXPECT_EQ(invalidOfText, invalidOfValue) << c.what;
        // A document the encryption takes as it is must be one the compact rewrite gives back unchanged.
        EXPECT_EQ(TaxJson::isCompactText(text.json), c.compact) << c.what;
        // For a compact document the rewrite changes nothing, and that is what lets the encryption
        // skip it.
        if (c.compact)
            EXPECT_EQ(TaxJson::compactText(std::string_view(text.json)), text.json) << c.what;
    }
}

TEST(DocumentWriter, PayloadOfTheSampleInvoice)
{
    // Builds and signs the full payload with the test taxpayer's private key and a fixed UID, so
    // the document and signing text can be compared with the sample's fixed texts.
    const InvoicePayload payload = BuildInvoicePayload(Sample::row(), {Sample::line()}, Sample::context(),
                                                       taxpayerKey().privatePem, QStringLiteral("UID"));
    EXPECT_EQ(payload.document, Sample::Document);
    EXPECT_EQ(payload.signingText, Sample::SigningText);
    EXPECT_EQ(payload.uid, QStringLiteral("UID"));
    // The data signature is RS256 over the signing text and must verify with the matching public
    // key.
    EXPECT_TRUE(verifyRs256(taxpayerKey().publicPem, QByteArray(Sample::SigningText), payload.dataSignature));
}
