#pragma once
#include "core/taxsystem/moadiansend.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// The queue of invoices for the taxpayers' system as its screen works on it: the five lists, the
// texts worked out for each row, and the commands on the selected rows with their questions and
// messages (through the shared message and input boxes). The screen only gathers the selection
// and shows the lists again as each command says.

// The lists, in the order of the screen's tabs.
enum class QueueTab { Unsent = 0, Sent = 1, Error = 2, Accepted = 3, All = 4 };

// What a command asks the screen to read again.
enum class QueueRefresh { None, Tab, All };

// Progress of a send or an inquiry over several rows, as a progress window shows it.
class QueueProgress {
public:
    virtual ~QueueProgress() = default;
    // Row index (from 0) of count begins; factorNo is its invoice number.
    virtual void beginRow(int index, int count, const QString &factorNo) = 0;
    virtual void step(QueueStep step) = 0;
    // True once the user asked to stop; asked before each row (the current row always ends).
    virtual bool cancelRequested() = 0;
};

// Runs work while a progress window stands over the screen (and keeps it painted); returns when
// the work has ended.
class QueueProgressRunner {
public:
    virtual ~QueueProgressRunner() = default;
    virtual void run(const QString &title, const std::function<void(QueueProgress &)> &work) = 0;
};

namespace MoadianQueue {

// Queue states (MoadianTypeId).
enum State { Unsent = 1, Sent = 2, Error = 3, Accepted = 4 };

// The tab's query: the queue rows with their invoice and buyer, filtered by the tab's state.
QString listSql(QueueTab tab);
QString tabCaption(QueueTab tab);
// The states the tab's menu "تغییر وضعیت" offers (none for the last two tabs).
QList<int> stateTargets(QueueTab tab);
QString stateCaption(int state);
// Captions of the menu items of invoice type (1-3) and invoice subject (1-4).
QString billTypeCaption(int billType);
QString billSubjectCaption(int billSubject);

// Texts worked out for each row: the subject ("اصلي" ... "برگشت از فروش", empty for other values),
// the settlement ("نقدي" for cash, otherwise "نسيه").
QString subjectText(const QVariant &billSubject);
QString settlementText(const QVariant &naghdPay);
// A row still in state 1 whose send got a reference number: the invoice is with the tax system,
// whose answer was not final yet.
bool isWaiting(const QVariant &moadianTypeId, const QVariant &referenceNumber);
// The state column: "در انتظار پاسخ سامانه" for a waiting row, otherwise the state's name.
QString stateText(const QVariant &moadianTypeId, const QVariant &moadianTypeName, const QVariant &referenceNumber);

// The commands on the selected rows (MoadianIds in list order). Each starts with the common checks:
// no row selected shows "رکوردی انتخاب نشده."; otherwise its question, and nothing happens unless
// the answer is Yes. A failing statement ends the command with its message; the rows done before
// it keep their change.
QueueRefresh changeState(QueueTab tab, const QList<qint64> &ids, int target);
QueueRefresh changeBillType(const QList<qint64> &ids, int billType);
QueueRefresh changeBillSubject(const QList<qint64> &ids, int billSubject);
// Deleting a queue row leaves the invoice's InMoadian flag set.
QueueRefresh remove(const QList<qint64> &ids);
// Asks for the referenced invoice's unique number of the current row (id 0: no row, nothing
// happens). A cancelled box changes nothing; on "ارسال نشده" an answer confirmed empty clears
// the number, on "خطا" it leaves the row as it is.
QueueRefresh changeReference(QueueTab tab, qint64 id);

// Sends the selected rows from "ارسال نشده" or "خطا" through the transport, one after another in
// the progress window; the lists are read again afterwards (also after an error or a stop).
// From "ارسال نشده": after the question, no internet connection ends it with a warning; a row of
// another subject than 1 without a referenced number is passed over with a warning; a row that is
// waiting for the tax system is sent again only when the user says so (a second send submits the
// invoice again); an error ends the loop and is recorded and shown as an error nobody caught.
// From "خطا": every row is sent; the first error ends the loop with "امکان ارسال وجود ندارد.".
// Rows whose answer is still not final are named at the end.
QueueRefresh send(QueueTab tab, const QList<qint64> &ids, TaxQueueTransport &transport,
                  QueueProgressRunner &runner);
// Asks the taxpayers' system about the stored reference number of each selected row and records a
// final answer (SUCCESS: "ارسال شده", FAILED: "خطا") without sending the invoice again. Rows
// without a reference number, and rows whose answer is still not final, are named at the end.
QueueRefresh inquire(const QList<qint64> &ids, TaxQueueTransport &transport, QueueProgressRunner &runner);

} // namespace MoadianQueue
