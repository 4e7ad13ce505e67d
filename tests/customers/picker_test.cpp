// The customer picker driven headless through its widgets.
#include "customersfixture.h"
#include "ui/catalogue/personsearchform.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

// Three rows match "ک": the Arabic-spelled name, the legal entity and the one with a null Active
// value. Adding "ی" drops the last, because it holds those letters in the other order. Adding "ا"
// leaves only the Arabic-spelled name, which is why row 0 then reads Active.
TEST_F(CustomersTest, PickerNarrowsOnEveryKeystrokeAndHandsBackTheChoice)
{
    // The id is kept to compare with what the picker hands back. The fourth argument fills Active:
    // 1 is shown as active, 0 as inactive, and a null QVariant is also listed.
    const qint64 kia = addPerson(QString::fromUtf8("\u0643\u064A\u0627\u0646"), "0011111111", {}, 1); // Arabic kaf, yeh
    addPerson("کیوان", "0022222222", {}, 0, Persons::LegalEntity);
    addPerson("نیکو", "0033333333", {}, QVariant());
    addPerson("سارا", "0044441111", {}, 1);

    TPersonSearchForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.objectName(), "PersonSearchForm");
    EXPECT_EQ(QApplication::focusWidget(), f.searchBox());
    // All four persons are listed before any typing, whatever their Active value or group.
    ASSERT_EQ(f.grid()->rowCount(), 4);
    EXPECT_EQ(f.grid()->columnFields(),
              (QStringList{"PersonId", "NationalCode", "PersonFullName", "PersonGroupName", "Active"}));

    // Persian kaf and yeh typed find the name saved with the Arabic forms, and the other way round.
    const QList<QPair<QString, int>> steps{{"ک", 3}, {"ی", 2}, {"ا", 1}};
    for (const auto &[ch, rows] : steps) {
        typeText(f.searchBox(), ch);
        // The search text goes into the failure message, so a failing step shows which prefix it
        // was.
        EXPECT_EQ(f.grid()->rowCount(), rows) << f.searchBox()->text().toStdString();
        for (int r = 0; r < f.grid()->rowCount(); ++r)
            EXPECT_FALSE(f.grid()->displayText(r, "PersonGroupName").isEmpty());
    }
    EXPECT_EQ(f.grid()->displayText(0, "Active"), PersonText::Active);
    f.searchBox()->clear();
    typeText(f.searchBox(), QString::fromUtf8("\u064A\u0648")); // Arabic yeh
    ASSERT_EQ(f.grid()->rowCount(), 1);
    EXPECT_EQ(f.grid()->displayText(0, "Active"), PersonText::Inactive);
    EXPECT_EQ(f.grid()->displayText(0, "PersonGroupName"), PersonText::Legal);
    f.searchBox()->clear();
    typeText(f.searchBox(), "1111"); // national code
    // National codes match on any substring. The expected order puts the later-added person first,
    // so rows are not listed in insertion order.
    EXPECT_EQ(gridNames(f.grid()), (QStringList{"سارا", QString::fromUtf8("\u0643\u064A\u0627\u0646")}));

    // Down goes to the grid; Enter there chooses.
    QTest::keyClick(f.searchBox(), Qt::Key_Down);
    // Down in the search box moves focus into the grid.
    EXPECT_EQ(QApplication::focusWidget(), f.grid()->view());
    // One Down moves from the first row to the second row, the Arabic-spelled name, before Enter
    // accepts it.
    QTest::keyClick(f.grid()->view(), Qt::Key_Down);
    QTest::keyClick(f.grid()->view(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(HandOver::PickedId, kia);
    EXPECT_EQ(HandOver::PickedName, QString::fromUtf8("\u0643\u064A\u0627\u0646"));
}

TEST_F(CustomersTest, PickerWithNothingListedHandsBackZero)
{
    addPerson("رضا");
    TPersonSearchForm f;
    f.show();
    // A nonzero value is set first, so the test proves that selecting from an empty grid writes 0
    // instead of leaving the old id.
    HandOver::PickedId = 99;
    // setText, without any key events, is enough to filter the grid.
    f.searchBox()->setText("هیچکس");
    EXPECT_TRUE(f.grid()->isEmpty());
    f.selectAction()->trigger();
    EXPECT_EQ(HandOver::PickedId, 0);
    EXPECT_TRUE(HandOver::PickedName.isEmpty());

    TPersonSearchForm back;
    back.show();
    // Returning rejects the dialog and leaves the 0 written by the first form in place.
    back.returnAction()->trigger();
    EXPECT_EQ(back.result(), QDialog::Rejected);
    EXPECT_EQ(HandOver::PickedId, 0);
}

TEST_F(CustomersTest, PickerInsertKeyCreatesACustomerAndMovesToIt)
{
    for (const char *n : {"الف", "ب", "ت"})
        addPerson(n);
    TPersonSearchForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.searchBox()->setText("ب");
    // This has to be arranged before Insert is pressed, because the key opens the editor that
    // saves the new person.
    saveNewPersonInNextEditor("پ");
    QTest::keyClick(f.searchBox(), Qt::Key_Insert);
    // The filter is cleared so that the new person is listed along with the three existing ones.
    EXPECT_TRUE(f.searchBox()->text().isEmpty());
    ASSERT_EQ(f.grid()->rowCount(), 4);
    EXPECT_EQ(f.grid()->currentValue("PersonFullName").toString(), "پ");
    f.selectAction()->trigger();
    // Id 4 follows the three persons added above.
    EXPECT_EQ(HandOver::PickedId, 4);
    EXPECT_EQ(HandOver::PickedName, "پ");
}
