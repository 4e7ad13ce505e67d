/*
 * Pins how NumberToPersianWords spells amounts, given as digit text or as 64-bit integers, in
 * Persian words. It also pins which inputs it rejects with the fixed message. IsNumberText and
 * ThreeDigitsToWords are checked as the pieces it is built from. The constants hold the expected
 * words, and each test builds its expected text from them.
 */
#include "core/calendar/persianwords.h"

#include <gtest/gtest.h>

using namespace NumberToString;

namespace {

const QString units[10] = {QStringLiteral("صفر"), QStringLiteral("يک"), QStringLiteral("دو"), QStringLiteral("سه"),
                           QStringLiteral("چهار"), QStringLiteral("پنج"), QStringLiteral("شش"), QStringLiteral("هفت"),
                           QStringLiteral("هشت"), QStringLiteral("نه")};
const QString tens2 = QStringLiteral("بيست");
const QString tens5 = QStringLiteral("پنجاه");
const QString tens9 = QStringLiteral("نود");
const QString teens2 = QStringLiteral("دوازده");
const QString teens5 = QStringLiteral("پانزده");
const QString hundreds1 = QStringLiteral("يکصد");
const QString hundreds2 = QStringLiteral("دويست");
const QString hundreds5 = QStringLiteral("پانصد");
const QString hundreds7 = QStringLiteral("هفتصد");
const QString hundreds9 = QStringLiteral("نهصد");
const QString thousand = QStringLiteral("هزار");
const QString million = QStringLiteral("ميليون");
const QString trillion = QStringLiteral("تريليون");
// Joins the hundreds, tens and units of a group, and also joins one three-digit group to the next,
// so it has a space on each side; sp goes between a group and its scale word.
const QString J = QStringLiteral(" و ");
const QString sp = QStringLiteral(" ");
const QString invalid = QStringLiteral("عدد مورد نظر بسيار بزرگ است و يا معتبر نيست");

} // namespace

// "3712500" splits into the groups 3 | 712 | 500. That gives 3 and million, then J, then 712
// (hundreds7 J teens2) and thousand, then J, then 500 (hundreds5). Zero groups are skipped, so
// "1000" ends at thousand and "1005" has nothing between thousand and 5. A last group with no
// scale word keeps a trailing space; zero alone has none. Leading zeros and surrounding spaces are
// dropped, and empty or blank text gives an empty string.
TEST(PersianWords, Amounts)
{
    const struct {
        const char *digits;
        QString words;
    } cases[] = {
        {"0", units[0]},
        {"", QString()},
        {"   ", QString()},
        {"5", units[5] + sp},
        {"15", teens5 + sp},
        {"25", tens2 + J + units[5] + sp},
        {"100", hundreds1 + sp},
        {"115", hundreds1 + J + teens5 + sp},
        {"1000", units[1] + sp + thousand},
        {"1005", units[1] + sp + thousand + J + units[5] + sp},
        {"1250000", units[1] + sp + million + J + hundreds2 + J + tens5 + sp + thousand},
        {"3712500", units[3] + sp + million + J + hundreds7 + J + teens2 + sp + thousand + J + hundreds5 + sp},
        {"007", units[7] + sp},
        {" 25 ", tens2 + J + units[5] + sp},
        {"-5", invalid},
        {"1,000", invalid},
        {"12a", invalid},
        {"1234567890123456", invalid},
    };
    // Streaming the digits names the failing case in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(NumberToPersianWords(QString::fromLatin1(c.digits)), c.words) << c.digits;
}

// Fifteen nines make five groups of 999, running from the trillion group down to a last group that
// has no scale word. A sixteenth digit turns the whole result into the message.
TEST(PersianWords, FifteenDigitsAreTheLimit)
{
    const QString nines = QString(15, QLatin1Char('9'));
    const QString group = hundreds9 + J + tens9 + J + units[9];
    const QString words = NumberToPersianWords(nines);
    EXPECT_TRUE(words.startsWith(group + sp + trillion + J));
    EXPECT_EQ(words.count(group), 5);
    EXPECT_TRUE(words.endsWith(group + sp));
    EXPECT_EQ(NumberToPersianWords(nines + QLatin1Char('9')), invalid);

    // Amounts held as 64-bit integers: the same words up to the largest amount, the message beyond.
    EXPECT_EQ(NumberToPersianWords(Q_INT64_C(999999999999999)), words);
    // 10^15 is the smallest 16-digit amount, so it is the first one refused.
    EXPECT_EQ(NumberToPersianWords(Q_INT64_C(1000000000000000)), invalid);
    // 3,000,000,000 is past the 32-bit range, and the integer form must still spell it like the
    // text form.
    EXPECT_EQ(NumberToPersianWords(Q_INT64_C(3000000000)), NumberToPersianWords(QStringLiteral("3000000000")));
    EXPECT_EQ(NumberToPersianWords(Q_INT64_C(-5)), invalid);
}

// IsNumberText accepts empty text and up to 15 ASCII digits with nothing else around them.
// ThreeDigitsToWords spells a single group with no trailing space and no scale word.
TEST(PersianWords, NumberTextAndGroups)
{
    EXPECT_TRUE(IsNumberText(QString()));
    EXPECT_TRUE(IsNumberText(QStringLiteral("012345678901234")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("0123456789012345")));
    EXPECT_FALSE(IsNumberText(QStringLiteral(" 1")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("۱۲"))); // Persian digits are not accepted

    EXPECT_EQ(ThreeDigitsToWords(7), units[7]);
    EXPECT_EQ(ThreeDigitsToWords(12), teens2);
    EXPECT_EQ(ThreeDigitsToWords(50), tens5);
    EXPECT_EQ(ThreeDigitsToWords(200), hundreds2);
    EXPECT_EQ(ThreeDigitsToWords(999), hundreds9 + J + tens9 + J + units[9]);
}
