// The invoice editor driven headless through its real widgets and commands.
#include "invoicefixture.h"

#include "core/store/passwordhash.h"
#include "support/fixedclock.h"
#include "ui/app/appscreens.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/catalogue/kalasearchform.h"
#include "ui/catalogue/personsearchform.h"
#include "ui/invoices/factoreditform.h"
#include "ui/invoices/invoicescreens.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/jalalidateedit.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The text of the automatic-message question, compared with what the fixture last showed.
const QString AutoSmsQuestion = QStringLiteral("آیا پیامک اتوماتیک ارسال شود؟");

// Widgets freed with deleteLater are destroyed only when their deferred-delete events are sent;
// this sends those events now.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Helpers for driving TFactorOutEditForm on top of InvoiceTest; the class adds no state of its
// own.
class EditorTest : public InvoiceTest {
protected:
    // An editor shown (which opens or creates its invoice).
    std::unique_ptr<TFactorOutEditForm> open(FactorEditMode mode, qint64 id = 0)
    {
        // Showing the form is what opens the invoice by id or creates a new one, so the form is
        // returned already shown.
        auto f = std::make_unique<TFactorOutEditForm>(mode, id);
        f->show();
        return f;
    }
    // Fills the row entry as a person would after picking the item.
    static void enterRow(TFactorOutEditForm *f, qint64 kalaId, const QString &quantity, const QString &discount = {},
                         DiscountKind kind = DiscountKind::Rial)
    {
        // applyItem comes first because it refills quantity, price and discount from the item; the
        // typed values then replace them.
        f->applyItem(kalaId);
        f->quantityEdit()->setText(quantity);
        // An empty discount leaves the 0 that applyItem filled in.
        if (!discount.isEmpty())
            f->discountEdit()->setText(discount);
        // The kind is set even without a discount, so an earlier row's percent choice does not
        // carry over.
        f->discountKindBox()->setValue(int(kind));
        f->command("aAddRow")->trigger();
    }
    // A saved invoice of the given kind with the rows (item, quantity) at the item's price.
    qint64 savedInvoice(int type, const QList<std::pair<qint64, int>> &rows, const QString &number = "1")
    {
        // The invoice is built through FactorDocument rather than the form, so the editor under
        // test opens one already in the database.
        FactorDocument doc = FactorDocument::createNew();
        for (const auto &[kala, qty] : rows) {
            // Each row is priced at the item's own KalaPrice.
            RowInput in = row(kala, QString::number(qty), QString::number(FactorDocument::kala(kala)->KalaPrice));
            // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_EQ(doc.addRow(in, type), RowOutcome::Written);
        }
        // Saved with date 1405/09/20, no customer and the cash flag set; the number defaults to 1.
        doc.save({type, number, "1405/09/20", 0, {}, true}, true);
        return doc.id();
    }
};

} // namespace

