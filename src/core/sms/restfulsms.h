#pragma once
#include "smstypes.h"

#include <QString>

// The Payamak Bartar and SMS Hooshmand gateways speak one protocol: POST requests under
// "/class/sms/restful/" with the account ("uname", "pass") in a JSON body, answered by
// {"errCode": …, "result": …} where errCode "0" means success and any other value means that
// "result" holds the server's error text. Numbers travel as "+98" followed by ten digits.
//
// Send operations return one entry per given recipient, in order: the gateway's id for the
// message to that recipient, or an empty entry for a recipient that was not sent (a number of
// neither 10 nor 11 characters is left out of the request). A refusal shows the server's text
// and gives an empty list. Errors (network, HTTP, unreadable answer) are thrown as AppError.
class RestfulSmsGateway {
public:
    struct Server {
        const char *urlSetting;       // Setting row with the server's address
        const char *manyToManyPath;   // path of the many-to-many send
        bool waitAfterOneToMany;      // pause before reading a one-to-many answer
    };

    static QString getData(const Server &server, const QString &uname, const QString &pass);
    static QString getStatus(const Server &server, const QString &uname, const QString &pass,
                             const QString &uniqueID);
    static StringArray sendSms_OneToMany(const Server &server, const QString &uname, const QString &pass,
                                         const QString &from, const StringArray &to, const QString &msg);
    static StringArray sendSms_ManyToMany(const Server &server, const QString &uname, const QString &pass,
                                          const QString &from, const StringArray &to, const StringArray &msg);
    static StringArray getMessages(const Server &server, const QString &uname, const QString &pass);

    // "+98" followed by the national number: 11 characters lose their first, 10 are kept whole;
    // any other length gives an empty text (the recipient is left out).
    static QString internationalForm(const QString &number);
};

// Payamak Bartar (provider "SMSMelli"); its server address is the Setting "SMSMelliUrl".
class TpayamakBartar {
public:
    // The account credit, or "-1" when the server refuses (its text is shown).
    static QString getData(const QString &uname, const QString &pass);
    // "وضعیت : " followed by the delivery state; the server's text when it refuses.
    static QString getStatus(const QString &uname, const QString &pass, const QString &uniqueID);
    // from: the sender number in decimal. One id per recipient (see RestfulSmsGateway).
    static StringArray sendSms_OneToMany(const QString &uname, const QString &pass, const QString &from,
                                         const StringArray &to, const QString &msg);
    // Text i goes to recipient i.
    static StringArray sendSms_ManyToMany(const QString &uname, const QString &pass, const QString &from,
                                          const StringArray &to, const StringArray &msg);
    static StringArray getMessages(const QString &uname, const QString &pass);
    static const RestfulSmsGateway::Server &server();
};

// SMS Hooshmand (provider "SMSHooshmand"); its server address is the Setting "SMSHooshmandUrl".
// A one-to-many send waits SmsTiming::hooshmandWaitMs() before it reads the answer.
class TsmsHooshmand {
public:
    static QString getData(const QString &uname, const QString &pass);
    static QString getStatus(const QString &uname, const QString &pass, const QString &uniqueID);
    static StringArray sendSms_OneToMany(const QString &uname, const QString &pass, const QString &from,
                                         const StringArray &to, const QString &msg);
    static StringArray sendSms_ManyToMany(const QString &uname, const QString &pass, const QString &from,
                                          const StringArray &to, const StringArray &msg);
    static StringArray getMessages(const QString &uname, const QString &pass);
    static const RestfulSmsGateway::Server &server();
};
