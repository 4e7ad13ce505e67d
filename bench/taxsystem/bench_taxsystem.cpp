// What one invoice packet costs beyond its RSA operations: building the document of a 100-row
// invoice, its signing text, the data signature, the XOR and AES-GCM encryption, the key wrapping
// and the packet signature, against one bare RS256 signature with a loaded key and against the
// packet's RSA work alone (BM_PacketRsaOperations: the difference is the document work). The
// packet is also measured the way it was first made (through the JSON value and texts). The
// machine may be shared: compare runs made one after the other, and the minima of repetitions
// (--benchmark_repetitions=20 --benchmark_min_time=0.1).
#include "core/taxsystem/invoicepayload.h"
#include "core/taxsystem/taxcrypto.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

struct Keys {
    EVP_PKEY *taxpayer = EVP_RSA_gen(2048);
    EVP_PKEY *server = EVP_RSA_gen(2048);
    QString taxpayerPem;
    QString serverBase64;

    Keys()
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, taxpayer, nullptr, nullptr, 0, nullptr, nullptr);
        char *data = nullptr;
        long size = BIO_get_mem_data(bio, &data);
        taxpayerPem = QString::fromLatin1(data, size);
        BIO_free(bio);
        bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, server);
        size = BIO_get_mem_data(bio, &data);
        for (const QString &line : QString::fromLatin1(data, size).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("-----")))
                serverBase64 += line;
        BIO_free(bio);
    }
};

const Keys &keys()
{
    static const Keys k;
    return k;
}

MoadianRow invoiceRow()
{
    MoadianRow row;
    row.MoadianId = 1;
    row.FactorId = 1;
    row.BillType = 1;
    row.BillSubject = 1;
    row.UniqueNo = QStringLiteral("A1B2C304CDB003B9ACA008");
    row.inno = QStringLiteral("1000000000");
    row.fac_unix = QStringLiteral("1700000000000");
    row.PersonGroupId = 1;
    row.NationalCode = QStringLiteral("0012345678");
    row.SumPrice = 100 * 2000;
    row.SumTakhfif = 100 * 100;
    row.SumTax = 100 * 190;
    row.TotalPrice = 100 * 2090;
    return row;
}

QList<InvoiceLine> invoiceLines(int count)
{
    QList<InvoiceLine> lines;
    for (int i = 0; i < count; ++i) {
        InvoiceLine line;
        line.TaxCode = QStringLiteral("2720000114542");
        line.KalaName = QStringLiteral("کالای شماره %1 (بسته 10/20)").arg(i + 1);
        line.Number = 2;
        line.VahedId = 164;
        line.Price = 1000;
        line.SumPrice = 2000;
        line.Takhfif = 100;
        line.Tax = 190;
        line.TotalPrice = 2090;
        lines << line;
    }
    return lines;
}

DocumentContext context()
{
    DocumentContext c;
    c.sellerNationalCode = QStringLiteral("1234567890");
    c.taxValue = QStringLiteral("10");
    c.serial = 1000000000;
    c.nowMillis = 1700000100000;
    return c;
}

// The invoice packet as the send call makes it.
void BM_InvoicePacket(benchmark::State &state)
{
    const MoadianRow row = invoiceRow();
    const QList<InvoiceLine> lines = invoiceLines(static_cast<int>(state.range(0)));
    const QString &privateKey = keys().taxpayerPem;
    for (auto _ : state) {
        const InvoicePayload payload =
            BuildInvoicePayload(row, lines, context(), privateKey, QStringLiteral("4D3C2B1A-0000-4000-8000-000000000001"));
        const EncryptedDocument encrypted = EncryptDocument(payload.document);
        const QString symmetricKey = WrapSymmetricKey(encrypted.key, keys().serverBase64);
        const QString iv = IvField(encrypted.iv);
        const QString signature =
            SignInvoicePacket(QStringLiteral("token"), encrypted.data, payload.dataSignature, QStringLiteral("key-id"),
                              QStringLiteral("A1B2C3"), iv, symmetricKey, payload.uid,
                              QStringLiteral("1700000100000"), privateKey.toUtf8());
        benchmark::DoNotOptimize(signature);
        state.counters["document_bytes"] = static_cast<double>(payload.document.size());
    }
}
BENCHMARK(BM_InvoicePacket)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same packet through the JSON value and texts: the document built as a JSON value, its compact
// text and signing text from it, the encryption of the text with its compact rewrite, the packet
// signing text put together, as the first version of the send did.
void BM_InvoicePacketThroughJsonValue(benchmark::State &state)
{
    const MoadianRow row = invoiceRow();
    const QList<InvoiceLine> lines = invoiceLines(static_cast<int>(state.range(0)));
    const QString &privateKey = keys().taxpayerPem;
    for (auto _ : state) {
        const OrderedJson document = ComposeDocument(row, lines, context(), nullptr);
        const QString documentText = TaxJson::toQString(TaxJson::compact(document));
        const QString signingText = DocumentSigningText(document);
        const QString dataSignature = Sign_RSA(signingText.toUtf8(), privateKey.toUtf8());
        const XorAesResult encrypted = encrypt_xor_aes(documentText);
        const QString symmetricKey = WrapSymmetricKey(encrypted.key, keys().serverBase64);
        const QString iv = IvField(encrypted.iv);
        const QString signature =
            Sign_RSA(InvoiceSigningText(QStringLiteral("token"), encrypted.data, dataSignature, QStringLiteral("key-id"),
                                        QStringLiteral("A1B2C3"), iv, symmetricKey,
                                        QStringLiteral("4D3C2B1A-0000-4000-8000-000000000001"),
                                        QStringLiteral("1700000100000"))
                         .toUtf8(),
                     privateKey.toUtf8());
        benchmark::DoNotOptimize(signature);
    }
}
BENCHMARK(BM_InvoicePacketThroughJsonValue)->Arg(100)->Unit(benchmark::kMicrosecond);

