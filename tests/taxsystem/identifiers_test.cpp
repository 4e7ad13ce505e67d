/*
 * Checks the tax identifier helpers: the Verhoeff check digit, the unique number built from a
 * memory id, a serial and an instant, and the hex form and range of serials. It also checks the
 * identifiers made for a queued invoice. That last test fixes the clock, so the invoice's solar
 * date combines with the clock's time of day in a known way.
 */
#include "core/taxsystem/taxidentifiers.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/errors.h"
#include "support/fixedclock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(TaxIdentifiers, VerhoeffCheckDigit)
{
    const struct {
        const char *digits;
        const char *check;
    } cases[] = {{"236", "3"},
                 {"12345", "1"},
                 {"142857", "0"},
                 {"123456789012", "0"},
                 {"8473643095483728456789", "2"},
                 {"651662673019675001000000000", "8"},
                 {"", "0"}};
    // The empty string gets check digit 0.
    for (const auto &c : cases)
        EXPECT_EQ(VerhoeffCheckDigit(QString::fromLatin1(c.digits)), QString::fromLatin1(c.check)) << c.digits;
    // A non-digit character makes it throw AppError.
    EXPECT_THROW(VerhoeffCheckDigit(QStringLiteral("12a")), AppError);
}

TEST(TaxIdentifiers, MakeUniqueNo)
{
    const struct {
        const char *memoryId;
        qint64 serial;
        qint64 instant;
        const char *uniqueNo;
    } cases[] = {{"A1B2C3", 1000000000, 1700000000000, "A1B2C304CDB003B9ACA008"},
                 {"411234", 1009999999, 1735680000000, "41123404E78003C33607F8"},
                 {"ZZ9", 1004567890, 1234567890123, "ZZ9037D0003BE07D522"}};
    // Each expected number contains the InnoHex of its serial, for example 003B9ACA00 for
    // 1000000000. Its length follows the memory id: 22 characters for a six-character id, 19 for a
    // three-character one.
    for (const auto &c : cases)
        EXPECT_EQ(MakeUniqueNo(QString::fromLatin1(c.memoryId), c.serial, c.instant), QString::fromLatin1(c.uniqueNo));
}

TEST(TaxIdentifiers, InnoHexAndSerialRange)
{
    EXPECT_EQ(InnoHex(1000000000), QStringLiteral("003B9ACA00"));
    EXPECT_EQ(InnoHex(1009999999), QStringLiteral("003C33607F"));
    // InnoHex pads the hex form of the serial to ten uppercase digits.
    EXPECT_EQ(InnoHex(255), QStringLiteral("00000000FF"));
    // Random serials must stay within [1000000000, 1010000000); 2000 draws exercise the bounds.
    for (int i = 0; i < 2000; ++i) {
        const qint64 serial = MakeSerial();
        ASSERT_GE(serial, 1000000000);
        ASSERT_LT(serial, 1010000000);
    }
}

TEST(TaxIdentifiers, QueueingIdentifiersUseTheInvoiceDateAtTheClockTimeOfDay)
{
    FixedClock clock(QDateTime(QDate(2025, 6, 1), QTime(10, 20, 30, 400)));
    // The date has spaces around it, and they must not change the result.
    const MoadianIdentifiers ids = MakeMoadianIdentifiers(QStringLiteral("A1B2C3"), QStringLiteral(" 1404/01/01 "));
    // 1404/01/01 is 2025-03-21; 10:20:30.400 Iran time is 06:50:30.400 UTC.
    EXPECT_EQ(ids.facUnix, QDateTime(QDate(2025, 3, 21), QTime(6, 50, 30, 400), QTimeZone::utc()).toMSecsSinceEpoch());
    EXPECT_EQ(ids.uniqueNo, MakeUniqueNo(QStringLiteral("A1B2C3"), ids.serial, ids.facUnix));
    // A six-character memory id gives a 22-character unique number.
    EXPECT_EQ(ids.uniqueNo.size(), 22);
    // The fixed clock also drives UNIXTimeInMilliseconds.
    EXPECT_EQ(UNIXTimeInMilliseconds(), QDateTime(QDate(2025, 6, 1), QTime(10, 20, 30, 400)).toMSecsSinceEpoch());
}