TEST_F(EditorTest, WorkedExampleFromCustomerToSave)
{
    const qint64 person = addPerson("شرکت آلفا", 2, "10101234567", std::nullopt, "09121234567");
    const qint64 cheese = addItem("پنیر لیقوان", 1250000, 10);
    auto f = open(FactorEditMode::New);
    // The form created its invoice while being shown, so the invoice has an id before anything is
    // entered.
    const qint64 id = f->document()->id();
    // The new id is handed over through HandOver::NewId; returning from a new invoice with Yes
    // resets it to 0.
    EXPECT_EQ(HandOver::NewId, id);
    EXPECT_EQ(f->windowTitle(), FactorText::Title);
    EXPECT_EQ(f->dateEdit()->text(), "1405/09/22");
    EXPECT_TRUE(f->naghdBox()->isChecked());
    EXPECT_FALSE(f->rowEntryArea()->isEnabled()); // until a type is chosen

    // Choosing the customer proposes the print kind and its next number, and that enables the row
    // entry.
    f->applyCustomer(person);
    EXPECT_EQ(f->customerEdit()->text(), "شرکت آلفا");
    // Group 2 with an eleven-digit code and no choice of its own is proposed the official kind, as
    // in the core customer table.
    EXPECT_EQ(f->typeBox()->currentText(), FactorText::Rasmi);
    EXPECT_EQ(f->numberEdit()->text(), "1");
    EXPECT_TRUE(f->rowEntryArea()->isEnabled());

    // Picking the item fills the entry with its name as both name and details, a quantity of 1,
    // its read-only stock, its price with group commas, and a zero discount.
    f->applyItem(cheese);
    EXPECT_EQ(f->kalaNameEdit()->text(), "پنیر لیقوان");
    EXPECT_EQ(f->detailsEdit()->text(), "پنیر لیقوان");
    EXPECT_EQ(f->quantityEdit()->text(), "1");
    EXPECT_EQ(f->stockEdit()->text(), "10");
    EXPECT_FALSE(f->stockEdit()->isEnabled());
    EXPECT_EQ(f->priceEdit()->text(), "1,250,000");
    EXPECT_EQ(f->discountEdit()->text(), "0");
    EXPECT_TRUE(f->itemLabel()->text().contains("پنیر لیقوان"));
    EXPECT_TRUE(f->itemLabel()->text().contains("K1"));

    f->quantityEdit()->setText("3");
    f->discountEdit()->setText("10");
    f->discountKindBox()->setValue(int(DiscountKind::Percent));
    // aAddRow writes the row to the database right away; the grid and the totals show what was
    // stored.
    f->command("aAddRow")->trigger();
    DataGrid *g = f->grid();
    ASSERT_EQ(g->rowCount(), 1);
    // These are the worked example's numbers: 3,750,000, less 10 percent (375,000), with 337,500
    // tax and a total of 3,712,500.
    EXPECT_EQ(g->displayText(0, "SumPrice"), "3,750,000");
    EXPECT_EQ(g->displayText(0, "Takhfif"), "375,000");
    EXPECT_EQ(g->displayText(0, "Tax"), "337,500");
    EXPECT_EQ(g->displayText(0, "KalaCode"), "K1");
    // The Row footer shows the row count and the Tax footer shows the tax sum.
    EXPECT_EQ(g->footerText("Row"), "1");
    EXPECT_EQ(g->footerText("Tax"), "337,500");
    EXPECT_TRUE(f->totalLabel()->text().contains("3,712,500"));
    EXPECT_EQ(f->kalaNameEdit()->text(), ""); // the entry is cleared for the next row
    EXPECT_EQ(f->quantityEdit()->text(), "");
    // Stock was taken when the row was written: 10 - 3 = 7.
    EXPECT_EQ(stock(cheese), 7);

    f->cmntEdit()->setText("تحویل فوری");
    // Saving closes the dialog as accepted.
    f->command("aSave")->trigger();
    EXPECT_TRUE(f->saved());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The proposed number, the customer, the date and the comment all reach the header.
    EXPECT_EQ(factorColumn(id, "FactorNo").toLongLong(), 1);
    EXPECT_EQ(factorColumn(id, "PersonId").toLongLong(), person);
    EXPECT_EQ(factorColumn(id, "FactorDate").toString(), "1405/09/22");
    EXPECT_EQ(factorColumn(id, "Cmnt").toString(), "تحویل فوری");
    EXPECT_EQ(factorColumn(id, "TotalPrice").toLongLong(), 3712500);
    // Saving took no further stock.
    EXPECT_EQ(stock(cheese), 7);
    // The automatic message is offered (answered No here).
    EXPECT_EQ(ui.lastText(), AutoSmsQuestion);
}

