#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// The sent and pending message list: the statements of its two lists (SMSSend rows with the
// customer's name, filtered, ordered, counted in SQL) and the operations on the rows the user
// selects. The screen only reads what its view shows.
namespace SmsSendList {

enum class Kind { Pending, Sent };

// The filter panel; a filter that is not ticked is empty.
struct Filter {
    std::optional<QString> date;     // solar "yyyy/mm/dd": Date equals it
    std::optional<QString> fromTime; // "hh:mm:ss": Time at or after it
    std::optional<QString> toTime;   // "hh:mm:ss": Time at or before it
    std::optional<QString> partName;
    std::optional<QString> objectName;
    std::optional<QString> requester;
    std::optional<QString> approver;
    std::optional<qint64> line;
    // A state text of the list: also matches the same state as a status check stores it
    // ("وضعیت : " followed by the state).
    std::optional<QString> state;
    // The list's search box: rows whose number, mobile, tracking number, object number or text hold
    // it, and for a text that is not a number also the customer, the users and the state (Persian
    // and Arabic yeh and kaf alike, ASCII letters in either case).
    QString search;

    bool isEmpty() const;
    // Only conditions an index serves (date, state): counting the matches costs next to nothing.
    bool countsCheaply() const;
};

// A sort chosen by a title click; an empty field is the list's own order (Date ascending, within
// a date Time descending).
struct Order {
    QString field;
    bool descending = false;
};

// How SQLite reads the rows of a page: along an index in the list's order, stopping once the page
// is full (best when many rows match), or through the filter and then sorting the matches (best
// when few do, so that no index walk has to pass over the whole list to find them).
enum class Plan { FollowOrder, SortMatches };
// SortMatches when fewer than a tenth of the list's rows match its filter.
Plan planFor(qint64 matches, qint64 listTotal);

// The list's fields: SMSId, PersonId, PersonFullName, Date, Time, Mobile, PartText, ObjectText,
// ObjectId, RequestSendUser, Message, RefId, State, SMSLine, AllowSendUser, SendTimeText, and the
// stored PartName, ObjectName, Send.
QString selectSql(Kind kind, const Filter &filter, const Order &order, QVariantList *params,
                  Plan plan = Plan::FollowOrder);
// The number of rows of the list as filtered.
qint64 count(Kind kind, const Filter &filter);
// The computed texts cannot be sorted on.
bool isSortable(const QString &field);

// ---- texts of the computed columns
QString partText(const QString &partName);
QString objectText(const QString &objectName);
// "ارسال فوری" when year, month and day are all 0, else "آینده: h:m-y/m/d".
QString sendTimeText(int year, int month, int day, int hour, int minutes);
// The state without the "وضعیت : " a status check puts before the gateway's status.
QString plainState(const QString &state);
// The message reached the phone: it is never sent again.
bool isDelivered(const QString &state);
// A state after which asking the gateway again tells nothing new: delivered, not delivered,
// blacklisted or unknown to the gateway.
bool isFinal(const QString &state);

// ---- choices of the filter panel: caption and value
struct Choice {
    QString caption;
    QString value;
};
QList<Choice> partChoices();
// The objects of the part chosen (every object when no part is chosen).
QList<Choice> objectChoices(const std::optional<QString> &partName);
QStringList stateChoices();

// ---- operations on selected rows (SMSIds in list order)
using Progress = std::function<void(int done, int total)>;
struct Tally {
    int sent = 0;
    int failed = 0;
    int skipped = 0; // rows the operation leaves alone (no longer pending, or delivered)
};
inline constexpr int GroupSize = 100;
// Approves and sends the rows that are still pending, one gateway call each (DirectSend on the
// line): sent when the gateway took it, failed otherwise (refused, no permission on the line).
Tally approveEach(const QList<qint64> &ids, qint64 line, const Progress &progress = {});
// The same in groups of at most GroupSize rows per gateway call, in list order, the last group
// holding the rest; a row counts as sent once it is marked sent.
Tally approveInGroups(const QList<qint64> &ids, qint64 line, const Progress &progress = {});
// Sends the rows again on their own lines, except those already delivered.
Tally resend(const QList<qint64> &ids, const Progress &progress = {});
// Asks the gateway for the state of the rows that were handed over and have no final state; the
// number of rows asked about.
int checkStates(const QList<qint64> &ids, const Progress &progress = {});
// Deletes the pending rows among ids in one transaction; the number deleted.
int deleteRows(const QList<qint64> &ids);
// Deletes the pending rows of the filtered list that repeat an earlier request (a smaller SMSId)
// with the same mobile and the same text; different texts to one number all stay. The number
// deleted.
int removeDuplicates(const Filter &filter);

} // namespace SmsSendList
