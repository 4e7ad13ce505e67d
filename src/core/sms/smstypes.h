#pragma once
#include <QString>
#include <QStringList>

// The SMS gateway companies a sending line can belong to. A line stores its provider as the
// enumerator's name ("SMSMelli", "SMSHooshmand", "ArdinData", "PishgamRayan").
enum class TSamaneh : quint8 {
    SMSMelli = 0,     // Payamak Bartar
    SMSHooshmand = 1, // SMS Hooshmand
    ArdinData = 2,    // no gateway client
    PishgamRayan = 3, // Pishgaman Rayan
    Unknown = 255     // a provider name this program does not know
};

// Ordered lists of recipients, texts and message ids.
using StringArray = QStringList;

namespace SmsProvider {
// "SMSMelli" -> SMSMelli ...; any other text -> Unknown.
TSamaneh fromName(const QString &name);
QString name(TSamaneh samaneh);
} // namespace SmsProvider

// Waits and time-outs of the gateway calls. Tests shorten them; the program keeps the defaults.
namespace SmsTiming {
inline constexpr int DefaultRequestTimeoutMs = 30000;
inline constexpr int DefaultHooshmandWaitMs = 500;

// Longest wait for one gateway answer; past it the request is abandoned as a failure.
int requestTimeoutMs();
void setRequestTimeoutMs(int ms);
// Pause after an SMS Hooshmand one-to-many send before its answer is read.
int hooshmandWaitMs();
void setHooshmandWaitMs(int ms);
// Puts both back to their defaults.
void reset();
} // namespace SmsTiming
