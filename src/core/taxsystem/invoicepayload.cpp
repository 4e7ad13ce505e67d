#include "core/taxsystem/invoicepayload.h"

#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/taxsystem/moadiansession.h"
#include "core/taxsystem/taxcrypto.h"
#include "core/taxsystem/taxidentifiers.h"
#include "core/taxsystem/taxtexts.h"

#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

// Reads the values of one document and notes those that are not numbers.
class Numbers {
public:
    explicit Numbers(QStringList *invalid) : m_invalid(invalid) {}

    // Nothing (written as null) for a value that is not an integer.
    std::optional<qint64> integer(const QVariant &value, const QString &name)
    {
        const auto n = toInteger(value);
        if (!n)
            note(name);
        return n;
    }
    std::optional<qint64> difference(const QVariant &a, const QVariant &b, const QString &name)
    {
        const auto x = toInteger(a);
        const auto y = toInteger(b);
        if (x && y)
            return *x - *y;
        note(name);
        return std::nullopt;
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
        switch (value.typeId()) { // the usual kinds, read directly
        case QMetaType::Int:
            return *static_cast<const int *>(value.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong *>(value.constData());
        default:
            break;
        }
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

// The layout of the document, member by member, handed to a sink that either builds the JSON value
// (ComposeDocument) or writes the compact text (WriteDocument). Sinks take beginObject/beginArray
// (a member's name, empty for an element or the document), end, text, textOf (a value's text,
// empty for null), integer (nothing is null), number (a parsed number or null), null and nulls
// (members that are null, one after another; the names are an array that lives for good). Member
// names are plain ASCII words.
using namespace std::string_view_literals;

template <class Sink>
void emitDocument(const MoadianRow &row, const QList<InvoiceLine> &lines, const DocumentContext &context,
                  QStringList *invalid, Sink &out)
{
    Numbers numbers(invalid);

    out.beginObject({});
    out.beginObject("header");
    out.text("taxid", row.UniqueNo);
    out.number("indatim", numbers.numberText(row.fac_unix, QStringLiteral("fac_unix")));
    out.integer("indati2m", context.nowMillis);
    out.integer("inty", numbers.integer(row.BillType, QStringLiteral("BillType")));
    out.text("inno", InnoHex(context.serial));
    if (row.ReferenceUniqueNo.isEmpty())
        out.null("irtaxid");
    else
        out.text("irtaxid", row.ReferenceUniqueNo);
    out.integer("inp", 1);
    out.integer("ins", numbers.integer(row.BillSubject, QStringLiteral("BillSubject")));
    out.text("tins", context.sellerNationalCode);
    out.integer("tob", numbers.integer(row.PersonGroupId, QStringLiteral("PersonGroupId")));
    out.null("bid");
    out.text("tinb", row.NationalCode);
    static constexpr std::string_view HeaderNulls[] = {"sbc", "bpc", "bbc", "ft", "bpn", "scln", "scc", "crn", "billid"};
    out.nulls(HeaderNulls);
    out.integer("tprdis", numbers.integer(row.SumPrice, QStringLiteral("SumPrice")));
    out.integer("tdis", numbers.integer(row.SumTakhfif, QStringLiteral("SumTakhfif")));
    out.integer("tadis", numbers.difference(row.SumPrice, row.SumTakhfif, QStringLiteral("SumPrice")));
    out.integer("tvam", numbers.integer(row.SumTax, QStringLiteral("SumTax")));
    out.integer("todam", 0);
    out.integer("tbill", numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice")));
    out.integer("setm", 1);
    out.integer("cap", numbers.integer(row.TotalPrice, QStringLiteral("TotalPrice")));
    out.integer("insp", 0);
    static constexpr std::string_view HeaderEndNulls[] = {"tvop", "tax17"};
    out.nulls(HeaderEndNulls);
    out.end();

    const OrderedJson rate = numbers.numberText(context.taxValue, QStringLiteral("TaxValue"));
    out.beginArray("body");
    for (const InvoiceLine &line : lines) {
        out.beginObject({});
        out.text("sstid", line.TaxCode);
        out.text("sstt", line.KalaName);
        out.integer("am", numbers.integer(line.Number, QStringLiteral("FactorDetails.Number")));
        out.textOf("mu", line.VahedId);
        out.integer("fee", numbers.integer(line.Price, QStringLiteral("FactorDetails.Price")));
        static constexpr std::string_view RowNulls[] = {"cfee", "cut", "exr"};
        out.nulls(RowNulls);
        out.integer("prdis", numbers.integer(line.SumPrice, QStringLiteral("FactorDetails.SumPrice")));
        out.integer("dis", numbers.integer(line.Takhfif, QStringLiteral("FactorDetails.Takhfif")));
        out.integer("adis", numbers.difference(line.SumPrice, line.Takhfif, QStringLiteral("FactorDetails.SumPrice")));
        out.number("vra", rate);
        out.integer("vam", numbers.integer(line.Tax, QStringLiteral("FactorDetails.Tax")));
        static constexpr std::string_view RowOtherNulls[] = {"odt",  "odr",  "odam", "olt",   "olr", "olam", "consfee",
                                                             "spro", "bros", "tcpbs", "cop", "vop", "bsrn"};
        out.nulls(RowOtherNulls);
        out.integer("tsstam", numbers.integer(line.TotalPrice, QStringLiteral("FactorDetails.TotalPrice")));
        out.end();
    }
    out.end();

    out.beginArray("payments");
    out.beginObject({});
    static constexpr std::string_view PaymentNulls[] = {"iinn", "acn", "trmn", "trn", "pcn", "pid", "pdt"};
    out.nulls(PaymentNulls);
    out.end();
    out.end();
    out.null("extension");
    out.end();
}

// Builds the document as a JSON value.
class JsonSink {
public:
    OrderedJson take() { return std::move(m_root); }

    void beginObject(std::string_view name) { m_open.push_back({name, OrderedJson::object()}); }
    void beginArray(std::string_view name) { m_open.push_back({name, OrderedJson::array()}); }
    void end()
    {
        Open done = std::move(m_open.back());
        m_open.pop_back();
        add(done.name, std::move(done.value));
    }
    void text(std::string_view name, const QString &value) { add(name, value.toStdString()); }
    void textOf(std::string_view name, const QVariant &value)
    {
        text(name, value.isNull() ? QString() : value.toString());
    }
    void integer(std::string_view name, std::optional<qint64> value)
    {
        add(name, value ? OrderedJson(*value) : OrderedJson(nullptr));
    }
    void number(std::string_view name, const OrderedJson &value) { add(name, value); }
    void null(std::string_view name) { add(name, nullptr); }
    void nulls(std::span<const std::string_view> names)
    {
        for (const std::string_view name : names)
            null(name);
    }

private:
    struct Open {
        std::string_view name;
        OrderedJson value;
    };
    void add(std::string_view name, OrderedJson value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return;
        }
        OrderedJson &parent = m_open.back().value;
        if (parent.is_array())
            parent.push_back(std::move(value));
        else // the names of a new object are known to be distinct
            parent.get_ref<OrderedJson::object_t &>().emplace_back(std::string(name), std::move(value));
    }

    std::vector<Open> m_open;
    OrderedJson m_root;
};

// Character classes of the signing-text order: punctuation, then digits, then letters (any case).
constexpr std::array<std::uint16_t, 256> SigningRanks = [] {
    std::array<std::uint16_t, 256> ranks{};
    for (int c = 0; c < 256; ++c) {
        int rank = c;
        if (c >= '0' && c <= '9')
            rank = 0x100 + c;
        else if (c >= 'a' && c <= 'z')
            rank = 0x200 + c;
        else if (c >= 'A' && c <= 'Z')
            rank = 0x200 + (c - 'A' + 'a');
        ranks[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(rank);
    }
    return ranks;
}();

inline int signingRank(unsigned char c)
{
    return SigningRanks[c];
}

// SigningKeyLess of two texts.
inline bool signingLess(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = signingRank(static_cast<unsigned char>(a[i]));
        const int y = signingRank(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// A field of the signing text from the compact text of its value: "#" for null and the empty
// string, otherwise the text without its double quotes.
void appendFieldText(std::string &out, std::string_view text)
{
    if (text == R"("")" || text == "null") {
        out += '#';
        return;
    }
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1))
        out.append(text.data(), quote);
    out.append(text.data(), text.size());
}

void appendField(std::string &out, const OrderedJson &value)
{
    std::string text;
    TaxJson::appendCompact(text, value);
    appendFieldText(out, text);
}

// Writes the compact text of the document and, as each signing group (the header, each element of
// body and payments) ends, the fields of its members in name order; the signing text then puts the
// groups in order.
class TextSink {
public:
    // The text is written into json, which is given the room it has reserved.
    explicit TextSink(std::string &json) : m_json(json)
    {
        m_json.resize(std::max<std::size_t>(m_json.capacity(), 256));
        m_fields.reserve(32);
        m_groupTexts.reserve(m_json.size() / 2);
    }

    // The compact text, once the document has ended.
    void finish() { m_json.resize(m_size); }

    void beginObject(std::string_view name) { open(name, '{'); }
    void beginArray(std::string_view name) { open(name, '['); }
    void end()
    {
        const Open &done = m_open.back();
        put(done.bracket == '{' ? '}' : ']');
        const std::string_view name = done.name;
        const std::size_t start = done.start;
        const int group = done.group;
        m_open.pop_back();
        if (group >= 0)
            closeGroup(m_groups[static_cast<std::size_t>(group)]);
        written(name, start);
    }
    void text(std::string_view name, const QString &value)
    {
        const std::size_t start = member(name);
        if (char *end = TaxJson::writeString(room(2 + 3 * static_cast<std::size_t>(value.size())), QStringView(value))) {
            m_size = static_cast<std::size_t>(end - m_json.data());
        } else { // a control character or a surrogate: through the UTF-8 bytes
            std::string text;
            TaxJson::appendString(text, QStringView(value));
            put(text);
        }
        written(name, start);
    }
    void textOf(std::string_view name, const QVariant &value)
    {
        // An integer's text is its digits, as QVariant::toString() gives them.
        const bool integer = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong;
        if (!integer || value.isNull()) {
            text(name, value.isNull() ? QString() : value.toString());
            return;
        }
        const qint64 n = value.typeId() == QMetaType::Int ? *static_cast<const int *>(value.constData())
                                                          : *static_cast<const qlonglong *>(value.constData());
        const std::size_t start = member(name);
        char *at = room(26);
        *at++ = '"';
        at = std::to_chars(at, at + 24, n).ptr;
        *at++ = '"';
        m_size = static_cast<std::size_t>(at - m_json.data());
        written(name, start);
    }
    void integer(std::string_view name, std::optional<qint64> value)
    {
        const std::size_t start = member(name);
        if (value) {
            char *at = room(24);
            m_size = static_cast<std::size_t>(std::to_chars(at, at + 24, *value).ptr - m_json.data());
        } else {
            put("null"sv);
        }
        written(name, start, true);
    }
    void number(std::string_view name, const OrderedJson &value)
    {
        const std::size_t start = member(name);
        std::string text;
        TaxJson::appendCompact(text, value);
        put(text);
        written(name, start, value.is_number() || value.is_null());
    }
    void null(std::string_view name)
    {
        const std::size_t start = member(name);
        put("null"sv);
        written(name, start, true);
    }
    // Members of an object, all null: their text is put together once per list of names.
    void nulls(std::span<const std::string_view> names)
    {
        if (names.empty())
            return;
        const NullRun &run = nullRun(names);
        Open &parent = m_open.back();
        char *p = room(run.text.size() + 1);
        if (!parent.empty)
            *p++ = ',';
        parent.empty = false;
        const auto start = static_cast<std::size_t>(p - m_json.data());
        std::memcpy(p, run.text.data(), run.text.size());
        m_size = start + run.text.size();
        if (parent.group >= 0)
            for (std::size_t i = 0; i < names.size(); ++i)
                m_fields.push_back({names[i], start + run.values[i], start + run.values[i] + 4, true});
    }

    // The signing text, in the order DocumentSigningText gives: the groups sorted by their prefixes
    // (the lone key "extension" among them), the members of each group sorted by name.
    std::string signingText() const
    {
        std::vector<const Group *> groups;
        groups.reserve(m_groups.size() + 1);
        for (const Group &group : m_groups)
            groups.push_back(&group);
        const Group extension{"extension", 0, 0};
        groups.push_back(&extension);
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group *a, const Group *b) { return signingLess(a->prefix, b->prefix); });

        std::string text;
        text.reserve(m_groupTexts.size() + 2);
        for (const Group *group : groups) {
            const bool lone = group == &extension;
            if (!lone && group->textBegin == group->textEnd)
                continue; // no members
            if (!text.empty())
                text += '#';
            if (lone)
                appendFieldText(text, "null");
            else
                text.append(m_groupTexts, group->textBegin, group->textEnd - group->textBegin);
        }
        return text;
    }

private:
    struct Open {
        std::string_view name;
        char bracket;
        bool empty;
        std::size_t start;    // where its text begins
        int group;            // its place in m_groups, or -1 when it is no signing group
        std::size_t elements; // of an array: how many were begun
    };
    struct Group {
        std::string prefix;
        std::size_t textBegin; // its fields in m_groupTexts
        std::size_t textEnd;
    };
    struct NullRun {
        const std::string_view *names; // the list it was made for
        std::string text;              // "a":null,"b":null
        std::vector<std::size_t> values; // where each null stands in it
    };
    struct Field {
        std::string_view name;
        std::size_t begin;
        std::size_t end;
        bool plain; // a number or null: no double quotes to remove
    };

    const NullRun &nullRun(std::span<const std::string_view> names)
    {
        for (const NullRun &run : m_nullRuns)
            if (run.names == names.data())
                return run;
        NullRun run{names.data(), {}, {}};
        for (const std::string_view name : names) {
            if (!run.text.empty())
                run.text += ',';
            run.text += '"';
            run.text += name;
            run.text += "\":";
            run.values.push_back(run.text.size());
            run.text += "null";
        }
        m_nullRuns.push_back(std::move(run));
        return m_nullRuns.back();
    }

    // Room for n more bytes of text.
    char *room(std::size_t n)
    {
        if (m_size + n > m_json.size())
            m_json.resize(std::max(2 * m_json.size(), m_size + n));
        return m_json.data() + m_size;
    }
    void put(char ch)
    {
        *room(1) = ch;
        ++m_size;
    }
    void put(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        m_size += text.size();
    }

    // The separator and the name of a new member or element; returns where its value begins.
    std::size_t member(std::string_view name)
    {
        if (m_open.empty())
            return m_size;
        Open &parent = m_open.back();
        char *p = room(name.size() + 4);
        if (!parent.empty)
            *p++ = ',';
        parent.empty = false;
        if (parent.bracket == '{') {
            *p++ = '"';
            std::memcpy(p, name.data(), name.size());
            p += name.size();
            *p++ = '"';
            *p++ = ':';
        } else {
            ++parent.elements;
        }
        m_size = static_cast<std::size_t>(p - m_json.data());
        return m_size;
    }
    // A value has been written from start on (plain: a number or null, without double quotes).
    void written(std::string_view name, std::size_t start, bool plain = false)
    {
        if (!m_open.empty() && m_open.back().group >= 0)
            m_fields.push_back({name, start, m_size, plain});
    }
    void open(std::string_view name, char bracket)
    {
        const std::size_t start = member(name);
        int group = -1;
        if (bracket == '{' && m_open.size() == 1 && name == "header"sv) {
            group = addGroup("header.");
        } else if (bracket == '{' && m_open.size() == 2 && m_open.back().bracket == '['
                   && (m_open.back().name == "body"sv || m_open.back().name == "payments"sv)) {
            const Open &array = m_open.back();
            group = addGroup(std::string(array.name) + '[' + std::to_string(array.elements - 1) + "].");
        }
        put(bracket);
        m_open.push_back({name, bracket, true, start, group, 0});
    }
    int addGroup(std::string prefix)
    {
        m_groups.push_back({std::move(prefix), 0, 0});
        m_fields.clear();
        return static_cast<int>(m_groups.size() - 1);
    }
    // The fields of the group's members in name order, "#" between them.
    void closeGroup(Group &group)
    {
        if (!sameNames()) {
            m_lastNames.clear();
            for (const Field &field : m_fields)
                m_lastNames.push_back(field.name);
            m_order.resize(m_fields.size());
            for (std::size_t i = 0; i < m_order.size(); ++i)
                m_order[i] = i;
            std::stable_sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) {
                return signingLess(m_lastNames[a], m_lastNames[b]);
            });
        }
        // Each field is at most its value's text, with "#" before it.
        std::size_t room = 0;
        for (const Field &field : m_fields)
            room += field.end - field.begin + 1;
        group.textBegin = m_groupTexts.size();
        m_groupTexts.resize(group.textBegin + room);
        char *out = m_groupTexts.data() + group.textBegin;
        const char *const json = m_json.data();
        bool first = true;
        for (const std::size_t i : m_order) {
            if (!first)
                *out++ = '#';
            first = false;
            const Field &field = m_fields[i];
            const char *value = json + field.begin;
            const std::size_t size = field.end - field.begin;
            if (field.plain) { // a number, or null
                if (size == 4 && value[0] == 'n') {
                    *out++ = '#';
                } else {
                    std::memcpy(out, value, size);
                    out += size;
                }
            } else if (size == 2 && value[0] == '"' && value[1] == '"') { // the empty string
                *out++ = '#';
            } else { // without its double quotes
                for (std::size_t k = 0; k < size; ++k)
                    if (value[k] != '"')
                        *out++ = value[k];
            }
        }
        m_groupTexts.resize(static_cast<std::size_t>(out - m_groupTexts.data()));
        group.textEnd = m_groupTexts.size();
        m_fields.clear();
    }
    // Whether the open group's member names are those of the last group closed.
    bool sameNames() const
    {
        if (m_fields.size() != m_lastNames.size())
            return false;
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.data() != m_lastNames[i].data() && m_fields[i].name != m_lastNames[i])
                return false;
        return true;
    }

    std::string &m_json;
    std::size_t m_size = 0; // of the text written so far
    std::vector<Open> m_open;
    std::vector<Group> m_groups;
    std::vector<Field> m_fields;                // of the open group
    std::vector<std::string_view> m_lastNames; // member names of the last group closed
    std::vector<std::size_t> m_order;          // their positions in name order
    std::string m_groupTexts;                  // the fields of each group, group after group
    std::vector<NullRun> m_nullRuns;
};

