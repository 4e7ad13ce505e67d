#pragma once
#include "core/taxsystem/invoicepayload.h"
#include "core/taxsystem/moadianclient.h"
#include "core/taxsystem/taxtexts.h"

#include <QString>
#include <functional>
#include <memory>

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

// The steps of one row, as a progress window names them.
enum class QueueStep {
    Token,    // server information and token
    Document, // the invoice document built and signed
    Send,     // the packet submitted (and the pause after it)
    Inquiry,  // the status asked by reference number
};
using QueueStepObserver = std::function<void(QueueStep)>;

// Sends one row: token, document (normal), Send, inquiry, then the row's update. A reference
// number from Send is stored in the row as soon as it arrives. A final status
// shows "با موفقیت به سامانه ارسال شد" or "خطا در ارسال به سامانه". Errors of the calls and of the
// document are thrown (AppError) and leave the row's state as it was. step (optional) hears of
// each step as it begins.
QueueRowResult SendQueueRow(MoadianClient &client, const MoadianRow &row, const QueueStepObserver &step = {});
QueueRowResult SendQueueRow(MoadianClient &client, qint64 moadianId);

// Asks the server about the reference number stored in the row (a send whose inquiry was not yet
// final, or a sent row) and records a final status as a send does.
QueueRowResult CheckQueueRowStatus(MoadianClient &client, qint64 moadianId, const QueueStepObserver &step = {});

// Records an inquiry's outcome for the row (the update and the message of a final status). A status
// check (statusCheck) writes SendDate only when the row has none yet.
MoadianOutcome RecordInquiryOutcome(qint64 moadianId, const QString &referenceNumber, const TSendResult &inquiry,
                                    bool statusCheck);

// How the queue reaches the taxpayers' system: one row sent (document, submission, inquiry and the
// row's update, as SendQueueRow) or the stored reference number of a row asked about (as
// CheckQueueRowStatus). The queue's commands work only through this, so that another version of the
// system's protocol can stand beside the first one.
class TaxQueueTransport {
public:
    virtual ~TaxQueueTransport() = default;
    virtual QueueRowResult sendRow(const MoadianRow &row, const QueueStepObserver &step) = 0;
    virtual QueueRowResult checkRow(qint64 moadianId, const QueueStepObserver &step) = 0;

    using Factory = std::function<std::unique_ptr<TaxQueueTransport>(MoadianSession &session)>;
    // The transport for the session: the installed factory's, by default MoadianClientTransport.
    static std::unique_ptr<TaxQueueTransport> create(MoadianSession &session);
    // Replaces the factory (tests shorten the client's timings); an empty one puts back the default.
    static void setFactory(Factory factory);
};

// The taxpayers' system calls of MoadianClient (INVOICE.V01 packets).
class MoadianClientTransport : public TaxQueueTransport {
public:
    explicit MoadianClientTransport(MoadianSession &session, TaxClientTimings timings = {});
    QueueRowResult sendRow(const MoadianRow &row, const QueueStepObserver &step) override;
    QueueRowResult checkRow(qint64 moadianId, const QueueStepObserver &step) override;
    MoadianClient &client() { return m_client; }

private:
    MoadianClient m_client;
};
