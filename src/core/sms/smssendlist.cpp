/*
 * Builds the SQL behind the pending and sent lists of SMSSend and runs the operations on the rows
 * a user selects. whereOf turns a Filter into AND-joined terms plus bound values, and both
 * selectSql and count use it, so a page and its total always agree. The approve operations first
 * narrow the ids to rows still pending through pendingAmong, then call the gateway and report
 * progress after each row or group. removeDuplicates reuses the list statement as a subquery and
 * then deletes through deleteRows.
 */
#include "smssendlist.h"

#include "core/store/database.h"
#include "core/store/lib.h"
#include "projehsms.h"
#include "smssql.h"
#include "smstexts.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace SmsSendList {

namespace {

const QString kPerson = QStringLiteral("Person");
const QString kFactor = QStringLiteral("Factor");
const QString kAll = QStringLiteral("All");

// Arabic yeh, alef maksura and kaf written as the Persian letters, for searching.
QString foldSql(const QString &expr)
{
    // Folds a column's value in SQL the same way foldText folds the typed text, so a Persian
    // letter typed by the user matches an Arabic form stored in the row.
    return QStringLiteral("replace(replace(replace(%1, 'ي', 'ی'), 'ى', 'ی'), 'ك', 'ک')").arg(expr);
}
QString foldText(QString text)
{
    return text.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0649), QChar(0x06CC)).replace(QChar(0x0643),
                                                                                                    QChar(0x06A9));
}
bool hasYehOrKaf(const QString &text)
{
    // The Persian forms also count, because stored rows may hold the Arabic forms and need folding
    // to match them.
    for (QChar c : text)
        if (c == QChar(0x064A) || c == QChar(0x0649) || c == QChar(0x0643) || c == QChar(0x06CC) || c == QChar(0x06A9))
            return true;
    return false;
}
QString likePattern(const QString &text)
{
    // Folding the pattern is harmless when the text has no such letters, since only those letters
    // change.
    QString t = foldText(text);
    // The backslash is escaped first, so the escapes added for % and _ are not doubled. Example:
    // "50%" becomes "%50\%%", a substring match used with ESCAPE '\'.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The texts the status check can store for a state.
QVariantList stateForms(const QString &state) { return {state, SmsText::StatusPrefix + state}; }

// Collects terms and their bound values in step, so the ? marks of the joined SQL line up with
// params in order.
struct Where {
    QStringList terms;
    QVariantList params;
    void add(const QString &term, const QVariantList &values = {})
    {
        terms << term;
        params += values;
    }
    // There is always at least the Send term, so the WHERE clause is never empty.
    QString sql() const { return QStringLiteral(" WHERE ") + terms.join(QLatin1String(" AND ")); }
};

Where whereOf(Kind kind, const Filter &f)
{
    Where w;
    w.add(kind == Kind::Sent ? QStringLiteral("s.Send = 1") : QStringLiteral("s.Send = 0"));
    if (f.date)
        w.add(QStringLiteral("s.Date = ?"), {*f.date});
    if (f.fromTime)
        w.add(QStringLiteral("s.Time >= ?"), {*f.fromTime});
    if (f.toTime)
        w.add(QStringLiteral("s.Time <= ?"), {*f.toTime});
    if (f.partName)
        w.add(QStringLiteral("s.PartName = ?"), {*f.partName});
    if (f.objectName)
        w.add(QStringLiteral("s.ObjectName = ?"), {*f.objectName});
    if (f.requester)
        w.add(QStringLiteral("s.RequestSendUser = ?"), {*f.requester});
    if (f.approver)
        w.add(QStringLiteral("s.AllowSendUser = ?"), {*f.approver});
    if (f.line)
        w.add(QStringLiteral("s.SMSLine = ?"), {*f.line});
    if (f.state)
        w.add(QStringLiteral("s.State IN (?, ?)"), stateForms(*f.state));
    const QString search = f.search.trimmed();
    if (!search.isEmpty()) {
        // One LIKE per field, cheap on every row; the fields that hold Persian words are folded
        // (Arabic yeh and kaf as the Persian letters) only where the typed text has such a letter.
        // A number is looked for where numbers stand (and in the text); words everywhere.
        const bool fold = hasYehOrKaf(search);
        // Digits only; the search is non-empty here, so an empty text never counts as a number.
        bool number = true;
        for (QChar c : search)
            number = number && c.isDigit();
        QStringList terms;
        QVariantList values;
        const QString pattern = likePattern(search);
        // Number-like columns are never folded, since they hold no letters.
        for (const char *field : {"s.Mobile", "s.SMSId", "s.RefId", "s.ObjectId"}) {
            terms << QLatin1String(field) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            values << pattern;
        }
        const QStringList words = number ? QStringList{QStringLiteral("s.Message")}
                                         : QStringList{QStringLiteral("s.Message"), QStringLiteral("p.PersonFullName"),
                                                       QStringLiteral("s.RequestSendUser"),
                                                       QStringLiteral("s.AllowSendUser"), QStringLiteral("s.State")};
        for (const QString &f : words) {
            terms << (fold ? foldSql(f) : f) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            values << pattern;
        }
        w.add(QLatin1Char('(') + terms.join(QLatin1String(" OR ")) + QLatin1Char(')'), values);
    }
    return w;
}

// Maps lower-cased field names to qualified columns, so a title click matches regardless of case;
// the computed texts are absent and so cannot be sorted. The static is built once on first use.
const QHash<QString, QString> &sortColumns()
{
    static const QHash<QString, QString> columns = [] {
        QHash<QString, QString> c;
        for (const char *f : {"SMSId", "PersonId", "Date", "Time", "Mobile", "ObjectId", "RequestSendUser", "Message",
                              "RefId", "State", "SMSLine", "AllowSendUser"})
            c.insert(QString::fromLatin1(f).toLower(), QStringLiteral("s.") + QLatin1String(f));
        c.insert(QStringLiteral("personfullname"), QStringLiteral("p.PersonFullName"));
        return c;
    }();
    return columns;
}

QList<qint64> pendingAmong(const QList<qint64> &ids)
{
    // One statement per chunk of keys; the rows keep the order of ids.
    QSet<qint64> pending;
    // Chunks keep each IN list at 500 bound values or fewer; 1203 ids run as 500, 500 and 203.
    for (int at = 0; at < ids.size(); at += 500) {
        const QList<qint64> chunk = ids.mid(at, 500);
        QStringList marks;
        QVariantList params;
        for (qint64 id : chunk) {
            marks << QStringLiteral("?");
            params << id;
        }
        QSqlQuery q = TLib::RunQuery(
            QStringLiteral("SELECT SMSId FROM SMSSend WHERE Send = 0 AND SMSId IN (%1)").arg(marks.join(',')), params);
        while (q.next())
            pending.insert(q.value(0).toLongLong());
    }
    QList<qint64> out;
    // Walking ids rather than the set keeps the caller's list order.
    for (qint64 id : ids)
        if (pending.contains(id))
            out << id;
    return out;
}

void report(const Progress &progress, int done, int total)
{
    // An empty Progress is allowed and simply skipped.
    if (progress)
        progress(done, total);
}

} // namespace

