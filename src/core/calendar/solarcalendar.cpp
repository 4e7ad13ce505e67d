/*
 * Converts between the Iranian solar and Gregorian calendars through Julian day numbers.
 * nowruzMarchDay finds, from the break-year table kBreaks, the March day on which a solar year
 * begins, and nowruzJulianDay turns it into a Julian day. A solar year is leap when the next new
 * year is 366 days later. Month lengths and running day counts in kTables serve DaysInMonth,
 * DayOfYear and DayOfYearToDate, which the conversions build on. On top of these sit helpers that
 * parse and format "yyyy/mm/dd" texts, write a long Persian date, give Unix milliseconds at Iran
 * Standard Time and check typed dates with Persian messages.
 */
#include "core/calendar/solarcalendar.h"

#include "core/store/errors.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <array>

namespace SolarUtl {

namespace {

// leapMonth is the month that gains a day in a leap year; every later month starts one day later,
// which DayOfYear and DayOfYearToDate add.
struct CalendarTable {
    std::array<int, 12> monthDays;
    std::array<int, 13> daysBefore; // days before months 1..12, then the common year length
    int leapMonth;
};

const CalendarTable kTables[2] = {
    // ckSolar
    {{31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
     {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365},
     12},
    // ckGregorian
    {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
     {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
     2},
};

// Any kind other than ckGregorian gets the solar table.
const CalendarTable &table(CalendarKind kind) { return kTables[kind == ckGregorian ? 1 : 0]; }

// Years (AP) at which the 33-year cycle of the official calendar shifts. Between two breaks the leap
// years follow the 33-year pattern; the last entry continues that pattern far beyond any year in use.
constexpr std::array<int, 21> kBreaks = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181, 1210,
                                         1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178, 3178 + 33 * 3000};

constexpr int kMinSolarYear = kBreaks.front();
// Two below the last break, so that year + 1, which solarLeap also evaluates, still stays below
// the final break.
constexpr int kMaxSolarYear = kBreaks.back() - 2;

// Day of March (Gregorian year year + 621) on which the solar year begins.
int nowruzMarchDay(int year)
{
    const int gy = year + 621;
    int leapJ = -14;
    int jp = kBreaks[0];
    int jump = 0;
    // Counts leap years up to the last break at or before year: each full 33 years of a stretch
    // add 8, and each 4 years left over add 1 more. jump keeps the length of the stretch that
    // contains year.
    for (std::size_t i = 1; i < kBreaks.size(); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (year < jm)
            break;
        leapJ += jump / 33 * 8 + (jump % 33) / 4;
        jp = jm;
    }
    const int n = year - jp;
    // Adds the leap years since the start of the current stretch; e.g. n = 5 gives 0*8 + (5+3)/4 =
    // 2.
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    // Gregorian leap days counted with the century rule; e.g. gy = 2024 gives 506 - (21*3/4 = 15)
    // - 150 = 341.
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    // The base day 20 moves by the difference between the two leap-day counts.
    return 20 + leapJ - leapG;
}

bool solarYearInRange(int year) { return year >= kMinSolarYear && year <= kMaxSolarYear; }

// Julian day number of 1 Farvardin of the solar year.
qint64 nowruzJulianDay(int year)
{
    // Counting from 1 March turns the returned March day into a Julian day without building a
    // March date from it.
    return QDate(year + 621, 3, 1).toJulianDay() + nowruzMarchDay(year) - 1;
}

bool solarLeap(int year)
{
    if (!solarYearInRange(year))
        return false;
    // Years out of range are reported as common.
    return nowruzJulianDay(year + 1) - nowruzJulianDay(year) == 366;
}

bool gregorianLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The solar date of a Julian day number; false when the year falls outside 1..9999.
bool julianDayToSolar(qint64 jd, int &year, int &month, int &day)
{
    // The Gregorian year minus 621 is the solar year that starts in its March. Dates from January
    // up to that new year belong to the year before, and the step back below handles them.
    int y = QDate::fromJulianDay(jd).year() - 621;
    // y - 1 must also be in range because the date may fall in the previous solar year.
    if (!solarYearInRange(y) || !solarYearInRange(y - 1))
        return false;
    if (jd < nowruzJulianDay(y))
        --y;
    // The 1-based day of the solar year; the new-year day itself gives n = 1.
    const int n = int(jd - nowruzJulianDay(y)) + 1;
    int m = 0;
    int d = 0;
    if (!DayOfYearToDate(ckSolar, n, y, m, d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

int toIntOrThrow(const QString &part)
{
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(part), QStringLiteral("EConvertError"));
    return value;
}

QString pad2(int value) { return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value); }

QString pad4(int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

// Each name has a space on both sides so DateToStringDate can put it between the day and the year;
// SolarMonthName trims them off.
const QString kSolarMonthNames[12] = {
    QStringLiteral(" فروردین "), QStringLiteral(" اردیبهشت "), QStringLiteral(" خرداد "),
    QStringLiteral(" تیر "),     QStringLiteral(" مرداد "),    QStringLiteral(" شهریور "),
    QStringLiteral(" مهر "),     QStringLiteral(" آبان "),     QStringLiteral(" آذر "),
    QStringLiteral(" دی "),      QStringLiteral(" بهمن "),     QStringLiteral(" اسفند "),
};

// Sunday = 1 .. Saturday = 7.
const QString kWeekdayNames[7] = {
    QStringLiteral("یک شنبه "), QStringLiteral("دوشنبه "), QStringLiteral("سه\u200Cشنبه "),
    QStringLiteral("چهار\u200Cشنبه "), QStringLiteral("پنج\u200Cشنبه "), QStringLiteral("جمعه "),
    QStringLiteral("شنبه "),
};

} // namespace

bool IsLeapYear(CalendarKind kind, int year)
{
    return kind == ckGregorian ? gregorianLeap(year) : solarLeap(year);
}

int DaysInMonth(CalendarKind kind, int year, int month)
{
    if (year <= 0 || month < 1 || month > 12)
        return 0;
    const CalendarTable &t = table(kind);
    int days = t.monthDays[month - 1];
    // The solar calendar adds the leap day to Esfand (month 12), the Gregorian one to February.
    if (month == t.leapMonth && IsLeapYear(kind, year))
        ++days;
    return days;
}

bool IsValidDate(CalendarKind kind, int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
           && day <= DaysInMonth(kind, year, month);
}

int DayOfYear(CalendarKind kind, int year, int month, int day)
{
    if (!IsValidDate(kind, year, month, day))
        return 0;
    const CalendarTable &t = table(kind);
    // daysBefore holds common-year totals; e.g. solar 1 Mehr gives 186 + 1 = 187, plus 0 because
    // Mehr comes before the solar leapMonth.
    int n = t.daysBefore[month - 1] + day;
    if (month > t.leapMonth && IsLeapYear(kind, year))
        ++n;
    return n;
}

bool DayOfYearToDate(CalendarKind kind, int dayOfYear, int year, int &month, int &day)
{
    const CalendarTable &t = table(kind);
    const bool leap = IsLeapYear(kind, year);
    month = 0;
    day = 0;
    int extra = 0;
    // Compares daysBefore[i-1], the total up to the end of month i-1, with dayOfYear, adding the
    // leap day once past leapMonth. Example, Gregorian leap year, day 60: at i=3 extra becomes 1
    // and 59+1 >= 60, so month = 2; extra goes back to 0 and day = 60 - 31 = 29.
    for (int i = 2; i <= 13; ++i) {
        if (i > t.leapMonth && leap)
            extra = 1;
        if (t.daysBefore[i - 1] + extra >= dayOfYear) {
            month = i - 1;
            if (month <= t.leapMonth)
                extra = 0;
            day = dayOfYear - (t.daysBefore[month - 1] + extra);
            break;
        }
    }
    // A day number beyond the year's length leaves month at 0, and this check then fails.
    return IsValidDate(kind, year, month, day);
}

bool GregorianToSolarDate(int &year, int &month, int &day)
{
    if (!IsValidDate(ckGregorian, year, month, day))
        return false;
    // Both calendars meet in one Julian day count.
    return julianDayToSolar(QDate(year, month, day).toJulianDay(), year, month, day);
}

bool SolarToGregorianDate(int &year, int &month, int &day)
{
    if (!IsValidDate(ckSolar, year, month, day))
        return false;
    // The Julian day of the new year plus the offset of the day within the year.
    const QDate g = QDate::fromJulianDay(nowruzJulianDay(year) + DayOfYear(ckSolar, year, month, day) - 1);
    // Turns away a result outside Gregorian years 1..9999.
    if (!IsValidDate(ckGregorian, g.year(), g.month(), g.day()))
        return false;
    year = g.year();
    month = g.month();
    day = g.day();
    return true;
}

QString FormatSolarDate(CalendarKind kind, int year, int month, int day)
{
    if (!IsValidDate(kind, year, month, day))
        return QString();
    return pad4(year) + QLatin1Char('/') + pad2(month) + QLatin1Char('/') + pad2(day);
}

QString DateTimeToSolarStr(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    int y = date.year();
    int m = date.month();
    int d = date.day();
    GregorianToSolarDate(y, m, d);
    return FormatSolarDate(ckSolar, y, m, d);
}

QString ZvMiladyToShamsiStr(const QDateTime &dTime) { return DateTimeToSolarStr(dTime); }

QString MiladiStrToShamsiStr(const QString &miladi)
{
    // Fixed positions: year in characters 1-4, month in 6-7, day in 9-10; the separators are never
    // checked.
    int y = toIntOrThrow(miladi.mid(0, 4));
    int m = toIntOrThrow(miladi.mid(5, 2));
    int d = toIntOrThrow(miladi.mid(8, 2));
    GregorianToSolarDate(y, m, d);
    return QString::number(y) + QLatin1Char('/') + pad2(m) + QLatin1Char('/') + pad2(d);
}

QString ShamsiStrToMiladiStr(const QString &shamsi)
{
    const QString fallback = QStringLiteral("1970/01/01");
    // The shortest text read is 9 characters, so the day may be a single digit at the end.
    if (shamsi.length() < 9)
        return fallback;
    const int day = toIntOrThrow(shamsi.mid(8, 2));
    const int month = toIntOrThrow(shamsi.mid(5, 2));
    const int year = toIntOrThrow(shamsi.mid(0, 4));
    if (year < 1 || year > 9999)
        return fallback;
    // Day number within the year, counted on without checking the month's length (30 Esfand of a
    // common year is the next 1 Farvardin).
    const int n = month <= 7 ? (month - 1) * 31 + day : (month - 7) * 30 + 186 + day;
    // Example: 1 Mehr gives n = (7-7)*30 + 186 + 1 = 187, the same value as (7-1)*31 + 1 in the
    // other branch.
    const QDate g = QDate::fromJulianDay(nowruzJulianDay(year) + n - 1);
    return pad4(g.year()) + QLatin1Char('/') + pad2(g.month()) + QLatin1Char('/') + pad2(g.day());
}

qint64 UNIXTimeInMillisecondsFDate(const QString &fDate, const QTime &timeOfDay)
{
    const QString miladi = ShamsiStrToMiladiStr(fDate);
    const QDate date = QDate::fromString(miladi, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        throw AppError(QStringLiteral("'%1' is not a valid date").arg(miladi), QStringLiteral("EConvertError"));
    // The date and the wall-clock time are Iran Standard Time (UTC+03:30 all year).
    constexpr qint64 iranOffsetMs = (3 * 60 + 30) * 60 * 1000LL;
    // An invalid time counts as midnight.
    const QTime time = timeOfDay.isValid() ? timeOfDay : QTime(0, 0);
    // Builds the wall-clock value as if it were UTC, then subtracts 3 h 30 min; e.g. midnight of a
    // date becomes 20:30 UTC of the day before.
    return QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch() - iranOffsetMs;
}

qint64 UNIXTimeInMillisecondsFDate(const QString &fDate)
{
    // QTime::currentTime is the machine's local time and is taken here as Iran time.
    return UNIXTimeInMillisecondsFDate(fDate, QTime::currentTime());
}

QString DateToStringDate(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    if (!date.isValid())
        return QString();
    int y = date.year();
    int m = date.month();
    int d = date.day();
    GregorianToSolarDate(y, m, d);
    // Qt numbers Monday 1 .. Sunday 7; % 7 + 1 turns Sunday 7 into 1 and Monday 1 into 2, matching
    // kWeekdayNames.
    const int weekday = date.dayOfWeek() % 7 + 1; // Sunday = 1
    // Guards the lookup when the conversion has left a month outside 1..12.
    const QString monthName = m >= 1 && m <= 12 ? kSolarMonthNames[m - 1] : QString();
    return kWeekdayNames[weekday - 1] + QString::number(d) + monthName + QString::number(y);
}

QString SolarMonthName(int month)
{
    return month >= 1 && month <= 12 ? kSolarMonthNames[month - 1].trimmed() : QString();
}

QString WeekdayName(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? kWeekdayNames[weekday - 1].trimmed() : QString();
}

QString CheckDate(const QString &inputDate, const QString &todayShamsi)
{
    // A blank part counts as 0 and then fails the range checks; a part that is not a number throws
    // AppError.
    const auto part = [](const QString &text) {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? 0 : toIntOrThrow(trimmed);
    };
    const int year = part(inputDate.mid(0, 4));
    const int month = part(inputDate.mid(5, 2));
    const int day = part(inputDate.mid(8, 2));

    const QString lowText = QStringLiteral("1250");
    // Reading the limit from the same text keeps the message and the check in step.
    const int low = lowText.toInt();
    const int high = 1500;
    const QString accepted = QStringLiteral("ACCEPTED");

    if (year < low || year > high)
        return QStringLiteral("سال باید بین ") + lowText + QStringLiteral(" تا ") + QString::number(high)
               + QStringLiteral(" باشد.");

    const bool longEsfand = IsLeapYear(ckSolar, year);
    // Before the last allowed year, each month is checked only against its own length, with
    // Esfand's length set by the leap rule.
    if (year < high) {
        if (month >= 1 && month <= 6)
            return day >= 1 && day <= 31 ? accepted : QStringLiteral("روز باید بین ۱ تا ۳۱ باشد.");
        if ((month >= 7 && month <= 11) || (month == 12 && longEsfand))
            return day >= 1 && day <= 30 ? accepted : QStringLiteral("روز باید بین ۱ تا ۳0 باشد.");
        if (month == 12)
            return day >= 1 && day <= 29 ? accepted : QStringLiteral("روز باید بین ۱ تا 29 باشد.");
        return QStringLiteral("ماه باید بین 1 و 12 باشد.");
    }

    // The last year allowed: up to today's month and day.
    const int todayMonth = todayShamsi.mid(5, 2).toInt();
    const int todayDay = todayShamsi.mid(8, 2).toInt();
    // Earlier months of the last year take their full lengths, the current month is limited to
    // today's day, and later months are refused.
    if (month < todayMonth) {
        if (month >= 1 && month <= 6)
            return day >= 1 && day <= 31 ? accepted : QStringLiteral("روز باید بین ۱ تا 31 باشد.");
        if ((month >= 7 && month <= 11) || (month == 12 && longEsfand))
            return day >= 1 && day <= 30 ? accepted : QStringLiteral("روز باید بین ۱ تا 30 باشد.");
        if (month == 12)
            return day >= 1 && day <= 29 ? accepted : QStringLiteral("روز باید بین ۱ تا 29 باشد.");
        return QString();
    }
    if (month == todayMonth)
        return day >= 1 && day <= todayDay
                   ? accepted
                   : QStringLiteral("روز باید بین ۱ تا ") + QString::number(todayDay) + QStringLiteral(" باشد.");
    return QStringLiteral("ماه باید بین ۱ تا ") + QString::number(todayMonth) + QStringLiteral(" باشد.");
}

QString CheckDate(const QString &inputDate)
{
    // Today comes from the local clock, converted to a solar text.
    return CheckDate(inputDate, DateTimeToSolarStr(QDateTime::currentDateTime()));
}

} // namespace SolarUtl
