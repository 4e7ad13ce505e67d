/*
 * Both run() overloads share request(). It checks line permission, asks for the text, calls the
 * overload's maker under the wait window and reports the counts. The makers capture their
 * arguments by reference, which holds because request() calls them before run() returns.
 */
#include "smsgrouprequest.h"

#include "core/sms/projehsms.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smsmessageform.h"

#include <functional>

namespace SmsGroupRequest {

namespace {

using Make = std::function<Tprojehsms::RequestTally(const QString &text)>;

Outcome request(const QString &partName, const QString &objectName, const Make &make)
{
    Outcome out;
    try {
        // A denied permission or a failing check ends with a default Outcome, so requested stays
        // false.
        if (!Tprojehsms::checkLinesSecurity()) {
            TLib::Message(SmsText::NoLinePermission, ZvMsgType::Warning, ZvMsgButton::Ok);
            return out;
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return out;
    }
    const std::optional<QString> text =
        TSMSMessageForm::ask(partName, objectName, QString(), TSMSMessageForm::Mode::Request);
    if (!text)
        return out;

    Tprojehsms::RequestTally tally;
    TLib::ShowPleaseWait();
    try {
        // The wait window is hidden on both paths before any message appears.
        tally = make(*text);
    } catch (const std::exception &e) {
        TLib::HidePleaseWait();
        TLib::ErrorRecorder(e);
        return out;
    }
    TLib::HidePleaseWait();
    // requested is set only after the maker returned. A thrown failure leaves every field at its
    // default.
    out.requested = true;
    out.made = tally.made;
    out.failed = tally.failed;
    // No message is shown when nothing was made. For example, with 0 made and 5 failed, the caller
    // gets requested true and failed 5, but the user sees no message.
    if (tally.made > 0) {
        TLib::Message(SmsText::RequestsMade + QString::number(tally.made) + SmsText::LineBreak
                          + SmsText::RequestsFailed + QString::number(tally.failed),
                      ZvMsgType::Information, ZvMsgButton::Ok);
        TLib::Message(SmsText::RequestsHint, ZvMsgType::Information, ZvMsgButton::Ok);
    }
    return out;
}

} // namespace

Outcome run(const QString &partName, const QString &objectName, const QString &listSql, const QVariantList &params,
            const QString &keyColumn)
{
    return request(partName, objectName, [&](const QString &text) {
        return Tprojehsms::RequestsmsForList(text, partName, objectName, listSql, params, keyColumn);
    });
}

Outcome run(const QString &partName, const QString &objectName, const QList<qint64> &keys)
{
    return request(partName, objectName, [&](const QString &text) {
        return Tprojehsms::RequestsmsForKeys(text, partName, objectName, keys);
    });
}

} // namespace SmsGroupRequest
