/*
 * Shows a text in the shared error message box with an Ok button.
 */
#include "smsmessages.h"

#include "core/store/lib.h"

namespace SmsUi {
void showMessage(const QString &text) { TLib::Message(text, ZvMsgType::Error, ZvMsgButton::Ok); }
} // namespace SmsUi
