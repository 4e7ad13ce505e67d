#pragma once
#include "smstypes.h"

#include <QString>

// The gateway of one sending line: built for one operation from the line's settings and routed
// to the client of the line's provider. Failures follow one contract:
//  - Send: an error's text is shown when showError is true; the result is "error";
//  - CheckMojody: "-1", nothing shown;
//  - CheckState, CheckStateList, SendtoList, SendListToList: the error's text is shown; the
//    result is empty.
// A line of a provider without a gateway client (ArdinData, or an unknown name) fails the same
// way, with a message that says so. Time arguments are accepted and not sent: every message goes
// out at once.
class Tsms {
public:
    // number and dargah must be decimal integers (64 and 32 bits); otherwise AppError is thrown.
    // samanehName is the provider as the line stores it, for messages about unknown providers.
    Tsms(const QString &userName, const QString &pass, const QString &number, const QString &dargah,
         TSamaneh samaneh, const QString &samanehName = {});

    QString Send(const QString &girandeh, const QString &matn, int year, int month, int day, int hour,
                 int minutes, bool showError);
    StringArray SendtoList(const StringArray &girandehList, const QString &matn, int year, int month, int day,
                           int hour, int minutes);
    // Text i goes to recipient i; numberList and flashList are accepted and not used.
    StringArray SendListToList(const StringArray &girandehList, const StringArray &matnList,
                               const StringArray &numberList, const StringArray &flashList, int year, int month,
                               int day, int hour, int minutes);
    QString CheckState(qint64 smsId);
    StringArray CheckStateList(const StringArray &smsIdList);
    QString CheckMojody();

    QString UserName;
    QString Password;
    qint64 Number = 0;
    int Dargah = 0;
    TSamaneh Samaneh = TSamaneh::SMSMelli;

    // The text of the error raised for a line whose provider has no gateway client.
    static QString noClientText(const QString &providerName);

private:
    [[noreturn]] void noClient() const;
    StringArray oneToMany(const StringArray &to, const QString &text);
    QString m_samanehName;
};
