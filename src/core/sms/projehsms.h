#pragma once
#include "smstypes.h"
#include "tsms.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The settings of the current sending line, filled by Tprojehsms::GetSetting and read by the
// next gateway built from them.
struct TSMSLineSettings {
    bool Active = false;
    QString UserName;
    QString Password;
    QString Number;  // the line's SMSLine as text
    QString Dargah;
    TSamaneh Samaneh = TSamaneh::Unknown;
    QString SamanehName; // the provider as the line stores it
};

// The SMS workflow: every wish to text a customer becomes an SMSSend row (pending until a user
// who may send directly on its line approves it), placeholders are filled from the database, and
// approved rows go out through the gateway of their line. All values reach SQL as bound
// parameters. Runs on the user-interface thread.
class Tprojehsms {
public:
    Tprojehsms() = delete;

    static inline TSMSLineSettings SMSLineSettings;

    // The mobile as 11 characters beginning with "0" (a 10-digit number gets the "0"), or "error"
    // for an empty text, a text that is not all decimal digits, or any other length.
    static QString checkmobile(const QString &mobile);
    // Loads the line into SMSLineSettings; true when its user name, number and gateway code are
    // all present. A line without a row gives false and clears SMSLineSettings.
    static bool GetSetting(qint64 line);
    // A gateway for the loaded line; throws AppError when its number or gateway code is not an
    // integer.
    static Tsms gateway();

    // Makes one pending request for the customer of the object ("Person": the customer itself,
    // "Factor": the invoice's customer). The new SMSId, or -1 when the customer has no valid
    // mobile or a placeholder cannot be filled (nothing stored).
    static qint64 Requestsms(const QString &text, const QString &partName, const QString &objectName,
                             qint64 objectId, qint64 line, int year, int month, int day, int hour, int minutes);

    // Requests of one text for many objects at once, inside one transaction (a database error
    // undoes them all). The new SMSIds in order, -1 for an object whose request failed.
    static QList<qint64> RequestsmsMany(const QString &text, const QString &partName, const QString &objectName,
                                        const QList<qint64> &objectIds, qint64 line, int year, int month, int day,
                                        int hour, int minutes);

    // The group request of a list screen: one pending request per row of the list's statement (as
    // the list is filtered; keyColumn names the object's key column in it), made in one
    // transaction, so a database failure stores none of them. Throws DatabaseError on such a
    // failure.
    struct RequestTally {
        int made = 0;   // requests stored
        int failed = 0; // rows without a valid mobile or with a placeholder that cannot be filled
    };
    static RequestTally RequestsmsForList(const QString &text, const QString &partName, const QString &objectName,
                                          const QString &listSql, const QVariantList &params,
                                          const QString &keyColumn);
    // The same for keys the list holds itself, in order.
    static RequestTally RequestsmsForKeys(const QString &text, const QString &partName, const QString &objectName,
                                          const QList<qint64> &objectIds);
    // The keys of every row of a list's statement, in its order.
    static QList<qint64> listKeys(const QString &listSql, const QVariantList &params, const QString &keyColumn);

    // The single test message: a request for the number and text exactly as typed (no placeholder
    // filling, no customer), made and approved by the current user on the line, not sent yet. The
    // new SMSId.
    static qint64 RequestTest(const QString &mobile, const QString &text, qint64 line);

    // Sends a stored row on the given line (0: the row's own line, else the first line).
    // SMSId when sent; 0 when the current user may not send directly on the line (the row stays
    // pending, nothing shown); -1 when it failed (the row stays pending).
    static qint64 DirectSend(qint64 smsId, qint64 line, bool showError);
    // Requestsms, then DirectSend of the new row on its own line; -1 when no request was made.
    static qint64 sendsms(const QString &text, const QString &partName, const QString &objectName,
                          qint64 objectId, qint64 line, int year, int month, int day, int hour, int minutes);
    // Sends stored rows through one gateway call (the caller passes at most 100 entries). Rows
    // whose id came back are marked sent. The gateway's ids, one per entry; empty when the line
    // is unusable.
    static StringArray SendGroupSMS(const StringArray &smsIdList, const StringArray &girandehList,
                                    const StringArray &matnList, qint64 line, int year, int month, int day,
                                    int hour, int minutes);
    // SendGroupSMS telling which rows were marked sent. Each row is marked on its own as soon as the
    // gateway has accepted it; a failing update is recorded and shown, and the other rows stay
    // marked.
    struct GroupSendResult {
        StringArray ids;     // the gateway's answer, one per entry (empty when nothing went out)
        QList<bool> marked;  // per entry of smsIdList: the row is now marked sent
        int sent() const;
    };
    static GroupSendResult SendGroup(const StringArray &smsIdList, const StringArray &girandehList,
                                     const StringArray &matnList, qint64 line, int year, int month, int day,
                                     int hour, int minutes);
    // The automatic message of an event: asks whether to send it (unless autoSend), makes the
    // request on the template's line and sends it when the user may send directly there.
    // -1 (nothing made or not sent), 0 (made, left pending) or the result of DirectSend.
    static qint64 sendsmsAuto(const QString &templateName, qint64 objectId, bool autoSend, bool templateactive,
                              bool directSend);
    static qint64 sendsmsBirth(qint64 personId, int year, int month, int day, int hour, int minutes);
    // Asks the gateway for the delivery state of a sent row and stores it in every row with the
    // same RefId. The new state; empty when the line is unusable or the query failed (nothing
    // changes); "error" on any other failure.
    static QString checksms(qint64 smsId);
    // The line's credit; "-1" when the gateway cannot tell; empty when the line is unusable.
    static QString checkmojody(qint64 line);
    static bool checkwebservice(qint64 line);
    // True when the current user has a permission row on at least one active line.
    static bool checkLinesSecurity();
    static bool checkDirectSendSecurity(qint64 line);

    // The customer's mobile when it has 10 or 11 characters, else empty.
    static QString GetPersonMobile(qint64 personId);
    // The text with every placeholder of the object filled, or "error" when a placeholder's
    // query gives no row.
    static QString FillTemplate(const QString &text, const QString &partName, const QString &objectName,
                                qint64 objectId, qint64 personId);
    // A gateway id as it is stored in RefId; nothing for a text that is not a decimal integer.
    static std::optional<qint64> gatewayId(const QString &id);
};
