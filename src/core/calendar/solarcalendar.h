#pragma once
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

// The Iranian solar (Jalali) calendar: one leap rule, the 33-year-cycle arithmetic that matches the
// official calendar, used by every conversion. Dates are texts "yyyy/mm/dd".
namespace SolarUtl {

enum CalendarKind { ckSolar = 0, ckGregorian = 1 };

bool IsLeapYear(CalendarKind kind, int year);
// 0 when year is 0 or month is outside 1..12.
int DaysInMonth(CalendarKind kind, int year, int month);
bool IsValidDate(CalendarKind kind, int year, int month, int day);
// 1-based day of the year; 0 for an invalid date.
int DayOfYear(CalendarKind kind, int year, int month, int day);
// Month and day of a day number of the year; both 0 and false when not found.
bool DayOfYearToDate(CalendarKind kind, int dayOfYear, int year, int &month, int &day);
// Replaces a Gregorian date by the solar date; false (values untouched) when the date is invalid.
bool GregorianToSolarDate(int &year, int &month, int &day);
// Replaces a solar date by the Gregorian date; false (values untouched) when the date is invalid.
bool SolarToGregorianDate(int &year, int &month, int &day);
// "yyyy/mm/dd"; empty when the date is not valid in that calendar.
QString FormatSolarDate(CalendarKind kind, int year, int month, int day);
// Solar "yyyy/mm/dd" of the date part.
QString DateTimeToSolarStr(const QDateTime &dateTime);
QString ZvMiladyToShamsiStr(const QDateTime &dTime);
// Gregorian "yyyy/mm/dd" -> solar "y/mm/dd" (year unpadded); an invalid Gregorian date comes back
// re-formatted but unconverted. Throws AppError ("EConvertError") when a part is not a number.
QString MiladiStrToShamsiStr(const QString &miladi);
// Solar "yyyy/mm/dd" -> Gregorian "yyyy/mm/dd"; "1970/01/01" for a text shorter than 9 characters or a
// year outside 1..9999. Days beyond a month's end run on into the next month (30 Esfand of a common
// year is 1 Farvardin). Throws AppError ("EConvertError") when a part is not a number.
QString ShamsiStrToMiladiStr(const QString &shamsi);
// Milliseconds since 1970-01-01 00:00 of a solar date text.
qint64 UNIXTimeInMillisecondsFDate(const QString &fDate);
// The instant (Unix milliseconds, UTC) of the solar date at the given wall-clock time of day in Iran
// Standard Time (UTC+03:30, no daylight saving). The one-argument form takes the local time of day now.
// Throws AppError when the date text is not a date.
qint64 UNIXTimeInMillisecondsFDate(const QString &fDate, const QTime &timeOfDay);
// Long Persian text: weekday name, day, month name, year.
QString DateToStringDate(const QDateTime &dateTime);
// "ACCEPTED" or a Persian message for a typed solar date.
QString CheckDate(const QString &inputDate);
// The same, with the year 1500 limited to today's month and day (todayShamsi "yyyy/mm/dd"); the
// one-argument form takes today from the local clock.
QString CheckDate(const QString &inputDate, const QString &todayShamsi);
// Persian name of a solar month 1..12 (no surrounding spaces); empty otherwise.
QString SolarMonthName(int month);
// Persian name of a weekday, Sunday = 1 .. Saturday = 7 (no trailing space); empty otherwise.
QString WeekdayName(int weekday);

} // namespace SolarUtl
