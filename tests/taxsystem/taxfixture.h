#pragma once
// Database rows the tax-system tests share: the settings that point the program at the fake
// taxpayers' system, and a buyer and an item for the invoices the tests write.
class FakeTaxServer;

// Fiscal id " A1B2C3 " (with the spaces, as a user may type it), the taxpayer's test key, seller
// 1234567890, tax rate 10, and the fake server's address; the server expects those values.
void UseFakeTaxSystem(FakeTaxServer &server);
// Person 1 (group 1, national code 0012345678) and item 1 "کالا A/B" (tax code 2720000114542,
// unit 164) in group 1.
void AddSampleBuyerAndItem();
