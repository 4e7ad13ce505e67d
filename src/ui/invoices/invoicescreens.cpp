/*
 * Registers "aFactorNew" as a dialog screen whose factory builds the invoice editor in New mode
 * with id 0.
 */
#include "invoicescreens.h"

#include "factoreditform.h"
#include "ui/widgets/screenregistry.h"

void registerInvoiceScreens()
{
    ScreenRegistry::add(QStringLiteral("aFactorNew"),
                        {ScreenMode::Dialog,
                         [](QWidget *parent) -> QWidget * { return new TFactorOutEditForm(FactorEditMode::New, 0, parent); },
                         {}});
}
