/*
 * Drives one queue row through the taxpayers' system calls of MoadianClient and writes the result
 * into the Moadian row. SendQueueRow gets a token, builds the document, submits it and stores the
 * reference number at once, then inquires. CheckQueueRowStatus only inquires about a stored
 * number. Both hand the answer to RecordInquiryOutcome, which alone decides the row's new state
 * and shows the final message. TaxQueueTransport::create picks the transport through a
 * process-wide factory that is empty by default.
 */
#include "core/taxsystem/moadiansend.h"

#include "core/store/lib.h"
#include "core/store/session.h"

namespace {

void tell(const QueueStepObserver &step, QueueStep which)
{
    // The observer is optional; an empty function is passed over instead of being called.
    if (step)
        step(which);
}

TaxQueueTransport::Factory &installedFactory()
{
    // A function-local static, empty until setFactory installs one.
    static TaxQueueTransport::Factory factory;
    return factory;
}

} // namespace

MoadianOutcome RecordInquiryOutcome(qint64 moadianId, const QString &referenceNumber, const TSendResult &inquiry,
                                    bool statusCheck)
{
    if (inquiry.Status == QLatin1String("SUCCESS")) {
        // A status check keeps the date of a row's first successful send.
        const QString sendDate = statusCheck ? QStringLiteral("COALESCE(NULLIF(SendDate, ''), ?)") : QStringLiteral("?");
        // The bound values follow the placeholders in order: date, reference number, id.
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET SendDate = %1, ReferenceNumber = ? ,MoadianTypeId = 2  "
                                     "WHERE MoadianId = ?")
                          .arg(sendDate),
                      {Session::TodayShamsi, referenceNumber, moadianId});
        TLib::Message(MoadianText::SentOk, ZvMsgType::Information, ZvMsgButton::Ok);
        return MoadianOutcome::Sent;
    }
    if (inquiry.Status == QLatin1String("FAILED")) {
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET ReferenceNumber = ? ,MoadianTypeId = 3 , Error = ? "
                                     "WHERE MoadianId = ?"),
                      {referenceNumber, inquiry.Error, moadianId});
        TLib::Message(MoadianText::SendFailed, ZvMsgType::Information, ZvMsgButton::Ok);
        return MoadianOutcome::Failed;
    }
    // Not processed yet, or the inquiry failed: the state stays as it was.
    return MoadianOutcome::NotFinal;
}

QueueRowResult SendQueueRow(MoadianClient &client, const MoadianRow &row, const QueueStepObserver &step)
{
    tell(step, QueueStep::Token);
    client.get_token();
    tell(step, QueueStep::Document);
    const InvoicePayload payload = normal(row, client.session());
    QueueRowResult result;
    tell(step, QueueStep::Send);
    result.referenceNumber = client.Send(payload);
    // The server has the invoice once it gave a reference number: keep it at once, so that an
    // inquiry that is not final (or fails) leaves something to ask about later.
    if (!result.referenceNumber.isEmpty())
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET ReferenceNumber = ? WHERE MoadianId = ?"),
                      {result.referenceNumber, row.MoadianId});
    tell(step, QueueStep::Inquiry);
    // The inquiry runs even when Send returned no reference number, and its outcome is recorded
    // like any other.
    result.inquiry = client.InquireByReference(result.referenceNumber);
    result.outcome = RecordInquiryOutcome(row.MoadianId, result.referenceNumber, result.inquiry, false);
    return result;
}

QueueRowResult SendQueueRow(MoadianClient &client, qint64 moadianId)
{
    return SendQueueRow(client, MoadianRow::load(moadianId));
}

QueueRowResult CheckQueueRowStatus(MoadianClient &client, qint64 moadianId, const QueueStepObserver &step)
{
    const MoadianRow row = MoadianRow::load(moadianId);
    QueueRowResult result;
    // The stored number is trimmed before use, so one made only of spaces counts as missing and no
    // call is made.
    result.referenceNumber = row.ReferenceNumber.trimmed();
    if (result.referenceNumber.isEmpty()) {
        result.outcome = MoadianOutcome::NoReference;
        return result;
    }
    tell(step, QueueStep::Inquiry);
    result.inquiry = client.InquireByReference(result.referenceNumber);
    result.outcome = RecordInquiryOutcome(moadianId, result.referenceNumber, result.inquiry, true);
    return result;
}

std::unique_ptr<TaxQueueTransport> TaxQueueTransport::create(MoadianSession &session)
{
    // A non-empty installed factory wins; otherwise the MoadianClient transport is built with the
    // default timings.
    if (const Factory &factory = installedFactory())
        return factory(session);
    return std::make_unique<MoadianClientTransport>(session);
}

void TaxQueueTransport::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

MoadianClientTransport::MoadianClientTransport(MoadianSession &session, TaxClientTimings timings)
    : m_client(session, timings)
{
}

QueueRowResult MoadianClientTransport::sendRow(const MoadianRow &row, const QueueStepObserver &step)
{
    return SendQueueRow(m_client, row, step);
}

QueueRowResult MoadianClientTransport::checkRow(qint64 moadianId, const QueueStepObserver &step)
{
    return CheckQueueRowStatus(m_client, moadianId, step);
}
