#pragma once
#include "smstypes.h"

#include <QString>

// The Pishgaman Rayan gateway (provider "PishgamRayan"); its server address is the Setting
// "PishgamRayanUrl". The access token travels as the "Authorization" header, as it is; numbers
// travel as ten digits without a country prefix and the sender as its decimal number.
//
// Send operations return one entry per given recipient: the answer's "messageId" for every
// recipient that was sent, an empty entry for one left out (neither 10 nor 11 characters).
// A refusal ("statusCode" 3 or more) shows the code's message, when it has one, and gives an
// empty list; an answer that is not one record gives "-1" / an empty list without a message.
// Network, HTTP and reading errors are thrown as AppError.
class Tpishgamanrayan {
public:
    static QString getCredit(const QString &token);
    static StringArray sendSms_OneToMany(const QString &token, const QString &sender,
                                         const StringArray &recipients, const QString &text);
    // Text i goes to recipient i.
    static StringArray sendSms_ManyToMany(const QString &token, const QString &sender,
                                          const StringArray &recipients, const StringArray &texts);

    // The shown message of a refusal code (most begin with a tab); empty for a code without one.
    static QString refusalMessage(int statusCode);
    // Ten digits: 11 characters lose their first, 10 are kept; any other length gives empty.
    static QString nationalForm(const QString &number);
};
