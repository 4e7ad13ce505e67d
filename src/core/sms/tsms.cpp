/*
 * Implements the gateway object of one line. The constructor parses the stored number and gateway
 * code, and each operation switches on the provider to call that provider's client. Exceptions are
 * turned into the result values and shown messages that the class contract lists. oneToMany is the
 * shared path for Send and SendtoList, and CheckStateList loops over CheckState. A provider with
 * no case reaches noClient, which throws inside the same try blocks, so it fails through the same
 * catch handling.
 */
#include "tsms.h"

#include "core/store/errors.h"
#include "pishgamanrayan.h"
#include "restfulsms.h"
#include "smsmessages.h"

#include <exception>

namespace {

// Parses base 10 after trimming; text such as "12a" or an empty string throws AppError tagged
// EConvertError instead of giving 0.
qint64 toInt64(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw AppError(QStringLiteral("«%1» عدد صحیح نیست.").arg(text), QStringLiteral("EConvertError"));
    return v;
}

// Like toInt64 but for 32 bits, so a value above 2147483647 also throws.
int toInt32(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw AppError(QStringLiteral("«%1» عدد صحیح نیست.").arg(text), QStringLiteral("EConvertError"));
    return v;
}

} // namespace

// The conversions run in the member initialisers, so a bad number or gateway code throws before
// any Tsms exists. An empty samanehName falls back to the enumerator's name, which is empty for
// Unknown.
Tsms::Tsms(const QString &userName, const QString &pass, const QString &number, const QString &dargah,
           TSamaneh samaneh, const QString &samanehName)
    : UserName(userName), Password(pass), Number(toInt64(number)), Dargah(toInt32(dargah)), Samaneh(samaneh),
      m_samanehName(samanehName.isEmpty() ? SmsProvider::name(samaneh) : samanehName)
{
}

QString Tsms::noClientText(const QString &providerName)
{
    return QStringLiteral("برنامه برای سامانه پیامک این خط («%1») سرویس‌دهنده‌ای ندارد و پیامکی از این خط ارسال نمی‌شود.")
        .arg(providerName);
}

// Always throws; because it is [[noreturn]], the switches that call it need no return after
// default.
void Tsms::noClient() const { throw AppError(noClientText(m_samanehName)); }

StringArray Tsms::oneToMany(const StringArray &to, const QString &text)
{
    const QString from = QString::number(Number);
    switch (Samaneh) {
    case TSamaneh::SMSMelli: return TpayamakBartar::sendSms_OneToMany(UserName, Password, from, to, text);
    case TSamaneh::SMSHooshmand: return TsmsHooshmand::sendSms_OneToMany(UserName, Password, from, to, text);
    // This provider's client is called without the password.
    case TSamaneh::PishgamRayan: return Tpishgamanrayan::sendSms_OneToMany(UserName, from, to, text);
    default: noClient();
    }
}

QString Tsms::Send(const QString &girandeh, const QString &matn, int, int, int, int, int, bool showError)
{
    try {
        // A single recipient goes through the one-to-many path, and only the first returned id is
        // used.
        const StringArray ids = oneToMany(StringArray{girandeh}, matn);
        // An empty list or an empty first id is treated like an exception, so callers only need to
        // test for "error".
        if (ids.isEmpty() || ids.first().isEmpty())
            return QStringLiteral("error");
        return ids.first();
    } catch (const std::exception &e) {
        if (showError)
            SmsUi::showMessage(errorText(e));
        return QStringLiteral("error");
    }
}

StringArray Tsms::SendtoList(const StringArray &girandehList, const QString &matn, int, int, int, int, int)
{
    try {
        return oneToMany(girandehList, matn);
    } catch (const std::exception &e) {
        SmsUi::showMessage(errorText(e));
        return {};
    }
}

StringArray Tsms::SendListToList(const StringArray &girandehList, const StringArray &matnList, const StringArray &,
                                 const StringArray &, int, int, int, int, int)
{
    try {
        const QString from = QString::number(Number);
        switch (Samaneh) {
        case TSamaneh::SMSMelli:
            return TpayamakBartar::sendSms_ManyToMany(UserName, Password, from, girandehList, matnList);
        case TSamaneh::SMSHooshmand:
            return TsmsHooshmand::sendSms_ManyToMany(UserName, Password, from, girandehList, matnList);
        case TSamaneh::PishgamRayan:
            return Tpishgamanrayan::sendSms_ManyToMany(UserName, from, girandehList, matnList);
        default: noClient();
        }
    } catch (const std::exception &e) {
        SmsUi::showMessage(errorText(e));
        return {};
    }
}

QString Tsms::CheckState(qint64 smsId)
{
    try {
        const QString id = QString::number(smsId);
        switch (Samaneh) {
        case TSamaneh::SMSMelli: return TpayamakBartar::getStatus(UserName, Password, id);
        case TSamaneh::SMSHooshmand: return TsmsHooshmand::getStatus(UserName, Password, id);
        case TSamaneh::PishgamRayan: return QStringLiteral("0"); // this gateway has no status query
        default: noClient();
        }
    } catch (const std::exception &e) {
        SmsUi::showMessage(errorText(e));
        return {};
    }
}

StringArray Tsms::CheckStateList(const StringArray &smsIdList)
{
    StringArray out;
    for (const QString &id : smsIdList) {
        bool ok = false;
        // Ids are parsed here instead of with toInt64, so a bad id is shown and yields an empty
        // result instead of throwing.
        const qint64 n = id.trimmed().toLongLong(&ok);
        if (!ok) {
            SmsUi::showMessage(QStringLiteral("«%1» عدد صحیح نیست.").arg(id));
            // The first bad id or failed query discards the states already gathered, so the result
            // is either complete or empty. For example, three ids with the second one failing give
            // an empty list.
            return {};
        }
        const QString state = CheckState(n);
        // CheckState has already shown the error; its empty result is the signal to stop.
        if (state.isEmpty())
            return {};
        out.append(state);
    }
    return out;
}

QString Tsms::CheckMojody()
{
    try {
        switch (Samaneh) {
        case TSamaneh::SMSMelli: return TpayamakBartar::getData(UserName, Password);
        case TSamaneh::SMSHooshmand: return TsmsHooshmand::getData(UserName, Password);
        case TSamaneh::PishgamRayan: return Tpishgamanrayan::getCredit(UserName);
        default: noClient();
        }
    } catch (const std::exception &) {
        return QStringLiteral("-1");
    }
}
