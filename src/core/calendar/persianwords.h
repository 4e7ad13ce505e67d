#pragma once
#include <QString>

// A whole amount written out in Persian words, as printed invoices carry it.
// Works on the text of the digits, so its limit is fifteen digits, not a machine integer.
namespace NumberToString {

// The words of a text of at most fifteen decimal digits (leading zeros allowed, surrounding blanks
// ignored); a fixed "too large or not valid" message for anything else. An empty text gives an empty result.
QString NumberToPersianWords(const QString &text);
// The words of a whole amount: up to 999,999,999,999,999; a negative amount or a longer one gives the
// fixed message.
QString NumberToPersianWords(qint64 amount);
// True when the text has fewer than 16 characters, all of them digits 0-9 (the empty text qualifies).
bool IsNumberText(const QString &text);
// The words of one group of three digits, 1..999.
QString ThreeDigitsToWords(int n);

} // namespace NumberToString
