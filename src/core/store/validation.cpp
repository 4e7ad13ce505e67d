#include "validation.h"

#include "core/calendar/solarcalendar.h"
#include "clock.h"
#include "errors.h"
#include "session.h"

#include <algorithm>
#include <cmath>

namespace Validation {

namespace {
bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLowerOrDigit(QChar c) { return isLower(c) || isDigit(c); }
} // namespace

int CounterStr(const QString &text) { return int(text.trimmed().size()); }

QString GetNumber(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (isDigit(c))
            out += c;
    return out;
}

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

bool CheckCodemeli(const QString &melliCode)
{
    QString code = GetNumber(melliCode);
    while (code.trimmed().size() < 10)
        code.prepend(u'0');
    code = code.left(10);
    if (code == QLatin1String("0000000000"))
        return true;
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
    return st == Tld;
}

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

QString CheckDate(const QString &inputDate)
{
    return SolarUtl::CheckDate(inputDate, Session::TodayShamsi.isEmpty() ? SolarUtl::DateTimeToSolarStr(Clock::now())
                                                                         : Session::TodayShamsi);
}

std::optional<bool> isValid(ZvEditType kind, const QString &text, bool required, qint64 min, qint64 max)
{
    const bool empty = CounterStr(text) == 0;
    const int len = CounterStr(text);
    switch (kind) {
    case ZvEditType::AllText:
    case ZvEditType::Decimal:
        return required ? !empty : true;
    case ZvEditType::Price: {
        if (empty)
            return !required;
        // A price that cannot be held between Min and Max is refused rather than cut or wrapped.
        bool ok = false;
        const qint64 v = PriceToString(text).toLongLong(&ok);
        return ok && v >= min && v <= max;
    }
    case ZvEditType::TextFarsi:
        return required ? (!empty && CheckFarsi(text)) : (empty || CheckFarsi(text));
    case ZvEditType::TextEnglish:
        return required ? (!empty && CheckEnglish(text)) : (empty || CheckEnglish(text));
    case ZvEditType::Number: {
        if (!required)
            return true;
        if (empty)
            return false;
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text.trimmed()),
                           QStringLiteral("EConvertError"));
        return v >= min && v <= max;
    }
    case ZvEditType::Tel: {
        const bool lenOk = len == 7 || len == 8 || len == 11;
        return required ? lenOk : (empty || lenOk);
    }
    case ZvEditType::Mobile:
        return required ? len == 11 : (empty || len == 11);
    case ZvEditType::Date: {
        const auto accepted = [&] { return CheckDate(text) == QLatin1String("ACCEPTED"); };
        return required ? (!empty && accepted()) : (empty || accepted());
    }
    case ZvEditType::Codemeli:
        return required ? (!empty && CheckCodemeli(text)) : (empty || CheckCodemeli(text));
    case ZvEditType::email:
        return required ? (!empty && checkEmail(text)) : (empty || checkEmail(text));
    case ZvEditType::Sheba:
        return std::nullopt;
    case ZvEditType::TimeType:
        return required ? (!empty && CheckTime(text)) : (empty || CheckTime(text));
    case ZvEditType::TimeType2:
        return required ? !empty : empty;
    }
    return true;
}

namespace {
// Groups a plain digit string by thousands with ",".
QString groupDigits(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// The "#,##0" form of a digit string of any length (past 18 digits the value goes through a double
// and keeps only its first fifteen or so digits exactly).
QString formatDigits(const QString &digits)
{
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    if (ok)
        return groupDigits(QString::number(v));
    return groupDigits(QString::number(digits.toDouble(), 'f', 0));
}
} // namespace

QString formatPrice(qint64 value)
{
    if (value < 0)
        return QStringLiteral("-") + groupDigits(QString::number(value).mid(1));
    return groupDigits(QString::number(value));
}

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

Filtered numberFilter(const QString &text, int caret, bool allowMinus)
{
    QString out;
    for (QChar c : text)
        if (isDigit(c) || (allowMinus && c == u'-'))
            out += c;
    const int newCaret = std::clamp(caret + int(out.size() - text.size()), 0, int(out.size()));
    return {out, newCaret};
}

Filtered priceFilter(const QString &text, int caret)
{
    QString digits;
    for (QChar c : text) {
        if (isDigit(c))
            digits += c;
        else if (c == u' ')
            digits += QStringLiteral("000");
    }
    // leading zeros vanish in the number form
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QString out = digits.isEmpty() ? QString() : formatDigits(digits);
    const int newCaret = std::clamp(caret + int(out.size() - text.size()), 0, int(out.size()));
    return {out, newCaret};
}

} // namespace Validation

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
