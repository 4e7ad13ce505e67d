/*
 * Turns a text of decimal digits into Persian words. The text is left-padded with zeros to a
 * multiple of three digits, each nonzero group of three is spelled by ThreeDigitsToWords and given
 * its scale word, and the pieces are joined with kJoin. Validation happens once, in IsNumberText;
 * the qint64 overload only turns away negatives and passes the digits to the text form.
 */
#include "core/calendar/persianwords.h"

namespace NumberToString {

namespace {

const QString kUnits[10] = {QStringLiteral("صفر"), QStringLiteral("يک"), QStringLiteral("دو"), QStringLiteral("سه"), QStringLiteral("چهار"), QStringLiteral("پنج"), QStringLiteral("شش"), QStringLiteral("هفت"), QStringLiteral("هشت"), QStringLiteral("نه")};
const QString kTens[10] = {QString(), QString(), QStringLiteral("بيست"), QStringLiteral("سي"), QStringLiteral("چهل"), QStringLiteral("پنجاه"), QStringLiteral("شصت"), QStringLiteral("هفتاد"), QStringLiteral("هشتاد"), QStringLiteral("نود")};
const QString kTeens[10] = {QStringLiteral("ده"), QStringLiteral("يازده"), QStringLiteral("دوازده"), QStringLiteral("سيزده"), QStringLiteral("چهارده"), QStringLiteral("پانزده"), QStringLiteral("شانزده"), QStringLiteral("هفده"), QStringLiteral("هجده"), QStringLiteral("نوزده")};
const QString kHundreds[10] = {QString(), QStringLiteral("يکصد"), QStringLiteral("دويست"), QStringLiteral("سيصد"), QStringLiteral("چهارصد"), QStringLiteral("پانصد"), QStringLiteral("ششصد"), QStringLiteral("هفتصد"), QStringLiteral("هشتصد"), QStringLiteral("نهصد")};
// Indexed by the group's position from the right, 0 to 4. Fifteen digits make five groups, so
// IsNumberText's length limit keeps the index within these five entries.
const QString kScales[5] = {QString(), QStringLiteral("هزار"), QStringLiteral("ميليون"), QStringLiteral("ميليارد"), QStringLiteral("تريليون")};
// Joins the pieces: space, vav, space.
const QString kJoin = QStringLiteral(" و ");
const QString kInvalid = QStringLiteral("عدد مورد نظر بسيار بزرگ است و يا معتبر نيست");

} // namespace

bool IsNumberText(const QString &text)
{
    if (text.length() >= 16)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ThreeDigitsToWords(int n)
{
    QString s;
    if (n >= 100)
        s = kHundreds[n / 100 % 10] + kJoin;
    const int r = n % 100;
    if (r >= 10 && r <= 19)
        return s + kTeens[r - 10];
    if (r / 10 != 0)
        s += kTens[r / 10] + kJoin;
    if (r % 10 != 0)
        s += kUnits[r % 10] + kJoin;
    // Each piece ends in kJoin, so chopping three characters drops the trailing joiner; e.g. 205
    // builds hundreds+join+units+join, which becomes hundreds+join+units. The teens return earlier
    // because they add no joiner.
    s.chop(3);
    return s;
}

QString NumberToPersianWords(const QString &text)
{
    QString digits = text.trimmed();
    if (!IsNumberText(digits))
        return kInvalid;
    // Zero needs its own word because groups equal to zero are skipped below.
    if (digits == QLatin1String("0"))
        return kUnits[0];
    // Example: 7 digits give (7+2)/3*3 = 9, so two zeros are added and there are three groups. An
    // empty text takes width 3, becomes "000", and its one zero group yields an empty result.
    const qsizetype width = digits.isEmpty() ? 3 : (digits.length() + 2) / 3 * 3;
    digits = digits.rightJustified(width, QLatin1Char('0'));
    const int groups = int(digits.length() / 3);
    QString words;
    for (int i = 0; i < groups; ++i) {
        const int n = digits.mid(i * 3, 3).toInt();
        if (n != 0)
            words += ThreeDigitsToWords(n) + QLatin1Char(' ') + kScales[groups - 1 - i] + kJoin;
    }
    // Removes the joiner left after the last nonzero group.
    words.chop(3);
    return words;
}

QString NumberToPersianWords(qint64 amount)
{
    return amount < 0 ? kInvalid : NumberToPersianWords(QString::number(amount));
}

} // namespace NumberToString