// The packet's work without any RSA operation: document, signing text, XOR and AES-GCM.
void BM_InvoiceDocumentWithoutRsa(benchmark::State &state)
{
    const MoadianRow row = invoiceRow();
    const QList<InvoiceLine> lines = invoiceLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const DocumentText text = WriteDocument(row, lines, context(), nullptr);
        const EncryptedDocument encrypted = EncryptDocument(text.json);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(encrypted);
    }
}
BENCHMARK(BM_InvoiceDocumentWithoutRsa)->Arg(100)->Unit(benchmark::kMicrosecond);

// The RSA work of one packet alone, on texts made beforehand: the data signature over the document's
// signing text, the key wrapping and the packet signature over the packet's signing text (the
// hashing of those texts included). The packet above costs this plus its document work.
void BM_PacketRsaOperations(benchmark::State &state)
{
    const QString &privateKey = keys().taxpayerPem;
    const InvoicePayload payload =
        BuildInvoicePayload(invoiceRow(), invoiceLines(static_cast<int>(state.range(0))), context(), privateKey,
                            QStringLiteral("4D3C2B1A-0000-4000-8000-000000000001"));
    const EncryptedDocument encrypted = EncryptDocument(payload.document);
    const QByteArray signingText = QByteArray::fromStdString(payload.signingText);
    const QByteArray packetText =
        InvoiceSigningText(QStringLiteral("token"), QString::fromLatin1(encrypted.data), payload.dataSignature,
                           QStringLiteral("key-id"), QStringLiteral("A1B2C3"), IvField(encrypted.iv),
                           WrapSymmetricKey(encrypted.key, keys().serverBase64), payload.uid,
                           QStringLiteral("1700000100000"))
            .toUtf8();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sign_RSA(signingText, privateKey.toUtf8()));
        benchmark::DoNotOptimize(WrapSymmetricKey(encrypted.key, keys().serverBase64));
        benchmark::DoNotOptimize(Sign_RSA(packetText, privateKey.toUtf8()));
    }
}
BENCHMARK(BM_PacketRsaOperations)->Arg(100)->Unit(benchmark::kMicrosecond);

// One bare RS256 signature with the key already loaded (the floor of each signature above).
void BM_BareRsaSignature(benchmark::State &state)
{
    const QByteArray message(4096, 'x');
    EVP_PKEY *key = keys().taxpayer;
    unsigned char signature[512];
    for (auto _ : state) {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        size_t length = sizeof signature;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        EVP_DigestSign(ctx, signature, &length, reinterpret_cast<const unsigned char *>(message.constData()),
                       static_cast<size_t>(message.size()));
        EVP_MD_CTX_free(ctx);
        benchmark::DoNotOptimize(signature);
    }
}
BENCHMARK(BM_BareRsaSignature)->Unit(benchmark::kMicrosecond);

// Sign_RSA as the packets use it: PEM text in, Base64 out (the loaded key is kept between calls).
void BM_SignRsaWithPem(benchmark::State &state)
{
    const QByteArray message(4096, 'x');
    const QByteArray pem = keys().taxpayerPem.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(Sign_RSA(message, pem));
}
BENCHMARK(BM_SignRsaWithPem)->Unit(benchmark::kMicrosecond);

// The parts of the document work, one by one.
void BM_WriteDocument(benchmark::State &state)
{
    const MoadianRow row = invoiceRow();
    const QList<InvoiceLine> lines = invoiceLines(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDocument(row, lines, context(), nullptr));
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMicrosecond);

void BM_EncryptDocument(benchmark::State &state)
{
    const std::string document = WriteDocument(invoiceRow(), invoiceLines(100), context(), nullptr).json;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncryptDocument(document));
}
BENCHMARK(BM_EncryptDocument)->Unit(benchmark::kMicrosecond);

// The JSON value and the text rewrite, for comparison.
void BM_ComposeDocument(benchmark::State &state)
{
    const MoadianRow row = invoiceRow();
    const QList<InvoiceLine> lines = invoiceLines(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeDocument(row, lines, context(), nullptr));
}
BENCHMARK(BM_ComposeDocument)->Unit(benchmark::kMicrosecond);

void BM_DocumentSigningText(benchmark::State &state)
{
    const OrderedJson document = ComposeDocument(invoiceRow(), invoiceLines(100), context(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentSigningText(document));
}
BENCHMARK(BM_DocumentSigningText)->Unit(benchmark::kMicrosecond);

void BM_CompactRewrite(benchmark::State &state)
{
    const std::string document = WriteDocument(invoiceRow(), invoiceLines(100), context(), nullptr).json;
    for (auto _ : state)
        benchmark::DoNotOptimize(TaxJson::compactText(std::string_view(document)));
}
BENCHMARK(BM_CompactRewrite)->Unit(benchmark::kMicrosecond);

void BM_IsCompactText(benchmark::State &state)
{
    const std::string document = WriteDocument(invoiceRow(), invoiceLines(100), context(), nullptr).json;
    for (auto _ : state)
        benchmark::DoNotOptimize(TaxJson::isCompactText(document));
}
BENCHMARK(BM_IsCompactText)->Unit(benchmark::kMicrosecond);

void BM_WrapSymmetricKey(benchmark::State &state)
{
    const QString key = QStringLiteral("0123456789abcdefghijABCDEFGHIJ01");
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapSymmetricKey(key, keys().serverBase64));
}
BENCHMARK(BM_WrapSymmetricKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
