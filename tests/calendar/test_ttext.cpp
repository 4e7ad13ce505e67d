/*
 * Pins the Ttext string helpers. Positions are 1-based and 0 means not found. Searches,
 * comparisons and replacement are case-sensitive. Editing works in place and clamps out-of-range
 * counts and insert positions. Trimming also strips control characters, line breaks are normalised
 * to CRLF, splitting trims and drops empty pieces, word wrapping works by width, and isNumeric
 * checks for a signed 64-bit integer.
 */
#include "core/calendar/ttext.h"

#include <gtest/gtest.h>

TEST(Ttext, SearchAndCompare)
{
    EXPECT_TRUE(Ttext::CheckTextInStr(QStringLiteral("[Name]"), QStringLiteral("Dear [Name],")));
    EXPECT_FALSE(Ttext::CheckTextInStr(QStringLiteral("[name]"), QStringLiteral("Dear [Name],")));
    EXPECT_TRUE(Ttext::CompareStr(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(Ttext::CompareStr(QStringLiteral("abc"), QStringLiteral("ABC")));
    // "b" first appears as the second character. A missing or empty needle gives 0.
    EXPECT_EQ(Ttext::PosStr(QStringLiteral("b"), QStringLiteral("abcb")), 2);
    EXPECT_EQ(Ttext::PosStr(QStringLiteral("x"), QStringLiteral("abcb")), 0);
    EXPECT_EQ(Ttext::PosStr(QString(), QStringLiteral("abcb")), 0);
    // A search from position 3 finds the b at 4. A start past the end, or at 0, finds nothing.
    EXPECT_EQ(Ttext::PosStrStartFrom(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(Ttext::PosStrStartFrom(QStringLiteral("b"), QStringLiteral("abcb"), 5), 0);
    EXPECT_EQ(Ttext::PosStrStartFrom(QStringLiteral("b"), QStringLiteral("abcb"), 0), 0);
    // The 1-based index 2 is ';', which is in the set; index 3 is 'b', and index 4 is past the
    // end.
    EXPECT_TRUE(Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 2));
    EXPECT_FALSE(Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 3));
    EXPECT_FALSE(Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 4));
    // In "a/b\c" the backslash at position 4 is the last character from the set.
    EXPECT_EQ(Ttext::LastCharPosInStr(QStringLiteral("\\/"), QStringLiteral("a/b\\c")), 4);
    EXPECT_EQ(Ttext::LastCharPosInStr(QStringLiteral("\\/"), QStringLiteral("abc")), 0);
}

TEST(Ttext, EditingInPlace)
{
    QString s = QStringLiteral("abcdef");
    // Removes 3 characters starting at 1-based position 2, so "abcdef" becomes "a" followed by
    // "ef".
    Ttext::DeleteStr(s, 2, 3);
    EXPECT_EQ(s, QStringLiteral("aef"));
    // A count that runs past the end removes only what is there, and position 0 removes nothing.
    Ttext::DeleteStr(s, 3, 10);
    EXPECT_EQ(s, QStringLiteral("ae"));
    Ttext::DeleteStr(s, 0, 1);
    EXPECT_EQ(s, QStringLiteral("ae"));
    // Inserts before the character at position 2. Position 0 prepends, and a position past the end
    // appends.
    Ttext::InsertStr(QStringLiteral("XY"), s, 2);
    EXPECT_EQ(s, QStringLiteral("aXYe"));
    Ttext::InsertStr(QStringLiteral("<"), s, 0);
    Ttext::InsertStr(QStringLiteral(">"), s, 100);
    EXPECT_EQ(s, QStringLiteral("<aXYe>"));
}

TEST(Ttext, BuildingTexts)
{
    EXPECT_EQ(Ttext::ConcatStr(QStringLiteral("ab"), QStringLiteral("cd")), QStringLiteral("abcd"));
    EXPECT_EQ(Ttext::RepeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    // A negative count gives an empty string.
    EXPECT_EQ(Ttext::RepeatString(QStringLiteral("ab"), -1), QString());
    EXPECT_EQ(Ttext::RepeatChar(QLatin1Char('-'), 4), QStringLiteral("----"));
    EXPECT_EQ(Ttext::LeftStr(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
    EXPECT_EQ(Ttext::RightStr(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(Ttext::LeftStr(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    // Counts UTF-16 code units; each of these four letters is one unit.
    EXPECT_EQ(Ttext::LengthStr(QStringLiteral("سلام")), 4);
    // Case changes touch only ASCII letters, so É and é stay as they are.
    EXPECT_EQ(Ttext::LowerCaseStr(QStringLiteral("AbC É")), QStringLiteral("abc É"));
    EXPECT_EQ(Ttext::UpperCaseStr(QStringLiteral("AbC é")), QStringLiteral("ABC é"));
    EXPECT_EQ(Ttext::ReverseStr(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(Ttext::ReplaceStr(QStringLiteral("[A] and [A], [a]"), QStringLiteral("[A]"), QStringLiteral("x")),
              QStringLiteral("x and x, [a]"));
    // An empty search text leaves the string unchanged instead of inserting between characters.
    EXPECT_EQ(Ttext::ReplaceStr(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(Ttext, TrimmingAndLineBreaks)
{
    const QString s = QStringLiteral("\t \r\n a b \x01\n");
    // Tabs, spaces, CR, LF and the control character 0x01 are all stripped; TrimLeft and TrimRight
    // strip only their own end.
    EXPECT_EQ(Ttext::Trim(s), QStringLiteral("a b"));
    EXPECT_EQ(Ttext::TrimLeft(s), QStringLiteral("a b \x01\n"));
    EXPECT_EQ(Ttext::TrimRight(s), QStringLiteral("\t \r\n a b"));
    // A lone LF or lone CR becomes CRLF, and an existing CRLF is not doubled.
    EXPECT_EQ(Ttext::SetLineBreaksStandard(QStringLiteral("a\nb\rc\r\nd\n\n")),
              QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n"));
}

TEST(Ttext, SplittingAndWrapping)
{
    QStringList parts{QStringLiteral("old")};
    // Any character from the set splits the text. Pieces are trimmed and empty ones dropped, the
    // list's old content is replaced, and the count is returned.
    EXPECT_EQ(Ttext::StrToArray(QStringLiteral(",;"), QStringLiteral("a, b;;  c d,"), parts), 3);
    EXPECT_EQ(parts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d")}));
    EXPECT_EQ(Ttext::StrToArray(QStringLiteral(","), QString(), parts), 0);
    EXPECT_TRUE(parts.isEmpty());

    EXPECT_EQ(Ttext::StringBrackToLines(QStringLiteral("the quick brown fox"), 10),
              QStringLiteral("the quick\r\nbrown fox"));
    // A line may break after a hyphen as well as at a space.
    EXPECT_EQ(Ttext::StringBrackToLines(QStringLiteral("well-known words"), 6), QStringLiteral("well-\r\nknown\r\nwords"));
    // A word longer than the width is kept whole on its own line.
    EXPECT_EQ(Ttext::StringBrackToLines(QStringLiteral("abcdefghijkl mn"), 5), QStringLiteral("abcdefghijkl\r\nmn"));
    EXPECT_EQ(Ttext::StringBrackToLines(QStringLiteral("short"), 10), QStringLiteral("short"));
    const QString wrapped = Ttext::StringBrackToLines(QStringLiteral("aa bb cc dd ee ff gg hh"), 8);
    for (const QString &line : wrapped.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.length(), 8) << line.toStdString();
}

TEST(Ttext, IsNumeric)
{
    const struct {
        const char *text;
        bool numeric;
    } cases[] = {
        {"0", true},  {"-5", true},   {"+7", true},   {"9223372036854775807", true},  {"-9223372036854775808", true},
        {"", false},  {"12a", false}, {"-", false},   {"9223372036854775808", false}, {"1.5", false},
        {" 5", false}, {"1 000", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Ttext::isNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
}
