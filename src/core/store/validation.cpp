/*
 * Checks the text of edit-screen fields by kind, turns Persian and Arabic-Indic digits into Latin
 * digits, and writes prices with thousands separators. Every verdict comes from judge: isValid
 * keeps only whether its reason is empty, and invalidReason keeps the reason text. acceptsTyped
 * screens each typed character, and numberFilter and priceFilter rewrite the whole text after each
 * change. ErrorCounter::mark counts invalid fields from the mark a field had before, so callers
 * must pass the field's current mark every time for the count to stay right.
 */
#include "validation.h"

#include "core/calendar/solarcalendar.h"
#include "clock.h"
#include "errors.h"
#include "money.h"
#include "session.h"

#include <algorithm>
#include <cmath>

namespace Validation {

namespace {
bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLowerOrDigit(QChar c) { return isLower(c) || isDigit(c); }
// The Arabic thousands separator U+066C, as Persian number texts group digits.
constexpr char16_t ArabicThousands = 0x066C;
bool isThousandsSeparator(QChar c) { return c == u',' || c == QChar(ArabicThousands); }

// The integer of a text of an optional "-" and one or more Latin digits (blanks around allowed).
enum class IntegerText { Empty, NotInteger, TooLarge, Ok };
// Digits are checked before toLongLong, so TooLarge can only mean overflow, as with
// "9223372036854775808". A lone "-" is NotInteger, and a blank text is Empty.
IntegerText readInteger(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return IntegerText::Empty;
    const int start = t.startsWith(u'-') ? 1 : 0;
    if (start == t.size())
        return IntegerText::NotInteger;
    for (int i = start; i < t.size(); ++i)
        if (!isDigit(t[i]))
            return IntegerText::NotInteger;
    bool ok = false;
    value = t.toLongLong(&ok);
    return ok ? IntegerText::Ok : IntegerText::TooLarge;
}

const QString RequiredReason = QStringLiteral("این قسمت باید پر شود.");
const QString DigitsOnlyReason = QStringLiteral("فقط رقم وارد کنید.");
const QString TooLargeReason = QStringLiteral("عدد وارد شده بیش از حد بزرگ است.");
} // namespace

// Length after trimming, so a field holding only blanks counts as empty.
int CounterStr(const QString &text) { return int(text.trimmed().size()); }

// Maps by offset from the start of each digit block, so U+06F5 becomes '0' + 5, which is '5'.
QChar latinDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x06F0 && u <= 0x06F9)
        return QChar(char16_t(u'0' + (u - 0x06F0)));
    if (u >= 0x0660 && u <= 0x0669)
        return QChar(char16_t(u'0' + (u - 0x0660)));
    return c;
}

QString latinDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = latinDigit(c);
    return out;
}

bool usesLatinDigits(ZvEditType kind)
{
    return kind != ZvEditType::AllText && kind != ZvEditType::TextFarsi;
}

bool acceptsTyped(ZvEditType kind, QChar c, bool allowMinus)
{
    // The digit test uses the converted character, so Persian digits pass, but "-" and the other
    // separators are compared as typed.
    const bool digit = isDigit(latinDigit(c));
    switch (kind) {
    case ZvEditType::Number: return digit || (allowMinus && c == u'-');
    case ZvEditType::Tel:
    case ZvEditType::Mobile:
    case ZvEditType::Codemeli: return digit;
    // The space is taken because priceFilter turns each space into "000".
    case ZvEditType::Price: return digit || c == u' ';
    case ZvEditType::Date: return digit || c == u'/';
    case ZvEditType::TimeType: return digit || c == u':';
    default: return true;
    }
}

QString GetNumber(const QString &text)
{
    QString out;
    for (QChar c : text) {
        c = latinDigit(c);
        if (isDigit(c))
            out += c;
    }
    return out;
}

// Only Latin letters are rejected, so digits, punctuation and any other script pass.
bool CheckFarsi(const QString &text)
{
    for (QChar c : text.trimmed())
        if (isLatinLetter(c))
            return false;
    return true;
}

