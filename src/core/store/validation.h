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
QString GetNumber(const QString &text);
bool CheckFarsi(const QString &text);
bool CheckEnglish(const QString &text);
bool CheckCodemeli(const QString &melliCode);
bool checkEmail(const QString &text);
bool CheckTime(const QString &inputTime);
QString CheckDate(const QString &inputDate);

// Whether a field of the given kind holding text is valid; std::nullopt for kinds that leave the
// mark as it is (Sheba). Throws AppError for a Number field whose text is not an integer.
std::optional<bool> isValid(ZvEditType kind, const QString &text, bool required,
                            qint64 min = std::numeric_limits<qint64>::min(),
                            qint64 max = std::numeric_limits<qint64>::max());

// "#,##0" form of a whole number text; empty for an empty text; throws AppError when not a number.
QString StringToPrice(const QString &pstring);
// The digits of the trimmed text.
QString PriceToString(const QString &pstring);
// "#,##0" form of a number.
QString formatPrice(qint64 value);

// Result of an input filter: the new text and caret position.
struct Filtered {
    QString text;
    int caret;
};
// Keeps digits (and "-" when allowMinus); the caret moves by the change in length.
Filtered numberFilter(const QString &text, int caret, bool allowMinus);
// Keeps digits, a space becomes "000", shown as "#,##0"; the caret moves by the change in length.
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
