/*
 * Reads typed numbers and the VAT setting, and works out invoice row figures in whole rials with
 * 64-bit integers. digitValue lets ASCII, Persian and Arabic-Indic digits be read alike by both
 * TaxRate::parse and readWhole. computeRow checks quantity and price by division before
 * multiplying, derives the discount, then hands over to retax. retax takes the tax through
 * TaxRate::taxOn on the net amount and passes each result through checked, so no figure beyond
 * MaxAmount is returned. currentTaxRate reads the setting on every call, so a changed TaxValue
 * applies to the next row worked out.
 */
#include "invoicemath.h"

#include "invoicetexts.h"

#include "core/store/settings.h"

namespace InvoiceMath {

namespace {

// The value 0..9 of an ASCII, Persian (U+06F0..) or Arabic-Indic (U+0660..) digit, else -1.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    return -1;
}

// readWhole skips blanks and both the ASCII and Arabic thousands separators, but only once a digit
// has been seen.
bool isGroupSeparator(QChar c) { return c == u',' || c == QChar(0x066C) || c.isSpace(); }
// Besides "." and U+066B, "/" also counts as the decimal point, so "9/5" reads as 9.5 in
// TaxRate::parse.
bool isDecimalSeparator(QChar c) { return c == u'.' || c == u'/' || c == QChar(0x066B); }

// Callers keep n at most 6, so 100 × pow10(n) stays at or below 10^8.
qint64 pow10(int n)
{
    qint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

} // namespace

qint64 checked(qint64 amount)
{
    if (!Money::fits(amount))
        throw InvoiceError(Money::TooLargeText);
    return amount;
}

std::optional<TaxRate> TaxRate::parse(const QString &text)
{
    const QString t = text.trimmed();
    qint64 numerator = 0;
    int decimals = 0;
    bool seenDigit = false;
    bool seenSeparator = false;
    for (const QChar c : t) {
        const int d = digitValue(c);
        if (d >= 0) {
            // Digits after the separator count toward decimals, and a seventh one refuses the
            // text; "9.5" ends as numerator 95, decimals 1.
            if (seenSeparator && ++decimals > 6)
                return std::nullopt;
            numerator = numerator * 10 + d;
            // Stopping once the digits pass 10^8 keeps numerator * 10 from overflowing on a long
            // text; a valid rate never needs more than 100 × 10^6.
            if (numerator > 100LL * 1000000)
                return std::nullopt;
            seenDigit = true;
        } else if (isDecimalSeparator(c) && !seenSeparator) {
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a rate above 100 percent ("100.5" gives 1005 > 100 × 10 = 1000) and a text with no
    // digit, such as a lone separator.
    if (!seenDigit || numerator > 100 * pow10(decimals))
        return std::nullopt;
    return TaxRate{numerator, decimals};
}

qint64 TaxRate::taxOn(qint64 net) const
{
    // net × numerator ÷ (100 × 10^decimals), split so that no step leaves 64 bits: with a rate of
    // at most 100 %, q × numerator never exceeds |net|, and r × numerator stays below 10^16.
    const qint64 divisor = 100 * pow10(decimals);
    // Rounding works on the magnitude and the sign goes back on afterwards, so halves go to even
    // on both sides: -94.5 gives -94.
    const bool negative = net < 0;
    const qint64 a = negative ? -net : net;
    const qint64 q = a / divisor;
    const qint64 r = a % divisor;
    // Example at 9 % (numerator 9, decimals 0, divisor 100) on net 1050: q = 10, r = 50, whole =
    // 90 + 450 / 100 = 94, rest = 50; 2 × 50 equals the divisor and 94 is even, so the tax stays
    // 94.
    qint64 whole = q * numerator + (r * numerator) / divisor;
    const qint64 rest = (r * numerator) % divisor;
    if (2 * rest > divisor || (2 * rest == divisor && whole % 2 != 0))
        ++whole;
    return negative ? -whole : whole;
}

TaxRate currentTaxRate()
{
    // An unreadable value is reported with the stored text appended to the message.
    const QString stored = SettingStore::value(QStringLiteral("TaxValue"));
    const std::optional<TaxRate> rate = TaxRate::parse(stored);
    if (!rate)
        throw InvoiceError(FactorText::TaxValueInvalid + stored);
    return *rate;
}

qint64 percentOf(qint64 amount, qint64 percent)
{
    // C++ division truncates toward zero; |amount| ≤ MaxAmount and percent ≤ 100 keep the product
    // far inside 64 bits.
    return amount * percent / 100;
}

std::optional<qint64> readWhole(const QString &text, bool allowMinus, qint64 limit, const QString &invalidText,
                                const QString &tooLargeText)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    bool negative = false;
    bool seenDigit = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const int d = digitValue(c);
        if (d >= 0) {
            // Tested before multiplying: value × 10 + d ≤ limit holds exactly when value ≤ (limit
            // − d) / 10. With limit 100, value 10 and digit 1, (100 − 1) / 10 = 9 < 10, so "101"
            // throws tooLargeText instead of wrapping.
            if (value > (limit - d) / 10)
                throw InvoiceError(tooLargeText);
            value = value * 10 + d;
            seenDigit = true;
        } else if (c == u'-' && allowMinus && !seenDigit && !negative) {
            negative = true;
        } else if (!isGroupSeparator(c) || !seenDigit) {
            throw InvoiceError(invalidText);
        }
    }
    // Reached by a text that is only a minus sign, or only a minus and separators.
    if (!seenDigit)
        throw InvoiceError(invalidText);
    return negative ? -value : value;
}

void retax(RowAmounts &row, bool official, const TaxRate &rate)
{
    // The net SumPrice − Takhfif is checked first, then the tax taken on it.
    row.Tax = official ? checked(rate.taxOn(checked(row.SumPrice - row.Takhfif))) : 0;
    row.TotalPrice = checked(row.SumPrice + row.Tax - row.Takhfif);
}

RowAmounts computeRow(qint64 number, qint64 price, DiscountKind kind, qint64 discount, bool official,
                      const TaxRate &rate)
{
    RowAmounts row;
    row.Number = number;
    row.Price = checked(price);
    // Tested by division, so that a product beyond the limit is never formed.
    const qint64 absPrice = price < 0 ? -price : price;
    const qint64 absNumber = number < 0 ? -number : number;
    if (absNumber > MaxQuantity)
        throw InvoiceError(FactorText::QuantityTooLarge);
    // A zero quantity skips the test because its product is 0. Otherwise, with integer division,
    // absPrice > MaxAmount / absNumber holds exactly when absPrice × absNumber > MaxAmount.
    if (absNumber != 0 && absPrice > MaxAmount / absNumber)
        throw InvoiceError(Money::TooLargeText);
    row.SumPrice = checked(price * number);
    const qint64 magnitude = row.SumPrice < 0 ? -row.SumPrice : row.SumPrice;
    if (kind == DiscountKind::Percent) {
        if (discount < 0 || discount > 100)
            throw InvoiceError(FactorText::PercentAbove100);
        // percentOf keeps SumPrice's sign and truncates: 10 % of -999 is -99.
        row.Takhfif = percentOf(row.SumPrice, discount);
    } else {
        if (discount < 0 || discount > magnitude)
            throw InvoiceError(FactorText::DiscountAboveAmount);
        // A rial discount is typed as a positive amount and takes the row's sign: SumPrice -1000
        // with discount 100 stores Takhfif -100.
        row.Takhfif = row.SumPrice < 0 ? -discount : discount;
    }
    retax(row, official, rate);
    return row;
}

} // namespace InvoiceMath
