/*
 * Checked rial arithmetic: each operation uses Qt's overflow-detecting primitive, and checked()
 * turns a 64-bit overflow or a result beyond MaxAmount into nothing.
 */
#include "money.h"

#include <QtNumeric>

namespace Money {

const QString TooLargeText = QStringLiteral("مبلغ از حد مجاز (999,999,999,999,999 ریال) بیشتر است.");

namespace {
std::optional<qint64> checked(bool overflow, qint64 result)
{
    // Example: multiply(10^12, 10^4) gives 10^16, which fits in 64 bits but exceeds MaxAmount, so
    // nothing is returned.
    if (overflow || !fits(result))
        return std::nullopt;
    return result;
}
} // namespace

std::optional<qint64> add(qint64 a, qint64 b)
{
    qint64 r = 0;
    const bool overflow = qAddOverflow(a, b, &r);
    return checked(overflow, r);
}

std::optional<qint64> subtract(qint64 a, qint64 b)
{
    qint64 r = 0;
    const bool overflow = qSubOverflow(a, b, &r);
    return checked(overflow, r);
}

std::optional<qint64> multiply(qint64 a, qint64 b)
{
    qint64 r = 0;
    const bool overflow = qMulOverflow(a, b, &r);
    return checked(overflow, r);
}

} // namespace Money