TEST_F(EditorTest, CustomerPickerChoosesTheCustomer)
{
    addPerson("علی رضایی");
    const qint64 company = addPerson("شرکت گاما", 2, "10101234567");
    auto f = open(FactorEditMode::New);
    // onNextModal runs the callback on the next modal dialog, here the customer picker, while the
    // picker's exec is still waiting.
    onNextModal([company](QWidget *w) {
        auto *picker = qobject_cast<TPersonSearchForm *>(w);
        ASSERT_NE(picker, nullptr);
        // The picker's grid is moved to the company's row, and the select action returns that
        // person.
        ASSERT_TRUE(picker->grid()->selectRowWhere("PersonId", company));
        picker->selectAction()->trigger();
    });
    // Clicking the customer button opens the picker modally; the click returns after the callback
    // has closed it.
    QTest::mouseClick(f->customerButton(), Qt::LeftButton);
    EXPECT_EQ(f->customerEdit()->text(), "شرکت گاما");
    // The picked company, with its eleven-digit code, gets the official kind and number 1.
    EXPECT_EQ(f->typeBox()->currentText(), FactorText::Rasmi);
    EXPECT_EQ(f->numberEdit()->text(), "1");

    // Enter in the customer's name opens the picker too; returning from it keeps the choice.
    onNextModal([](QWidget *w) {
        ASSERT_NE(qobject_cast<TPersonSearchForm *>(w), nullptr);
        // Rejecting the picker returns no person.
        qobject_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(f->customerEdit(), Qt::Key_Return);
    EXPECT_EQ(f->customerEdit()->text(), "شرکت گاما");
    // Saving copies the chosen customer's id and name into the header.
    f->command("aSave")->trigger();
    EXPECT_EQ(factorColumn(f->document()->id(), "PersonId").toLongLong(), company);
    EXPECT_EQ(factorColumn(f->document()->id(), "PersonFullName").toString(), "شرکت گاما");
}

TEST_F(EditorTest, CustomersOwnChoiceDecidesTheProposedType)
{
    // The last argument, false, is the person's own choice of the unofficial kind, and it wins
    // over the group and code.
    const qint64 company = addPerson("شرکت بتا", 2, "10101234567", false);
    auto f = open(FactorEditMode::New);
    f->applyCustomer(company);
    EXPECT_EQ(f->typeBox()->currentText(), FactorText::GheyrRasmi);
    EXPECT_EQ(f->numberEdit()->text(), "1");
}

TEST_F(EditorTest, DuplicateNumberWithinItsTypeIsEmptied)
{
    // An official invoice numbered 5 exists, with no rows.
    savedInvoice(FactorPrintType::Rasmi, {}, "5");
    auto f = open(FactorEditMode::New);
    f->typeBox()->setValue(FactorPrintType::Rasmi);
    // The proposal is one above the 5 already used.
    EXPECT_EQ(f->numberEdit()->text(), "6");
    f->numberEdit()->setText("5");
    // The duplicate check runs when editing of the number field finishes; emitting the signal
    // stands in for leaving the field.
    emit f->numberEdit()->editingFinished();
    // Exactly one message appears: the check shows DuplicateNumber and empties the field.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), FactorText::DuplicateNumber);
    EXPECT_EQ(f->numberEdit()->text(), "");

    // Changing the kind proposes that kind's own next number.
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    EXPECT_EQ(f->numberEdit()->text(), "1");
    f->numberEdit()->setText("5");
    emit f->numberEdit()->editingFinished();
    // No new message, because 5 is free among unofficial invoices.
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(f->numberEdit()->text(), "5");

    // Empty fields refuse the save with a message and write nothing.
    f->numberEdit()->clear();
    // With the number empty, the save stops at the check, leaves the form open and writes no
    // number.
    f->command("aSave")->trigger();
    EXPECT_EQ(ui.lastText(), FactorText::NumberEmpty);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(factorColumn(f->document()->id(), "FactorNo").isNull());
}

TEST_F(EditorTest, EditModeChecksAChangedNumberToo)
{
    savedInvoice(FactorPrintType::Rasmi, {}, "5");
    const qint64 id = savedInvoice(FactorPrintType::Rasmi, {}, "6");
    auto f = open(FactorEditMode::Edit, id);
    // Edit mode shows the stored number.
    EXPECT_EQ(f->numberEdit()->text(), "6");
    emit f->numberEdit()->editingFinished(); // its own number is not a duplicate
    // The check leaves out the invoice being edited, so its own number raises no message.
    EXPECT_TRUE(ui.shown.isEmpty());
    f->numberEdit()->setText("5");
    emit f->numberEdit()->editingFinished();
    EXPECT_EQ(ui.lastText(), FactorText::DuplicateNumber);
    EXPECT_EQ(f->numberEdit()->text(), "");
}

TEST_F(EditorTest, StockRefusalIsShownOnTheStatusLineAndServicesPass)
{
    // Sugar has only 2 in stock; repair is a service with no count kept.
    const qint64 sugar = addItem("شکر", 500, 2);
    const qint64 repair = addItem("تعمیر", 800000, std::nullopt, false);
    auto f = open(FactorEditMode::New);
    // Choosing a kind enables the row entry.
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    enterRow(f.get(), sugar, "3");
    // Asking for 3 of the 2 in stock fails with a red line on the status label.
    EXPECT_TRUE(f->statusLabel()->isVisible());
    EXPECT_EQ(f->statusLabel()->text(), FactorText::NotEnoughStock);
    EXPECT_TRUE(f->statusLabel()->styleSheet().contains("#ff0000"));
    // No row was written.
    EXPECT_TRUE(f->grid()->isEmpty());
    EXPECT_EQ(f->kalaNameEdit()->text(), "شکر"); // kept for correcting

    // A service passes with any quantity, its stock field stays empty, and a good row hides the
    // status line again.
    enterRow(f.get(), repair, "1000");
    EXPECT_EQ(f->stockEdit()->text(), "");
    EXPECT_EQ(f->grid()->rowCount(), 1);
    EXPECT_FALSE(f->statusLabel()->isVisible());

    // A negative quantity raises the stock.
    enterRow(f.get(), sugar, "-4");
    // The refused 3 took nothing from sugar, so -4 is added to 2, making 6.
    EXPECT_EQ(stock(sugar), 6);
}

TEST_F(EditorTest, ReturningFromANewInvoiceAsksAndDeletesIt)
{
    const qint64 tea = addItem("چای", 2000, 10);
    auto f = open(FactorEditMode::New);
    const qint64 id = f->document()->id();
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    // Writing the row took 4 of tea's 10 right away.
    enterRow(f.get(), tea, "4");
    EXPECT_EQ(stock(tea), 6);

    // The fixture answers the next question No.
    ui.answerNo();
    // In New mode, returning asks with a warning before anything is deleted.
    f->command("aReturn")->trigger();
    EXPECT_EQ(ui.lastText(), FactorText::AskReturn);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Warning);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->grid()->rowCount(), 1);
    EXPECT_EQ(f->numberEdit()->text(), "1");
    // Answered No, the invoice, its row and its proposed number all stay.
    EXPECT_EQ(rowCount(id), 1);

    // Escape asks the same question.
    ui.answerNo();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    // The second question shown is Escape's, so no other message came in between.
    EXPECT_EQ(ui.shown.size(), 2);
    EXPECT_TRUE(f->isVisible());

    // Answered Yes, the new invoice and its row are deleted, the stock is given back and NewId is
    // reset.
    ui.answerYes();
    f->command("aReturn")->trigger();
    EXPECT_FALSE(f->isVisible());
    // Leaving this way ends the dialog as Rejected.
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(factorColumn(id, "FactorId").isValid());
    EXPECT_EQ(rowCount(id), 0);
    EXPECT_EQ(stock(tea), 10);
    EXPECT_EQ(HandOver::NewId, 0);
}