bool CheckEnglish(const QString &text)
{
    for (QChar c : text.trimmed())
        if (!isLatinLetter(c) && !isDigit(c) && c != u'.' && c != u',' && c != u';' && c != u'_' && c != u'-')
            return false;
    return true;
}

// Extracts the digits, pads them on the left with zeros to ten and keeps the first ten. The tenth
// digit is checked against s, the first nine digits weighted 10 down to 2, with r = s % 11: it
// must equal r when r < 2, otherwise 11 - r. For "000000001", s = 1*2 = 2 and r = 2, so the check
// digit must be 9, giving "0000000019".
bool CheckCodemeli(const QString &melliCode)
{
    QString code = GetNumber(melliCode);
    while (code.trimmed().size() < 10)
        code.prepend(u'0');
    code = code.left(10);
    if (code == QLatin1String("0000000000"))
        return true;
    // A code made of one repeated digit from 1 to 9 is rejected before the checksum.
    for (char d = '1'; d <= '9'; ++d)
        if (code == QString(10, QChar::fromLatin1(d)))
            return false;
    const int c = code[9].digitValue();
    int s = 0;
    for (int i = 1; i <= 9; ++i)
        s += code[i - 1].digitValue() * (11 - i);
    const int r = s % 11;
    return (r < 2 && c == r) || (r >= 2 && c == 11 - r);
}

// Any capital letter rejects the text. Before "@", the text must start with a lowercase letter or
// digit, and "_" and "." are allowed only up to the first dot. After "@", the state follows
// hyphens and dots, and the text must end in lowercase letters after a dot.
bool checkEmail(const QString &input)
{
    const QString text = input.trimmed();
    for (QChar c : text)
        if (c >= u'A' && c <= u'Z')
            return false;
    enum State { Start, Local, LocalDot, Domain, Hyphen, AfterHyphen, TldStart, Tld };
    State st = Start;
    for (QChar c : text) {
        switch (st) {
        case Start:
            if (!isLowerOrDigit(c))
                return false;
            st = Local;
            break;
        case Local:
            if (c == u'@')
                st = Domain;
            else if (c == u'.')
                st = LocalDot;
            else if (!isLowerOrDigit(c) && c != u'_')
                return false;
            break;
        case LocalDot:
            if (c == u'@')
                st = Domain;
            else if (!isLowerOrDigit(c))
                return false;
            break;
        case Domain:
            if (c == u'-')
                st = Hyphen;
            else if (c == u'.')
                st = TldStart;
            // digits and letters continue the name; other characters are passed over
            break;
        case Hyphen:
            if (!isLowerOrDigit(c))
                return false;
            st = AfterHyphen;
            break;
        case AfterHyphen:
            if (c == u'.')
                st = TldStart;
            else if (!isLower(c) && c != u'-')
                return false;
            break;
        case TldStart:
        case Tld:
            if (!isLower(c))
                return false;
            st = Tld;
            break;
        }
    }
    // Only Tld accepts, so "a@b." (ending in TldStart) and "a@b" (ending in Domain) both fail.
    return st == Tld;
}

// Only 4 or 5 characters pass, and "9:30" is padded to "09:30". The character test lets "29:00"
// through, so the hour is also compared with 23.
bool CheckTime(const QString &inputTime)
{
    if (inputTime.size() != 4 && inputTime.size() != 5)
        return false;
    QString t = inputTime;
    while (t.size() < 5)
        t.prepend(u'0');
    if (!(t[0] >= u'0' && t[0] <= u'2') || !isDigit(t[1]) || t[2] != u':' || !(t[3] >= u'0' && t[3] <= u'5')
        || !isDigit(t[4]))
        return false;
    return t.left(2).toInt() <= 23;
}

