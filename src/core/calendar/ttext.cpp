/*
 * Implements Ttext's static helpers over QString. They turn the interface's 1-based positions into
 * Qt's 0-based indexes and turn positions or counts out of range into no-ops, 0 or empty results
 * rather than errors. Blank means any character at or below U+0020; trimming and StrToArray share
 * this test. Case changes, number checks and line wrapping look only at ASCII letters, digits,
 * spaces, tabs and hyphens.
 */
#include "core/calendar/ttext.h"

#include <algorithm>

namespace {

// Space and every C0 control character, such as tab, CR and LF.
bool isBlank(QChar c) { return c.unicode() <= 0x20; }

} // namespace

bool Ttext::CheckTextInStr(const QString &Text, const QString &Str) { return Str.contains(Text, Qt::CaseSensitive); }

bool Ttext::CompareStr(const QString &S1, const QString &S2) { return S1 == S2; }

QString Ttext::ConcatStr(const QString &S1, const QString &S2) { return S1 + S2; }

void Ttext::DeleteStr(QString &S, int Index, int Count)
{
    if (Index < 1 || Index > S.length() || Count <= 0)
        return;
    // A Count reaching past the end is left to QString::remove, which removes only up to the end.
    S.remove(Index - 1, Count);
}

void Ttext::InsertStr(const QString &Source, QString &S, int Index)
{
    // Index 1 inserts at the front; e.g. Index 0 or -5 clamps to 0, and Index 100 on a 3-character
    // S clamps to 3 and appends.
    const qsizetype at = std::clamp<qsizetype>(qsizetype(Index) - 1, 0, S.length());
    S.insert(at, Source);
}

QString Ttext::RepeatString(const QString &AText, int ACount) { return ACount > 0 ? AText.repeated(ACount) : QString(); }

QString Ttext::RepeatChar(QChar c, int Length) { return Length > 0 ? QString(Length, c) : QString(); }

int Ttext::StrToArray(const QString &Separators, const QString &Content, QStringList &Strings)
{
    Strings.clear();
    QString piece;
    // atStart drops blanks only until the first kept character of each piece; blanks inside or at
    // the end of a piece stay.
    bool atStart = true;
    const auto flush = [&] {
        if (!piece.isEmpty())
            Strings.append(piece);
        piece.clear();
        atStart = true;
    };
    // Example: separator "," and content " a, ,b " give "a" and "b " with a count of 2; the middle
    // piece holds only a blank, is skipped, and so stays empty.
    for (const QChar c : Content) {
        if (Separators.contains(c)) {
            flush();
        } else if (atStart && isBlank(c)) {
            continue;
        } else {
            atStart = false;
            piece.append(c);
        }
    }
    // Keeps the piece after the last separator.
    flush();
    return int(Strings.size());
}

bool Ttext::CheckCharInStr(const QString &aChar, const QString &S, int Index)
{
    if (Index < 1 || Index > S.length())
        return false;
    return aChar.contains(S.at(Index - 1));
}

int Ttext::LastCharPosInStr(const QString &aChar, const QString &S)
{
    // Scanning from the end makes the first match the last position.
    for (qsizetype i = S.length(); i >= 1; --i)
        if (aChar.contains(S.at(i - 1)))
            return int(i);
    return 0;
}

QString Ttext::LeftStr(const QString &AString, int Count) { return Count > 0 ? AString.left(Count) : QString(); }

QString Ttext::RightStr(const QString &AString, int Count) { return Count > 0 ? AString.right(Count) : QString(); }

int Ttext::LengthStr(const QString &S) { return int(S.length()); }

