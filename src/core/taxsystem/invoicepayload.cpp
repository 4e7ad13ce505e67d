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

// Appends a member to an object being built (the names of a new object are known to be distinct).
class Members {
public:
    explicit Members(OrderedJson &object) : m_members(object.get_ref<OrderedJson::object_t &>()) {}
    void add(const char *name, OrderedJson value) { m_members.emplace_back(name, std::move(value)); }

private:
    OrderedJson::object_t &m_members;
};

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
    Members h(header);
    h.add("taxid", utf8(row.UniqueNo));
    h.add("indatim", numbers.numberText(row.fac_unix, QStringLiteral("fac_unix")));
    h.add("indati2m", context.nowMillis);
    h.add("inty", numbers.integer(row.BillType, QStringLiteral("BillType")));
    h.add("inno", utf8(InnoHex(context.serial)));
    h.add("irtaxid", row.ReferenceUniqueNo.isEmpty() ? null : OrderedJson(utf8(row.ReferenceUniqueNo)));
    h.add("inp", 1);
    h.add("ins", numbers.integer(row.BillSubject, QStringLiteral("BillSubject")));
    h.add("tins", utf8(context.sellerNationalCode));
    h.add("tob", numbers.integer(row.PersonGroupId, QStringLiteral("PersonGroupId")));
    h.add("bid", null);
    h.add("tinb", utf8(row.NationalCode));
    for (const char *name : {"sbc", "bpc", "bbc", "ft", "bpn", "scln", "scc", "crn", "billid"})
        h.add(name, null);
    h.add("tprdis", numbers.integer(row.SumPrice, QStringLiteral("SumPrice")));
    h.add("tdis", numbers.integer(row.SumTakhfif, QStringLiteral("SumTakhfif")));
    h.add("tadis", numbers.difference(row.SumPrice, row.SumTakhfif, QStringLiteral("SumPrice")));
    h.add("tvam", numbers.integer(row.SumTax, QStringLiteral("SumTax")));
    h.add("todam", 0);
    h.add("tbill", numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice")));
    h.add("setm", 1);
    h.add("cap", numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice")));
    h.add("insp", 0);
    h.add("tvop", null);
    h.add("tax17", null);

    const OrderedJson rate = numbers.numberText(context.taxValue, QStringLiteral("TaxValue"));
    OrderedJson body = OrderedJson::array();
    for (const InvoiceLine &line : lines) {
        OrderedJson item = OrderedJson::object();
        Members b(item);
        b.add("sstid", utf8(line.TaxCode));
        b.add("sstt", utf8(line.KalaName));
        b.add("am", numbers.integer(line.Number, QStringLiteral("FactorDetails.Number")));
        b.add("mu", line.VahedId.isNull() ? std::string() : utf8(line.VahedId.toString()));
        b.add("fee", numbers.integer(line.Price, QStringLiteral("FactorDetails.Price")));
        b.add("cfee", null);
        b.add("cut", null);
        b.add("exr", null);
        b.add("prdis", numbers.integer(line.SumPrice, QStringLiteral("FactorDetails.SumPrice")));
        b.add("dis", numbers.integer(line.Takhfif, QStringLiteral("FactorDetails.Takhfif")));
        b.add("adis", numbers.difference(line.SumPrice, line.Takhfif, QStringLiteral("FactorDetails.SumPrice")));
        b.add("vra", rate);
        b.add("vam", numbers.integer(line.Tax, QStringLiteral("FactorDetails.Tax")));
        for (const char *name :
             {"odt", "odr", "odam", "olt", "olr", "olam", "consfee", "spro", "bros", "tcpbs", "cop", "vop", "bsrn"})
            b.add(name, null);
        b.add("tsstam", numbers.integer(line.TotalPrice, QStringLiteral("FactorDetails.TotalPrice")));
        body.push_back(std::move(item));
    }

    OrderedJson payment = OrderedJson::object();
    Members p(payment);
    for (const char *name : {"iinn", "acn", "trmn", "trn", "pcn", "pid", "pdt"})
        p.add(name, null);

    OrderedJson document = OrderedJson::object();
    Members d(document);
    d.add("header", std::move(header));
    d.add("body", std::move(body));
    d.add("payments", OrderedJson::array({std::move(payment)}));
    d.add("extension", null);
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
    // The keys are "<group>.<member>" with the groups "header.", "body[i].", "payments[i]." and the
    // lone key "extension". No group name begins another and each ends before the member name, so
    // sorting the groups and, within each, the member names gives the order of the whole keys.
    struct Group {
        std::string prefix;
        const OrderedJson *object; // nullptr: the "extension" key
    };
    std::vector<Group> groups;
    if (const auto header = document.find("header"); header != document.end() && header->is_object())
        groups.push_back({"header.", &*header});
    for (const char *name : {"body", "payments"}) {
        const auto items = document.find(name);
        if (items == document.end() || !items->is_array())
            continue;
        for (std::size_t i = 0; i < items->size(); ++i)
            if ((*items)[i].is_object())
                groups.push_back({std::string(name) + '[' + std::to_string(i) + "].", &(*items)[i]});
    }
    groups.push_back({"extension", nullptr});
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group &a, const Group &b) { return SigningKeyLess(a.prefix, b.prefix); });

    static const OrderedJson null = nullptr;
    std::vector<std::string> lastNames;
    std::vector<std::size_t> order; // member positions in key order, reused while the names repeat
    std::vector<std::string> names;
    std::string text;
    bool first = true;
    const auto field = [&](const OrderedJson &value) {
        if (!first)
            text += '#';
        first = false;
        appendField(text, value);
    };
    for (const Group &group : groups) {
        if (!group.object) {
            field(null);
            continue;
        }
        const OrderedJson &object = *group.object;
        names.clear();
        for (auto it = object.begin(); it != object.end(); ++it)
            names.push_back(it.key());
        if (names != lastNames) {
            order.resize(names.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&names](std::size_t a, std::size_t b) { return SigningKeyLess(names[a], names[b]); });
            lastNames = names;
        }
        const auto members = object.get_ref<const OrderedJson::object_t &>().begin();
        for (const std::size_t i : order)
            field(members[static_cast<std::ptrdiff_t>(i)].second);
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
