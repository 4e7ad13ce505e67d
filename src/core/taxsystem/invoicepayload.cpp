#include "core/taxsystem/invoicepayload.h"

#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/taxsystem/moadiansession.h"
#include "core/taxsystem/taxcrypto.h"
#include "core/taxsystem/taxidentifiers.h"

#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace {

QVariant column(const QSqlRecord &record, const char *name)
{
    const int index = record.indexOf(QLatin1String(name));
    return index < 0 ? QVariant() : record.value(index);
}

QString columnText(const QSqlRecord &record, const char *name)
{
    const QVariant value = column(record, name);
    return value.isNull() ? QString() : value.toString();
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Writes the values of one document and notes those that are not numbers.
class Numbers {
public:
    explicit Numbers(QStringList *invalid) : m_invalid(invalid) {}

    OrderedJson integer(const QVariant &value, const QString &name)
    {
        if (const auto n = toInteger(value))
            return *n;
        note(name);
        return nullptr;
    }
    OrderedJson difference(const QVariant &a, const QVariant &b, const QString &name)
    {
        const auto x = toInteger(a);
        const auto y = toInteger(b);
        if (x && y)
            return *x - *y;
        note(name);
        return nullptr;
    }
    // A number written as its text stands (the tax rate, the invoice instant).
    OrderedJson numberText(const QString &text, const QString &name)
    {
        const std::string raw = text.toStdString();
        if (OrderedJson::accept(raw)) {
            OrderedJson value = OrderedJson::parse(raw);
            if (value.is_number())
                return value;
        }
        note(name);
        return nullptr;
    }

private:
    static std::optional<qint64> toInteger(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return std::nullopt;
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    void note(const QString &name)
    {
        if (m_invalid && !m_invalid->contains(name))
            m_invalid->append(name);
    }
    QStringList *m_invalid;
};

// Character classes of the signing-text order: punctuation, then digits, then letters (any case).
inline int signingRank(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return 0x100 + c;
    if (c >= 'a' && c <= 'z')
        return 0x200 + c;
    if (c >= 'A' && c <= 'Z')
        return 0x200 + (c - 'A' + 'a');
    return c;
}

void appendField(std::string &out, const OrderedJson &value)
{
    std::string text;
    TaxJson::appendCompact(text, value);
    if (text == "\"\"" || text == "null") {
        out += '#';
        return;
    }
    for (const char ch : text)
        if (ch != '"')
            out += ch;
}

void throwIfNotNumbers(const QStringList &invalid)
{
    if (!invalid.isEmpty())
        throw AppError(QStringLiteral("The invoice document has values that are not numbers: ")
                       + invalid.join(QStringLiteral(", ")));
}

InvoicePayload signDocument(const OrderedJson &document, const QString &privateKey, const QString &uid)
{
    InvoicePayload payload;
    payload.document = TaxJson::toQString(TaxJson::compact(document));
    payload.signingText = DocumentSigningText(document);
    payload.dataSignature = Sign_RSA(payload.signingText.toUtf8(), privateKey.toUtf8());
    payload.uid = uid;
    return payload;
}

} // namespace

MoadianRow MoadianRow::fromRecord(const QSqlRecord &record)
{
    MoadianRow row;
    row.MoadianId = column(record, "MoadianId").toLongLong();
    row.FactorId = column(record, "FactorId").toLongLong();
    row.MoadianTypeId = column(record, "MoadianTypeId");
    row.BillType = column(record, "BillType");
    row.BillSubject = column(record, "BillSubject");
    row.UniqueNo = columnText(record, "UniqueNo");
    row.ReferenceUniqueNo = columnText(record, "ReferenceUniqueNo");
    row.ReferenceNumber = columnText(record, "ReferenceNumber");
    row.inno = columnText(record, "inno");
    row.fac_unix = columnText(record, "fac_unix");
    row.FactorNo = column(record, "FactorNo");
    row.PersonGroupId = column(record, "PersonGroupId");
    row.NationalCode = columnText(record, "NationalCode");
    row.SumPrice = column(record, "SumPrice");
    row.SumTakhfif = column(record, "SumTakhfif");
    row.SumTax = column(record, "SumTax");
    row.TotalPrice = column(record, "TotalPrice");
    return row;
}

MoadianRow MoadianRow::load(qint64 moadianId)
{
    QSqlQuery query = TLib::RunQuery(QStringLiteral(
        "SELECT Moadian.MoadianId, Moadian.FactorId, Moadian.MoadianTypeId, Moadian.BillType, "
        "Moadian.BillSubject, Moadian.UniqueNo, Moadian.ReferenceUniqueNo, Moadian.SendDate, Moadian.Error, "
        "Moadian.ReferenceNumber, Moadian.Uid, Moadian.inno, Moadian.fac_unix, Factor.FactorNo, "
        "Factor.FactorDate, Factor.TotalPrice, Factor.PersonFullName, Factor.NaghdPay, Factor.SumPrice, "
        "Factor.SumTakhfif, Factor.SumTax, Person.PersonGroupId, Person.NationalCode, "
        "MoadianType.MoadianTypeName "
        "FROM Person INNER JOIN Factor ON Person.PersonId = Factor.PersonId "
        "INNER JOIN Moadian ON Factor.FactorId = Moadian.FactorId "
        "LEFT OUTER JOIN MoadianType ON Moadian.MoadianTypeId = MoadianType.MoadianTypeId "
        "WHERE Moadian.MoadianId = ?"),
        {moadianId});
    if (!query.next())
        throw AppError(QStringLiteral("Queue row %1 not found").arg(moadianId));
    return fromRecord(query.record());
}

InvoiceLine InvoiceLine::fromRecord(const QSqlRecord &record)
{
    InvoiceLine line;
    line.TaxCode = columnText(record, "TaxCode");
    line.KalaName = columnText(record, "KalaName");
    line.Number = column(record, "Number");
    line.VahedId = column(record, "VahedId");
    line.Price = column(record, "Price");
    line.SumPrice = column(record, "SumPrice");
    line.Takhfif = column(record, "Takhfif");
    line.Tax = column(record, "Tax");
    line.TotalPrice = column(record, "TotalPrice");
    return line;
}

QList<InvoiceLine> LoadInvoiceLines(qint64 factorId)
{
    QSqlQuery query = TLib::RunQuery(
        QStringLiteral("SELECT     FactorDetails.*, Kala.TaxCode FROM         FactorDetails LEFT OUTER JOIN Kala "
                       "ON FactorDetails.KalaId = Kala.KalaId WHERE     (FactorDetails.FactorId = ?)"),
        {factorId});
    QList<InvoiceLine> lines;
    while (query.next())
        lines.append(InvoiceLine::fromRecord(query.record()));
    return lines;
}

OrderedJson ComposeDocument(const MoadianRow &row, const QList<InvoiceLine> &lines, const DocumentContext &context,
                            QStringList *invalid)
{
    Numbers numbers(invalid);
    const OrderedJson null = nullptr;

    OrderedJson header = OrderedJson::object();
    header["taxid"] = utf8(row.UniqueNo);
    header["indatim"] = numbers.numberText(row.fac_unix, QStringLiteral("fac_unix"));
    header["indati2m"] = context.nowMillis;
    header["inty"] = numbers.integer(row.BillType, QStringLiteral("BillType"));
    header["inno"] = utf8(InnoHex(context.serial));
    header["irtaxid"] = row.ReferenceUniqueNo.isEmpty() ? null : OrderedJson(utf8(row.ReferenceUniqueNo));
    header["inp"] = 1;
    header["ins"] = numbers.integer(row.BillSubject, QStringLiteral("BillSubject"));
    header["tins"] = utf8(context.sellerNationalCode);
    header["tob"] = numbers.integer(row.PersonGroupId, QStringLiteral("PersonGroupId"));
    header["bid"] = null;
    header["tinb"] = utf8(row.NationalCode);
    for (const char *name : {"sbc", "bpc", "bbc", "ft", "bpn", "scln", "scc", "crn", "billid"})
        header[name] = null;
    header["tprdis"] = numbers.integer(row.SumPrice, QStringLiteral("SumPrice"));
    header["tdis"] = numbers.integer(row.SumTakhfif, QStringLiteral("SumTakhfif"));
    header["tadis"] = numbers.difference(row.SumPrice, row.SumTakhfif, QStringLiteral("SumPrice"));
    header["tvam"] = numbers.integer(row.SumTax, QStringLiteral("SumTax"));
    header["todam"] = 0;
    header["tbill"] = numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice"));
    header["setm"] = 1;
    header["cap"] = numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice"));
    header["insp"] = 0;
    header["tvop"] = null;
    header["tax17"] = null;

    const OrderedJson rate = numbers.numberText(context.taxValue, QStringLiteral("TaxValue"));
    OrderedJson body = OrderedJson::array();
    for (const InvoiceLine &line : lines) {
        OrderedJson item = OrderedJson::object();
        item["sstid"] = utf8(line.TaxCode);
        item["sstt"] = utf8(line.KalaName);
        item["am"] = numbers.integer(line.Number, QStringLiteral("FactorDetails.Number"));
        item["mu"] = line.VahedId.isNull() ? std::string() : utf8(line.VahedId.toString());
        item["fee"] = numbers.integer(line.Price, QStringLiteral("FactorDetails.Price"));
        item["cfee"] = null;
        item["cut"] = null;
        item["exr"] = null;
        item["prdis"] = numbers.integer(line.SumPrice, QStringLiteral("FactorDetails.SumPrice"));
        item["dis"] = numbers.integer(line.Takhfif, QStringLiteral("FactorDetails.Takhfif"));
        item["adis"] = numbers.difference(line.SumPrice, line.Takhfif, QStringLiteral("FactorDetails.SumPrice"));
        item["vra"] = rate;
        item["vam"] = numbers.integer(line.Tax, QStringLiteral("FactorDetails.Tax"));
        for (const char *name :
             {"odt", "odr", "odam", "olt", "olr", "olam", "consfee", "spro", "bros", "tcpbs", "cop", "vop", "bsrn"})
            item[name] = null;
        item["tsstam"] = numbers.integer(line.TotalPrice, QStringLiteral("FactorDetails.TotalPrice"));
        body.push_back(std::move(item));
    }

    OrderedJson payment = OrderedJson::object();
    for (const char *name : {"iinn", "acn", "trmn", "trn", "pcn", "pid", "pdt"})
        payment[name] = null;

    OrderedJson document = OrderedJson::object();
    document["header"] = std::move(header);
    document["body"] = std::move(body);
    document["payments"] = OrderedJson::array({std::move(payment)});
    document["extension"] = null;
    return document;
}

bool SigningKeyLess(const std::string &a, const std::string &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return signingRank(static_cast<unsigned char>(x)) < signingRank(static_cast<unsigned char>(y));
    });
}

