#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

// The group request of a list screen: "ارسال پیامک" of the customer list and of the invoice list.
//
// The list passes its PartName and ObjectName ("Person"/"Person" for customers, "Factor"/"Factor"
// for invoices), the statement of its list as currently filtered with its bound values, and the
// name of the key column in that statement ("PersonId" / "FactorId"). For a DataGrid that is:
//
//     void TPersonListForm::sendSms()
//     {
//         SmsGroupRequest::run(QStringLiteral("Person"), QStringLiteral("Person"), m_grid->querySql(),
//                              m_grid->queryParams(), QStringLiteral("PersonId"));
//     }
//
// run() then does everything itself and shows every message:
//  1. a user without a permission row on an active line gets "امکان ارسال پیامک برای شما وجود
//     ندارد" and nothing else happens;
//  2. the message composer opens in request mode with the object's placeholders; going back (or an
//     empty text) ends it;
//  3. the statement runs again and every row gets one pending request (Tprojehsms::Requestsms with
//     line 0 and an all-zero sending time), all in one transaction, under the wait window; a row
//     whose customer has no valid mobile, or whose placeholders cannot be filled, is a failure;
//  4. when at least one request was made, the counts of requests made and failed, then the hint
//     to approve them in "پیامک های ارسالی", are shown.
// A database failure stores no request and is recorded and shown. Nothing is sent: the requests
// wait in the pending list. run() must be called from a command of the caller (the caller's own
// permission gate applies to that command).
namespace SmsGroupRequest {

struct Outcome {
    bool requested = false; // the user wrote a text and the requests were attempted
    int made = 0;
    int failed = 0;
};

Outcome run(const QString &partName, const QString &objectName, const QString &listSql,
            const QVariantList &params, const QString &keyColumn);

// The same for a list that holds its keys itself (for example rows it filters in memory): one
// request per key, in order.
Outcome run(const QString &partName, const QString &objectName, const QList<qint64> &keys);

} // namespace SmsGroupRequest