TEST_F(EditorTest, EditingARowAfterAPercentRowKeepsItsRialDiscount)
{
    const qint64 cheese = addItem("پنیر", 1250000, 10);
    const qint64 butter = addItem("کره", 300000, 10);
    auto f = open(FactorEditMode::New);
    f->typeBox()->setValue(FactorPrintType::Rasmi);
    // The first row has a 10 percent discount, 375,000 rials on 3,750,000; the second row has
    // none.
    enterRow(f.get(), cheese, "3", "10", DiscountKind::Percent);
    enterRow(f.get(), butter, "1");
    ASSERT_EQ(f->grid()->rowCount(), 2);

    f->grid()->setCurrentRow(0);
    // aRowEdit loads the current row into the entry and records its id as the row being updated.
    f->command("aRowEdit")->trigger();
    EXPECT_EQ(f->updatingRowId(), f->document()->rows().first().FactorDetailsId);
    // A percent row is brought back as a rial discount of the 375,000 it took, and writing it
    // again keeps that amount.
    EXPECT_EQ(f->discountKindBox()->currentText(), FactorText::Rial);
    EXPECT_EQ(f->discountEdit()->text(), "375,000");
    EXPECT_EQ(f->quantityEdit()->text(), "3");
    EXPECT_EQ(f->stockEdit()->text(), "10"); // what this row may hold: 7 left + its own 3
    EXPECT_TRUE(f->itemLabel()->text().contains("پنیر"));
    f->detailsEdit()->setText("پنیر سفید");
    // While a row is being updated, aAddRow rewrites that row instead of adding one; its number,
    // discount and tax stay, and the edited details are stored.
    f->command("aAddRow")->trigger();
    const FactorRow &r = f->document()->rows().first();
    EXPECT_EQ(r.Takhfif, 375000);
    EXPECT_EQ(r.Tax, 337500);
    EXPECT_EQ(r.Details, "پنیر سفید");
    EXPECT_EQ(r.Row, 1);
    // Writing ends the update, so the next aAddRow adds a new row.
    EXPECT_EQ(f->updatingRowId(), 0);
    EXPECT_FALSE(f->rowEntryArea()->isEnabled()); // until the type list is left again
    f->typeBox()->setFocus();
    f->quantityEdit()->setFocus(); // a disabled box: the focus only leaves the list
    // A focus-out sent by hand to the type list is what enables the row entry again.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->typeBox(), &out);
    EXPECT_TRUE(f->rowEntryArea()->isEnabled());

    // Picking another item while editing makes it the row's item.
    f->grid()->setCurrentRow(1);
    // The second row, butter, is loaded for editing.
    f->command("aRowEdit")->trigger();
    f->applyItem(cheese);
    // The row holds butter, not cheese, so cheese offers only its own 7 in stock.
    EXPECT_EQ(f->stockEdit()->text(), "7");
    f->command("aAddRow")->trigger();
    // The row now holds cheese with code K1; butter gets its 1 back (up to 10) and cheese gives 1
    // (down to 6).
    EXPECT_EQ(f->document()->rows().at(1).KalaId, cheese);
    EXPECT_EQ(f->document()->rows().at(1).KalaCode, "K1");
    EXPECT_EQ(stock(butter), 10);
    EXPECT_EQ(stock(cheese), 6);
}

