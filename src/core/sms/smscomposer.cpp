/*
 * Computes the counter line under a message, lists the placeholders a message may use for an
 * object, and splices a placeholder into one line of text. count feeds counterText; the other
 * functions stand alone.
 */
#include "smscomposer.h"

#include "core/store/lib.h"
#include "smstexts.h"

#include <algorithm>

namespace SmsComposer {

Count count(int length)
{
    const int n = std::max(length, 0);
    Count c;
    // This is the ceiling of n / MessageLength, never less than one. A length of 140 gives 2
    // messages with 0 left, 141 gives 3 with 69 left, and a negative length counts as 0.
    c.messages = n == 0 ? 1 : (n - 1) / MessageLength + 1;
    c.remaining = c.messages * MessageLength - n;
    return c;
}

QString counterText(int length)
{
    const Count c = count(length);
    const QString gap = QStringLiteral("   ");
    return SmsText::CounterMessages + QString::number(c.messages) + gap + SmsText::CounterLength
           + QString::number(length) + gap + SmsText::CounterRemaining + QString::number(c.remaining);
}

QString initialCounterText() { return SmsText::CounterInitial; }

QStringList fieldNames(const QString &partName, const QString &objectName)
{
    if (partName.isEmpty() || objectName.isEmpty())
        return {};
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT FieldName FROM SMSField "
                       "WHERE (PartName = 'All' AND ObjectName = 'Person') OR (PartName = ? AND ObjectName = ?) "
                       "ORDER BY SMSFieldId"),
        {partName, objectName});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

Insertion insertField(const QString &line, int caret, const QString &field)
{
    const int at = std::clamp(caret, 0, int(line.size()));
    const QChar space = QLatin1Char(' ');
    QString piece = field;
    // Example: line "ab", caret 1, field "X" gives "a X b", with the caret at 4, just past the
    // trailing space.
    if (at > 0 && line.at(at - 1) != space)
        piece.prepend(space);
    if (at < line.size() && line.at(at) != space)
        piece.append(space);
    Insertion out;
    out.line = line.left(at) + piece + line.mid(at);
    out.caret = at + int(piece.size());
    return out;
}

} // namespace SmsComposer