QString Ttext::LowerCaseStr(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

QString Ttext::UpperCaseStr(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

int Ttext::PosStr(const QString &Str, const QString &Source) { return PosStrStartFrom(Str, Source, 1); }

int Ttext::PosStrStartFrom(const QString &Str, const QString &Source, int StartFrom)
{
    if (Str.isEmpty() || StartFrom < 1 || StartFrom > Source.length())
        return 0;
    // indexOf returns -1 when Str is absent, so +1 gives 0; a match at 0-based i gives position
    // i+1.
    return int(Source.indexOf(Str, StartFrom - 1, Qt::CaseSensitive) + 1);
}

QString Ttext::ReverseStr(const QString &AString)
{
    QString r = AString;
    std::reverse(r.begin(), r.end());
    return r;
}

QString Ttext::ReplaceStr(const QString &S, const QString &OldStr, const QString &NewStr)
{
    if (OldStr.isEmpty())
        return S;
    QString r = S;
    return r.replace(OldStr, NewStr, Qt::CaseSensitive);
}

QString Ttext::Trim(const QString &S) { return TrimRight(TrimLeft(S)); }

QString Ttext::TrimLeft(const QString &S)
{
    qsizetype i = 0;
    while (i < S.length() && isBlank(S.at(i)))
        ++i;
    return S.mid(i);
}

QString Ttext::TrimRight(const QString &S)
{
    qsizetype n = S.length();
    while (n > 0 && isBlank(S.at(n - 1)))
        --n;
    return S.left(n);
}

QString Ttext::SetLineBreaksStandard(const QString &S)
{
    QString r;
    r.reserve(S.length());
    for (qsizetype i = 0; i < S.length(); ++i) {
        const QChar c = S.at(i);
        // A lone CR, a lone LF and a CR LF pair each become one CR LF; skipping the LF after a CR
        // keeps a pair from being doubled.
        if (c == QLatin1Char('\r')) {
            r += QStringLiteral("\r\n");
            if (i + 1 < S.length() && S.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            r += QStringLiteral("\r\n");
        } else {
            r += c;
        }
    }
    return r;
}

QString Ttext::StringBrackToLines(const QString &StrLine, int MaxCol)
{
    if (MaxCol < 1)
        return StrLine;
    const auto isSpace = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const auto isBreak = [&](QChar c) { return isSpace(c) || c == QLatin1Char('-'); };
    QStringList lines;
    QString rest = StrLine;
    while (rest.length() > MaxCol) {
        // Break after the last break character that keeps the line within MaxCol; failing that,
        // after the first one at all (a word longer than the line stays whole).
        qsizetype cut = -1;
        // Tries i from MaxCol down: a space at i ends the line after i characters, and a hyphen at
        // i-1 stays on the line. Example, MaxCol 5 and "ab cd ef": index 5 is a space, giving "ab
        // cd" and then "ef".
        for (qsizetype i = MaxCol; i >= 1 && cut < 0; --i) {
            // i never exceeds MaxCol, which is below rest.length() inside this loop, so at(i)
            // stays in range.
            if (isSpace(rest.at(i)))
                cut = i;
            else if (rest.at(i - 1) == QLatin1Char('-'))
                cut = i;
        }
        // With no break within the limit, the first break further on is taken; with none left, the
        // rest is kept whole as the last line.
        if (cut < 0) {
            qsizetype i = MaxCol;
            while (i < rest.length() && !isBreak(rest.at(i)))
                ++i;
            if (i >= rest.length())
                break;
            // A space goes with the leading blanks stripped from the next line, while a hyphen
            // stays at the end of this one.
            cut = isSpace(rest.at(i)) ? i : i + 1;
        }
        QString line = rest.left(cut);
        while (!line.isEmpty() && isSpace(line.back()))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
        rest = rest.mid(cut);
        while (!rest.isEmpty() && isSpace(rest.front()))
            rest.remove(0, 1);
    }
    // An empty input still yields one empty line.
    if (!rest.isEmpty() || lines.isEmpty())
        lines.append(rest);
    return lines.join(QStringLiteral("\r\n"));
}

bool Ttext::isNumeric(const QString &s)
{
    if (s.isEmpty())
        return false;
    // One optional sign; a sign alone is not a number.
    qsizetype i = (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+')) ? 1 : 0;
    if (i == s.length())
        return false;
    for (; i < s.length(); ++i)
        if (s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9'))
            return false;
    bool ok = false;
    // The digit scan cannot catch overflow, so toLongLong rejects values beyond 64 bits, e.g.
    // twenty nines.
    s.toLongLong(&ok, 10);
    return ok;
}
