#pragma once
#include <QString>
#include <QStringList>

// The rules of the message composer that need no window: the counter line under the text, the
// placeholders offered for an object and where a placeholder goes when it is inserted.
namespace SmsComposer {

// Messages a text of the given length (UTF-16 code units, the same limit for every script) takes
// and the characters left in the last one: up to 70 characters is one message, 71 to 140 two, ...
// An empty text counts as one message with 70 characters left.
struct Count {
    int messages = 1;
    int remaining = 70;
};
inline constexpr int MessageLength = 70;
Count count(int length);

// "تعداد پیامک :<n>   تعداد کاراکتر: <length>   کاراکتر باقی مانده: <left>".
QString counterText(int length);
// The line shown before the text is first changed.
QString initialCounterText();

// The placeholder names (SMSField.FieldName) usable for the object, in table order: the customer
// fields usable everywhere and those of the part and object. None unless both names are given.
QStringList fieldNames(const QString &partName, const QString &objectName);

// A placeholder inserted into one line of the text at the caret (0 = before the first character).
// A space goes before it unless the caret is at the start of the line or after a space, and after
// it unless the caret is at the end of the line or before a space.
struct Insertion {
    QString line;
    int caret = 0; // just after the inserted placeholder (and its trailing space)
};
Insertion insertField(const QString &line, int caret, const QString &field);

} // namespace SmsComposer
