// Field checks, marks and counts, the number filters and price texts.
#include "core/store/errors.h"
#include "core/store/validation.h"
#include "ui/widgets/validatededit.h"

#include <QTest>
#include <limits>
#include <gtest/gtest.h>

using namespace Validation;

namespace {

// One table row: the edit kind, the text, whether the field is required, and the verdict isValid
// must give.
struct KindCase {
    ZvEditType kind;
    const char *text;
    bool required;
    bool valid;
};

TEST(ValidationTest, EditKinds)
{
    // Whitespace-only text counts as empty, so a required field fails and an optional one passes.
    // A mobile needs eleven digits. A telephone passes with 7, 8 or 11 digits but not 9 or 10.
    // Email refuses capitals.
    const KindCase cases[] = {
        {ZvEditType::AllText, "   ", true, false},
        {ZvEditType::AllText, "   ", false, true},
        {ZvEditType::TextFarsi, "علی ۱۲-،", true, true},
        {ZvEditType::TextFarsi, "علی a", false, false},
        {ZvEditType::TextEnglish, "abc_1.2", true, true},
        {ZvEditType::TextEnglish, "ab c", true, false},
        {ZvEditType::TextEnglish, "abcد", false, false},
        {ZvEditType::Number, "42", true, true},
        {ZvEditType::Number, "", true, false},
        {ZvEditType::Number, "", false, true},
        {ZvEditType::Mobile, "0912345678", true, false},
        {ZvEditType::Mobile, "09123456789", true, true},
        {ZvEditType::Mobile, "", false, true},
        {ZvEditType::Tel, "1234567", true, true},
        {ZvEditType::Tel, "12345678", true, true},
        {ZvEditType::Tel, "02112345678", true, true},
        {ZvEditType::Tel, "123456789", false, false},
        {ZvEditType::Tel, "1234567890", false, false},
        {ZvEditType::Codemeli, "", false, true},
        {ZvEditType::Codemeli, "0084575948", true, true},
        {ZvEditType::Codemeli, "0084575941", true, false},
        {ZvEditType::email, "ali.reza@mail.com", true, true},
        {ZvEditType::email, "Ali@mail.com", true, false},
        {ZvEditType::TimeType, "9:30", true, true},
        {ZvEditType::TimeType2, "x", false, false},
        {ZvEditType::TimeType2, "", false, true},
        {ZvEditType::Price, "", false, true},
        {ZvEditType::Decimal, "", true, false},
        // Persian and Arabic-Indic digits count as digits; anything else in a number is an error,
        // also in an optional field (a pasted "12.5" is not 125).
        {ZvEditType::Number, "۱۲۳", true, true},
        {ZvEditType::Number, "٤٥", true, true},
        {ZvEditType::Number, "12.5", true, false},
        {ZvEditType::Number, "12.5", false, false},
        {ZvEditType::Number, "-", false, false},
        {ZvEditType::Number, "99999999999999999999", false, false},
        {ZvEditType::Price, "۴۵,۰۰۰", true, true},
        {ZvEditType::Price, "12.5", false, false},
        {ZvEditType::Price, "999,999,999,999,999", true, true},
        {ZvEditType::Price, "1,000,000,000,000,000", true, false},
        {ZvEditType::Mobile, "۰۹۱۲۱۲۳۴۵۶۷", true, true},
        {ZvEditType::Mobile, "0912-123456", true, false},
        {ZvEditType::Codemeli, "۰۰۸۴۵۷۵۹۴۱", true, false}, // not read as 0000000000
        {ZvEditType::Codemeli, "۰۰۸۴۵۷۵۹۴۸", true, true},
        {ZvEditType::TimeType2, "", true, false},
        {ZvEditType::TimeType2, "x", true, true},
    };
    // isValid returns an optional verdict; value() is used because every kind in the table is
    // expected to give one.
    for (const auto &c : cases)
        EXPECT_EQ(isValid(c.kind, QString::fromUtf8(c.text), c.required).value(), c.valid)
            << int(c.kind) << " '" << c.text << "' required=" << c.required;
    // Sheba gives no verdict at all, whatever the text.
    EXPECT_FALSE(isValid(ZvEditType::Sheba, "anything", true).has_value());
    // The extra arguments are a lower and an upper bound, and 5 is below 10.
    EXPECT_FALSE(*isValid(ZvEditType::Number, "5", true, 10, 20));
    // Prices are compared without their commas, so 25,000 is 25000 and exceeds the bound of 20000.
    EXPECT_FALSE(*isValid(ZvEditType::Price, "25,000", true, 0, 20000));
}

TEST(ValidationTest, ReasonsSayWhatIsWrong)
{
    const qint64 big = std::numeric_limits<qint64>::max();
    // Each failure has its own reason: a blank required field, non-digits, a value out of range
    // with both bounds in the text, or a price above the largest amount with grouped digits.
    EXPECT_EQ(invalidReason(ZvEditType::AllText, " ", true), "این قسمت باید پر شود.");
    EXPECT_EQ(invalidReason(ZvEditType::Number, "12.5", true), "فقط رقم وارد کنید.");
    EXPECT_EQ(invalidReason(ZvEditType::Number, "25", true, 0, 20), "عدد باید از 0 تا 20 باشد.");
    EXPECT_EQ(invalidReason(ZvEditType::Price, "1,000,000,000,000,000", true, 0, 999999999999999LL),
              "مبلغ نباید بیشتر از 999,999,999,999,999 ریال باشد.");
    EXPECT_TRUE(invalidReason(ZvEditType::TextFarsi, "abc", false).contains("فارسی"));
    // A valid value gives an empty reason, even with the full 64-bit upper bound; Sheba, which has
    // no verdict, also gives an empty reason.
    EXPECT_EQ(invalidReason(ZvEditType::Number, "42", true, 0, big), "");
    EXPECT_EQ(invalidReason(ZvEditType::Sheba, "x", true), "");
    EXPECT_FALSE(comboReason().isEmpty());
}

TEST(ValidationTest, NationalCode)
{
    EXPECT_TRUE(CheckCodemeli(""));           // becomes 0000000000
    EXPECT_FALSE(CheckCodemeli("1111111111")); // its check digit would fit
    // Changing only the last digit of a valid code from 9 to 8 makes it fail.
    EXPECT_TRUE(CheckCodemeli("0499370899"));
    EXPECT_FALSE(CheckCodemeli("0499370898"));
    EXPECT_TRUE(CheckCodemeli("499370899"));   // left-padded
    EXPECT_TRUE(CheckCodemeli("04993708991")); // judged on the first ten digits
}

TEST(ValidationTest, Email)
{
    // Addresses are trimmed first. The name part must be lowercase and may not start with an
    // underscore. The domain needs exactly one dot, so mail.co.ir, mail. and mail all fail.
    const std::pair<const char *, bool> cases[] = {
        {"ali@mail.com", true},   {"ali_1@mail-x.ir", true}, {"a.b@mail.com", true},
        {" ali@mail.com ", true}, {"Ali@mail.com", false},   {"ali@mail.co.ir", false},
        {"ali@mail.", false},     {"ali.mail.com", false},   {"_ali@mail.com", false},
        {"ali@mail", false},      {"ali@m-.com", false},     {"a.b_c@mail.com", false},
    };
    for (const auto &[text, ok] : cases)
        EXPECT_EQ(checkEmail(QString::fromUtf8(text)), ok) << text;
}

TEST(ValidationTest, TimeAndText)
{
    // Valid times have hours 0 to 23 written with one or two digits, a colon, then minutes 00 to
    // 59.
    for (const char *ok : {"9:30", "23:59", "00:00", "09:05"})
        EXPECT_TRUE(CheckTime(ok)) << ok;
    // 24:00 and 12:60 are out of range, 1230 has no colon, and 123:45 has a three-digit hour.
    for (const char *bad : {"24:00", "12:60", "1230", "9", "123:45"})
        EXPECT_FALSE(CheckTime(bad)) << bad;
    // CounterStr counts characters after trimming, so the result is two.
    EXPECT_EQ(CounterStr("  ab  "), 2);
    // GetNumber keeps only the digits, turning Persian and Arabic-Indic ones into Latin, and drops
    // letters, minus signs and commas.
    EXPECT_EQ(GetNumber("a1-2,3"), "123");
    EXPECT_EQ(GetNumber("۱-٢,3"), "123");
    // latinDigits converts both digit sets and leaves the rest of the text as it is.
    EXPECT_EQ(latinDigits("کد ۰۱۲۳۴۵۶۷۸۹ ٠١٢٣٤٥٦٧٨٩"), "کد 0123456789 0123456789");
}

TEST(ValidationTest, PriceTexts)
{
    // StringToPrice groups digits in threes. Empty text stays empty, and any non-digit throws
    // AppError.
    EXPECT_EQ(StringToPrice("1234567"), "1,234,567");
    EXPECT_EQ(StringToPrice(""), "");
    EXPECT_THROW(StringToPrice("12x"), AppError);
    // PriceToString removes the grouping and trims spaces.
    EXPECT_EQ(PriceToString(" 12,000 "), "12000");
    EXPECT_EQ(formatPrice(-1234), "-1,234");
    EXPECT_EQ(formatPrice(0), "0");
    // A space in a price works as three zeros: "12 " becomes 12,000, with the caret moved to its
    // end at position 6.
    EXPECT_EQ(priceFilter("12 ", 3).text, "12,000");
    EXPECT_EQ(priceFilter("12 ", 3).caret, 6);
    // Misplaced commas are regrouped, so 1,2345 becomes 12,345.
    EXPECT_EQ(priceFilter("1,2345", 6).text, "12,345");
    EXPECT_EQ(priceFilter("", 0).text, "");
    EXPECT_EQ(priceFilter("۴۵ ", 3).text, "45,000");
    // Every digit kept, however many (the check refuses what is too large).
    EXPECT_EQ(priceFilter("12345678901234567890", 20).text, "12,345,678,901,234,567,890");
    // A pasted text that is not a number stays for the check to mark (not 125 or 12,500).
    EXPECT_EQ(priceFilter("12.5", 4).text, "12.5");
    EXPECT_EQ(priceFilter("abc", 3).text, "abc");
    // numberFilter leaves non-digits in place and only converts digits, as ۱۲.۵ becoming 12.5
    // shows.
    EXPECT_EQ(numberFilter("a1b-2", 5, false).text, "a1b-2");
    EXPECT_EQ(numberFilter("۱۲.۵", 4, false).text, "12.5");
    EXPECT_EQ(numberFilter("-12", 3, true).text, "-12");
}

TEST(ValidatedEditTest, MarksCountOnceAndRecover)
{
    // The checker counts the fields that are currently marked invalid among the edits attached to
    // it.
    FieldChecker checker;
    ValidatedEdit mobile(ZvEditType::Mobile, true, &checker);
    ValidatedEdit name(ZvEditType::AllText, true, &checker);
    ValidatedEdit sheba(ZvEditType::Sheba, true, &checker);
    mobile.setText("0912");
    EXPECT_FALSE(mobile.check());
    EXPECT_FALSE(mobile.check()); // leaving an invalid field twice counts it once
    EXPECT_FALSE(name.check());
    // A four-digit mobile and an empty required name make two errors.
    EXPECT_EQ(checker.errorCounter(), 2);
    EXPECT_EQ(mobile.mark(), FieldMark::Invalid);
    mobile.setText("09121234567");
    EXPECT_TRUE(mobile.check());
    // Correcting the mobile removes its count, leaving only the name's.
    EXPECT_EQ(checker.errorCounter(), 1);
    sheba.check();
    EXPECT_EQ(sheba.mark(), FieldMark::None); // keeps whatever mark it had
    // A field that gives no verdict never changes the count.
    EXPECT_EQ(checker.errorCounter(), 1);
}

TEST(ValidatedEditTest, PriceFieldGroupsWhileTyping)
{
    ValidatedEdit price(ZvEditType::Price, true, nullptr);
    // The edit is shown and focused so the simulated key presses reach it.
    price.show();
    price.setFocus();
    // The typed space adds three zeros and the text is regrouped as it is typed; priceValue reads
    // the number without commas.
    QTest::keyClicks(&price, "25 ");
    EXPECT_EQ(price.text(), "25,000");
    EXPECT_EQ(price.priceValue(), 25000);
    ValidatedEdit number(ZvEditType::Number, true, nullptr);
    // When typed, letters and the minus sign are refused by the number edit, unlike pasted text.
    QTest::keyClicks(&number, "1a2-3");
    EXPECT_EQ(number.text(), "123");
}

TEST(ValidatedEditTest, PersianDigitsTypedOrPastedAreHeldAsLatinDigits)
{
    // Each character is sent as a key event that carries only its text, with Key_unknown as the
    // key code.
    const auto type = [](QWidget *w, const QString &text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    };
    ValidatedEdit number(ZvEditType::Number, true, nullptr);
    type(&number, "۱۲۳٤");
    EXPECT_EQ(number.text(), "1234");
    ValidatedEdit price(ZvEditType::Price, true, nullptr);
    type(&price, "۴۵۰۰۰");
    EXPECT_EQ(price.text(), "45,000");
    ValidatedEdit name(ZvEditType::AllText, true, nullptr);
    type(&name, "پلاک ۱۲");
    EXPECT_EQ(name.text(), "پلاک ۱۲"); // a Persian text keeps its digits
    // Turning on setLatinDigits also converts the digits already in the field.
    name.setLatinDigits(true);
    EXPECT_EQ(name.text(), "پلاک 12");

    // Pasted: digits become Latin, anything else stays and marks the field invalid with its reason.
    FieldChecker checker;
    ValidatedEdit stock(ZvEditType::Number, true, &checker);
    // insert acts as a paste: the digits are converted, but the dot stays for the check to refuse.
    stock.insert("۱۲.۵");
    EXPECT_EQ(stock.text(), "12.5");
    EXPECT_FALSE(stock.check());
    EXPECT_EQ(stock.reason(), "فقط رقم وارد کنید.");
    // The reason is also shown as the tooltip, and the checker points to this field as the first
    // invalid one.
    EXPECT_EQ(stock.toolTip(), stock.reason());
    EXPECT_EQ(checker.firstInvalidField(), &stock);
    stock.setText("12");
    // Once the text is valid, the reason and the checker's first invalid field are both cleared.
    EXPECT_TRUE(stock.check());
    EXPECT_TRUE(stock.reason().isEmpty());
    EXPECT_EQ(checker.firstInvalidField(), nullptr);
}

} // namespace
