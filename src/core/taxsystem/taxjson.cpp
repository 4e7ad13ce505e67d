#include "core/taxsystem/taxjson.h"

#include "core/store/errors.h"

#include <QStringList>

#include <vector>

namespace TaxJson {

void appendString(std::string &out, const std::string &value)
{
    out += '"';
    for (const char ch : value) {
        switch (ch) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '/': out += "\\/"; break;
        case '\\': out += "\\\\"; break;
        default: out += ch; break;
        }
    }
    out += '"';
}

void appendCompact(std::string &out, const OrderedJson &value)
{
    switch (value.type()) {
    case OrderedJson::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            appendString(out, it.key());
            out += ':';
            appendCompact(out, it.value());
        }
        out += '}';
        break;
    }
    case OrderedJson::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out += ',';
            first = false;
            appendCompact(out, element);
        }
        out += ']';
        break;
    }
    case OrderedJson::value_t::string:
        appendString(out, value.get_ref<const std::string &>());
        break;
    case OrderedJson::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        break;
    case OrderedJson::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        break;
    case OrderedJson::value_t::null:
        out += "null";
        break;
    case OrderedJson::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    default: // floats as the library writes them
        out += value.dump();
        break;
    }
}

std::string compact(const OrderedJson &value)
{
    std::string out;
    appendCompact(out, value);
    return out;
}

OrderedJson parse(const std::string &text)
{
    try {
        return OrderedJson::parse(text);
    } catch (const nlohmann::json::exception &e) {
        throw AppError(QString::fromUtf8(e.what()), QStringLiteral("EJSONParseException"));
    }
}

OrderedJson parse(const QString &text)
{
    return parse(text.toStdString());
}

namespace {

// Writes the compact text while the parser reads, without building the value: numbers keep the
// text they were written with.
class CompactWriter {
public:
    using Json = OrderedJson;
    explicit CompactWriter(std::string &out) : m_out(out) {}

    bool null() { return raw("null"); }
    bool boolean(bool value) { return raw(value ? "true" : "false"); }
    bool number_integer(Json::number_integer_t value) { return raw(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return raw(std::to_string(value)); }
    bool number_float(Json::number_float_t, const std::string &text) { return raw(text); }
    bool string(std::string &value)
    {
        separate();
        appendString(m_out, value);
        return true;
    }
    bool binary(Json::binary_t &) { return false; }
    bool start_object(std::size_t) { return open('{'); }
    bool key(std::string &name)
    {
        separate();
        appendString(m_out, name);
        m_out += ':';
        m_afterKey = true;
        return true;
    }
    bool end_object() { return close('}'); }
    bool start_array(std::size_t) { return open('['); }
    bool end_array() { return close(']'); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &e)
    {
        m_error = e.what();
        return false;
    }
    const std::string &error() const { return m_error; }

private:
    void separate()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first.empty()) {
            if (!m_first.back())
                m_out += ',';
            m_first.back() = false;
        }
    }
    bool raw(const std::string &text)
    {
        separate();
        m_out += text;
        return true;
    }
    bool open(char bracket)
    {
        separate();
        m_out += bracket;
        m_first.push_back(true);
        return true;
    }
    bool close(char bracket)
    {
        m_out += bracket;
        m_first.pop_back();
        return true;
    }

    std::string &m_out;
    std::vector<bool> m_first; // per open object or array: nothing written in it yet
    bool m_afterKey = false;
    std::string m_error;
};

} // namespace

std::string compactText(const QString &text)
{
    const std::string input = text.toStdString();
    std::string out;
    out.reserve(input.size());
    CompactWriter writer(out);
    if (!OrderedJson::sax_parse(input, &writer))
        throw AppError(QString::fromUtf8(writer.error().c_str()), QStringLiteral("EJSONParseException"));
    return out;
}

const OrderedJson &at(const OrderedJson &root, const QString &path)
{
    const auto notFound = [&path]() {
        return AppError(QStringLiteral("Value '%1' not found").arg(path), QStringLiteral("EJSONException"));
    };
    const OrderedJson *node = &root;
    const QStringList steps = path.split(QLatin1Char('.'));
    for (const QString &step : steps) {
        const qsizetype bracket = step.indexOf(QLatin1Char('['));
        const QString name = bracket < 0 ? step : step.left(bracket);
        if (!name.isEmpty()) {
            if (!node->is_object())
                throw notFound();
            const auto it = node->find(name.toStdString());
            if (it == node->end())
                throw notFound();
            node = &*it;
        }
        qsizetype pos = bracket;
        while (pos >= 0 && pos < step.size()) {
            const qsizetype close = step.indexOf(QLatin1Char(']'), pos);
            if (step.at(pos) != QLatin1Char('[') || close < 0)
                throw notFound();
            bool ok = false;
            const qsizetype index = step.mid(pos + 1, close - pos - 1).toLongLong(&ok);
            if (!ok || index < 0 || !node->is_array() || index >= static_cast<qsizetype>(node->size()))
                throw notFound();
            node = &(*node)[static_cast<std::size_t>(index)];
            pos = close + 1;
        }
    }
    return *node;
}

QString text(const OrderedJson &value)
{
    if (value.is_string())
        return toQString(value.get_ref<const std::string &>());
    return toQString(compact(value));
}

QString textAt(const OrderedJson &root, const QString &path)
{
    return text(at(root, path));
}

QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace TaxJson