// Uses the session's Shamsi date for today when it is set, otherwise the clock's time converted to
// a solar date string. Returns SolarUtl's verdict text, which judge compares with "ACCEPTED".
QString CheckDate(const QString &inputDate)
{
    return SolarUtl::CheckDate(inputDate, Session::TodayShamsi.isEmpty() ? SolarUtl::DateTimeToSolarStr(Clock::now())
                                                                         : Session::TodayShamsi);
}

namespace {

// The verdict on a field: nothing for a kind that keeps its mark, an empty text when the field is
// valid, otherwise why it is not.
std::optional<QString> judge(ZvEditType kind, const QString &input, bool required, qint64 min, qint64 max)
{
    // Digits are converted first, so Persian digits count in the Number, Price, Tel and Mobile
    // checks.
    const QString text = usesLatinDigits(kind) ? latinDigits(input) : input;
    const bool empty = CounterStr(text) == 0;
    const int len = CounterStr(text);
    const QString ok;
    // Sheba is answered before the empty test, so even a required, empty Sheba field keeps its
    // mark.
    if (kind == ZvEditType::Sheba)
        return std::nullopt;
    // An empty optional field is valid whatever its kind.
    if (empty)
        return required ? RequiredReason : ok;
    switch (kind) {
    case ZvEditType::AllText:
    case ZvEditType::Decimal:
    case ZvEditType::Sheba:
        return ok;
    case ZvEditType::TextFarsi:
        return CheckFarsi(text) ? ok : QStringLiteral("حروف لاتین پذیرفته نیست؛ فقط فارسی بنویسید.");
    case ZvEditType::TextEnglish:
        return CheckEnglish(text) ? ok : QStringLiteral("فقط حروف لاتین، رقم و نشانه های . , ; _ - پذیرفته است.");
    case ZvEditType::Number: {
        qint64 v = 0;
        switch (readInteger(text, v)) {
        case IntegerText::Empty:
        case IntegerText::Ok: break;
        case IntegerText::NotInteger: return DigitsOnlyReason;
        case IntegerText::TooLarge: return TooLargeReason;
        }
        // With the default bounds, the range takes any qint64.
        if (v < min || v > max)
            return QStringLiteral("عدد باید از %1 تا %2 باشد.").arg(min).arg(max);
        return ok;
    }
    case ZvEditType::Price: {
        // Grouped by thousands or not: digits alone make a price.
        QString digits;
        // Commas and U+066C are passed over, so "1,250,000" gives the digits "1250000".
        for (QChar c : text.trimmed()) {
            if (isDigit(c))
                digits += c;
            else if (!isThousandsSeparator(c))
                return DigitsOnlyReason;
        }
        if (digits.isEmpty())
            return DigitsOnlyReason;
        // No range lets a price past the largest amount the program takes.
        max = std::min(max, Money::MaxAmount);
        bool fits = false;
        const qint64 v = digits.toLongLong(&fits);
        // A digit string too long for qint64 fails toLongLong and gets the same message as a price
        // above max.
        if (!fits || v > max)
            return QStringLiteral("مبلغ نباید بیشتر از %1 ریال باشد.").arg(formatPrice(max));
        if (v < min)
            return QStringLiteral("مبلغ نباید کمتر از %1 ریال باشد.").arg(formatPrice(min));
        return ok;
    }
    case ZvEditType::Tel:
        // Any non-digit makes the digit count differ from the trimmed length. For example,
        // "021-1234" has 7 digits but a length of 8.
        if (GetNumber(text).size() != len)
            return DigitsOnlyReason;
        return len == 7 || len == 8 || len == 11 ? ok : QStringLiteral("شماره تلفن باید 7، 8 یا 11 رقم باشد.");
    case ZvEditType::Mobile:
        if (GetNumber(text).size() != len)
            return DigitsOnlyReason;
        return len == 11 ? ok : QStringLiteral("شماره همراه باید 11 رقم باشد.");
    case ZvEditType::Date: {
        const QString verdict = CheckDate(text);
        return verdict == QLatin1String("ACCEPTED") ? ok : verdict;
    }
    case ZvEditType::Codemeli:
        return CheckCodemeli(text) ? ok : QStringLiteral("کد ملی معتبر نیست.");
    case ZvEditType::email:
        return checkEmail(text) ? ok : QStringLiteral("نشانی ایمیل معتبر نیست (فقط حروف کوچک لاتین، مانند name@mail.com).");
    case ZvEditType::TimeType:
        return CheckTime(text) ? ok : QStringLiteral("ساعت را به شکل 09:30 بنویسید.");
    // Here the field is not empty, and such text is accepted only when the field is required.
    case ZvEditType::TimeType2:
        // Optional, it must stay empty.
        return required ? ok : QStringLiteral("این قسمت باید خالی بماند.");
    }
    return ok;
}

} // namespace

