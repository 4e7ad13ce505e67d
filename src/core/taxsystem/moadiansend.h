#pragma once
#include "core/taxsystem/invoicepayload.h"
#include "core/taxsystem/moadianclient.h"

#include <QString>

// Sending queue rows to the taxpayers' system and recording the outcome in the row.

// Where a row stands after an inquiry.
enum class MoadianOutcome {
    Sent,        // status SUCCESS: state 2 "ارسال شده", SendDate and ReferenceNumber written
    Failed,      // status FAILED: state 3 "خطا", ReferenceNumber and Error written
    NotFinal,    // any other status: the state stays (the reference number is kept in the row)
    NoReference, // the row has no stored reference number to ask about (nothing was asked)
};

struct QueueRowResult {
    MoadianOutcome outcome = MoadianOutcome::NotFinal;
    QString referenceNumber;
    TSendResult inquiry;
};

// Sends one row: token, document (normal), Send, inquiry, then the row's update. A reference
// number from Send is stored in the row as soon as it arrives. A final status
// shows "با موفقیت به سامانه ارسال شد" or "خطا در ارسال به سامانه". Errors of the calls and of the
// document are thrown (AppError) and leave the row's state as it was.
QueueRowResult SendQueueRow(MoadianClient &client, const MoadianRow &row);
QueueRowResult SendQueueRow(MoadianClient &client, qint64 moadianId);

// Asks the server about the reference number stored in the row (a send whose inquiry was not yet
// final, or a sent row) and records a final status as a send does.
QueueRowResult CheckQueueRowStatus(MoadianClient &client, qint64 moadianId);

// Records an inquiry's outcome for the row (the update and the message of a final status). A status
// check (statusCheck) writes SendDate only when the row has none yet.
MoadianOutcome RecordInquiryOutcome(qint64 moadianId, const QString &referenceNumber, const TSendResult &inquiry,
                                    bool statusCheck);

// Texts shown after a final status.
namespace MoadianText {
inline const QString SentOk = QStringLiteral("با موفقیت به سامانه ارسال شد");
inline const QString SendFailed = QStringLiteral("خطا در ارسال به سامانه");
} // namespace MoadianText
