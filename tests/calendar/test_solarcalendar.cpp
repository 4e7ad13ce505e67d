/*
 * Checks SolarUtl's conversions between Gregorian and solar (Persian) dates. It covers the
 * in-place integer conversions, the yyyy/MM/dd text forms, leap years, validity, day-of-year
 * arithmetic and formatting. It also covers Unix milliseconds on the Iran clock, the long
 * weekday-day-month-year text, CheckDate's messages, and the month and weekday names. Fixed
 * official dates are checked every way, and every day over two centuries is round-tripped. On
 * failure, the integer conversions and CheckDate's text conversions throw AppError.
 */
#include "core/calendar/solarcalendar.h"
#include "core/store/errors.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace SolarUtl;

namespace {

// The conversion rewrites the local copies in place. EXPECT is used rather than ASSERT because
// gtest's ASSERT only works in functions that return void; on failure, the helper formats whatever
// values remain.
QString toSolar(int y, int m, int d)
{
    EXPECT_TRUE(GregorianToSolarDate(y, m, d));
    return FormatSolarDate(ckSolar, y, m, d);
}

QString toGregorian(int y, int m, int d)
{
    EXPECT_TRUE(SolarToGregorianDate(y, m, d));
    return FormatSolarDate(ckGregorian, y, m, d);
}

// A solar date as zero-padded yyyy/MM/dd text next to the Gregorian day it must match.
struct DatePair {
    const char *solar;
    QDate gregorian;
};

// Official dates: Nowruz of several years, the ends of leap and common years, well-known days.
const DatePair kOfficial[] = {
    {"1300/01/01", QDate(1921, 3, 21)}, {"1354/01/01", QDate(1975, 3, 21)}, {"1357/11/22", QDate(1979, 2, 11)},
    {"1359/06/31", QDate(1980, 9, 22)}, {"1375/01/01", QDate(1996, 3, 20)}, {"1396/01/01", QDate(2017, 3, 21)},
    {"1399/01/01", QDate(2020, 3, 20)}, {"1399/12/30", QDate(2021, 3, 20)}, {"1400/01/01", QDate(2021, 3, 21)},
    {"1402/10/10", QDate(2023, 12, 31)}, {"1402/10/11", QDate(2024, 1, 1)},  {"1402/12/29", QDate(2024, 3, 19)},
    {"1403/01/01", QDate(2024, 3, 20)}, {"1403/10/11", QDate(2024, 12, 31)}, {"1403/10/12", QDate(2025, 1, 1)},
    {"1403/12/30", QDate(2025, 3, 20)}, {"1404/01/01", QDate(2025, 3, 21)}, {"1404/12/29", QDate(2026, 3, 20)},
    {"1405/01/01", QDate(2026, 3, 21)}, {"1405/09/22", QDate(2026, 12, 13)}, {"1408/01/01", QDate(2029, 3, 20)},
    {"1408/12/30", QDate(2030, 3, 20)}, {"1409/01/01", QDate(2030, 3, 21)}, {"1278/10/11", QDate(1900, 1, 1)},
    {"1479/10/10", QDate(2100, 12, 31)},
};

} // namespace

// Each pair is checked five ways: the integer conversions both ways, DateTimeToSolarStr, and both
// text conversions. The 23:59 time shows that a late hour does not move the solar date to the next
// day.
TEST(SolarCalendar, OfficialDatesBothWays)
{
    for (const DatePair &c : kOfficial) {
        const QDate g = c.gregorian;
        const QString solar = QString::fromLatin1(c.solar);
        const QString gregorianText = g.toString(QStringLiteral("yyyy/MM/dd"));
        EXPECT_EQ(toSolar(g.year(), g.month(), g.day()), solar) << c.solar;
        EXPECT_EQ(DateTimeToSolarStr(QDateTime(g, QTime(23, 59))), solar) << c.solar;
        // The fixed offsets 0, 5 and 8 rely on the table's four-digit year and two-digit month and
        // day.
        EXPECT_EQ(toGregorian(solar.mid(0, 4).toInt(), solar.mid(5, 2).toInt(), solar.mid(8, 2).toInt()),
                  gregorianText)
            << c.solar;
        EXPECT_EQ(ShamsiStrToMiladiStr(solar), gregorianText) << c.solar;
        EXPECT_EQ(MiladiStrToShamsiStr(gregorianText), solar) << c.solar;
    }
}

