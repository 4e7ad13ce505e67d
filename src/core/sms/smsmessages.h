#pragma once
#include <QString>

namespace SmsUi {
// Shows a gateway's or the dispatcher's message to the user (message box, Ok button).
void showMessage(const QString &text);
} // namespace SmsUi