TEST_F(EditorTest, DeletingARowAsksAndReturningKeepsTotalsEqualToRows)
{
    const qint64 tea = addItem("چای", 2000, 10);
    const qint64 rice = addItem("برنج", 5000, 10);
    // The rows are 2 tea, 3 rice and 1 tea, so tea stands at 10 - 3 = 7 and rice at 7.
    const qint64 id = savedInvoice(FactorPrintType::Rasmi, {{tea, 2}, {rice, 3}, {tea, 1}});
    EXPECT_EQ(stock(tea), 7);
    auto f = open(FactorEditMode::Edit, id);
    // In Edit mode the kind is already known, so the row entry is enabled from the start.
    EXPECT_TRUE(f->rowEntryArea()->isEnabled());
    ASSERT_EQ(f->grid()->rowCount(), 3);

    f->grid()->setCurrentRow(1);
    // Answered No, the delete question leaves all three rows.
    ui.answerNo();
    f->command("aRowDelete")->trigger();
    EXPECT_EQ(ui.lastText(), FactorText::AskDeleteRow);
    EXPECT_EQ(f->grid()->rowCount(), 3);

    ui.answerYes();
    QApplication::setActiveWindow(f.get()); // window shortcuts need the active window
    // Ctrl+Delete in the grid is the shortcut for aRowDelete; answered Yes, the rice row goes.
    QTest::keyClick(f->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->grid()->rowCount(), 2);
    // The rows after the deleted one are renumbered 1 and 2.
    EXPECT_EQ(f->grid()->displayText(0, "Row"), "1");
    EXPECT_EQ(f->grid()->displayText(1, "Row"), "2");
    // Rice's 3 units are back: 7 + 3 = 10.
    EXPECT_EQ(stock(rice), 10);

    f->command("aReturn")->trigger(); // edit mode: no question
    EXPECT_FALSE(f->isVisible());
    expectTotalsMatchRows(id);
    // The two tea rows make 3 at 2,000, which is 6,000, and 10% tax gives 6,600.
    EXPECT_EQ(factorColumn(id, "TotalPrice").toLongLong(), 6600);
}

TEST_F(EditorTest, RowsMoveWithinTheGridAndNotPastItsEnds)
{
    const qint64 a = addItem("الف", 100, 10);
    const qint64 b = addItem("ب", 100, 10);
    // Two unofficial rows of one unit each.
    const qint64 id = savedInvoice(FactorPrintType::GheyrRasmi, {{a, 1}, {b, 1}});
    auto f = open(FactorEditMode::Edit, id);
    const auto names = [&] {
        return QStringList{f->grid()->displayText(0, "KalaName"), f->grid()->displayText(1, "KalaName")};
    };
    // The expected names are "کالا " followed by each item's id, as the grid is expected to show
    // them for these rows.
    const QStringList start{"کالا " + QString::number(a), "کالا " + QString::number(b)};
    f->grid()->setCurrentRow(0);
    // The first row cannot go up, so the order is unchanged.
    f->command("aRowUp")->trigger();
    EXPECT_EQ(names(), start);
    f->grid()->setCurrentRow(1);
    // The last row cannot go down either.
    f->command("aRowDown")->trigger();
    EXPECT_EQ(names(), start);
    // Moving the second row up swaps the two rows.
    f->command("aRowUp")->trigger();
    EXPECT_EQ(names(), (QStringList{start.at(1), start.at(0)}));
    EXPECT_EQ(f->grid()->currentRow(), 0); // the moved row stays current
    // After the move, the top row still shows row number 1.
    EXPECT_EQ(f->grid()->displayText(0, "Row"), "1");
}