// Walks about 73,400 days. ASSERT stops at the first bad day instead of reporting thousands of
// failures after it.
TEST(SolarCalendar, EveryDayFrom1900To2100RoundTrips)
{
    QString previous;
    for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
        int y = d.year(), m = d.month(), day = d.day();
        ASSERT_TRUE(GregorianToSolarDate(y, m, day)) << d.toString(Qt::ISODate).toStdString();
        const QString solar = FormatSolarDate(ckSolar, y, m, day);
        // Consecutive days give strictly increasing, distinct solar texts.
        ASSERT_LT(previous, solar) << d.toString(Qt::ISODate).toStdString();
        previous = solar;
        // Converts the same variables back in place, so the next check compares the full round
        // trip with the original day.
        ASSERT_TRUE(SolarToGregorianDate(y, m, day));
        ASSERT_EQ(QDate(y, m, day), d);
        ASSERT_EQ(ShamsiStrToMiladiStr(solar), d.toString(QStringLiteral("yyyy/MM/dd")));
    }
}

// In a leap year the twelfth month has 30 days instead of 29.
TEST(SolarCalendar, LeapYears)
{
    const QList<int> leaps = {1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403, 1408, 1412, 1416, 1420};
    for (int y = 1370; y <= 1420; ++y) {
        EXPECT_EQ(IsLeapYear(ckSolar, y), leaps.contains(y)) << y;
        EXPECT_EQ(DaysInMonth(ckSolar, y, 12), leaps.contains(y) ? 30 : 29) << y;
    }
    // Over 1178..1633 the official calendar follows the plain 33-year arithmetic rule.
    for (int y = 1178; y <= 1633; ++y)
        EXPECT_EQ(IsLeapYear(ckSolar, y), (25 * y + 11) % 33 < 8) << y;

    // 2000 is a multiple of 400 and stays leap, while 1900 is a multiple of 100 but not of 400.
    EXPECT_TRUE(IsLeapYear(ckGregorian, 2000));
    EXPECT_TRUE(IsLeapYear(ckGregorian, 2024));
    EXPECT_FALSE(IsLeapYear(ckGregorian, 1900));
    EXPECT_FALSE(IsLeapYear(ckGregorian, 2025));
}

// Valid solar years fall in 1..9999. Solar months 1 to 6 have 31 days and months 7 to 11 have 30.
// DaysInMonth gives 0 for an impossible month or year.
TEST(SolarCalendar, MonthsValidityAndDayNumbers)
{
    EXPECT_TRUE(IsValidDate(ckSolar, 1403, 12, 30));
    EXPECT_FALSE(IsValidDate(ckSolar, 1404, 12, 30));
    EXPECT_FALSE(IsValidDate(ckGregorian, 1900, 2, 29));
    EXPECT_TRUE(IsValidDate(ckGregorian, 2000, 2, 29));
    EXPECT_FALSE(IsValidDate(ckSolar, 0, 1, 1));
    EXPECT_FALSE(IsValidDate(ckSolar, 10000, 1, 1));
    EXPECT_FALSE(IsValidDate(ckSolar, 1403, 7, 31));
    EXPECT_EQ(DaysInMonth(ckSolar, 1403, 13), 0);
    EXPECT_EQ(DaysInMonth(ckSolar, 0, 1), 0);
    EXPECT_EQ(DaysInMonth(ckSolar, 1403, 6), 31);
    EXPECT_EQ(DaysInMonth(ckSolar, 1403, 7), 30);
    EXPECT_EQ(DaysInMonth(ckGregorian, 2024, 2), 29);

    // 1403/12/30 is the last day of a leap year, so it is day 366. For 1403/07/01 the count is
    // 6*31+1 = 187, and for 2024/03/01 it is 31+29+1 = 61. An invalid date gives 0.
    EXPECT_EQ(DayOfYear(ckSolar, 1403, 12, 30), 366);
    EXPECT_EQ(DayOfYear(ckSolar, 1403, 7, 1), 187);
    EXPECT_EQ(DayOfYear(ckGregorian, 2024, 3, 1), 61);
    EXPECT_EQ(DayOfYear(ckSolar, 1404, 12, 30), 0);

    int m = -1, d = -1;
    EXPECT_TRUE(DayOfYearToDate(ckSolar, 366, 1403, m, d));
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 30);
    // A failed lookup writes 0 to both outputs rather than leaving the old 12 and 30.
    EXPECT_FALSE(DayOfYearToDate(ckSolar, 366, 1404, m, d));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);
    // Day 60 is February 29 in a leap year; in 2023 the first 59 days end February, so day 60 is
    // March 1.
    EXPECT_TRUE(DayOfYearToDate(ckGregorian, 60, 2024, m, d));
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
    EXPECT_TRUE(DayOfYearToDate(ckGregorian, 60, 2023, m, d));
    EXPECT_EQ(m, 3);
    EXPECT_EQ(d, 1);
}

