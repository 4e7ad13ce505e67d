#pragma once
#include "core/store/errors.h"
#include "core/store/money.h"

#include <QString>
#include <optional>

// A rule of the invoices refused what the user asked for; text() is the Persian message to show.
class InvoiceError : public AppError {
public:
    explicit InvoiceError(const QString &text) : AppError(text, QStringLiteral("EInvoiceError")) {}
};

// Print kinds of an invoice (FactorPrintTypeId): official invoices carry VAT, unofficial ones do not.
namespace FactorPrintType {
inline constexpr int None = 0;
inline constexpr int Rasmi = 1;      // official
inline constexpr int GheyrRasmi = 2; // unofficial
inline bool isValid(int type) { return type == Rasmi || type == GheyrRasmi; }
} // namespace FactorPrintType

// How the discount box of a row is read.
enum class DiscountKind { Rial = 1, Percent = 2 };

// Money on invoices: whole rials in 64-bit integers, never floating point.
namespace InvoiceMath {

// The largest amount an invoice row or total may reach (Money::MaxAmount): anything beyond it is
// refused with Money::TooLargeText, never wrapped.
inline constexpr qint64 MaxAmount = Money::MaxAmount;
// A row's quantity is a signed 32-bit value, like an item's stock.
inline constexpr qint64 MaxQuantity = 2'147'483'647LL;

// Throws InvoiceError (amount too large) unless the amount is within MaxAmount.
qint64 checked(qint64 amount);

// The VAT rate in percent as an exact decimal: numerator / 10^decimals percent. "9.5" is 95 / 10^1.
struct TaxRate {
    qint64 numerator = 0;
    int decimals = 0;

    // Reads the TaxValue setting: a non-negative decimal of at most 100 percent with up to six
    // decimals, written with ASCII, Persian or Arabic-Indic digits and ".", "/" or the Arabic
    // decimal separator. Nothing for anything else (an empty text included).
    static std::optional<TaxRate> parse(const QString &text);
    // The tax on a net amount: net × rate ÷ 100, rounded to the nearest rial with halves going to
    // the even neighbour (94.5 -> 94, 103.5 -> 104, -94.5 -> -94). Exact for every amount within
    // MaxAmount.
    qint64 taxOn(qint64 net) const;
};

// The rate stored in the TaxValue setting, read now; throws InvoiceError when it is not a rate.
TaxRate currentTaxRate();

// percent × amount ÷ 100, truncated toward zero (10 % of 999 is 99).
qint64 percentOf(qint64 amount, qint64 percent);

// The value of a whole-number text typed in a box: ASCII, Persian or Arabic-Indic digits, thousands
// separators and blanks ignored, an optional leading minus when allowed. Nothing for an empty text;
// throws InvoiceError(invalidText) for anything else that is not such a number, and
// InvoiceError(tooLarge) beyond the limit.
std::optional<qint64> readWhole(const QString &text, bool allowMinus, qint64 limit, const QString &invalidText,
                                const QString &tooLargeText);

// The figures of one invoice row.
struct RowAmounts {
    qint64 Number = 0;   // quantity
    qint64 Price = 0;    // unit price
    qint64 SumPrice = 0; // Price × Number
    qint64 Takhfif = 0;  // discount
    qint64 Tax = 0;      // VAT (0 on unofficial invoices)
    qint64 TotalPrice = 0; // SumPrice + Tax − Takhfif
};

// Works out a row. A rial discount is at most the row's amount and takes the amount's sign (a
// discount on a returned row lowers the refund, as a percentage does); a percentage is at most 100.
// The tax is taken on SumPrice − Takhfif at rate when official. Throws InvoiceError for a discount
// beyond those bounds and for any figure beyond MaxAmount.
RowAmounts computeRow(qint64 number, qint64 price, DiscountKind kind, qint64 discount, bool official,
                      const TaxRate &rate);
// The tax and total of a row whose SumPrice and Takhfif stay, for another print kind or rate.
void retax(RowAmounts &row, bool official, const TaxRate &rate);

} // namespace InvoiceMath
