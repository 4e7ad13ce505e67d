#pragma once

// Registers the invoices' main-window commands: "aFactorNew" opens the invoice editor as a dialog
// for a new invoice.
void registerInvoiceScreens();
