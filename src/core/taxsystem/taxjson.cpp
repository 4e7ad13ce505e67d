#include "core/taxsystem/taxjson.h"

#include "core/store/errors.h"
#include "core/taxsystem/taxtexts.h"

#include <QStringList>

#include <array>
#include <clocale>
#include <cstring>
#include <vector>

namespace TaxJson {

namespace {

// The letter after the backslash for each byte the compact text escapes; 'u' for the other control
// characters, written as \u00XX; 0 for bytes written as they are.
constexpr std::array<char, 256> EscapeLetters = [] {
    // Zero-initialised, so every byte not set below is written unchanged. That includes DEL (0x7F)
    // and every byte from 0x80 up, which make up multi-byte UTF-8.
    std::array<char, 256> letters{};
    // All control characters get 'u' first, and the five that have a letter are overwritten just
    // after, so this loop must run before them.
    for (int c = 0; c < 0x20; ++c)
        letters[static_cast<std::size_t>(c)] = 'u';
    letters['\b'] = 'b';
    letters['\t'] = 't';
    letters['\n'] = 'n';
    letters['\f'] = 'f';
    letters['\r'] = 'r';
    letters['"'] = '"';
    letters['/'] = '/';
    letters['\\'] = '\\';
    return letters;
}();

constexpr char HexDigits[] = "0123456789abcdef";

// The escape of a byte that has one: two characters, or six for \u00XX.
inline void appendEscape(std::string &out, unsigned char byte, char letter)
{
    if (letter != 'u') {
        const char escape[2] = {'\\', letter};
        out.append(escape, 2);
        return;
    }
    const char escape[6] = {'\\', 'u', '0', '0', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
    out.append(escape, 6);
}

} // namespace

// Works on bytes and copies each stretch that needs no escape with one append. For a, tab, b: at
// the tab "a" is flushed, \t is written and run moves to b, and the final append writes "b". Bytes
// from 0x80 up are copied as they are.
void appendString(std::string &out, std::string_view value)
{
    out += '"';
    const char *run = value.data();
    const char *const end = run + value.size();
    for (const char *p = run; p != end; ++p) {
        const char letter = EscapeLetters[static_cast<unsigned char>(*p)];
        if (letter == 0)
            continue;
        out.append(run, static_cast<std::size_t>(p - run));
        appendEscape(out, static_cast<unsigned char>(*p), letter);
        run = p + 1;
    }
    // Flushes the tail; an empty value gives just the two quotes.
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

// Converts UTF-16 units straight to UTF-8 in the caller's buffer and uses the same table for
// ASCII, so it writes the same text as the byte overload. A unit below U+0800 takes two bytes:
// U+0645 gives 0xD9 0x85.
char *writeString(char *out, QStringView value)
{
    char *p = out;
    *p++ = '"';
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            const char letter = EscapeLetters[c];
            if (letter == 0) {
                *p++ = static_cast<char>(c);
            } else if (letter != 'u') {
                *p++ = '\\';
                *p++ = letter;
            } else {
                return nullptr; // \u00XX takes six bytes for the one unit
            }
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return nullptr; // surrogates (paired or not) go through Qt's conversion
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    // One past the closing quote; the caller turns it into the used length.
    return p;
}

// Grows the string to the worst case, writes in place and shrinks to what was written: "ab" grows
// by 8 bytes and keeps 4. When writeString gives up, the text goes through toUtf8 and the byte
// overload instead.
void appendString(std::string &out, QStringView value)
{
    const std::size_t start = out.size();
    out.resize(start + 2 + 3 * static_cast<std::size_t>(value.size()));
    if (char *end = writeString(out.data() + start, value)) {
        out.resize(static_cast<std::size_t>(end - out.data()));
        return;
    }
    // Cuts off the bytes the failed attempt left, so out is again as the caller passed it.
    out.resize(start);
    const QByteArray utf8 = value.toUtf8();
    appendString(out, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Recursive. Members come out in the order the ordered_json keeps, with no whitespace, and keys
// are escaped like string values.
void appendCompact(std::string &out, const OrderedJson &value)
{
    switch (value.type()) {
    case OrderedJson::value_t::object: {
        out += '{';
        // The flag puts a comma before every element but the first.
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
    // Integers go through std::to_string, so 42 is written 42 and -7 as -7, never in exponent
    // form.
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
    // Every type not listed, floats among them, goes through the library's dump().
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

// Only the library's exceptions become AppError, with NotJson carrying the parser's message; any
// other exception passes through unchanged.
OrderedJson parse(const std::string &text)
{
    try {
        return OrderedJson::parse(text);
    } catch (const nlohmann::json::exception &e) {
        throw AppError(MoadianText::NotJson.arg(QString::fromUtf8(e.what())), QStringLiteral("EJSONParseException"));
    }
}

// toStdString gives UTF-8, which the parser reads.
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
    // Holds a reference to the output, so the string must outlive the writer. Each callback
    // returns true to let sax_parse go on; false stops it and makes sax_parse return false.
    explicit CompactWriter(std::string &out) : m_out(out) {}

    bool null() { return raw("null"); }
    bool boolean(bool value) { return raw(value ? "true" : "false"); }
    // Integers are written from their parsed value, so only float literals keep their own text.
    bool number_integer(Json::number_integer_t value) { return raw(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return raw(std::to_string(value)); }
    bool number_float(Json::number_float_t, const std::string &text)
    {
        // The parser hands the number with the C library's decimal point in place of '.', which is
        // not '.' under some system locales: the text is written back with '.'.
        separate();
        const lconv *locale = std::localeconv();
        const char point = locale->decimal_point == nullptr ? '.' : *locale->decimal_point;
        // A point that can itself occur in a number cannot be told apart from it, so the text is
        // then kept as given. Under a point of ',' the text 1,5 becomes 1.5.
        if (point == '.' || std::string_view("0123456789+-eE").find(point) != std::string_view::npos) {
            m_out += text;
            return true;
        }
        for (const char ch : text)
            m_out += ch == point ? '.' : ch;
        return true;
    }
    bool string(std::string &value)
    {
        separate();
        appendString(m_out, value);
        return true;
    }
    // Returning false would stop the parse.
    bool binary(Json::binary_t &) { return false; }
    // The size the parser passes is ignored.
    bool start_object(std::size_t) { return open('{'); }
    // The flag stops separate() from writing a comma between this colon and the member's value.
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
    // Keeps the message for compactText's AppError; returning false ends the parse.
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &e)
    {
        m_error = e.what();
        return false;
    }
    const std::string &error() const { return m_error; }

private:
    // Called before each key and value; at the top level, with no container open, it writes
    // nothing. For {"a":1,"b":2}: key a finds its flag true and gets no comma, 1 follows a key,
    // and key b finds the flag false and gets a comma.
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
    // A closing bracket needs no separator, and popping the flag hands the comma rule back to the
    // enclosing container.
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

// Reserving the input size is only a first guess, since a bare solidus grows to \/. On a parse
// error the partial output is dropped, and the AppError carries the parser's message, as parse()
// does.
std::string compactText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    CompactWriter writer(out);
    if (!OrderedJson::sax_parse(utf8.begin(), utf8.end(), &writer))
        throw AppError(MoadianText::NotJson.arg(QString::fromUtf8(writer.error().c_str())), QStringLiteral("EJSONParseException"));
    return out;
}

// The converted input lives through the whole call, so the view stays valid.
std::string compactText(const QString &text)
{
    const std::string input = text.toStdString();
    return compactText(std::string_view(input));
}

namespace {

// What a byte inside a string of the compact text is.
enum ByteClass : unsigned char {
    Plain,     // written as it is
    Quote,     // ends the string
    Backslash, // starts an escape
    Refused,   // a control character or a solidus (the compact text escapes it), or not UTF-8
    Lead2,     // C2..DF: one continuation byte follows
    LeadE0,    // E0: A0..BF, then one continuation byte
    Lead3,     // E1..EC, EE, EF: two continuation bytes
    LeadED,    // ED: 80..9F (no surrogates), then one continuation byte
    LeadF0,    // F0: 90..BF, then two continuation bytes
    Lead4,     // F1..F3: three continuation bytes
    LeadF4,    // F4: 80..8F (up to U+10FFFF), then two continuation bytes
};

// Bytes start as Refused, so 80..BF, C0, C1 and F5..FF can never begin a character.
constexpr std::array<ByteClass, 256> StringBytes = [] {
    std::array<ByteClass, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        ByteClass c = Refused;
        if (b >= 0x20 && b < 0x80)
            c = Plain;
        else if (b >= 0xC2 && b <= 0xDF)
            c = Lead2;
        else if (b == 0xE0)
            c = LeadE0;
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            c = Lead3;
        else if (b == 0xED)
            c = LeadED;
        else if (b == 0xF0)
            c = LeadF0;
        else if (b >= 0xF1 && b <= 0xF3)
            c = Lead4;
        else if (b == 0xF4)
            c = LeadF4;
        classes[static_cast<std::size_t>(b)] = c;
    }
    // Quote, backslash and solidus lie in the Plain range, so they are set after the loop.
    classes['"'] = Quote;
    classes['\\'] = Backslash;
    classes['/'] = Refused;
    return classes;
}();

using Byte = unsigned char;

// The continuation bytes after a lead byte of the given class; false when they are not UTF-8.
inline bool utf8Tail(ByteClass lead, const Byte *&p, const Byte *end)
{
    // Each call takes one byte in [low, high]. The default is the continuation range, and the
    // narrower first ranges refuse overlong forms and surrogates: ED A0 80 fails next(0x80, 0x9F).
    const auto next = [&](Byte low = 0x80, Byte high = 0xBF) {
        if (p == end || *p < low || *p > high)
            return false;
        ++p;
        return true;
    };
    switch (lead) {
    case Lead2:
        return next();
    case LeadE0:
        return next(0xA0) && next();
    case Lead3:
        return next() && next();
    case LeadED:
        return next(0x80, 0x9F) && next();
    case LeadF0:
        return next(0x90) && next() && next();
    case Lead4:
        return next() && next() && next();
    case LeadF4:
        return next(0x80, 0x8F) && next() && next();
    // Plain, Quote, Backslash and Refused are not lead bytes; Refused bytes reach here and make
    // the string invalid.
    default:
        return false;
    }
}

// A string from its opening quote on.
inline bool scanString(const Byte *&p, const Byte *end)
{
    // p points at the opening quote. The inner loop skips plain bytes and well-formed two-byte
    // characters, and stops on anything else with that byte's class in c; c is read only when p is
    // not at the end.
    ++p;
    for (;;) {
        ByteClass c = Plain;
        while (p != end) {
            c = StringBytes[*p];
            if (c == Plain)
                ++p;
            else if (c == Lead2 && end - p >= 2 && (p[1] & 0xC0) == 0x80) // Persian letters
                p += 2;
            else
                break;
        }
        if (p == end)
            return false;
        // Consumes the byte that stopped the loop; on a true return p is just past the closing
        // quote.
        ++p;
        if (c == Quote)
            return true;
        if (c == Backslash) {
            if (p == end)
                return false;
            switch (*p++) {
            // Exactly the eight letters the table gives.
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                continue;
            case 'u': // kept only as the escape written for a control character that has no letter
                if (end - p >= 4 && p[0] == '0' && p[1] == '0' && (p[2] == '0' || p[2] == '1')
                    && ((p[3] >= '0' && p[3] <= '9') || (p[3] >= 'a' && p[3] <= 'f'))
                    && EscapeLetters[static_cast<std::size_t>(((p[2] - '0') << 4)
                                                              | (p[3] <= '9' ? p[3] - '0' : p[3] - 'a' + 10))]
                           == 'u') {
                    p += 4;
                    continue;
                }
                return false;
            default:
                return false;
            }
        }
        // Lead bytes need their continuation bytes; any other class fails in utf8Tail.
        if (!utf8Tail(c, p, end))
            return false;
    }
}

// A member's name and colon.
inline bool scanName(const Byte *&p, const Byte *end)
{
    // The name must start at p and the colon must follow the closing quote at once, so any
    // whitespace fails.
    if (p == end || *p != '"' || !scanString(p, end) || p == end || *p != ':')
        return false;
    ++p;
    return true;
}

// The length check comes first, so memcmp never reads past end. What follows the word is left to
// the caller: nullx fails because x is neither a separator nor a closer.
inline bool scanWord(const Byte *&p, const Byte *end, std::string_view word)
{
    if (static_cast<std::size_t>(end - p) < word.size() || std::memcmp(p, word.data(), word.size()) != 0)
        return false;
    p += word.size();
    return true;
}

inline int scanDigits(const Byte *&p, const Byte *end)
{
    const Byte *start = p;
    while (p != end && *p >= '0' && *p <= '9')
        ++p;
    return static_cast<int>(p - start);
}

// The caller has checked p != end. A leading zero takes no more digits: for 01, p stops at 1 and
// the caller then fails on it.
bool scanNumber(const Byte *&p, const Byte *end)
{
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (p == end || *p < '0' || *p > '9')
        return false;
    const bool zero = *p == '0';
    // A lone zero counts as one whole digit.
    int whole = 1;
    if (zero)
        ++p;
    else
        whole = scanDigits(p, end);
    bool isFloat = false;
    if (p != end && *p == '.') {
        ++p;
        if (scanDigits(p, end) == 0)
            return false;
        isFloat = true;
    }
    // At most four exponent digits, so the value stays below 10000 and cannot overflow. A float
    // passes when whole digits plus exponent are at most 300: 12.5e3 gives 2 + 3 and passes, 1e400
    // gives 401 and fails. Fraction digits are not counted, and a negative exponent only lowers
    // the sum.
    long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        const Byte *start = p;
        const int count = scanDigits(p, end);
        if (count == 0 || count > 4)
            return false;
        for (const Byte *d = start; d != p; ++d)
            exponent = exponent * 10 + (*d - '0');
        if (negativeExponent)
            exponent = -exponent;
        isFloat = true;
    }
    // Every 18-digit integer fits in 64 bits, since the largest int64 has 19 digits, so to_string
    // gives the same digits back; -0 is refused.
    if (!isFloat) // written back from its 64-bit value
        return whole <= 18 && !(negative && zero);
    // Written back as it is, when the parser can hold it (a finite double).
    return whole + exponent <= 300;
}

} // namespace

// Iterative: the outer loop reads one value, the inner loop consumes commas and closers, and open
// holds one bracket per unclosed container, so nesting needs no recursion. Empty input fails. For
// [{}]: '[' is pushed, {} is read as a whole value, ']' matches and is popped, and open is empty
// at the end.
bool isCompactText(std::string_view utf8)
{
    const auto *p = reinterpret_cast<const Byte *>(utf8.data());
    const Byte *const end = p + utf8.size();
    std::string open; // the brackets of the objects and arrays around the current value
    for (;;) {
        // A value.
        if (p == end)
            return false;
        switch (*p) {
        case '{':
            ++p;
            // An empty object or array is a complete value.
            if (p != end && *p == '}') {
                ++p;
                break;
            }
            // A non-empty object pushes its bracket and reads its first name; continue then reads
            // that member's value.
            open += '{';
            if (!scanName(p, end))
                return false;
            continue;
        case '[':
            ++p;
            if (p != end && *p == ']') {
                ++p;
                break;
            }
            open += '[';
            continue;
        case '"':
            if (!scanString(p, end))
                return false;
            break;
        case 'n':
            if (!scanWord(p, end, "null"))
                return false;
            break;
        case 't':
            if (!scanWord(p, end, "true"))
                return false;
            break;
        case 'f':
            if (!scanWord(p, end, "false"))
                return false;
            break;
        // Numbers and every other byte; scanNumber fails on anything that cannot start a number,
        // whitespace included.
        default:
            if (!scanNumber(p, end))
                return false;
            break;
        }
        // After a value: the next member or element, or the end of one or more containers.
        for (;;) {
            // Outside all containers the value must end the text, so trailing bytes fail.
            if (open.empty())
                return p == end;
            if (p == end)
                return false;
            const Byte c = *p++;
            if (c == ',') {
                // In an object a comma must be followed by a name. In an array the outer loop
                // reads the next element, so [1,] fails on the ']'.
                if (open.back() == '{' && !scanName(p, end))
                    return false;
                break;
            }
            // Only the closer of the innermost container fits; after popping, the loop checks for
            // another comma or closer.
            if (c != (open.back() == '{' ? '}' : ']'))
                return false;
            open.pop_back();
        }
    }
}

// Each dot-separated step is an optional member name followed by any number of [n] indexes. For
// "result[0].referenceNumber" it looks up result, takes element 0, then looks up referenceNumber.
// The reference points into root. An empty step, as in a..b, leaves the node unchanged.
const OrderedJson &at(const OrderedJson &root, const QString &path)
{
    const auto notFound = [&path]() {
        return AppError(MoadianText::ValueNotFound.arg(path), QStringLiteral("EJSONException"));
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
        // Whatever follows an index must be another '[': a[0]x fails on the x.
        while (pos >= 0 && pos < step.size()) {
            const qsizetype close = step.indexOf(QLatin1Char(']'), pos);
            if (step.at(pos) != QLatin1Char('[') || close < 0)
                throw notFound();
            bool ok = false;
            const qsizetype index = step.mid(pos + 1, close - pos - 1).toLongLong(&ok);
            // A negative, non-numeric or past-the-end index gives ValueNotFound, and so does an
            // index on anything but an array.
            if (!ok || index < 0 || !node->is_array() || index >= static_cast<qsizetype>(node->size()))
                throw notFound();
            node = &(*node)[static_cast<std::size_t>(index)];
            pos = close + 1;
        }
    }
    return *node;
}

// A string comes back without quotes or escapes; a number 5 gives "5", and an object gives its
// compact text.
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

// Uses the string's length rather than a terminator.
QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace TaxJson