QString DocumentSigningText(const OrderedJson &document)
{
    struct Entry {
        std::string key;
        const OrderedJson *value; // nullptr: written as null
    };
    std::vector<Entry> entries;
    const auto addObject = [&entries](const std::string &prefix, const OrderedJson &object) {
        if (!object.is_object())
            return;
        for (auto it = object.begin(); it != object.end(); ++it)
            entries.push_back({prefix + it.key(), &it.value()});
    };
    const auto addArray = [&](const char *name) {
        const auto it = document.find(name);
        if (it == document.end() || !it->is_array())
            return;
        for (std::size_t i = 0; i < it->size(); ++i)
            addObject(std::string(name) + '[' + std::to_string(i) + "].", (*it)[i]);
    };
    if (const auto header = document.find("header"); header != document.end())
        addObject("header.", *header);
    addArray("body");
    addArray("payments");
    entries.push_back({"extension", nullptr});

    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return SigningKeyLess(a.key, b.key); });

    static const OrderedJson null = nullptr;
    std::string text;
    text.reserve(entries.size() * 12);
    bool first = true;
    for (const Entry &entry : entries) {
        if (!first)
            text += '#';
        first = false;
        appendField(text, entry.value ? *entry.value : null);
    }
    return TaxJson::toQString(text);
}

