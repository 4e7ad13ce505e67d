// The invoice rules without a window: row arithmetic, the tax rate, numbering, customers' print
// kinds, and the invoice document keeping totals and stock with its rows.
#include "invoicefixture.h"

#include "core/invoices/invoicemath.h"
#include "core/store/database.h"

using namespace InvoiceMath;

// ------------------------------------------------------------------ arithmetic

TEST(InvoiceMath, TaxRateReadsExactDecimals)
{
    // One parse case: the text as typed and, when it must be accepted, the expected rate as a
    // numerator and a count of decimal places, so 9.5 is 95 with one decimal; nullopt means the
    // text must be refused.
    struct Case {
        const char *text;
        std::optional<std::pair<qint64, int>> rate;
    };
    // Accepted texts are trimmed and may use Persian or Arabic digits, with a slash or the Arabic
    // decimal sign as the point. Refused texts are empty text, letters, a sign, a rate above 100
    // such as 100.5, more than six decimals, a second point, a bare point and exponent notation.
    const Case cases[] = {
        {"10", std::pair<qint64, int>{10, 0}},    {"9.5", std::pair<qint64, int>{95, 1}},
        {" 9 ", std::pair<qint64, int>{9, 0}},    {"۹/۵", std::pair<qint64, int>{95, 1}},
        {"٩٫٥", std::pair<qint64, int>{95, 1}},   {"0", std::pair<qint64, int>{0, 0}},
        {"100", std::pair<qint64, int>{100, 0}},  {"9.123456", std::pair<qint64, int>{9123456, 6}},
        {"", std::nullopt},       {"abc", std::nullopt},   {"-1", std::nullopt}, {"100.5", std::nullopt},
        {"9.1234567", std::nullopt}, {"9.5.1", std::nullopt}, {".", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const Case &c : cases) {
        // The bytes are read as UTF-8, so the Persian and Arabic digits arrive as the characters a
        // person types.
        const std::optional<TaxRate> r = TaxRate::parse(QString::fromUtf8(c.text));
        // ASSERT rather than EXPECT: when acceptance disagrees, c.rate could be dereferenced empty
        // below, so the case must stop here.
        ASSERT_EQ(r.has_value(), c.rate.has_value()) << c.text;
        if (r) {
            EXPECT_EQ(r->numerator, c.rate->first) << c.text;
            EXPECT_EQ(r->decimals, c.rate->second) << c.text;
        }
    }
}

TEST(InvoiceMath, TaxRoundsHalvesToEvenWithoutFloatingPoint)
{
    // One tax case: the rate as text, the net amount in rials, and the tax expected on it.
    struct Case {
        const char *rate;
        qint64 net;
        qint64 tax;
    };
    // Each tax is net times rate, rounded half to even. 9% of 1,050 is 94.5 and gives 94, while 9%
    // of 1,150 is 103.5 and gives 104. 10% of 5, 15 and 25 gives 0, 2 and 2, and 9.5% of 300 is
    // 28.5 and gives 28. The fifteen-digit nets show the product keeps every digit, and the
    // negative net rounds as the positive one does, mirrored.
    const Case cases[] = {
        {"9", 1050, 94},       {"9", 1150, 104},     {"9", -1050, -94},    {"10", 3375000, 337500},
        {"10", 5, 0},          {"10", 15, 2},        {"10", 25, 2},        {"9.5", 1000, 95},
        {"9.5", 100, 10},      {"9.5", 300, 28},     {"9.123456", 12345, 1126},
        {"10", 999999999999999, 100000000000000},   {"9.5", 999999999999999, 95000000000000},
        {"100", 999999999999999, 999999999999999},  {"0", 999999999999999, 0},
    };
    // TaxRate::parse is dereferenced unchecked, so every rate text in this table must be one the
    // parser accepts.
    for (const Case &c : cases)
        EXPECT_EQ(TaxRate::parse(c.rate)->taxOn(c.net), c.tax) << c.rate << " of " << c.net;
}

TEST(InvoiceMath, WorkedExampleRows)
{
    // Dereferencing is sound because "10" is among the accepted texts above.
    const TaxRate ten = *TaxRate::parse("10");
    // 3 at 1,250,000 makes 3,750,000, and the 10 percent discount takes 375,000. The net of
    // 3,375,000 carries 10% tax of 337,500, so the total is 3,712,500. The fifth argument says
    // whether tax applies.
    const RowAmounts official = computeRow(3, 1250000, DiscountKind::Percent, 10, true, ten);
    EXPECT_EQ(official.SumPrice, 3750000);
    EXPECT_EQ(official.Takhfif, 375000);
    EXPECT_EQ(official.Tax, 337500);
    EXPECT_EQ(official.TotalPrice, 3712500);
    // Without tax the total is the discounted net of 3,375,000.
    const RowAmounts unofficial = computeRow(3, 1250000, DiscountKind::Percent, 10, false, ten);
    EXPECT_EQ(unofficial.Tax, 0);
    EXPECT_EQ(unofficial.TotalPrice, 3375000);
    // A percentage is truncated toward zero, also on a returned row.
    EXPECT_EQ(computeRow(1, 999, DiscountKind::Percent, 10, false, ten).Takhfif, 99);
    // 10% of 999 is 99.9; truncation gives 99, and with a quantity of -1 the discount is -99, not
    // -100.
    EXPECT_EQ(computeRow(-1, 999, DiscountKind::Percent, 10, false, ten).Takhfif, -99);
    // A rial discount lowers a returned row's refund as a percentage does.
    const RowAmounts returned = computeRow(-2, 1000, DiscountKind::Rial, 100, true, ten);
    // -2 at 1,000 makes -2,000. The 100-rial discount takes the quantity's sign, so the net is
    // -1,900, its 10% tax is -190 and the total is -2,090.
    EXPECT_EQ(returned.SumPrice, -2000);
    EXPECT_EQ(returned.Takhfif, -100);
    EXPECT_EQ(returned.Tax, -190);
    EXPECT_EQ(returned.TotalPrice, -2090);
}

TEST(InvoiceMath, RefusesDiscountsAndAmountsOutOfBounds)
{
    const TaxRate ten = *TaxRate::parse("10");
    // One refused row: quantity, unit price, discount kind and amount, and the message the
    // InvoiceError must carry.
    struct Case {
        qint64 number, price;
        DiscountKind kind;
        qint64 discount;
        QString message;
    };
    // 2,001 rials is more than the 2,000 the row is worth, and 101 percent is above the whole.
    // Twice MaxAmount passes the limit, as does 2,147,483,647 times 465,661,288. 2,147,483,648 is
    // refused as a quantity, while one less still passes that check.
    const Case cases[] = {
        {2, 1000, DiscountKind::Rial, 2001, FactorText::DiscountAboveAmount},
        {2, 1000, DiscountKind::Percent, 101, FactorText::PercentAbove100},
        {2, MaxAmount, DiscountKind::Rial, 0, Money::TooLargeText},
        {2147483647, 465661288, DiscountKind::Rial, 0, Money::TooLargeText},
        {2147483648LL, 1, DiscountKind::Rial, 0, FactorText::QuantityTooLarge},
    };
    for (const Case &c : cases) {
        try {
            computeRow(c.number, c.price, c.kind, c.discount, true, ten);
            // Reached only when computeRow returned normally, which means the row was wrongly
            // accepted.
            ADD_FAILURE() << c.number << " x " << c.price;
        } catch (const InvoiceError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
    }
    // The whole limit is usable: one row of 999,999,999,999,999 rials, its tax rounded to even.
    const RowAmounts top = computeRow(1, MaxAmount, DiscountKind::Rial, 0, false, ten);
    // With tax off, the row's total is the amount itself, equal to the limit.
    EXPECT_EQ(top.TotalPrice, MaxAmount);
    // ...but not once VAT pushes the row's total past it.
    EXPECT_THROW(computeRow(1, MaxAmount, DiscountKind::Rial, 0, true, ten), InvoiceError);
}

TEST(InvoiceMath, ReadsTypedWholeNumbers)
{
    // The helper reads with MaxAmount as the bound and "bad" and "big" as the two messages, so a
    // test can tell which failure was raised; minus says whether a leading sign is allowed.
    const auto read = [](const char *text, bool minus = false) {
        return readWhole(QString::fromUtf8(text), minus, MaxAmount, "bad", "big");
    };
    // Commas are digit-group separators and are dropped.
    EXPECT_EQ(read("1,250,000"), 1250000);
    // Persian digits read as the same whole number as Latin ones, and so do Arabic digits on the
    // next line.
    EXPECT_EQ(read("۱۲۵۰"), 1250);
    EXPECT_EQ(read("١٢٥٠"), 1250);
    EXPECT_EQ(read("-3", true), -3);
    EXPECT_EQ(read("999,999,999,999,999"), MaxAmount);
    // Blank input is no number at all and yields an empty optional rather than an error.
    EXPECT_FALSE(read("  ").has_value());
    // A minus without permission, a trailing sign, letters, a decimal point and a leading comma
    // are all malformed and raise the "bad" message.
    for (const char *bad : {"-3", "3-", "abc", "1.5", ",12"})
        EXPECT_THROW(read(bad), InvoiceError) << bad;
    try {
        // One more digit than MaxAmount's fifteen is refused with the size message, not the format
        // one.
        read("1,000,000,000,000,000");
        ADD_FAILURE();
    } catch (const InvoiceError &e) {
        EXPECT_EQ(e.text(), "big");
    }
}

// ------------------------------------------------------------------ numbering and customers

TEST_F(InvoiceTest, NumbersAreCountedPerPrintKind)
{
    // Numbers are proposed separately for each print kind; with no saved invoice the first
    // proposal is 1.
    EXPECT_EQ(FactorDocument::proposeNumber(FactorPrintType::Rasmi), 1);
    FactorDocument a = FactorDocument::createNew();
    // The header fields in order are: print kind, number as typed, Jalali date, customer id (0
    // here), comment and the cash flag.
    FactorHeaderInput h{FactorPrintType::Rasmi, "1", "1405/09/22", 0, {}, true};
    // A number is taken only by saving, so the proposal moves to 2 after this save.
    a.save(h, true);
    EXPECT_EQ(FactorDocument::proposeNumber(FactorPrintType::Rasmi), 2);
    // The unofficial kind keeps its own count and still starts at 1.
    EXPECT_EQ(FactorDocument::proposeNumber(FactorPrintType::GheyrRasmi), 1);

    // The third argument is an invoice to leave out of the check; 0 leaves none out, so number 1
    // counts as taken.
    EXPECT_TRUE(FactorDocument::numberTaken(1, FactorPrintType::Rasmi, 0));
    // Leaving out the invoice that holds the number lets that invoice keep its own number when it
    // is saved again.
    EXPECT_FALSE(FactorDocument::numberTaken(1, FactorPrintType::Rasmi, a.id())); // itself
    EXPECT_FALSE(FactorDocument::numberTaken(1, FactorPrintType::GheyrRasmi, 0));

    // The same number is refused within the kind and accepted in the other.
    FactorDocument b = FactorDocument::createNew();
    try {
        // Number 1 of the official kind already belongs to a.
        b.save(h, true);
        ADD_FAILURE();
    } catch (const InvoiceError &e) {
        EXPECT_EQ(e.text(), FactorText::DuplicateNumber);
    }
    // The refused save wrote no number to b.
    EXPECT_TRUE(factorColumn(b.id(), "FactorNo").isNull());
    // Only the kind changes, and the same number 1 is then free.
    h.FactorPrintTypeId = FactorPrintType::GheyrRasmi;
    b.save(h, true);
    EXPECT_EQ(factorColumn(b.id(), "FactorNo").toLongLong(), 1);
}

TEST_F(InvoiceTest, CustomerProposesThePrintKind)
{
    // One customer case: person group, national code, the person's own official or unofficial
    // choice if any, and the print kind the invoice should propose.
    struct Case {
        int group;
        const char *nationalCode;
        std::optional<bool> rasmi;
        int type;
    };
    // A stored choice decides in either direction. Without one, only the group 2 person with the
    // eleven-digit code is proposed the official kind; an empty code, or the group 1 person with a
    // ten-digit code, gets the unofficial kind.
    const Case cases[] = {
        {2, "10101234567", false, FactorPrintType::GheyrRasmi}, // its own choice wins
        {1, "", true, FactorPrintType::Rasmi},
        {2, "10101234567", std::nullopt, FactorPrintType::Rasmi},
        {2, "", std::nullopt, FactorPrintType::GheyrRasmi},
        {1, "0012345679", std::nullopt, FactorPrintType::GheyrRasmi},
    };
    for (const Case &c : cases) {
        // Each case adds a new person, so no case reads another case's choice.
        const qint64 id = addPerson("شرکت نمونه", c.group, c.nationalCode, c.rasmi);
        const std::optional<CustomerChoice> choice = FactorDocument::customer(id);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->PersonFullName, "شرکت نمونه");
        EXPECT_EQ(choice->proposedPrintType, c.type) << c.group << " " << c.nationalCode;
    }
    // An id with no person gives an empty optional rather than an error.
    EXPECT_FALSE(FactorDocument::customer(999));
}

// ------------------------------------------------------------------ rows, totals and stock

TEST_F(InvoiceTest, NewInvoiceIsWrittenAtOnce)
{
    // createNew inserts the header row at once, so the document has a database id before any row
    // is added or any save is made.
    FactorDocument doc = FactorDocument::createNew();
    EXPECT_EQ(doc.id(), 1);
    // The new header starts with FactorTypeId 1 and the cash flag set, and it has no number until
    // a save gives it one.
    EXPECT_EQ(factorColumn(1, "FactorTypeId").toInt(), 1);
    EXPECT_EQ(factorColumn(1, "NaghdPay").toInt(), 1);
    EXPECT_TRUE(factorColumn(1, "FactorNo").isNull());
    // Ids follow on from the previous invoice.
    EXPECT_EQ(FactorDocument::createNew().id(), 2);
    // Opening an id that has no header raises an InvoiceError.
    EXPECT_THROW(FactorDocument::open(99), InvoiceError);
}

TEST_F(InvoiceTest, WorkedExampleIsStoredWithTheInvoicesTotals)
{
    // After the name, the arguments are the unit price and the stock count.
    const qint64 cheese = addItem("پنیر", 1250000, 10);
    FactorDocument doc = FactorDocument::createNew();
    // The row helper takes the item, quantity, unit price, discount and discount kind; the price
    // may be typed with group commas.
    ASSERT_EQ(doc.addRow(row(cheese, "3", "1,250,000", "10", DiscountKind::Percent), FactorPrintType::Rasmi),
              RowOutcome::Written);
    ASSERT_EQ(doc.rows().size(), 1);
    const FactorRow &r = doc.rows().first();
    // The row number, item code and unit name are filled in from the item; the fixture's first
    // item has code K1.
    EXPECT_EQ(r.Row, 1);
    EXPECT_EQ(r.KalaCode, "K1");
    EXPECT_EQ(r.VahedName, "عدد");
    EXPECT_EQ(r.SumPrice, 3750000);
    EXPECT_EQ(r.Takhfif, 375000);
    EXPECT_EQ(r.Tax, 337500);
    EXPECT_EQ(r.TotalPrice, 3712500);
    // The header's total is rewritten with each row, so it equals the single row's total.
    EXPECT_EQ(doc.record().totals.TotalPrice, 3712500);
    expectTotalsMatchRows(doc.id());

    // The same row on an unofficial invoice; and a tax rate of 9 read when the row is written.
    ASSERT_EQ(doc.addRow(row(cheese, "3", "1250000", "10", DiscountKind::Percent), FactorPrintType::GheyrRasmi),
              RowOutcome::Written);
    EXPECT_EQ(doc.rows().at(1).Tax, 0);
    EXPECT_EQ(doc.rows().at(1).TotalPrice, 3375000);
    // The rate is read from the TaxValue setting when a row is written, so the change applies to
    // the next rows without reopening the invoice.
    SettingStore::setValue("TaxValue", "9");
    doc.addRow(row(cheese, "1", "1050"), FactorPrintType::Rasmi);
    doc.addRow(row(cheese, "1", "1150"), FactorPrintType::Rasmi);
    // 9% of 1,050 is 94.5 and 9% of 1,150 is 103.5; rounding half to even gives 94 and 104, as in
    // the arithmetic test.
    EXPECT_EQ(doc.rows().at(2).Tax, 94);
    EXPECT_EQ(doc.rows().at(3).Tax, 104);
    expectTotalsMatchRows(doc.id());
}

TEST_F(InvoiceTest, RowInputThatCannotBeARowWritesNothing)
{
    const qint64 item = addItem("قند", 1000, 10);
    FactorDocument doc = FactorDocument::createNew();
    // A quantity of zero is not a row and is ignored without a message.
    EXPECT_EQ(doc.addRow(row(item, "0", "1000"), FactorPrintType::Rasmi), RowOutcome::Ignored);
    RowInput unnamed = row(item, "1", "1000");
    unnamed.KalaName = "  ";
    // A blank item name is ignored in the same way.
    EXPECT_EQ(doc.addRow(unnamed, FactorPrintType::Rasmi), RowOutcome::Ignored);
    struct Case {
        RowInput in;
        int type;
        QString message;
    };
    // Each input must raise its message: empty quantity, empty price, no print kind, item id 0, a
    // discount above the 1,000 the row is worth, and a price longer than the limit allows.
    const Case cases[] = {
        {row(item, "", "1000"), FactorPrintType::Rasmi, FactorText::QuantityEmpty},
        {row(item, "1", ""), FactorPrintType::Rasmi, FactorText::PriceEmpty},
        {row(item, "1", "1000"), FactorPrintType::None, FactorText::TypeEmpty},
        {row(0, "1", "1000"), FactorPrintType::Rasmi, FactorText::ItemNotPicked},
        {row(item, "1", "1000", "1001"), FactorPrintType::Rasmi, FactorText::DiscountAboveAmount},
        {row(item, "1", "9,999,999,999,999,999"), FactorPrintType::Rasmi, Money::TooLargeText},
    };
    for (const Case &c : cases) {
        try {
            doc.addRow(c.in, c.type);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const InvoiceError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
    }
    // A rate that is not a number makes an official row fail; the message ends with the stored
    // text, so the wrong setting can be found.
    SettingStore::setValue("TaxValue", "ده");
    try {
        doc.addRow(row(item, "1", "1000"), FactorPrintType::Rasmi);
        ADD_FAILURE();
    } catch (const InvoiceError &e) {
        EXPECT_EQ(e.text(), FactorText::TaxValueInvalid + "ده");
    }
    // An unofficial row does not need the rate.
    EXPECT_EQ(doc.addRow(row(item, "1", "1000"), FactorPrintType::GheyrRasmi), RowOutcome::Written);
    // Only the unofficial row was written; every refused or ignored input before it left no row.
    EXPECT_EQ(rowCount(doc.id()), 1);
    // Stock was 10, and one unit went out with the single written row.
    EXPECT_EQ(stock(item), 9);
}

TEST_F(InvoiceTest, StockFollowsTheRowsExactlyOnce)
{
    // The service is added with no count (nullopt) and false, so no stock is kept or checked for
    // it.
    const qint64 tea = addItem("چای", 2000, 10);
    const qint64 sugar = addItem("شکر", 500, 4);
    const qint64 install = addItem("نصب", 300000, std::nullopt, false);
    FactorDocument doc = FactorDocument::createNew();
    ASSERT_EQ(doc.addRow(row(tea, "3", "2000"), FactorPrintType::Rasmi), RowOutcome::Written);
    // Writing the row takes its quantity from stock at once: 10 - 3 = 7.
    EXPECT_EQ(stock(tea), 7);

    // More than the stock is refused and writes nothing; a service is never refused.
    EXPECT_EQ(doc.addRow(row(sugar, "5", "500"), FactorPrintType::Rasmi), RowOutcome::NotEnoughStock);
    // A refused row leaves both the stock and the row count as they were.
    EXPECT_EQ(stock(sugar), 4);
    EXPECT_EQ(rowCount(doc.id()), 1);
    EXPECT_EQ(doc.addRow(row(install, "1000", "300000"), FactorPrintType::Rasmi), RowOutcome::Written);
    // The service's Number column stays NULL after a row of it is written.
    EXPECT_TRUE(TLib::ScalarQuery("SELECT Number FROM Kala WHERE KalaId = ?", {install}).isNull());

    // Saving twice takes nothing more.
    FactorHeaderInput h{FactorPrintType::Rasmi, "1", "1405/09/22", 0, {}, true};
    // Saving takes no stock, so after a first save and a repeat save the count is still the 7 left
    // by the row write.
    doc.save(h, true);
    doc.save(h, false);
    EXPECT_EQ(stock(tea), 7);

    // A changed quantity takes or gives back the difference; the row may hold what it held.
    const qint64 teaRow = doc.rows().first().FactorDetailsId;
    // Going from 3 to 1 gives 2 back: 7 + 2 = 9.
    ASSERT_EQ(doc.updateRow(teaRow, row(tea, "1", "2000"), FactorPrintType::Rasmi), RowOutcome::Written);
    EXPECT_EQ(stock(tea), 9);
    // 11 needs more than the 9 in stock plus the 1 the row already holds.
    EXPECT_EQ(doc.updateRow(teaRow, row(tea, "11", "2000"), FactorPrintType::Rasmi), RowOutcome::NotEnoughStock);
    // 10 is exactly the 9 in stock plus the row's own 1, which leaves 0.
    ASSERT_EQ(doc.updateRow(teaRow, row(tea, "10", "2000"), FactorPrintType::Rasmi), RowOutcome::Written);
    EXPECT_EQ(stock(tea), 0);
    // Given the row being edited, the available count adds back what that row holds; without a
    // row, only the 0 in stock counts.
    EXPECT_EQ(doc.availableFor(tea, teaRow), 10);
    EXPECT_EQ(doc.availableFor(tea), 0);

    // Another item for the row: the first gets its goods back, the second gives them.
    ASSERT_EQ(doc.updateRow(teaRow, row(sugar, "2", "500"), FactorPrintType::Rasmi), RowOutcome::Written);
    // Tea gets all 10 back and sugar gives 2 (4 - 2 = 2). The row now shows sugar's code K2.
    EXPECT_EQ(stock(tea), 10);
    EXPECT_EQ(stock(sugar), 2);
    EXPECT_EQ(doc.row(teaRow)->KalaCode, "K2");

    // A negative quantity (goods coming back) raises the stock.
    ASSERT_EQ(doc.addRow(row(tea, "-4", "2000"), FactorPrintType::Rasmi), RowOutcome::Written);
    // Quantity -4 adds 4 to tea's 10.
    EXPECT_EQ(stock(tea), 14);

    // Deleting a row gives it back; deleting the invoice gives back the rest.
    doc.deleteRow(teaRow);
    // Deleting the sugar row returns its 2, bringing sugar back to 4.
    EXPECT_EQ(stock(sugar), 4);
    expectTotalsMatchRows(doc.id());
    doc.remove();
    // Removing the invoice undoes the remaining -4 tea row too, taking tea from 14 back to 10.
    EXPECT_EQ(stock(tea), 10);
    EXPECT_EQ(stock(sugar), 4);
    EXPECT_EQ(rowCount(doc.id()), 0);
    // The header row itself is gone, so the column reads as an invalid QVariant.
    EXPECT_FALSE(factorColumn(doc.id(), "FactorId").isValid());
}

TEST_F(InvoiceTest, RowsAreRenumberedAndMovedWithinTheInvoice)
{
    const qint64 item = addItem("دفتر", 100, 100);
    FactorDocument doc = FactorDocument::createNew();
    // Four rows with quantities 1 to 4, so each quantity shows which row it is.
    for (int i = 1; i <= 4; ++i)
        doc.addRow(row(item, QString::number(i), "100"), FactorPrintType::GheyrRasmi);
    // Each row is coded as its row number times 100 plus its quantity, so 203 is row number 2
    // holding the row of quantity 3.
    const auto numbers = [&] {
        QList<qint64> out;
        for (const FactorRow &r : doc.rows())
            out << r.Row * 100 + r.Number; // row number and which row
        return out;
    };
    EXPECT_EQ(numbers(), (QList<qint64>{101, 202, 303, 404}));
    // Deleting the second row renumbers the rows after it, leaving 1, 2, 3 with no gap.
    doc.deleteRow(doc.rows().at(1).FactorDetailsId);
    EXPECT_EQ(numbers(), (QList<qint64>{101, 203, 304}));
    // A new row takes the number after the last one.
    doc.addRow(row(item, "5", "100"), FactorPrintType::GheyrRasmi);
    EXPECT_EQ(numbers(), (QList<qint64>{101, 203, 304, 405}));

    // Moving the first row up or the last row down is refused with false and changes nothing.
    EXPECT_FALSE(doc.moveRow(doc.rows().first().FactorDetailsId, -1));
    EXPECT_FALSE(doc.moveRow(doc.rows().last().FactorDetailsId, +1));
    EXPECT_EQ(numbers(), (QList<qint64>{101, 203, 304, 405}));
    // Moving up swaps row numbers with the row above, so quantities 3 and 4 trade places as 204
    // and 303.
    EXPECT_TRUE(doc.moveRow(doc.rows().at(2).FactorDetailsId, -1));
    EXPECT_EQ(numbers(), (QList<qint64>{101, 204, 303, 405}));
    // Moving down swaps with the row below, so quantity 4 now holds number 1.
    EXPECT_TRUE(doc.moveRow(doc.rows().at(0).FactorDetailsId, +1));
    EXPECT_EQ(numbers(), (QList<qint64>{104, 201, 303, 405}));
}

TEST_F(InvoiceTest, AmountsBeyond32BitsAreKeptExactly)
{
    const qint64 car = addItem("خودرو", 0, 10);
    FactorDocument doc = FactorDocument::createNew();
    // 3 at 2,500,000,000 makes 7,500,000,000, past 32 bits; the 10% tax is 750,000,000 and the
    // total is 8,250,000,000.
    ASSERT_EQ(doc.addRow(row(car, "3", "2,500,000,000"), FactorPrintType::Rasmi), RowOutcome::Written);
    doc.save({FactorPrintType::Rasmi, "1", "1405/09/22", 0, {}, true}, true);
    // Reopening reads the stored values back, so these checks show the database keeps them whole.
    const FactorDocument back = FactorDocument::open(doc.id());
    EXPECT_EQ(back.rows().first().SumPrice, 7500000000LL);
    EXPECT_EQ(back.rows().first().Tax, 750000000LL);
    EXPECT_EQ(back.record().totals.TotalPrice, 8250000000LL);

    // A row whose total would pass the limit is refused; so is one that pushes the invoice's total past it.
    EXPECT_THROW(doc.addRow(row(car, "1", "999,999,999,999,999"), FactorPrintType::Rasmi), InvoiceError);
    // The official row above fails on its own total with tax. On the unofficial kind the row's
    // total is exactly the limit, but added to the 8,250,000,000 already on the invoice it passes
    // the limit.
    try {
        doc.addRow(row(car, "1", "999,999,999,999,999"), FactorPrintType::GheyrRasmi);
        ADD_FAILURE();
    } catch (const InvoiceError &e) {
        EXPECT_EQ(e.text(), Money::TooLargeText);
    }
    EXPECT_EQ(rowCount(doc.id()), 1);
    // Neither refused row took stock; 10 - 3 = 7 is still the first row's doing alone.
    EXPECT_EQ(stock(car), 7);
}

TEST_F(InvoiceTest, ChangingThePrintKindWorksTheTaxOutAgain)
{
    const qint64 item = addItem("کتاب", 1250000, 10);
    FactorDocument doc = FactorDocument::createNew();
    // Written without tax, the row's net is 3,375,000 after the 10 percent discount.
    doc.addRow(row(item, "3", "1250000", "10", DiscountKind::Percent), FactorPrintType::GheyrRasmi);
    // Switching to official works out each row's tax again and stores the kind in the header at
    // once, without a save.
    doc.applyPrintType(FactorPrintType::Rasmi);
    EXPECT_EQ(doc.rows().first().Tax, 337500);
    EXPECT_EQ(doc.rows().first().TotalPrice, 3712500);
    EXPECT_EQ(factorColumn(doc.id(), "FactorPrintTypeId").toInt(), FactorPrintType::Rasmi);
    expectTotalsMatchRows(doc.id());
    // Going back to unofficial removes the tax, and the totals drop to the discounted net.
    doc.applyPrintType(FactorPrintType::GheyrRasmi);
    EXPECT_EQ(doc.record().totals.SumTax, 0);
    EXPECT_EQ(doc.record().totals.TotalPrice, 3375000);

    // A number given with it must be free in the new kind.
    FactorDocument other = FactorDocument::createNew();
    // Another invoice takes number 7 of the official kind.
    other.save({FactorPrintType::Rasmi, "7", "1405/09/22", 0, {}, true}, true);
    // The number is checked before anything changes, so the refusal leaves the row's tax at 0.
    EXPECT_THROW(doc.applyPrintType(FactorPrintType::Rasmi, 7), InvoiceError);
    EXPECT_EQ(doc.rows().first().Tax, 0);
    // With a free number, the kind and the number are written together.
    doc.applyPrintType(FactorPrintType::Rasmi, 8);
    EXPECT_EQ(factorColumn(doc.id(), "FactorNo").toLongLong(), 8);
}

TEST_F(InvoiceTest, SaveCopiesTheCustomerAndFailsAsAWhole)
{
    const qint64 person = addPerson("شرکت آلفا", 2, "10101234567", true, "09121234567");
    const qint64 item = addItem("میز", 1000, 10);
    FactorDocument doc = FactorDocument::createNew();
    doc.addRow(row(item, "2", "1000"), FactorPrintType::Rasmi);

    struct Case {
        FactorHeaderInput in;
        QString message;
    };
    // Each header here is refused: no print kind, an empty number, number 0, month 13, and a date
    // without its day.
    const Case refused[] = {
        {{FactorPrintType::None, "1", "1405/09/22", person, {}, true}, FactorText::TypeEmpty},
        {{FactorPrintType::Rasmi, "", "1405/09/22", person, {}, true}, FactorText::NumberEmpty},
        {{FactorPrintType::Rasmi, "0", "1405/09/22", person, {}, true}, FactorText::NumberInvalid},
        {{FactorPrintType::Rasmi, "1", "1405/13/01", person, {}, true}, FactorText::DateInvalid},
        {{FactorPrintType::Rasmi, "1", "1405/09/", person, {}, true}, FactorText::DateInvalid},
    };
    // Every refusal happens before anything is written, as the PersonId still being NULL
    // afterwards shows.
    for (const Case &c : refused) {
        try {
            doc.save(c.in, true);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const InvoiceError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
    }
    EXPECT_TRUE(factorColumn(doc.id(), "PersonId").isNull());

    // The database refusing the header leaves the invoice as it was (totals included).
    TLib::ExecSql("CREATE TEMP TRIGGER RefuseHeader BEFORE UPDATE OF FactorNo ON Factor "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // SumPrice is set to an odd value so the test can see whether the failing save rewrote the
    // totals.
    TLib::ExecSql("UPDATE Factor SET SumPrice = 1 WHERE FactorId = ?", {doc.id()});
    // The trigger makes the database refuse the header update. The save raises the DatabaseError,
    // and neither the totals nor the customer copy of that save remain.
    EXPECT_THROW(doc.save({FactorPrintType::Rasmi, "1", "1405/09/22", person, "نقد", false}, true), DatabaseError);
    EXPECT_EQ(factorColumn(doc.id(), "SumPrice").toLongLong(), 1);
    EXPECT_TRUE(factorColumn(doc.id(), "PersonFullName").isNull());
    // The temporary trigger is dropped so the next save can go through.
    TLib::ExecSql("DROP TRIGGER RefuseHeader");

    // The number may be typed in Persian digits; it is stored as 12.
    doc.save({FactorPrintType::Rasmi, "۱۲", "1405/09/22", person, "نقد", false}, true);
    const FactorRecord &r = doc.record();
    EXPECT_EQ(r.FactorNo, 12);
    EXPECT_EQ(r.PersonId, person);
    EXPECT_EQ(r.PersonFullName, "شرکت آلفا");
    EXPECT_EQ(r.NationalCode, "10101234567");
    EXPECT_EQ(r.Mobile, "09121234567");
    // The postcode, city and registration number come from the fixture's person and are copied
    // into the invoice along with the name, code and mobile.
    EXPECT_EQ(r.CodePosty, "1234567890");
    EXPECT_EQ(r.CityId, "1");
    // CityId is kept as text in the invoice, not as a number.
    EXPECT_EQ(factorColumn(doc.id(), "CityId").typeId(), QMetaType::QString);
    EXPECT_EQ(r.SabtNo, "123");
    EXPECT_EQ(r.Cmnt, "نقد");
    EXPECT_FALSE(r.NaghdPay);
    EXPECT_FALSE(r.InMoadian);
    // InMoadian is false both in the record and as 0 in its column.
    EXPECT_EQ(factorColumn(doc.id(), "InMoadian").toInt(), 0);
    EXPECT_EQ(r.totals.SumPrice, 2000);
    // 2 at 1,000 is 2,000, and 10% tax makes it 2,200.
    EXPECT_EQ(r.totals.TotalPrice, 2200);

    // A later change of the customer leaves the invoice alone until it is saved again; edit keeps the customer.
    TLib::ExecSql("UPDATE Person SET PersonFullName = 'شرکت بتا' WHERE PersonId = ?", {person});
    // The invoice keeps the copy made at save time, so reopening still shows the old name.
    EXPECT_EQ(FactorDocument::open(doc.id()).record().PersonFullName, "شرکت آلفا");
    // With customer id 0 and false as the second argument, the stored customer is kept and its
    // current name is copied again.
    doc.save({FactorPrintType::Rasmi, "12", "1405/09/23", 0, {}, true}, false);
    EXPECT_EQ(doc.record().PersonId, person);
    EXPECT_EQ(doc.record().PersonFullName, "شرکت بتا");
}

TEST_F(InvoiceTest, RowChangeFailingInTheDatabaseLeavesRowsTotalsAndStock)
{
    const qint64 item = addItem("لامپ", 1000, 10);
    FactorDocument doc = FactorDocument::createNew();
    doc.addRow(row(item, "2", "1000"), FactorPrintType::Rasmi);
    // The trigger makes any write of the header's TotalPrice fail, and both changes below must
    // write it.
    TLib::ExecSql("CREATE TEMP TRIGGER RefuseTotals BEFORE UPDATE OF TotalPrice ON Factor "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Adding the row fails as a whole: the row, the stock it took and the totals are all undone.
    EXPECT_THROW(doc.addRow(row(item, "3", "1000"), FactorPrintType::Rasmi), DatabaseError);
    // Deleting fails in the same way, and the row stays.
    EXPECT_THROW(doc.deleteRow(doc.rows().first().FactorDetailsId), DatabaseError);
    TLib::ExecSql("DROP TRIGGER RefuseTotals");
    EXPECT_EQ(rowCount(doc.id()), 1);
    EXPECT_EQ(stock(item), 8);
    // 10 - 2 = 8 is still the first row's doing alone, and the stored totals still match the rows.
    expectTotalsMatchRows(doc.id());
}

TEST_F(InvoiceTest, QueuedInvoiceCannotBeDeletedAndKeepsItsStock)
{
    const qint64 item = addItem("کابل", 1000, 10);
    FactorDocument doc = FactorDocument::createNew();
    doc.addRow(row(item, "2", "1000"), FactorPrintType::Rasmi);
    // A Moadian row that points at the invoice makes the database refuse to delete it.
    TLib::ExecSql("INSERT INTO Moadian (MoadianId, FactorId, MoadianTypeId) VALUES (1, ?, 1)", {doc.id()});
    EXPECT_THROW(FactorDocument::deleteInvoice(doc.id()), DatabaseError);
    // The failed delete gave back no stock and kept the row.
    EXPECT_EQ(stock(item), 8);
    EXPECT_EQ(rowCount(doc.id()), 1);
}