TEST_F(EditorTest, TypeChangeRecomputesTheTaxAfterAQuestion)
{
    const qint64 item = addItem("کتاب", 1250000, 10);
    // 3 at 1,250,000 with no discount is 3,750,000, with 10% tax of 375,000.
    const qint64 id = savedInvoice(FactorPrintType::Rasmi, {{item, 3}}, "4");
    auto f = open(FactorEditMode::Edit, id);
    EXPECT_EQ(f->grid()->displayText(0, "Tax"), "375,000");

    ui.answerNo();
    // In Edit mode, changing the kind first asks AskTypeChange.
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    EXPECT_EQ(ui.lastText(), FactorText::AskTypeChange);
    // Answered No, the list returns to the official kind and the tax stays.
    EXPECT_EQ(f->typeBox()->currentText(), FactorText::Rasmi);
    EXPECT_EQ(f->grid()->displayText(0, "Tax"), "375,000");

    ui.answerYes();
    // Answered Yes, the tax is worked out again, and the new kind and totals are written at once,
    // before any save.
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    EXPECT_EQ(f->grid()->displayText(0, "Tax"), "0");
    EXPECT_EQ(factorColumn(id, "FactorPrintTypeId").toInt(), FactorPrintType::GheyrRasmi);
    // Without tax, the total is the plain 3,750,000.
    EXPECT_EQ(factorColumn(id, "TotalPrice").toLongLong(), 3750000);
    EXPECT_EQ(f->numberEdit()->text(), "4"); // edit mode keeps the number
    f->command("aSave")->trigger();
    EXPECT_EQ(factorColumn(id, "FactorPrintTypeId").toInt(), FactorPrintType::GheyrRasmi);
}

TEST_F(EditorTest, LargeAmountsAreSavedExactlyAndTheLimitIsRefused)
{
    const qint64 car = addItem("خودرو", 0, 10);
    auto f = open(FactorEditMode::New);
    const qint64 id = f->document()->id();
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    // applyItem sets the quantity to 1, so the price and quantity are typed after it.
    f->applyItem(car);
    f->priceEdit()->setText("3,000,000,000");
    f->quantityEdit()->setText("2");
    f->command("aAddRow")->trigger();
    // 2 at 3,000,000,000 is 6,000,000,000, kept exactly past 32 bits.
    EXPECT_EQ(f->grid()->displayText(0, "SumPrice"), "6,000,000,000");

    // The quantity is 1 again, and the price is at the limit.
    f->applyItem(car);
    f->priceEdit()->setText("999,999,999,999,999");
    f->command("aAddRow")->trigger();
    // The row alone would be within the limit, but the invoice's 6,000,000,000 plus the row is
    // not, so the row is refused with the size message.
    EXPECT_EQ(ui.lastText(), Money::TooLargeText);
    EXPECT_EQ(f->grid()->rowCount(), 1);

    f->command("aSave")->trigger();
    // Saving keeps the first row's total as the invoice's total.
    EXPECT_EQ(FactorDocument::open(id).record().totals.TotalPrice, 6000000000LL);
}

