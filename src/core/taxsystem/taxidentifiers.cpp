/*
 * Builds an invoice's identifiers: a random serial, the invoice instant in Unix milliseconds, and
 * a unique number. The unique number joins the memory id, the day count and the serial in hex, and
 * ends with a Verhoeff check digit. MakeMoadianIdentifiers draws the serial first, then passes it
 * with the instant to MakeUniqueNo.
 */
#include "core/taxsystem/taxidentifiers.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/clock.h"
#include "core/store/errors.h"
#include "core/taxsystem/taxcrypto.h"
#include "core/taxsystem/taxtexts.h"

namespace {

// Dihedral group D5 multiplication, the position permutation and the inverse table.
constexpr int kD5[10][10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 0, 6, 7, 8, 9, 5}, {2, 3, 4, 0, 1, 7, 8, 9, 5, 6},
    {3, 4, 0, 1, 2, 8, 9, 5, 6, 7}, {4, 0, 1, 2, 3, 9, 5, 6, 7, 8}, {5, 9, 8, 7, 6, 0, 4, 3, 2, 1},
    {6, 5, 9, 8, 7, 1, 0, 4, 3, 2}, {7, 6, 5, 9, 8, 2, 1, 0, 4, 3}, {8, 7, 6, 5, 9, 3, 2, 1, 0, 4},
    {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};
constexpr int kPermutation[8][10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 5, 7, 6, 2, 8, 3, 0, 9, 4}, {5, 8, 0, 3, 7, 9, 6, 1, 4, 2},
    {8, 9, 1, 6, 0, 4, 3, 5, 2, 7}, {9, 4, 5, 3, 1, 2, 6, 8, 7, 0}, {4, 2, 8, 6, 5, 7, 3, 9, 0, 1},
    {2, 7, 9, 3, 8, 0, 6, 4, 1, 5}, {7, 0, 4, 6, 9, 1, 3, 2, 5, 8}};
constexpr char kInverse[] = "0432156789";

// Negative values show as their 64-bit two's complement.
QString hex16(qint64 value)
{
    return QStringLiteral("%1").arg(static_cast<quint64>(value), 16, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString VerhoeffCheckDigit(const QString &digits)
{
    // Appending '0' and walking from the right gives the digit that, put in that place, makes the
    // whole checksum zero. Position i uses permutation row i % 8.
    const QString x = digits + QLatin1Char('0');
    int c = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const QChar ch = x.at(x.size() - 1 - i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw AppError(MoadianText::NotAnInteger.arg(ch),
                           QStringLiteral("EConvertError"));
        c = kD5[c][kPermutation[i % 8][ch.unicode() - '0']];
    }
    return QString(QLatin1Char(kInverse[c]));
}

QString MakeUniqueNo(const QString &memoryId, qint64 serial, qint64 unixMillis)
{
    // Example: 1700000000000 ms is day 19675, hex 4CDB, so the day part is "04CDB". Non-digit
    // characters of the memory id become their decimal code ("A" becomes "65"), but only in the
    // check input.
    const qint64 days = unixMillis / 86400000;
    const QString dayPart = hex16(days).right(5);
    const QString serialPart = hex16(serial).right(10);

    QString digitForm;
    for (const QChar ch : memoryId) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digitForm += ch;
        else
            digitForm += QString::number(ch.unicode());
    }
    const QString checkInput = digitForm + QString::number(days).rightJustified(6, QLatin1Char('0'))
                               + QString::number(serial).rightJustified(12, QLatin1Char('0'));
    return memoryId + dayPart + serialPart + VerhoeffCheckDigit(checkInput);
}

qint64 MakeSerial()
{
    // The range is 1000000000 to 1009999999. The lowest is 3B9ACA00 in hex, which InnoHex gives as
    // "003B9ACA00".
    return 1000000000 + static_cast<qint64>(StrongRandomBelow(10000000));
}

QString InnoHex(qint64 serial)
{
    return hex16(serial).right(10).rightJustified(10, QLatin1Char('0'));
}

qint64 UNIXTimeInMilliseconds()
{
    return Clock::nowUtc().toMSecsSinceEpoch();
}

MoadianIdentifiers MakeMoadianIdentifiers(const QString &memoryId, const QString &factorDate)
{
    MoadianIdentifiers ids;
    ids.serial = MakeSerial();
    ids.facUnix = SolarUtl::UNIXTimeInMillisecondsFDate(factorDate.trimmed(), Clock::now().time());
    ids.uniqueNo = MakeUniqueNo(memoryId, ids.serial, ids.facUnix);
    return ids;
}