QString DocumentSigningText(const QString &documentText)
{
    return DocumentSigningText(TaxJson::parse(documentText));
}

QString NewPacketUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

InvoicePayload BuildInvoicePayload(const MoadianRow &row, const QList<InvoiceLine> &lines,
                                   const DocumentContext &context, const QString &privateKey, const QString &uid)
{
    QStringList invalid;
    const OrderedJson document = ComposeDocument(row, lines, context, &invalid);
    throwIfNotNumbers(invalid);
    return signDocument(document, privateKey, uid);
}

InvoicePayload normal(const MoadianRow &row, const MoadianSession &session)
{
    bool ok = false;
    DocumentContext context;
    context.serial = row.inno.toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(row.inno),
                       QStringLiteral("EConvertError"));
    context.nowMillis = UNIXTimeInMilliseconds();
    context.sellerNationalCode = session.sellerNationalCode;
    context.taxValue = session.taxValue;

    const QList<InvoiceLine> lines = LoadInvoiceLines(row.FactorId);
    QStringList invalid;
    const OrderedJson document = ComposeDocument(row, lines, context, &invalid);

    const QString uid = NewPacketUid();
    TLib::ExecSql(QStringLiteral("UPDATE Moadian SET Uid = ?  WHERE MoadianId = ?"), {uid, row.MoadianId});

    // The uid is the attempt's even when the document then proves unusable.
    throwIfNotNumbers(invalid);
    return signDocument(document, session.privateKey, uid);
}