bool Filter::isEmpty() const
{
    return !date && !fromTime && !toTime && !partName && !objectName && !requester && !approver && !line && !state
           && search.trimmed().isEmpty();
}

bool Filter::countsCheaply() const
{
    // Unlike isEmpty, this leaves date and state out, since those two are the conditions the
    // header says an index serves.
    return !fromTime && !toTime && !partName && !objectName && !requester && !approver && !line
           && search.trimmed().isEmpty();
}

QString selectSql(Kind kind, const Filter &filter, const Order &order, QVariantList *params, Plan plan)
{
    const Where w = whereOf(kind, filter);
    // params may be null when only the SQL text is wanted.
    if (params)
        *params = w.params;
    // Mirrors partText, objectText and sendTimeText in SQL, so the computed columns read the same
    // as the C++ helpers; IFNULL makes NULL date parts count as 0.
    const QString partText = QStringLiteral("CASE s.PartName WHEN 'All' THEN %1 WHEN 'Person' THEN %2 "
                                            "WHEN 'Factor' THEN %3 ELSE '' END")
                                 .arg(sqlLiteral(SmsText::PartAll), sqlLiteral(SmsText::PartPerson),
                                      sqlLiteral(SmsText::PartFactor));
    const QString objectText = QStringLiteral("CASE s.ObjectName WHEN 'Person' THEN %1 WHEN 'Factor' THEN %2 "
                                              "ELSE '' END")
                                   .arg(sqlLiteral(SmsText::ObjectPerson), sqlLiteral(SmsText::ObjectFactor));
    const QString sendTime =
        QStringLiteral("CASE WHEN IFNULL(s.SendYear, 0) = 0 AND IFNULL(s.SendMonth, 0) = 0 AND IFNULL(s.SendDay, 0) = 0 "
                       "THEN %1 ELSE %2 || IFNULL(s.SendHour, 0) || ':' || IFNULL(s.SendMinutes, 0) || '-' || "
                       "IFNULL(s.SendYear, 0) || '/' || IFNULL(s.SendMonth, 0) || '/' || IFNULL(s.SendDay, 0) END")
            .arg(sqlLiteral(SmsText::Immediate), sqlLiteral(SmsText::FuturePrefix));
    // A "+" keeps SQLite from walking an index in the list's order: the few rows that match are
    // found through the filter's own index and then sorted.
    const QString walk = plan == Plan::SortMatches ? QStringLiteral("+") : QString();
    // The default order ends in SMSId, and a chosen column also gets SMSId in the same direction,
    // so rows with equal values keep a fixed order from page to page.
    QString orderBy = QStringLiteral(" ORDER BY ") + walk + QStringLiteral("s.Date ASC, s.Time DESC, s.SMSId");
    // An unknown or empty field gives an empty column and keeps the default order.
    const QString column = sortColumns().value(order.field.toLower());
    if (!column.isEmpty()) {
        const QString dir = order.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        orderBy = QStringLiteral(" ORDER BY ") + walk + column + dir + QStringLiteral(", s.SMSId") + dir;
    }
    return QStringLiteral("SELECT s.SMSId, s.PersonId, p.PersonFullName, s.Date, s.Time, s.Mobile, ")
           + partText + QStringLiteral(" AS PartText, ") + objectText
           + QStringLiteral(" AS ObjectText, s.ObjectId, s.RequestSendUser, s.Message, s.RefId, s.State, s.SMSLine, "
                            "s.AllowSendUser, ")
           + sendTime
           + QStringLiteral(" AS SendTimeText, s.PartName, s.ObjectName, s.Send "
                            "FROM SMSSend s LEFT JOIN Person p ON p.PersonId = s.PersonId")
           + w.sql() + orderBy;
}