// A failed conversion must leave its in-out arguments as they were passed.
TEST(SolarCalendar, InvalidInputsLeaveValuesAlone)
{
    int y = 2023, m = 2, d = 29;
    EXPECT_FALSE(GregorianToSolarDate(y, m, d));
    EXPECT_EQ(y, 2023);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
    y = 1404, m = 12, d = 30;
    EXPECT_FALSE(SolarToGregorianDate(y, m, d));
    EXPECT_EQ(y, 1404);
    EXPECT_EQ(d, 30);
}

TEST(SolarCalendar, Formatting)
{
    // The year is padded to four digits, and a date that does not exist gives an empty string.
    EXPECT_EQ(FormatSolarDate(ckSolar, 999, 1, 5), QStringLiteral("0999/01/05"));
    EXPECT_EQ(FormatSolarDate(ckSolar, 1404, 12, 30), QString());
    EXPECT_EQ(FormatSolarDate(ckGregorian, 2024, 2, 29), QStringLiteral("2024/02/29"));
    EXPECT_EQ(ZvMiladyToShamsiStr(QDateTime(QDate(2024, 3, 20), QTime(0, 0))), QStringLiteral("1403/01/01"));
    // A null QDateTime gives an empty string.
    EXPECT_EQ(DateTimeToSolarStr(QDateTime()), QString());
}

TEST(SolarCalendar, TextConversionsAtTheirEdges)
{
    // The year comes back without leading zeros; an invalid Gregorian date is re-formatted unconverted.
    EXPECT_EQ(MiladiStrToShamsiStr(QStringLiteral("2024/03/20")), QStringLiteral("1403/01/01"));
    // February 30 does not exist, so the input text comes back re-formatted instead of converted.
    EXPECT_EQ(MiladiStrToShamsiStr(QStringLiteral("2023/02/30")), QStringLiteral("2023/02/30"));
    // A non-numeric part of the date throws AppError.
    EXPECT_THROW(MiladiStrToShamsiStr(QStringLiteral("20x4/03/20")), AppError);

    // Text not in the fixed yyyy/MM/dd layout, and empty text, both come back as 1970/01/01.
    EXPECT_EQ(ShamsiStrToMiladiStr(QStringLiteral("1403/1/1")), QStringLiteral("1970/01/01"));
    EXPECT_EQ(ShamsiStrToMiladiStr(QString()), QStringLiteral("1970/01/01"));
    // Not validated: a day past the month's end runs on into the next month.
    EXPECT_EQ(ShamsiStrToMiladiStr(QStringLiteral("1404/12/30")), QStringLiteral("2026/03/21"));
    // Month 6 has 31 days, so day 32 runs on to 1404/07/01, which is 2025/09/23.
    EXPECT_EQ(ShamsiStrToMiladiStr(QStringLiteral("1404/06/32")), QStringLiteral("2025/09/23"));
    EXPECT_THROW(ShamsiStrToMiladiStr(QStringLiteral("1404/ab/01")), AppError);
}

