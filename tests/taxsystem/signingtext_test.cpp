/*
 * Checks how ComposeDocument turns the sample row, lines and context into a JSON document, and how
 * DocumentSigningText flattens that document into the '#'-joined text that is signed. The expected
 * texts show the rules. Values follow the sorted order of their dotted keys, such as header.tax17
 * or body[10].adis. Keys compare as plain text with letter case ignored. A null or empty value
 * contributes the text '#' itself, so it shows as two separators in a row. Two tests swap each
 * value for its own key, so the signing text reads as a list of keys.
 */
#include "core/taxsystem/invoicepayload.h"

#include "sampleinvoice.h"

#include <gtest/gtest.h>

namespace {

// Every value of the document replaced by its own key, so the signing text spells the key order.
OrderedJson keysAsValues(OrderedJson document)
{
    // Only header, body and payments are rewritten. Extension keeps its null, which is why the
    // expected key list has a lone '#' between the body keys and the header keys.
    for (auto it = document["header"].begin(); it != document["header"].end(); ++it)
        it.value() = "header." + it.key();
    for (const char *array : {"body", "payments"}) {
        OrderedJson &items = document[array];
        for (std::size_t i = 0; i < items.size(); ++i)
            for (auto it = items[i].begin(); it != items[i].end(); ++it)
                it.value() = std::string(array) + "[" + std::to_string(i) + "]." + it.key();
    }
    return document;
}

QStringList prefixed(const QString &prefix, const char *names)
{
    QStringList out;
    // Splits on single spaces, so the name lists below must not contain doubled spaces.
    for (const QString &name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        out << prefix + name;
    return out;
}

} // namespace

TEST(InvoiceDocument, ComposedBytesAndSigningText)
{
    QStringList invalid;
    const OrderedJson document = ComposeDocument(Sample::row(), {Sample::line()}, Sample::context(), &invalid);
    EXPECT_TRUE(invalid.isEmpty());
    EXPECT_EQ(TaxJson::compact(document), Sample::Document);
    EXPECT_EQ(DocumentSigningText(document), QString::fromUtf8(Sample::SigningText));
    // The text built from the compact bytes must equal the text built from the in-memory document.
    EXPECT_EQ(DocumentSigningText(QString::fromUtf8(Sample::Document)), QString::fromUtf8(Sample::SigningText));
}

TEST(InvoiceDocument, SixtySevenKeysForOneRowInSigningOrder)
{
    const OrderedJson document =
        keysAsValues(ComposeDocument(Sample::row(), {Sample::line()}, Sample::context(), nullptr));
    const QStringList expected =
        prefixed(QStringLiteral("body[0]."),
                 "adis am bros bsrn cfee consfee cop cut dis exr fee mu odam odr odt olam olr olt prdis spro sstid "
                 "sstt tcpbs tsstam vam vop vra")
        + QStringList{QStringLiteral("#")}
        + prefixed(QStringLiteral("header."),
                   "bbc bid billid bpc bpn cap crn ft indati2m indatim inno inp ins insp inty irtaxid sbc scc scln "
                   "setm tadis tax17 taxid tbill tdis tinb tins tob todam tprdis tvam tvop")
        + prefixed(QStringLiteral("payments[0]."), "acn iinn pcn pdt pid trmn trn");
    // 27 body keys, the extension placeholder, 32 header keys and 7 payment keys.
    ASSERT_EQ(expected.size(), 67);
    EXPECT_EQ(DocumentSigningText(document), expected.join(QLatin1Char('#')));
}

TEST(InvoiceDocument, FieldTexts)
{
    const struct {
        const char *document;
        const char *signingText;
    } cases[] = {
        // 5, null and the string abc; extension comes first.
        {R"({"header":{"a":5,"b":null,"c":"abc"},"body":[],"payments":[],"extension":null})", "##5###abc"},
        // An empty string is written like null.
        {R"({"header":{"a":"","b":1},"body":[],"payments":[],"extension":null})", "####1"},
        // A solidus is escaped; a double quote leaves a lone backslash; other texts as they are.
        {R"({"header":{"a":"A/B","b":"x\"y","c":"ک\tz","d":true,"e":-12},"body":[],"payments":[],"extension":null})",
         "##A\\/B#x\\y#ک\\tz#true#-12"},
        // Upper and lower case sort together.
        {R"({"header":{"B":2,"a":1,"C":3},"body":[],"payments":[],"extension":null})", "##1#2#3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocumentSigningText(QString::fromUtf8(c.document)), QString::fromUtf8(c.signingText)) << c.document;
}

TEST(InvoiceDocument, BodyTenSortsBeforeBodyTwo)
{
    QList<InvoiceLine> lines;
    for (int i = 0; i < 21; ++i)
        lines << Sample::line();
    const OrderedJson document = keysAsValues(ComposeDocument(Sample::row(), lines, Sample::context(), nullptr));
    QStringList rowOrder;
    for (const QString &field : DocumentSigningText(document).split(QLatin1Char('#')))
        if (field.endsWith(QLatin1String("].adis")))
            rowOrder << field.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    EXPECT_EQ(rowOrder.join(QLatin1Char(',')),
              QStringLiteral("0,1,10,11,12,13,14,15,16,17,18,19,2,20,3,4,5,6,7,8,9"));
    EXPECT_TRUE(SigningKeyLess("body[1].x", "body[10].x"));
    EXPECT_TRUE(SigningKeyLess("body[10].x", "body[2].x"));
    EXPECT_TRUE(SigningKeyLess("header.indati2m", "header.indatim"));
    EXPECT_TRUE(SigningKeyLess("header.tax", "header.tax17"));
}

TEST(InvoiceDocument, InvoiceWithoutRows)
{
    const OrderedJson document = ComposeDocument(Sample::row(), {}, Sample::context(), nullptr);
    EXPECT_TRUE(document["body"].is_array());
    EXPECT_TRUE(document["body"].empty());
    // The twelve leading separators come from extension and the five null header keys bbc to bpn,
    // each written as '#', before cap's 2090. The single payment entry of nulls still closes the
    // text.
    EXPECT_EQ(DocumentSigningText(document),
              QStringLiteral("############2090#####1700000100000#1700000000000#003B9ACA00#1#1#0#1#########1#1900###"
                             "A1B2C304CDB003B9ACA008#2090#100#0012345678#1234567890#1#0#2000#190################"));
}

TEST(InvoiceDocument, ReferenceNumberAndInvalidNumbers)
{
    MoadianRow row = Sample::row();
    row.ReferenceUniqueNo = QStringLiteral("A1B2C304CDB003B9ACA11");
    EXPECT_EQ(ComposeDocument(row, {}, Sample::context(), nullptr)["header"]["irtaxid"], "A1B2C304CDB003B9ACA11");

    row.PersonGroupId = QVariant();
    row.fac_unix = QStringLiteral("x");
    InvoiceLine line = Sample::line();
    line.Tax = QVariant();
    DocumentContext context = Sample::context();
    context.taxValue = QString();
    QStringList invalid;
    // Composition still runs on bad input. The unparsable x, the two null values and the empty tax
    // rate are each reported once, under their row, setting or FactorDetails name, in the order
    // the assertion fixes.
    ComposeDocument(row, {line}, context, &invalid);
    EXPECT_EQ(invalid.join(QLatin1Char(',')),
              QStringLiteral("fac_unix,PersonGroupId,TaxValue,FactorDetails.Tax"));
}