qint64 count(Kind kind, const Filter &filter)
{
    const Where w = whereOf(kind, filter);
    // The customer's name is needed only by the search.
    const QString join = filter.search.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral(" LEFT JOIN Person p ON p.PersonId = s.PersonId");
    // Uses the same whereOf as selectSql, so the count matches the rows the list shows.
    return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM SMSSend s") + join + w.sql(), w.params).toLongLong();
}

bool isSortable(const QString &field) { return sortColumns().contains(field.toLower()); }

Plan planFor(qint64 matches, qint64 listTotal)
{
    // Example: 900 matches among 10000 rows gives 9000 < 10000, so SortMatches; 1000 matches gives
    // FollowOrder.
    return matches * 10 < listTotal ? Plan::SortMatches : Plan::FollowOrder;
}

QString partText(const QString &partName)
{
    if (partName == kAll)
        return SmsText::PartAll;
    if (partName == kPerson)
        return SmsText::PartPerson;
    if (partName == kFactor)
        return SmsText::PartFactor;
    // Any other stored name yields an empty text, as the SQL CASE does with its ELSE ''.
    return {};
}

QString objectText(const QString &objectName)
{
    if (objectName == kPerson)
        return SmsText::ObjectPerson;
    if (objectName == kFactor)
        return SmsText::ObjectFactor;
    return {};
}

QString sendTimeText(int year, int month, int day, int hour, int minutes)
{
    if (year == 0 && month == 0 && day == 0)
        return SmsText::Immediate;
    // Numbers are not zero-padded: hour 9 and minute 5 give "9:5".
    return SmsText::FuturePrefix + QStringLiteral("%1:%2-%3/%4/%5").arg(hour).arg(minutes).arg(year).arg(month).arg(day);
}

QString plainState(const QString &state)
{
    // Strips the prefix only once, from the front.
    return state.startsWith(SmsText::StatusPrefix) ? state.mid(SmsText::StatusPrefix.size()) : state;
}

bool isDelivered(const QString &state) { return plainState(state) == SmsText::StateDelivered; }

bool isFinal(const QString &state)
{
    const QString s = plainState(state);
    return s == SmsText::StateDelivered || s == SmsText::StateNotDelivered || s == SmsText::StateBlackList
           || s == SmsText::StateNotFound;
}

QList<Choice> partChoices()
{
    return {{SmsText::PartPerson, kPerson}, {SmsText::PartFactor, kFactor}, {SmsText::PartAllChoice, kAll}};
}

QList<Choice> objectChoices(const std::optional<QString> &partName)
{
    const Choice person{SmsText::ObjectPerson, kPerson};
    const Choice factor{SmsText::ObjectFactor, kFactor};
    if (!partName)
        return {person, factor};
    if (*partName == kFactor)
        return {factor};
    // Only Factor narrows to factor; All, Person and any other value give person.
    return {person}; // customer messages, and messages for every part (birthdays) go to customers
}

QStringList stateChoices()
{
    return {SmsText::StateWaiting,   SmsText::StateNotFound,   SmsText::StateNone,   SmsText::StateDelivered,
            SmsText::StateNotDelivered, SmsText::StateNotHanded, SmsText::StateHanded, SmsText::StateBlackList};
}

