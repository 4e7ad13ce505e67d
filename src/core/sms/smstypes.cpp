/*
 * Converts provider names to TSamaneh values and back. Also holds the two adjustable gateway
 * timings in file-local values, whose setters fall back to the defaults when given out-of-range
 * input.
 */
#include "smstypes.h"

namespace SmsProvider {

// The match is exact and case-sensitive; any other text, including an empty one, gives Unknown.
TSamaneh fromName(const QString &name)
{
    if (name == QLatin1String("SMSMelli"))
        return TSamaneh::SMSMelli;
    if (name == QLatin1String("SMSHooshmand"))
        return TSamaneh::SMSHooshmand;
    if (name == QLatin1String("ArdinData"))
        return TSamaneh::ArdinData;
    if (name == QLatin1String("PishgamRayan"))
        return TSamaneh::PishgamRayan;
    return TSamaneh::Unknown;
}

QString name(TSamaneh samaneh)
{
    switch (samaneh) {
    case TSamaneh::SMSMelli: return QStringLiteral("SMSMelli");
    case TSamaneh::SMSHooshmand: return QStringLiteral("SMSHooshmand");
    case TSamaneh::ArdinData: return QStringLiteral("ArdinData");
    case TSamaneh::PishgamRayan: return QStringLiteral("PishgamRayan");
    // Unknown falls out of the switch and yields an empty string, so name(fromName(x)) returns x
    // only for the four known names.
    case TSamaneh::Unknown: break;
    }
    return {};
}

} // namespace SmsProvider

namespace SmsTiming {
namespace {
int g_timeoutMs = DefaultRequestTimeoutMs;
int g_hooshmandWaitMs = DefaultHooshmandWaitMs;
} // namespace

int requestTimeoutMs() { return g_timeoutMs; }
// A zero or negative timeout restores the default, e.g. setRequestTimeoutMs(0) leaves 30000.
void setRequestTimeoutMs(int ms) { g_timeoutMs = ms > 0 ? ms : DefaultRequestTimeoutMs; }
int hooshmandWaitMs() { return g_hooshmandWaitMs; }
// Zero is kept and means no pause; only a negative value restores the default 500.
void setHooshmandWaitMs(int ms) { g_hooshmandWaitMs = ms >= 0 ? ms : DefaultHooshmandWaitMs; }
void reset()
{
    g_timeoutMs = DefaultRequestTimeoutMs;
    g_hooshmandWaitMs = DefaultHooshmandWaitMs;
}

} // namespace SmsTiming