void throwIfNotNumbers(const QStringList &invalid)
{
    if (!invalid.isEmpty())
        throw AppError(MoadianText::NotNumbers.arg(invalid.join(QStringLiteral(", "))));
}

InvoicePayload signDocument(DocumentText &&text, const QString &privateKey, const QString &uid)
{
    InvoicePayload payload;
    payload.document = std::move(text.json);
    payload.signingText = std::move(text.signingText);
    payload.dataSignature =
        Sign_RSA(QByteArray::fromRawData(payload.signingText.data(), static_cast<qsizetype>(payload.signingText.size())),
                 privateKey.toUtf8());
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
        throw AppError(MoadianText::QueueRowNotFound.arg(moadianId));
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
    JsonSink sink;
    emitDocument(row, lines, context, invalid, sink);
    return sink.take();
}

DocumentText WriteDocument(const MoadianRow &row, const QList<InvoiceLine> &lines, const DocumentContext &context,
                           QStringList *invalid)
{
    // Room for the usual text: the header and payments, and for each row its names and null
    // members, some digits and its texts (mostly one- or two-byte characters).
    std::size_t room = 1024 + static_cast<std::size_t>(context.sellerNationalCode.size() + row.NationalCode.size());
    for (const InvoiceLine &line : lines)
        room += 360 + 2 * static_cast<std::size_t>(line.TaxCode.size() + line.KalaName.size());
    DocumentText text;
    text.json.reserve(room);
    TextSink sink(text.json);
    emitDocument(row, lines, context, invalid, sink);
    sink.finish();
    text.signingText = sink.signingText();
    return text;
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
    DocumentText document = WriteDocument(row, lines, context, &invalid);
    throwIfNotNumbers(invalid);
    return signDocument(std::move(document), privateKey, uid);
}

InvoicePayload normal(const MoadianRow &row, const MoadianSession &session)
{
    bool ok = false;
    DocumentContext context;
    context.serial = row.inno.toLongLong(&ok);
    if (!ok)
        throw AppError(MoadianText::NotAnInteger.arg(row.inno),
                       QStringLiteral("EConvertError"));
    context.nowMillis = UNIXTimeInMilliseconds();
    context.sellerNationalCode = session.sellerNationalCode;
    context.taxValue = session.taxValue;

    const QList<InvoiceLine> lines = LoadInvoiceLines(row.FactorId);
    QStringList invalid;
    DocumentText document = WriteDocument(row, lines, context, &invalid);

    const QString uid = NewPacketUid();
    TLib::ExecSql(QStringLiteral("UPDATE Moadian SET Uid = ?  WHERE MoadianId = ?"), {uid, row.MoadianId});

    // The uid is the attempt's even when the document then proves unusable.
    throwIfNotNumbers(invalid);
    return signDocument(std::move(document), session.privateKey, uid);
}
