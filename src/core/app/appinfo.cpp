#include "appinfo.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/errors.h"

#include <QStringList>

namespace AppInfo {

namespace {
QString g_version = QStringLiteral("0.0.0.0");
QDate g_buildDay;

// The text is trimmed and split on '.', so " 1.2.10 " gives [1, 2, 10]. An empty part, as in
// "1..2", throws. So does a signed or spaced part that toULongLong would accept, or a number too
// large for 64 bits.
QList<qulonglong> versionNumbers(const QString &text)
{
    QList<qulonglong> numbers;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    for (const QString &part : parts) {
        bool ok = false;
        const qulonglong n = part.toULongLong(&ok);
        // Only plain digits: no sign, no spaces inside.
        bool digits = !part.isEmpty();
        for (const QChar c : part)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok || !digits)
            throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(part), QStringLiteral("EConvertError"));
        numbers.append(n);
    }
    return numbers;
}
} // namespace

void setBuildInfo(const QString &version, const QDate &buildDay)
{
    QStringList parts = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    g_version = parts.mid(0, 4).join(QLatin1Char('.'));
    g_buildDay = buildDay;
}

QString getVersion() { return g_version; }

QString getDateBuild() { return g_buildDay.isValid() ? solarBuildDate(g_buildDay) : QString(); }

QString versionText(quint16 major, quint16 minor, quint16 release, quint16 build)
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

QString solarBuildDate(const QDate &day) { return SolarUtl::MiladiStrToShamsiStr(day.toString(QStringLiteral("yyyy/MM/dd"))); }

bool isNewerVersion(const QString &fetched, const QString &local)
{
    const QList<qulonglong> a = versionNumbers(fetched);
    const QList<qulonglong> b = versionNumbers(local);
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = i < a.size() ? a[i] : 0;
        const qulonglong y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

} // namespace AppInfo
