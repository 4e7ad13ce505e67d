#include "core/taxsystem/taxjson.h"

#include "core/store/errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

// compactText's result, or nothing when the text is not JSON it accepts.
std::optional<std::string> rewritten(const std::string &text)
{
    try {
        return TaxJson::compactText(std::string_view(text));
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

TEST(CompactJson, StringEscapes)
{
    const struct {
        std::string value, written;
    } cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"a\"b\\c/d", R"("a\"b\\c\/d")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"//", R"("\/\/")"},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""}, // other control characters as \u00XX
        {"کالای «ویژه» ۱۰/۲", "\"کالای «ویژه» ۱۰\\/۲\""},                    // non-ASCII as UTF-8
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"\x0b\x1b[0m", "\"\\u000b\\u001b[0m\""},
    };
    for (const auto &c : cases) {
        std::string out = "x";
        TaxJson::appendString(out, c.value);
        EXPECT_EQ(out, "x" + c.written) << c.value;
        // The text form writes the same bytes (through its UTF-8 when it needs a \u00XX escape).
        std::string fromText = "x";
        TaxJson::appendString(fromText, QStringView(QString::fromUtf8(c.value.data(), qsizetype(c.value.size()))));
        EXPECT_EQ(fromText, "x" + c.written) << c.value;
        // And what is written is JSON that reads back as the value.
        EXPECT_EQ(OrderedJson::parse(c.written).get<std::string>(), c.value) << c.value;
    }
}

// The encryption writes a document as it is when isCompactText says the compact rewrite would give
// it back unchanged; every text it says so of must really come back unchanged.
TEST(CompactJson, TextsAlreadyCompact)
{
    const struct {
        std::string text;
        bool compact;
    } cases[] = {
        {"{}", true},
        {"[]", true},
        {R"({"a":1,"b":[1,-2,0,"x",null,true,false],"c":{}})", true},
        {R"({"s":"a\/b\"c\\d\b\f\n\r\t"})", true},
        {"{\"sstt\":\"کالای شماره ۱ (بسته 10\\/20)\",\"e\":\"😀\"}", true},
        {"{\"del\":\"\x7f\"}", true},
        {R"({"f":1.50,"g":-0.0,"h":1E5,"i":2e-400,"j":-1.5e+10})", true},
        {R"([123456789012345678,-123456789012345678])", true}, // 18 digits
        {R"([[[[]]],{"a":[{"b":[[null]]}]}])", true},
        {R"({"a":1,"a":2})", true}, // repeated names stay
        {R"("top")", true},
        {"17", true},
        {"", false},
        {" {}", false},
        {"{} ", false},
        {R"({"a": 1})", false},
        {"[1 ]", false},
        {R"({"s":"a/b"})", false},    // written back as a\/b
        {R"({"s":"\u0041"})", false}, // written back as A
        {R"({"s":"\u002F"})", false},
        {"{\"s\":\"\x01\"}", false},  // not JSON: a raw control character
        {R"({"s":"a\u0001b\u001f\u0000"})", true}, // control characters as the compact text escapes them
        {R"({"s":"\u001F"})", false}, // written back in lower case
        {R"({"s":"\u0009"})", false}, // written back as \t
        {R"({"s":"\u0020"})", false},
        {R"({"s":"\u007f"})", false},
        {R"({"s":"\u00"})", false},
        {"{\"s\":\"a\tb\"}", false},
        {"-0", false},                // written back as 0
        {"1234567890123456789", false},
        {"-1234567890123456789", false},
        {"99999999999999999999999", false},
        {"1e999", false}, // not JSON for the parser: overflow
        {"01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a"})", false},
        {R"({1:2})", false},
        {"[1]]", false},
        {"[[1]", false},
        {"{}{}", false},
        {"\"abc", false},
        {"\"\\", false},
        {"\"\\x\"", false},
        {"\"\xC0\x80\"", false},         // overlong
        {"\"\xE0\x80\x80\"", false},     // overlong
        {"\"\xED\xA0\x80\"", false},     // a surrogate
        {"\"\xF4\x90\x80\x80\"", false}, // beyond U+10FFFF
        {"\"\xF5\x80\x80\x80\"", false},
        {"\"\xD9\"", false},             // cut short
        {"\"\x80\"", false},
        {"\xEF\xBB\xBF{}", false},       // the parser skips a byte order mark
        {"nul", false},
        {"truex", false},
        {"True", false},
    };
    for (const auto &c : cases) {
        const bool compact = TaxJson::isCompactText(c.text);
        EXPECT_EQ(compact, c.compact) << c.text;
        if (compact)
            EXPECT_EQ(rewritten(c.text), std::optional<std::string>(c.text)) << c.text;
    }
}

TEST(CompactJson, RewriteKeepsTheDecimalPointUnderAnyLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char *commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    bool found = false;
    for (const char *name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            found = true;
            break;
        }
    if (!found) {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    const auto text = rewritten("{ \"vra\": 9.50, \"e\": -1.5e3 }");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, std::optional<std::string>(R"({"vra":9.50,"e":-1.5e3})"));
}
