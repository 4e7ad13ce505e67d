#pragma once
#include <QString>
#include <limits>
#include <optional>

// Edit kinds of the fields of every edit screen.
enum class ZvEditType {
    AllText, TextFarsi, TextEnglish, Number, Price, Tel, Mobile, Date, Codemeli, Decimal, email, Sheba,
    TimeType, TimeType2
};

// The field checks and number forms shared by every edit screen (the widgets in ui/widgets apply them).
namespace Validation {

int CounterStr(const QString &text);
// The digits of the text, in order, as Latin digits (Persian and Arabic-Indic digits count too).
QString GetNumber(const QString &text);
bool CheckFarsi(const QString &text);
bool CheckEnglish(const QString &text);
bool CheckCodemeli(const QString &melliCode);
bool checkEmail(const QString &text);
bool CheckTime(const QString &inputTime);
QString CheckDate(const QString &inputDate);

// Persian (U+06F0-U+06F9) and Arabic-Indic (U+0660-U+0669) digits as the Latin digits 0-9; every
// other character stays. A Persian keyboard types the first, some keyboards and pasted texts the second.
QString latinDigits(const QString &text);
QChar latinDigit(QChar c);
// Whether the fields of the kind keep their digits as Latin digits (numbers, prices, codes, dates,
// times and the Latin-only texts); Persian texts keep digits as typed.
bool usesLatinDigits(ZvEditType kind);
// Whether a character typed into a field of the kind is taken: Number, Tel, Mobile and Codemeli
// fields take digits (Number also "-" when allowMinus), Price fields digits and the space, Date
// fields digits and "/", TimeType fields digits and ":"; other kinds take everything.
bool acceptsTyped(ZvEditType kind, QChar c, bool allowMinus);

// Whether a field of the given kind holding text is valid; std::nullopt for kinds that leave the
// mark as it is (Sheba). A Number or Price field holding anything but an integer (a pasted "12.5")
// is invalid, and so is a price beyond max or beyond Money::MaxAmount (whatever max says).
std::optional<bool> isValid(ZvEditType kind, const QString &text, bool required,
                            qint64 min = std::numeric_limits<qint64>::min(),
                            qint64 max = std::numeric_limits<qint64>::max());
// Why such a field is invalid, in words for the user; empty when it is valid (or keeps its mark).
QString invalidReason(ZvEditType kind, const QString &text, bool required,
                      qint64 min = std::numeric_limits<qint64>::min(),
                      qint64 max = std::numeric_limits<qint64>::max());
// The reason a required drop-down list with nothing chosen is invalid.
QString comboReason();

// "#,##0" form of a whole number text; empty for an empty text; throws AppError when not a number.
QString StringToPrice(const QString &pstring);
// The digits of the trimmed text (as Latin digits).
QString PriceToString(const QString &pstring);
// "#,##0" form of a number.
QString formatPrice(qint64 value);

// Result of an input filter: the new text and caret position.
struct Filtered {
    QString text;
    int caret;
};
// The filters run on every change of a field's text. Characters typed that a field does not take
// never reach it (acceptsTyped); what else arrives (a paste) is kept as it is, so that the field's
// check marks it invalid instead of the text being quietly changed into another number.
// Number fields: digits become Latin digits.
Filtered numberFilter(const QString &text, int caret, bool allowMinus);
// Price fields: digits become Latin digits, a space becomes "000" and the number is shown as
// "#,##0" (every digit kept, whatever the length); a text holding anything else besides digits,
// spaces and thousands separators is left as it is. The caret moves by the change in length.
Filtered priceFilter(const QString &text, int caret);

} // namespace Validation

// A screen's count of invalid fields and the mark of each field.
enum class FieldMark { None, Valid, Invalid };
class ErrorCounter {
public:
    int count() const { return m_count; }
    void reset() { m_count = 0; }
    // Moves a field to a new mark and keeps the count.
    FieldMark mark(FieldMark current, bool valid);

private:
    int m_count = 0;
};
