#pragma once
#include <QString>

// One of the program's own fixed texts written into a statement as an SQL string literal (quotes
// doubled). Values typed by users are bound as parameters instead.
inline QString sqlLiteral(const QString &text)
{
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}