TEST(SolarCalendar, UnixMillisecondsAreIranWallClock)
{
    // 1403/01/01 = 2024-03-20; 03:30 in Iran is midnight UTC.
    EXPECT_EQ(UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"), QTime(3, 30)), 1710892800000LL);
    EXPECT_EQ(UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"), QTime(0, 0)), 1710892800000LL - 12600000LL);
    // 01:43:20 on 1402/08/24 lands exactly on 1,700,000,000,000 ms.
    EXPECT_EQ(UNIXTimeInMillisecondsFDate(QStringLiteral("1402/08/24"), QTime(1, 43, 20)), 1700000000000LL);
    // Milliseconds of the time of day are carried into the result.
    EXPECT_EQ(UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"), QTime(3, 30, 0, 250)), 1710892800250LL);

    // The one-argument form takes the local time of day now.
    const QTime before = QTime::currentTime();
    // The current time is read just before and just after the call, so the one-argument result
    // must lie between the two explicit results.
    const qint64 now = UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"));
    const QTime after = QTime::currentTime();
    if (before <= after) { // not across midnight
        EXPECT_GE(now, UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"), before));
        EXPECT_LE(now, UNIXTimeInMillisecondsFDate(QStringLiteral("1403/01/01"), after));
    }
}

TEST(SolarCalendar, LongDateText)
{
    // 2024-03-23 is a Saturday, 1403/01/04; 2024-03-24 a Sunday; 2024-03-26 a Tuesday.
    EXPECT_EQ(DateToStringDate(QDateTime(QDate(2024, 3, 23), QTime(10, 0))),
              QStringLiteral("شنبه ") + QStringLiteral("4") + QStringLiteral(" فروردین ") + QStringLiteral("1403"));
    // A null time still gives the text of the date.
    EXPECT_TRUE(DateToStringDate(QDateTime(QDate(2024, 3, 24), QTime())).startsWith(QStringLiteral("یک شنبه ")));

    const struct {
        QDate date;
        QString text;
    } cases[] = {
        {QDate(2024, 3, 25), QStringLiteral("دوشنبه ") + QStringLiteral("6") + QStringLiteral(" فروردین ") + QStringLiteral("1403")},
        {QDate(2024, 3, 26), QStringLiteral("سه\u200Cشنبه ") + QStringLiteral("7") + QStringLiteral(" فروردین ") + QStringLiteral("1403")},
        {QDate(2024, 3, 27), QStringLiteral("چهار\u200Cشنبه ") + QStringLiteral("8") + QStringLiteral(" فروردین ") + QStringLiteral("1403")},
        {QDate(2024, 3, 28), QStringLiteral("پنج\u200Cشنبه ") + QStringLiteral("9") + QStringLiteral(" فروردین ") + QStringLiteral("1403")},
        {QDate(2024, 3, 29), QStringLiteral("جمعه ") + QStringLiteral("10") + QStringLiteral(" فروردین ") + QStringLiteral("1403")},
        {QDate(2025, 3, 20), QStringLiteral("پنج\u200Cشنبه ") + QStringLiteral("30") + QStringLiteral(" اسفند ") + QStringLiteral("1403")},
        {QDate(2026, 12, 13), QStringLiteral("یک شنبه ") + QStringLiteral("22") + QStringLiteral(" آذر ") + QStringLiteral("1405")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateToStringDate(QDateTime(c.date, QTime(12, 0))), c.text) << c.date.toString(Qt::ISODate).toStdString();
}

// CheckDate returns "ACCEPTED" or a message naming the allowed range. The expected strings must
// match exactly, including which digits are Persian and which are ASCII.
TEST(SolarCalendar, CheckDateMessages)
{
    const QString accepted = QStringLiteral("ACCEPTED");
    const QString day31 = QStringLiteral("روز باید بین ۱ تا ۳۱ باشد.");
    const QString day30 = QStringLiteral("روز باید بین ۱ تا ۳0 باشد.");
    const QString day29 = QStringLiteral("روز باید بین ۱ تا 29 باشد.");
    const QString yearMessage = QStringLiteral("سال باید بین ") + QStringLiteral("1250") + QStringLiteral(" تا ")
                                + QStringLiteral("1500") + QStringLiteral(" باشد.");
    const QString monthMessage = QStringLiteral("ماه باید بین 1 و 12 باشد.");
    const struct {
        const char *input;
        QString result;
    } cases[] = {
        {"1403/01/31", accepted}, {"1403/06/32", day31},        {"1403/07/30", accepted},
        {"1403/07/31", day30},    {"1402/12/29", accepted},     {"1402/12/30", day29},
        {"1403/12/30", accepted}, {"1404/12/30", day29},        {"1407/12/30", day29},
        {"1408/12/30", accepted}, {"1403/12/31", day30},        {"1403/01/00", day31},
        {"1249/01/01", yearMessage}, {"1501/01/01", yearMessage}, {"    /01/01", yearMessage},
        {"1402/13/01", monthMessage}, {"1402/00/01", monthMessage}, {"1402/ 5/ 7", accepted},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckDate(QString::fromLatin1(c.input), QStringLiteral("1403/05/20")), c.result) << c.input;
    // The one-argument form supplies the real today itself.
    EXPECT_EQ(CheckDate(QStringLiteral("1403/01/31")), accepted);
    // A non-numeric year throws instead of giving a message.
    EXPECT_THROW(CheckDate(QStringLiteral("14a3/01/01")), AppError);
}

// In 1500, the last allowed year, dates may not pass today's month and day. Today is 1403/05/20,
// so month 6 is refused, day 21 of month 5 is refused, and a month-0 date gives an empty string.
TEST(SolarCalendar, CheckDateInTheLastYearStopsAtToday)
{
    const QString today = QStringLiteral("1403/05/20");
    EXPECT_EQ(CheckDate(QStringLiteral("1500/04/31"), today), QStringLiteral("ACCEPTED"));
    EXPECT_EQ(CheckDate(QStringLiteral("1500/04/32"), today), QStringLiteral("روز باید بین ۱ تا 31 باشد."));
    EXPECT_EQ(CheckDate(QStringLiteral("1500/00/10"), today), QString());
    EXPECT_EQ(CheckDate(QStringLiteral("1500/05/20"), today), QStringLiteral("ACCEPTED"));
    EXPECT_EQ(CheckDate(QStringLiteral("1500/05/21"), today),
              QStringLiteral("روز باید بین ۱ تا ") + QStringLiteral("20") + QStringLiteral(" باشد."));
    EXPECT_EQ(CheckDate(QStringLiteral("1500/06/01"), today),
              QStringLiteral("ماه باید بین ۱ تا ") + QStringLiteral("5") + QStringLiteral(" باشد."));
    const QString lateToday = QStringLiteral("1403/12/01");
    // Month 8 comes before today's month 12, so only that month's own 30 days limit the day.
    EXPECT_EQ(CheckDate(QStringLiteral("1500/08/31"), lateToday), QStringLiteral("روز باید بین ۱ تا 30 باشد."));
}

// The names come without the padding spaces used inside the long date text. Out-of-range numbers
// give an empty string, and weekday 7 gives the name the long date uses for Saturday.
TEST(SolarCalendar, MonthAndWeekdayNames)
{
    EXPECT_EQ(SolarMonthName(1), QStringLiteral(" فروردین ").trimmed());
    EXPECT_EQ(SolarMonthName(12), QStringLiteral(" اسفند ").trimmed());
    EXPECT_EQ(SolarMonthName(13), QString());
    EXPECT_EQ(WeekdayName(7), QStringLiteral("شنبه ").trimmed());
    EXPECT_EQ(WeekdayName(0), QString());
}