TEST_F(EditorTest, ViewModeOffersPrintingAndTextingOnly)
{
    const qint64 item = addItem("کتاب", 1000, 10);
    const qint64 id = savedInvoice(FactorPrintType::Rasmi, {{item, 1}});
    // View mode hides the row entry and disables the header and the comment.
    auto f = open(FactorEditMode::View, id);
    EXPECT_FALSE(f->rowEntryArea()->isVisible());
    EXPECT_FALSE(f->headerArea()->isEnabled());
    EXPECT_FALSE(f->cmntEdit()->isEnabled());
    EXPECT_FALSE(f->command("aSave")->isVisible());
    // Printing, design and texting are shown, and the row commands below are disabled.
    for (const char *c : {"aPrint", "aDesign", "aSendSMS"})
        EXPECT_TRUE(f->command(c)->isVisible()) << c;
    for (const char *c : {"aRowUp", "aRowDown", "aRowDelete", "aRowEdit"})
        EXPECT_FALSE(f->command(c)->isEnabled()) << c;
    EXPECT_EQ(f->grid()->rowCount(), 1);

    f->command("aPrint")->trigger();
    // Printing only reports that it is not available.
    EXPECT_EQ(ui.lastText(), FactorText::PrintNotAvailable);
    f->command("aSendSMS")->trigger();
    EXPECT_EQ(ui.lastText(), AutoSmsQuestion);
    // Returning from View mode asks nothing and deletes nothing.
    f->command("aReturn")->trigger();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(factorColumn(id, "FactorId").isValid());

    // In new and edit mode the printing commands are hidden.
    auto e = open(FactorEditMode::Edit, id);
    for (const char *c : {"aPrint", "aDesign", "aSendSMS"})
        EXPECT_FALSE(e->command(c)->isVisible()) << c;
    // In Edit mode the customer cannot be changed, either by typing or through the picker.
    EXPECT_FALSE(e->customerEdit()->isEnabled());
    EXPECT_FALSE(e->customerButton()->isEnabled());
}

TEST_F(EditorTest, SavingAQueuedInvoiceSaysItWasSentBefore)
{
    const qint64 id = savedInvoice(FactorPrintType::Rasmi, {});
    // InMoadian is set directly in the database.
    TLib::ExecSql("UPDATE Factor SET InMoadian = 1 WHERE FactorId = ?", {id});
    auto f = open(FactorEditMode::Edit, id);
    // Saving such an invoice still asks the message question first, then shows InMoadianNotice as
    // information.
    f->command("aSave")->trigger();
    EXPECT_EQ(ui.lastText(), FactorText::InMoadianNotice);
    EXPECT_EQ(ui.shown.last().type, ZvMsgType::Information);
    // The message question is the one just before the last.
    EXPECT_EQ(ui.shown.at(ui.shown.size() - 2).text, AutoSmsQuestion);
}

TEST_F(EditorTest, ItemPickerFillsTheRowEntry)
{
    addItem("پیچ", 100, 5);
    const qint64 nut = addItem("مهره", 250, 8);
    auto f = open(FactorEditMode::New);
    f->typeBox()->setValue(FactorPrintType::GheyrRasmi);
    // The item picker, like the customer picker, is answered by the callback while its exec waits.
    onNextModal([nut](QWidget *w) {
        auto *picker = qobject_cast<TKalaSearchForm *>(w);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->grid()->selectRowWhere("KalaId", nut));
        picker->selectAction()->trigger();
    });
    QTest::mouseClick(f->kalaButton(), Qt::LeftButton);
    EXPECT_EQ(f->kalaNameEdit()->text(), "مهره");
    // Picking from the grid fills the entry as applyItem does: stock 8 and price 250.
    EXPECT_EQ(f->stockEdit()->text(), "8");
    EXPECT_EQ(f->priceEdit()->text(), "250");

    // Enter in the name box opens the picker too; returning from it changes nothing.
    onNextModal([](QWidget *w) {
        ASSERT_NE(qobject_cast<TKalaSearchForm *>(w), nullptr);
        qobject_cast<QDialog *>(w)->reject();
    });
    // Return in the name field opens the picker; rejecting it leaves the entry as it was.
    QTest::keyClick(f->kalaNameEdit(), Qt::Key_Return);
    EXPECT_EQ(f->kalaNameEdit()->text(), "مهره");
}

