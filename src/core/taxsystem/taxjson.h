#pragma once
#include <QString>
#include <QStringView>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// JSON as the taxpayers' system reads it: members keep their order, and the compact text escapes
// backspace, tab, line feed, form feed, carriage return, double quote, solidus and backslash (as
// \b \t \n \f \r \" \/ \\) and the other control characters below U+0020 as \u00XX (lower-case
// hexadecimal), so that a stray control character in a name still gives valid JSON; every other
// character, non-ASCII text included, is written as it is.
using OrderedJson = nlohmann::ordered_json;

namespace TaxJson {

// A string value in double quotes with the escapes above (UTF-8 in, UTF-8 out).
void appendString(std::string &out, std::string_view value);
// The same for a text: appendString(out, value.toUtf8()) without the intermediate bytes.
void appendString(std::string &out, QStringView value);
// The same written at out, which has room for 2 + 3 * value.size() bytes (a letter escape takes
// two bytes for one unit, a character below U+0800 two, any other three); returns the end. Texts
// with a \u00XX escape or a surrogate do not fit that rule: for them it returns nullptr (what it
// wrote is of no use) and the caller writes them with appendString.
char *writeString(char *out, QStringView value);
// The compact text of a value (integers as written, members and elements in order).
void appendCompact(std::string &out, const OrderedJson &value);
std::string compact(const OrderedJson &value);

// Parses a JSON text; throws AppError with the parser's message when it is not valid JSON.
OrderedJson parse(const std::string &text);
OrderedJson parse(const QString &text);
// Parses the text and writes it back compactly (numbers keep the text they were written with);
// throws AppError when it is not valid JSON.
std::string compactText(const QString &text);
std::string compactText(std::string_view utf8);
// True when the UTF-8 text is valid JSON that compactText() gives back unchanged: no whitespace
// between tokens, strings with exactly the escapes above and valid UTF-8, integers of at most 18
// digits other than -0, other numbers of finite size. Texts in any other form (or with more than
// 18-digit integers) answer false even when compactText() would keep them.
bool isCompactText(std::string_view utf8);

// The value at a dotted path such as "result.data.publicKeys[0].key" or "result[0].referenceNumber";
// throws AppError (MoadianText::ValueNotFound, naming the path) when any step is missing.
const OrderedJson &at(const OrderedJson &root, const QString &path);
// The text of a value: a string's own text, otherwise its compact JSON text.
QString text(const OrderedJson &value);
// at() followed by text().
QString textAt(const OrderedJson &root, const QString &path);

QString toQString(const std::string &utf8);

} // namespace TaxJson