std::optional<bool> isValid(ZvEditType kind, const QString &text, bool required, qint64 min, qint64 max)
{
    const std::optional<QString> verdict = judge(kind, text, required, min, max);
    if (!verdict)
        return std::nullopt;
    // An empty reason means valid.
    return verdict->isEmpty();
}

QString invalidReason(ZvEditType kind, const QString &text, bool required, qint64 min, qint64 max)
{
    // A kind that keeps its mark gives an empty reason, like a valid field.
    return judge(kind, text, required, min, max).value_or(QString());
}

QString comboReason() { return QStringLiteral("یکی از موارد فهرست را انتخاب کنید."); }

namespace {
// Groups a plain digit string by thousands with ",".
QString groupDigits(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before position i when the count of digits from i onward is a multiple of
        // 3. For "1234567" that is at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString formatPrice(qint64 value)
{
    // The digits are grouped without the sign, so no comma lands right after "-".
    if (value < 0)
        return QStringLiteral("-") + groupDigits(QString::number(value).mid(1));
    return groupDigits(QString::number(value));
}

// Tries an integer first. Otherwise the text is read as a double and rounded to the nearest whole
// number, halves away from zero, so "12.5" becomes "13,000"? No: "12.5" becomes 13, written "13".
// Text that is neither a number nor finite throws AppError with "EConvertError".
QString StringToPrice(const QString &pstring)
{
    const QString t = pstring.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        return formatPrice(v);
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw AppError(QStringLiteral("'%1' is not a valid number").arg(t), QStringLiteral("EConvertError"));
    return formatPrice(qint64(std::llround(d)));
}

QString PriceToString(const QString &pstring) { return GetNumber(pstring.trimmed()); }

Filtered numberFilter(const QString &text, int caret, bool /*allowMinus*/)
{
    // Converting one character at a time keeps the length, so the caret stays where it was.
    return {latinDigits(text), caret};
}

// For example, "12 " with the caret at 3 gives the digits "12000" and the text "12,000". The
// length grows by 3, so the caret moves to 6.
Filtered priceFilter(const QString &text, int caret)
{
    QString digits;
    for (QChar c : text) {
        c = latinDigit(c);
        if (isDigit(c))
            digits += c;
        else if (c == u' ')
            digits += QStringLiteral("000");
        else if (!isThousandsSeparator(c))
            return {latinDigits(text), caret}; // not a number: the check says so
    }
    // leading zeros vanish in the number form
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QString out = digits.isEmpty() ? QString() : groupDigits(digits);
    // The clamp keeps the caret inside the new text when it shrinks, such as when leading zeros
    // are removed.
    const int newCaret = std::clamp(caret + int(out.size() - text.size()), 0, int(out.size()));
    return {out, newCaret};
}

} // namespace Validation

// The count changes only when a field crosses into or out of Invalid, so the same verdict given
// twice is counted once. Going from None to Valid leaves the count as it is.
FieldMark ErrorCounter::mark(FieldMark current, bool valid)
{
    if (valid) {
        if (current == FieldMark::Invalid)
            --m_count;
        return FieldMark::Valid;
    }
    if (current != FieldMark::Invalid)
        ++m_count;
    return FieldMark::Invalid;
}