TEST_F(EditorTest, KeysOfTheEditor)
{
    const qint64 tea = addItem("چای", 2000, 10);
    const qint64 id = savedInvoice(FactorPrintType::GheyrRasmi, {{tea, 1}});
    auto f = open(FactorEditMode::Edit, id);
    // Window shortcuts such as Ctrl+Enter and Ctrl+S need the active window.
    QApplication::setActiveWindow(f.get());
    // Enter in the date moves to the item's name.
    f->dateEdit()->lineEdit()->setFocus();
    // Return in the date's line edit moves the focus to the item name.
    QTest::keyClick(f->dateEdit()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->kalaNameEdit());
    // Ctrl+Enter adds the row, Ctrl+S saves.
    f->applyItem(tea);
    f->quantityEdit()->setText("2");
    // Ctrl+Enter adds the row, and tea goes from 10 to 10 - 1 - 2 = 7.
    QTest::keyClick(f->quantityEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f->grid()->rowCount(), 2);
    EXPECT_EQ(stock(tea), 7);
    // Ctrl+S saves even from the comment field.
    QTest::keyClick(f->cmntEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(f->saved());
    // 3 tea at 2,000 on an unofficial invoice make 6,000, with no tax.
    EXPECT_EQ(factorColumn(id, "TotalPrice").toLongLong(), 6000);
}

TEST_F(EditorTest, MainWindowOpensANewInvoiceThroughTheScreenHost)
{
    // The clock is fixed, so anything that reads the time sees the same moment on every run.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0))};
    // The login and editor windows close during the test; without this, the application would quit
    // when its last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The registry is emptied and then filled with the app and invoice screens, so the window
    // finds the invoice commands.
    ScreenRegistry::clear();
    registerAppScreens();
    registerInvoiceScreens();
    // The admin user gets a known password hash, so the login below succeeds.
    TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("Secret1")});
    Session::clearUser(); // the window starts on its login screen
    auto w = std::make_unique<MainWindow>();
    w->show();
    auto *login = qobject_cast<LoginForm *>(w->embeddedScreen());
    ASSERT_NE(login, nullptr);
    login->userNameEdit()->setText("admin");
    login->passwordEdit()->setText("Secret1");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    // The login screen is replaced and freed with a deferred delete, which is carried out here
    // before the next command.
    flushDeletes();
    ASSERT_TRUE(w->command("aFactorNew")->isEnabled());
    qint64 opened = 0;
    bool wasModal = false;
    // The editor opens modally, so its checks and its return run in the callback while the window
    // waits.
    onNextModal([&](QWidget *modal) {
        auto *f = qobject_cast<TFactorOutEditForm *>(modal);
        ASSERT_NE(f, nullptr);
        wasModal = f->isModal();
        opened = f->document()->id();
        EXPECT_EQ(f->mode(), FactorEditMode::New);
        // Answering Yes to the return question deletes the new invoice.
        ui.answerYes();
        f->command("aReturn")->trigger();
    });
    // Triggering returns only after the modal editor has closed.
    w->command("aFactorNew")->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(factorColumn(1, "FactorId").isValid()); // returned with Yes
    // The window is destroyed and its deferred deletes are flushed, then the registry is emptied
    // for the next test.
    w.reset();
    flushDeletes();
    ScreenRegistry::clear();
}

TEST_F(EditorTest, Screenshots)
{
    // The pictures are written only when FACTOR_SCREENSHOTS names a folder; otherwise the test is
    // skipped.
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    // The folder is created if it does not exist.
    QDir().mkpath(out);
    // The application's Persian look is applied so the pictures show it.
    applyPersianLook(*qApp);
    const auto save = [&](QWidget *w, const char *name) {
        // Pending events are processed so that layouts and changes are painted before grab.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(QString::fromLatin1(name) + ".png")));
    };
    const qint64 person = addPerson("شرکت بازرگانی آلفا", 2, "10101234567", true);
    const qint64 cheese = addItem("پنیر لیقوان ۴۰۰ گرمی", 1250000, 40);
    const qint64 rice = addItem("برنج طارم ممتاز", 2150000, 100);
    const qint64 repair = addItem("نصب و راه اندازی", 3500000, std::nullopt, false);

    // A new invoice with the customer, two rows, and a service picked but not added.
    auto n = open(FactorEditMode::New);
    n->applyCustomer(person);
    enterRow(n.get(), cheese, "3", "10", DiscountKind::Percent);
    enterRow(n.get(), rice, "12");
    n->applyItem(repair);
    save(n.get(), "invoice-new");
    // The invoice is saved, so the edit and view forms open the same one.
    n->command("aSave")->trigger();
    const qint64 id = n->document()->id();

    auto e = open(FactorEditMode::Edit, id);
    e->grid()->setCurrentRow(0);
    // The edit form is grabbed with the first row loaded for editing.
    e->command("aRowEdit")->trigger();
    save(e.get(), "invoice-edit");
    e->command("aReturn")->trigger();

    auto v = open(FactorEditMode::View, id);
    save(v.get(), "invoice-view");
}
