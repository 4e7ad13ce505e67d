/*
 * Carries out the queue screen's commands on the selected Moadian rows and works out the texts
 * each listed row shows. Each command asks its confirmation through confirmSelection, then either
 * runs one SQL statement per row through updateEach or walks the rows in a progress window through
 * runRows. In that walk, each row is handed to the TaxQueueTransport, and a RunReport gathers what
 * to tell the user once the walk ends. Errors are turned into messages and log lines here, and the
 * return value tells the screen which lists to read again.
 */
#include "core/taxsystem/moadianqueue.h"

#include "core/store/lib.h"
#include "core/taxsystem/taxtexts.h"

#include <QStringList>

namespace MoadianQueue {

namespace {

// Shows the question followed by the selection's size and the shared suffix, and returns the box's
// answer. An empty selection only warns and returns false, so no statement runs.
bool confirmSelection(const QList<qint64> &ids, const QString &question)
{
    if (ids.isEmpty()) {
        TLib::Message(MoadianText::NothingSelected, ZvMsgType::Warning, ZvMsgButton::Ok);
        return false;
    }
    return TLib::Message(question + QString::number(ids.size()) + MoadianText::AskRowsSuffix, ZvMsgType::Warning,
                         ZvMsgButton::YesNo);
}

// Runs the statement for each row; false (after the command's message) when one fails.
bool updateEach(const QList<qint64> &ids, const QString &failure, const std::function<void(qint64)> &update)
{
    // Rows are updated one by one with no transaction. When the third of five statements throws,
    // the first two rows keep their change and the last two are never touched.
    try {
        for (const qint64 id : ids)
            update(id);
    } catch (const std::exception &) {
        TLib::Message(failure, ZvMsgType::Warning, ZvMsgButton::Ok);
        return false;
    }
    return true;
}

// The error text with the invoice it happened on.
AppError onInvoice(const std::exception &e, const QString &factorNo)
{
    // The class name of the original error is carried over, so the log still names the error's own
    // type and not AppError's.
    return AppError(MoadianText::InvoicePrefix + factorNo + QStringLiteral(": ") + errorText(e),
                    errorClassName(e));
}

// Records an error that ends a send as the program records errors nobody caught: a line in the
// error log, then "خطا رخ داد :" with its text.
void recordUncaught(const std::exception &e)
{
    try {
        // ErrorRecorder is expected to write the log and show the error. Only when it throws
        // itself is the error shown here instead.
        TLib::ErrorRecorder(e);
    } catch (const std::exception &) { // the log cannot be written: the error is still shown
        TLib::Message(QStringLiteral("خطا رخ داد :") + QLatin1Char('\n') + errorText(e), ZvMsgType::Error,
                      ZvMsgButton::Ok);
    }
}

// Writes the error to the log and shows the command's own message with the error's text under it.
void recordWithMessage(const std::exception &e, const QString &message)
{
    try {
        // A log that cannot be written is ignored so that the message below is still shown.
        TLib::AppendErrorLog(TLib::ErrorLogLine(e));
    } catch (const std::exception &) {
    }
    TLib::Message(message + QLatin1Char('\n') + errorText(e), ZvMsgType::Warning, ZvMsgButton::Ok);
}

QString factorNoText(const MoadianRow &row)
{
    // A null invoice number becomes an empty text, so the messages and the progress window still
    // get a string.
    return row.FactorNo.isNull() ? QString() : row.FactorNo.toString();
}

// What a run over the rows leaves to tell the user at its end.
struct RunReport {
    QStringList waiting;     // invoices whose answer is not final yet
    QStringList noReference; // invoices that have no reference number to ask about
    // Set to index + 1 after each handled row, including the row whose handler ends the run.
    int done = 0;            // rows ended (sent, passed over or asked about)
    int count = 0;
    // Set only when a stop is seen before a row starts, so the row in progress always finishes
    // first.
    bool stopped = false;    // the user stopped before the last row

