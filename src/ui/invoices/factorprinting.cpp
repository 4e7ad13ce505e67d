/*
 * Both commands do nothing for an invoice id of zero or below; otherwise each shows the same
 * information message with an Ok button.
 */
#include "factorprinting.h"

#include "core/invoices/invoicetexts.h"
#include "core/store/lib.h"

namespace FactorPrinting {

void printFactor(qint64 factorId, QWidget *)
{
    if (factorId <= 0)
        return;
    TLib::Message(FactorText::PrintNotAvailable, ZvMsgType::Information, ZvMsgButton::Ok);
}

void designTemplate(qint64 factorId, QWidget *)
{
    if (factorId <= 0)
        return;
    TLib::Message(FactorText::PrintNotAvailable, ZvMsgType::Information, ZvMsgButton::Ok);
}

} // namespace FactorPrinting
