#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Stateless text helpers. Positions are 1-based; texts are Unicode; comparisons are case-sensitive.
class Ttext {
public:
    Ttext() = delete;

    // True when Text occurs in Str.
    static bool CheckTextInStr(const QString &Text, const QString &Str);
    // True when both texts are equal (ordinal).
    static bool CompareStr(const QString &S1, const QString &S2);
    static QString ConcatStr(const QString &S1, const QString &S2);
    // Removes Count characters of S from position Index (nothing when Index is outside S).
    static void DeleteStr(QString &S, int Index, int Count);
    // Inserts Source into S before position Index (at the start for Index < 1, at the end past it).
    static void InsertStr(const QString &Source, QString &S, int Index);
    static QString RepeatString(const QString &AText, int ACount);
    static QString RepeatChar(QChar c, int Length);
    // Splits Content at any character of Separators into Strings (cleared first), skipping the leading
    // blanks of each piece and leaving out empty pieces; returns the number of pieces.
    static int StrToArray(const QString &Separators, const QString &Content, QStringList &Strings);
    // True when the character of S at Index is one of the characters of aChar.
    static bool CheckCharInStr(const QString &aChar, const QString &S, int Index);
    // Position of the last character of S that is one of the characters of aChar; 0 when none.
    static int LastCharPosInStr(const QString &aChar, const QString &S);
    static QString LeftStr(const QString &AString, int Count);
    static QString RightStr(const QString &AString, int Count);
    static int LengthStr(const QString &S);
    // ASCII letters only change case.
    static QString LowerCaseStr(const QString &S);
    static QString UpperCaseStr(const QString &S);
    // Position of the first occurrence of Str in Source; 0 when absent or when Str is empty.
    static int PosStr(const QString &Str, const QString &Source);
    // The same, searching from position StartFrom (0 when StartFrom is outside Source).
    static int PosStrStartFrom(const QString &Str, const QString &Source, int StartFrom);
    static QString ReverseStr(const QString &AString);
    // Every occurrence of OldStr replaced by NewStr; S unchanged when OldStr is empty.
    static QString ReplaceStr(const QString &S, const QString &OldStr, const QString &NewStr);
    // Without leading and trailing / leading / trailing blanks and control characters.
    static QString Trim(const QString &S);
    static QString TrimLeft(const QString &S);
    static QString TrimRight(const QString &S);
    // Every line break (CR, LF or CR LF) made CR LF.
    static QString SetLineBreaksStandard(const QString &S);
    // StrLine wrapped to lines of at most MaxCol characters, broken after a space, a tab or a hyphen
    // (blanks at a break are dropped), lines joined with CR LF. A word longer than MaxCol stays whole.
    static QString StringBrackToLines(const QString &StrLine, int MaxCol);
    // True when s reads as a signed 64-bit integer (optional sign, decimal digits only).
    static bool isNumeric(const QString &s);
};
