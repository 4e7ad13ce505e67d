#pragma once
#include <QtGlobal>

class QWidget;

// Printing of invoices from the invoice editor's view mode: "چاپ فاکتور" fills the template of the
// invoice's print kind and shows its preview; "..." opens that template for editing. Until the
// report templates are in place both tell the user that printing is not available yet.
namespace FactorPrinting {

void printFactor(qint64 factorId, QWidget *parent);
void designTemplate(qint64 factorId, QWidget *parent);

} // namespace FactorPrinting