    void tell() const
    {
        // The three messages come in a fixed order: rows without a reference, then waiting rows,
        // then the stop notice with done and count.
        if (!noReference.isEmpty())
            TLib::Message(MoadianText::NoReferencePrefix + noReference.join(MoadianText::ListSeparator),
                          ZvMsgType::Information, ZvMsgButton::Ok);
        if (!waiting.isEmpty())
            TLib::Message(MoadianText::StillWaitingPrefix + waiting.join(MoadianText::ListSeparator)
                              + MoadianText::StillWaitingSuffix,
                          ZvMsgType::Information, ZvMsgButton::Ok);
        if (stopped)
            TLib::Message(MoadianText::Stopped.arg(done).arg(count), ZvMsgType::Information, ZvMsgButton::Ok);
    }
};

QueueStepObserver stepsTo(QueueProgress &progress)
{
    // The observer holds a reference to progress, so it may only be called while the runner's work
    // is still running, as it is inside runRows.
    return [&progress](QueueStep step) { progress.step(step); };
}

// The rows one by one in the progress window: each is loaded afresh (another command may have
// changed it since the list was read) and handed to handle, which returns false to end the run.
void runRows(const QString &title, const QList<qint64> &ids, QueueProgressRunner &runner, RunReport &report,
             const std::function<bool(const MoadianRow &, QueueProgress &)> &handle)
{
    report.count = static_cast<int>(ids.size());
    runner.run(title, [&](QueueProgress &progress) {
        for (int i = 0; i < ids.size(); ++i) {
            // Checked before each row. With five rows and a stop during the third, the third still
            // finishes, done is 3, and the report says 3 of 5.
            if (progress.cancelRequested()) {
                report.stopped = true;
                return;
            }
            MoadianRow row;
            try {
                // A row that cannot be loaded (for example, deleted since the list was read) ends
                // the run. done is not advanced for it.
                row = MoadianRow::load(ids.at(i));
            } catch (const std::exception &e) {
                recordUncaught(e);
                return;
            }
            // beginRow comes only after a successful load, so the window shows the freshly read
            // invoice number.
            progress.beginRow(i, report.count, factorNoText(row));
            const bool goOn = handle(row, progress);
            report.done = i + 1;
            if (!goOn)
                return;
        }
    });
}

} // namespace

QString listSql(QueueTab tab)
{
    // Only the Unsent and Error lists get the fac_unix column, so the column count differs between
    // tabs.
    const bool withInstant = tab == QueueTab::Unsent || tab == QueueTab::Error;
    QString sql = QStringLiteral(
        "SELECT Moadian.MoadianId, Moadian.FactorId, Moadian.MoadianTypeId, Moadian.BillType, Moadian.BillSubject, "
        "Moadian.UniqueNo, Moadian.ReferenceUniqueNo, Moadian.SendDate, Moadian.Error, Moadian.ReferenceNumber, "
        "Moadian.Uid, Moadian.inno, ");
    if (withInstant)
        sql += QStringLiteral("Moadian.fac_unix, ");
    sql += QStringLiteral(
        "Factor.FactorNo, Factor.FactorDate, Factor.TotalPrice, Factor.PersonFullName, Factor.NaghdPay, "
        "Factor.SumPrice, Factor.SumTakhfif, Factor.SumTax, Person.PersonGroupId, Person.NationalCode, "
        "MoadianType.MoadianTypeName "
        "FROM Person INNER JOIN Factor ON Person.PersonId = Factor.PersonId "
        "INNER JOIN Moadian ON Factor.FactorId = Moadian.FactorId "
        "LEFT OUTER JOIN MoadianType ON Moadian.MoadianTypeId = MoadianType.MoadianTypeId");
    // The tab index plus one is the State value: the Error tab (2) filters MoadianTypeId = 3. The
    // All tab has no filter.
    if (tab != QueueTab::All)
        sql += QStringLiteral(" WHERE Moadian.MoadianTypeId = %1").arg(static_cast<int>(tab) + 1);
    return sql;
}

QString tabCaption(QueueTab tab)
{
    switch (tab) {
    case QueueTab::Unsent: return MoadianText::TabUnsent;
    case QueueTab::Sent: return MoadianText::TabSent;
    case QueueTab::Error: return MoadianText::TabError;
    case QueueTab::Accepted: return MoadianText::TabAccepted;
    case QueueTab::All: return MoadianText::TabAll;
    }
    return {};
}

QList<int> stateTargets(QueueTab tab)
{
    switch (tab) {
    // A tab never offers its own state as a target. The Accepted and All tabs get an empty list.
    case QueueTab::Unsent: return {Sent, Error, Accepted};
    case QueueTab::Sent: return {Unsent, Error, Accepted};
    case QueueTab::Error: return {Unsent, Sent, Accepted};
    default: return {};
    }
}

QString stateCaption(int state)
{
    switch (state) {
    case Unsent: return MoadianText::StateUnsent;
    case Sent: return MoadianText::StateSent;
    case Error: return MoadianText::StateError;
    case Accepted: return MoadianText::StateAccepted;
    default: return {};
    }
}

QString billTypeCaption(int billType)
{
    switch (billType) {
    case 1: return MoadianText::BillType1;
    case 2: return MoadianText::BillType2;
    case 3: return MoadianText::BillType3;
    default: return {};
    }
}

QString billSubjectCaption(int billSubject)
{
    switch (billSubject) {
    case 1: return MoadianText::Subject1;
    case 2: return MoadianText::Subject2;
    case 3: return MoadianText::Subject3;
    case 4: return MoadianText::Subject4;
    default: return {};
    }
}

QString subjectText(const QVariant &billSubject)
{
    if (billSubject.isNull())
        return {};
    // A value that is not a number, like a null one, gives an empty text instead of a subject.
    bool ok = false;
    const qint64 subject = billSubject.toLongLong(&ok);
    if (!ok)
        return {};
    switch (subject) {
    case 1: return MoadianText::SubjectText1;
    case 2: return MoadianText::SubjectText2;
    case 3: return MoadianText::SubjectText3;
    case 4: return MoadianText::SubjectText4;
    default: return {};
    }
}

QString settlementText(const QVariant &naghdPay)
{
    // Only a non-null, non-zero NaghdPay counts as cash. Null and 0 both give the credit text.
    return !naghdPay.isNull() && naghdPay.toLongLong() != 0 ? MoadianText::Cash : MoadianText::Credit;
}

bool isWaiting(const QVariant &moadianTypeId, const QVariant &referenceNumber)
{
    // The reference is trimmed before testing, so a row in state 1 whose reference is only spaces
    // does not count as waiting.
    return !moadianTypeId.isNull() && moadianTypeId.toLongLong() == Unsent && !referenceNumber.isNull()
           && !referenceNumber.toString().trimmed().isEmpty();
}

QString stateText(const QVariant &moadianTypeId, const QVariant &moadianTypeName, const QVariant &referenceNumber)
{
    if (isWaiting(moadianTypeId, referenceNumber))
        return MoadianText::Waiting;
    return moadianTypeName.isNull() ? QString() : moadianTypeName.toString();
}

QueueRefresh changeState(QueueTab tab, const QList<qint64> &ids, int target)
{
    if (!confirmSelection(ids, MoadianText::AskStateChange))
        return QueueRefresh::None;
    // Leaving "خطا" by hand clears the row's error messages.
    const bool fromError = tab == QueueTab::Error;
    // Both statements run for each row before the next row starts. A failure in the second one
    // leaves that row's state changed but its error text kept.
    updateEach(ids, MoadianText::CannotChangeState, [&](qint64 id) {
        TLib::ExecSql(QStringLiteral("UPDATE Moadian SET MoadianTypeId = ? WHERE MoadianId = ?"), {target, id});
        if (fromError)
            TLib::ExecSql(QStringLiteral("UPDATE Moadian SET Error = NULL WHERE MoadianId = ?"), {id});
    });
    return QueueRefresh::All;
}

namespace {
// Sets the invoice type or subject (column is program text) of the rows; the tab's list is read again.
QueueRefresh setEach(const QList<qint64> &ids, const QString &question, const QString &failure, const char *column,
                     int value)
{
    if (!confirmSelection(ids, question))
        return QueueRefresh::None;
    // The column name is put into the SQL text, so it must be one of the fixed names passed by
    // changeBillType or changeBillSubject. The value and id are bound.
    const QString sql = QStringLiteral("UPDATE Moadian SET %1 = ? WHERE MoadianId = ?").arg(QLatin1String(column));
    updateEach(ids, failure, [&](qint64 id) { TLib::ExecSql(sql, {value, id}); });
    // Only the current tab is reread, because the row's state (and so its tab) has not changed.
    return QueueRefresh::Tab;
}
} // namespace

QueueRefresh changeBillType(const QList<qint64> &ids, int billType)
{
    return setEach(ids, MoadianText::AskBillTypeChange, MoadianText::CannotChangeBillType, "BillType", billType);
}

QueueRefresh changeBillSubject(const QList<qint64> &ids, int billSubject)
{
    return setEach(ids, MoadianText::AskBillSubjectChange, MoadianText::CannotChangeBillSubject, "BillSubject",
                   billSubject);
}

QueueRefresh remove(const QList<qint64> &ids)
{
    if (!confirmSelection(ids, MoadianText::AskDelete))
        return QueueRefresh::None;
    updateEach(ids, MoadianText::CannotDelete, [](qint64 id) {
        TLib::ExecSql(QStringLiteral("DELETE FROM Moadian WHERE MoadianId = ?"), {id});
    });
    return QueueRefresh::All;
}

QueueRefresh changeReference(QueueTab tab, qint64 id)
{
    // An id of 0 or less means the screen has no current row.
    if (id <= 0)
        return QueueRefresh::None;
    const std::optional<QString> answer =
        UiServices::instance().inputBoxOrCancel(MoadianText::ReferenceChange, QString(), QString());
    if (!answer)
        return QueueRefresh::None; // cancelled: the stored number stays
    // On the Error tab an empty answer keeps the stored number. On the other tabs it clears it.
    if (tab == QueueTab::Error && answer->isEmpty())
        return QueueRefresh::None;
    // A null answer is stored as an empty text, not as NULL, so the column reads the same as after
    // clearing.
    TLib::ExecSql(QStringLiteral("UPDATE Moadian SET ReferenceUniqueNo = ? WHERE MoadianId = ?"),
                  {answer->isNull() ? QString(QLatin1String("")) : *answer, id});
    return QueueRefresh::All;
}

QueueRefresh send(QueueTab tab, const QList<qint64> &ids, TaxQueueTransport &transport,
                  QueueProgressRunner &runner)
{
    // Only the Unsent and Error lists can be sent from. The other tabs return without any message.
    if (tab != QueueTab::Unsent && tab != QueueTab::Error)
        return QueueRefresh::None;
    if (!confirmSelection(ids, MoadianText::AskSend))
        return QueueRefresh::None;
    const bool fromUnsent = tab == QueueTab::Unsent;
    // The connection check and the per-row checks below apply only to the Unsent tab. From the
    // Error tab every row goes straight to the transport.
    if (fromUnsent && !TLib::CheckInternetConnection()) {
        TLib::Message(MoadianText::CheckInternet, ZvMsgType::Warning, ZvMsgButton::Ok);
        return QueueRefresh::None;
    }

    RunReport report;
    runRows(MoadianText::ProgressSendTitle, ids, runner, report, [&](const MoadianRow &row, QueueProgress &progress) {
        const QString factorNo = factorNoText(row);
        if (fromUnsent) {
            // Subject 1 is the only one that needs no referenced invoice's unique number. Any
            // other subject, or a null one, without it is skipped with a warning while the run
            // goes on.
            const bool original = !row.BillSubject.isNull() && row.BillSubject.toLongLong() == 1;
            if (!original && row.ReferenceUniqueNo.isEmpty()) {
                TLib::Message(MoadianText::ReferenceMissingPrefix + factorNo + MoadianText::ReferenceMissingSuffix,
                              ZvMsgType::Warning, ZvMsgButton::Ok);
                return true;
            }
            // The tax system has this invoice already: a second send would submit it twice.
            if (isWaiting(row.MoadianTypeId, row.ReferenceNumber)
                && !TLib::Message(MoadianText::InvoicePrefix + factorNo + MoadianText::AskSendAgainSuffix,
                                  ZvMsgType::Warning, ZvMsgButton::YesNo))
                return true;
        }
        try {
            const QueueRowResult result = transport.sendRow(row, stepsTo(progress));
            // Only a non-final answer that came with a reference number is listed as waiting. A
            // send that got no number is not listed at all.
            if (result.outcome == MoadianOutcome::NotFinal && !result.referenceNumber.isEmpty())
                report.waiting << factorNo;
        } catch (const std::exception &e) {
            // The two tabs record the error differently, but both end the whole run at the failing
            // row.
            if (fromUnsent)
                recordUncaught(onInvoice(e, factorNo));
            else
                recordWithMessage(onInvoice(e, factorNo), MoadianText::CannotSend);
            return false;
        }
        return true;
    });
    report.tell();
    // The lists are read again even after an error or a stop, since rows sent before it may have
    // changed state.
    return QueueRefresh::All;
}

QueueRefresh inquire(const QList<qint64> &ids, TaxQueueTransport &transport, QueueProgressRunner &runner)
{
    // Unlike the other commands, the inquiry asks no confirmation question, only whether rows are
    // selected.
    if (ids.isEmpty()) {
        TLib::Message(MoadianText::NothingSelected, ZvMsgType::Warning, ZvMsgButton::Ok);
        return QueueRefresh::None;
    }
    if (!TLib::CheckInternetConnection()) {
        TLib::Message(MoadianText::CheckInternet, ZvMsgType::Warning, ZvMsgButton::Ok);
        return QueueRefresh::None;
    }

    RunReport report;
    runRows(MoadianText::ProgressInquiryTitle, ids, runner, report, [&](const MoadianRow &row, QueueProgress &progress) {
        const QString factorNo = factorNoText(row);
        // A blank reference is listed without calling the server. checkRow reloads the row and can
        // still report NoReference if the number was cleared meanwhile.
        if (row.ReferenceNumber.trimmed().isEmpty()) {
            report.noReference << factorNo;
            return true;
        }
        try {
            const QueueRowResult result = transport.checkRow(row.MoadianId, stepsTo(progress));
            if (result.outcome == MoadianOutcome::NotFinal)
                report.waiting << factorNo;
            else if (result.outcome == MoadianOutcome::NoReference)
                report.noReference << factorNo;
        } catch (const std::exception &e) {
            recordWithMessage(onInvoice(e, factorNo), MoadianText::CannotInquire);
            return false;
        }
        return true;
    });
    report.tell();
    return QueueRefresh::All;
}

} // namespace MoadianQueue