Tally approveEach(const QList<qint64> &ids, qint64 line, const Progress &progress)
{
    Tally t;
    const QList<qint64> pending = pendingAmong(ids);
    // Rows no longer pending are counted as skipped without any gateway call.
    t.skipped = int(ids.size() - pending.size());
    for (int i = 0; i < pending.size(); ++i) {
        // DirectSend returning more than 0 counts as sent; anything else counts as failed.
        // Progress counts against the pending rows, not all of ids.
        ++(Tprojehsms::DirectSend(pending.at(i), line, true) > 0 ? t.sent : t.failed);
        report(progress, i + 1, int(pending.size()));
    }
    return t;
}

Tally approveInGroups(const QList<qint64> &ids, qint64 line, const Progress &progress)
{
    Tally t;
    const QList<qint64> pending = pendingAmong(ids);
    t.skipped = int(ids.size() - pending.size());
    for (int at = 0; at < pending.size(); at += GroupSize) {
        const QList<qint64> group = pending.mid(at, GroupSize);
        StringArray smsIds, mobiles, texts;
        for (qint64 id : group) {
            // A row gone since pendingAmong is left out of the call, yet it still counts as failed
            // below, because failed is the group size minus sent.
            QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT Mobile, Message FROM SMSSend WHERE SMSId = ?"), {id});
            if (!q.next())
                continue;
            smsIds << QString::number(id);
            mobiles << q.value(0).toString();
            texts << q.value(1).toString();
        }
        const int sent = Tprojehsms::SendGroup(smsIds, mobiles, texts, line, 0, 0, 0, 0, 0).sent();
        t.sent += sent;
        t.failed += int(group.size()) - sent;
        // done is the number of pending rows covered so far: with 250 pending, the reports are
        // 100, 200 and 250 of 250.
        report(progress, at + int(group.size()), int(pending.size()));
    }
    return t;
}

Tally resend(const QList<qint64> &ids, const Progress &progress)
{
    Tally t;
    for (int i = 0; i < ids.size(); ++i) {
        const QVariant state =
            TLib::ScalarQuery(QStringLiteral("SELECT State FROM SMSSend WHERE SMSId = ?"), {ids.at(i)});
        // A missing row (invalid result) or a delivered one is skipped; rows are not filtered on
        // Send, so pending rows are sent here too.
        if (!state.isValid() || isDelivered(state.toString()))
            ++t.skipped;
        else
            ++(Tprojehsms::DirectSend(ids.at(i), 0, true) > 0 ? t.sent : t.failed);
        report(progress, i + 1, int(ids.size()));
    }
    return t;
}

int checkStates(const QList<qint64> &ids, const Progress &progress)
{
    int asked = 0;
    for (int i = 0; i < ids.size(); ++i) {
        QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT State, RefId, Send FROM SMSSend WHERE SMSId = ?"),
                                     {ids.at(i)});
        // Asks only about rows marked sent that carry a RefId and have no final state. The count
        // includes every row asked about, whatever checksms returns.
        if (q.next() && q.value(2).toBool() && !q.value(1).isNull() && !isFinal(q.value(0).toString())) {
            Tprojehsms::checksms(ids.at(i));
            ++asked;
        }
        report(progress, i + 1, int(ids.size()));
    }
    return asked;
}

int deleteRows(const QList<qint64> &ids)
{
    Db::Transaction tx;
    int deleted = 0;
    for (qint64 id : ids) {
        // Send = 0 in the statement means sent rows among ids are never deleted; each id adds 0 or
        // 1.
        QSqlQuery q = TLib::RunQuery(QStringLiteral("DELETE FROM SMSSend WHERE SMSId = ? AND Send = 0"), {id});
        deleted += q.numRowsAffected();
    }
    tx.commit();
    return deleted;
}

int removeDuplicates(const Filter &filter)
{
    QVariantList params;
    // Takes the filtered pending list with its default order, then re-sorts by Mobile and SMSId,
    // so within one mobile the smallest SMSId of each text is kept.
    const QString list = selectSql(Kind::Pending, filter, {}, &params);
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SMSId, Mobile, Message FROM (") + list
                                     + QStringLiteral(") ORDER BY Mobile, SMSId"),
                                 params);
    QList<qint64> repeats;
    QString mobile;
    QSet<QString> texts;
    bool first = true;
    while (q.next()) {
        const QString m = q.value(1).toString();
        // first forces a reset on the first row, whatever its mobile.
        if (first || m != mobile) {
            mobile = m;
            texts.clear();
            first = false;
        }
        const QString text = q.value(2).toString();
        // Example: mobile M with rows 5 "A", 8 "B", 9 "A" marks only 9.
        if (texts.contains(text))
            repeats << q.value(0).toLongLong();
        else
            texts.insert(text);
    }
    // The read statement is finished before deleteRows opens its transaction and deletes.
    q.finish();
    return repeats.isEmpty() ? 0 : deleteRows(repeats);
}

} // namespace SmsSendList
