#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

// Money is whole rials in signed 64-bit integers, never floating point. The largest amount the
// program takes is 999,999,999,999,999 rials: the longest amount the invoice's words can spell
// (fifteen digits). Anything beyond it is refused with TooLargeText, never cut or wrapped.
//
//   const std::optional<qint64> sum = Money::multiply(price, quantity);
//   if (!sum) throw AppError(Money::TooLargeText);
namespace Money {

inline constexpr qint64 MaxAmount = 999'999'999'999'999LL;

// The message for an amount beyond MaxAmount (either sign).
extern const QString TooLargeText;

// True when the amount lies within -MaxAmount .. MaxAmount.
constexpr bool fits(qint64 amount) { return amount >= -MaxAmount && amount <= MaxAmount; }

// The sum, difference and product when they fit; nothing when the result would go beyond MaxAmount
// (also when it would not even fit in 64 bits).
std::optional<qint64> add(qint64 a, qint64 b);
std::optional<qint64> subtract(qint64 a, qint64 b);
std::optional<qint64> multiply(qint64 a, qint64 b);

} // namespace Money
