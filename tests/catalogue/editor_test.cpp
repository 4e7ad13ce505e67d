// The item editor driven through its real fields: new goods and services, the kind rule, the
// price box, the field checks and write failures.
#include "cataloguefixture.h"
#include "ui/catalogue/kalaeditform.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Fixture for driving TKalaEditForm through its widgets; every test gets a fresh group from SetUp,
// so fillGoods always has a real group to choose.
class EditorTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the group row goes into the database it prepares.
        CatalogueTest::SetUp();
        group = KalaGroupRepository::create("لبنیات");
    }

    // Fills every required field of a goods item; the test then changes what it is about.
    void fillGoods(TKalaEditForm &f)
    {
        // Kind is set before anything else because switching kind changes which fields are open (a
        // service empties and disables the stock box), so stock has to be typed after it.
        f.kindBox()->setValue(true);
        f.nameEdit()->setText("شیر کم چرب");
        f.groupBox()->setValue(group);
        // Typed through key clicks so the price box's own input handling runs; the first test
        // expects "25 " to end up as "25,000", so the space is not kept as a character.
        QTest::keyClicks(f.priceEdit(), "25 ");
        f.unitBox()->setValue(qint64(1));
        QTest::keyClicks(f.stockEdit(), "12");
        f.activeBox()->setValue(true);
        QTest::keyClicks(f.taxCodeEdit(), "2330000000001");
    }

    // Id of the group made in SetUp; it stays 0 until SetUp runs.
    qint64 group = 0;
};

} // namespace

TEST_F(EditorTest, SavesNewGoodsWithPriceTypedWithSpace)
{
    TKalaEditForm f;
    EXPECT_EQ(f.objectName(), "KalaEditForm");
    EXPECT_EQ(f.windowTitle(), KalaText::EditTitle);
    fillGoods(f);
    EXPECT_EQ(f.priceEdit()->text(), "25,000");
    f.saveAction()->trigger();

    // The streamed text of every shown message tells why a refused save failed.
    ASSERT_EQ(f.result(), QDialog::Accepted) << ui.texts().join('|').toStdString();
    // The first item saved into the empty test table is expected to get id 1.
    const qint64 id = HandOver::NewId;
    EXPECT_EQ(id, 1);
    EXPECT_EQ(column(id, "KalaPrice").toLongLong(), 25000);
    EXPECT_EQ(column(id, "Number").toLongLong(), 12);
    EXPECT_EQ(column(id, "KalaOrKhadamat").toInt(), 1);
    EXPECT_EQ(column(id, "Active").toInt(), 1);
    // No tax kind was chosen for goods, so the column stays NULL; the service test sets it to 2.
    EXPECT_TRUE(column(id, "KalaTaxTypeId").isNull());
    EXPECT_EQ(column(id, "TaxCode").toString(), "2330000000001");
    EXPECT_TRUE(column(id, "CreateInfo").toString().contains("UserId:1"));
    // On a new item the create stamp and the edit stamp are expected to be identical.
    EXPECT_EQ(column(id, "CreateInfo"), column(id, "EditInfo"));
}

TEST_F(EditorTest, ServiceEmptiesAndDisablesStock)
{
    TKalaEditForm f;
    fillGoods(f);
    EXPECT_EQ(f.nameLabel()->text(), KalaText::GoodsNameLabel);
    // Switching to service while stock holds "12" must clear it, so a stale stock value is not
    // saved for a service.
    f.kindBox()->setValue(false);
    EXPECT_TRUE(f.stockEdit()->text().isEmpty());
    EXPECT_FALSE(f.stockEdit()->isEnabled());
    EXPECT_EQ(f.nameLabel()->text(), KalaText::ServiceNameLabel);
    EXPECT_EQ(f.codeLabel()->text(), KalaText::ServiceCodeLabel);
    EXPECT_EQ(f.groupLabel()->text(), KalaText::ServiceGroupLabel);
    f.taxKindBox()->setValue(qint64(2));
    f.saveAction()->trigger();

    ASSERT_EQ(f.result(), QDialog::Accepted) << ui.texts().join('|').toStdString();
    const qint64 id = HandOver::NewId;
    // The stock emptied by the switch is saved as NULL, not as 0.
    EXPECT_TRUE(column(id, "Number").isNull());
    EXPECT_EQ(column(id, "KalaOrKhadamat").toInt(), 0);
    EXPECT_EQ(column(id, "KalaTaxTypeId").toInt(), 2);

    // Back to goods: the stock field is open again and required.
    f.kindBox()->setValue(true);
    EXPECT_TRUE(f.stockEdit()->isEnabled());
    EXPECT_EQ(f.nameLabel()->text(), KalaText::GoodsNameLabel);
}

TEST_F(EditorTest, InvalidFieldsBlockTheSave)
{
    // Each case spoils one field of an otherwise valid goods item and names the widget that must
    // be marked invalid.
    struct Case {
        const char *what;
        std::function<void(TKalaEditForm &)> spoil;
        std::function<QWidget *(TKalaEditForm &)> field;
    };
    const Case cases[] = {
        {"blank name", [](TKalaEditForm &f) { f.nameEdit()->setText("   "); },
         [](TKalaEditForm &f) -> QWidget * { return f.nameEdit(); }},
        {"goods without stock", [](TKalaEditForm &f) { f.stockEdit()->clear(); },
         [](TKalaEditForm &f) -> QWidget * { return f.stockEdit(); }},
        {"price beyond 999,999,999,999,999", [](TKalaEditForm &f) { f.priceEdit()->setText("1000000000000000"); },
         [](TKalaEditForm &f) -> QWidget * { return f.priceEdit(); }},
        {"no tax code", [](TKalaEditForm &f) { f.taxCodeEdit()->clear(); },
         [](TKalaEditForm &f) -> QWidget * { return f.taxCodeEdit(); }},
        {"Latin letters in details", [](TKalaEditForm &f) { f.detailsEdit()->setText("abc"); },
         [](TKalaEditForm &f) -> QWidget * { return f.detailsEdit(); }},
        {"no unit", [](TKalaEditForm &f) { f.unitBox()->setCurrentIndex(-1); },
         [](TKalaEditForm &f) -> QWidget * { return f.unitBox(); }},
    };
    // A new form for each case, and ui.shown cleared, so marks, error counts and messages from one
    // case do not carry into the next.
    for (const Case &c : cases) {
        ui.shown.clear();
        TKalaEditForm f;
        fillGoods(f);
        c.spoil(f);
        f.saveAction()->trigger();
        EXPECT_NE(f.result(), QDialog::Accepted) << c.what;
        // Exactly one error is expected because fillGoods leaves every other field valid.
        EXPECT_EQ(f.errorCounter(), 1) << c.what;
        const QWidget *w = c.field(f);
        // The widget is either a ValidatedEdit or a ValidatedCombo (the unit box); when the edit
        // cast yields null the combo cast is used, so every case must name one of these two types.
        const FieldMark mark = qobject_cast<const ValidatedEdit *>(w) ? qobject_cast<const ValidatedEdit *>(w)->mark()
                                                                       : qobject_cast<const ValidatedCombo *>(w)->mark();
        EXPECT_EQ(mark, FieldMark::Invalid) << c.what;
        ASSERT_EQ(ui.shown.size(), 1) << c.what;
        EXPECT_EQ(ui.shown.first().text, KalaText::InvalidInput);
        EXPECT_EQ(ui.shown.first().type, ZvMsgType::Information);
        // Nothing reaches the item table after any refused save.
        EXPECT_EQ(KalaRepository::count(), 0) << c.what;
    }

    // The largest price that fits is accepted and kept exactly.
    TKalaEditForm f;
    fillGoods(f);
    // 999,999,999,999,999 is the bound; the "beyond" case above adds one digit. The box groups the
    // digits in threes as they are set.
    f.priceEdit()->setText("999999999999999");
    EXPECT_EQ(f.priceEdit()->text(), "999,999,999,999,999");
    f.saveAction()->trigger();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(column(HandOver::NewId, "KalaPrice").toLongLong(), 999999999999999LL);
}

TEST_F(EditorTest, EditModeLoadsTheItemAndStampsEditInfo)
{
    const qint64 id = addItem(group, "ماست", 48000);
    // Both stamps are set to 'old' so the save can be seen to keep CreateInfo and replace
    // EditInfo.
    TLib::ExecSql("UPDATE Kala SET CreateInfo = 'old', EditInfo = 'old', KalaCode = 'M-1' WHERE KalaId = ?", {id});
    // Set before the form is built, since the checks right after construction expect it to open
    // with the item loaded.
    HandOver::IsNew = false;
    HandOver::EditId = id;
    TKalaEditForm f;
    EXPECT_EQ(f.nameEdit()->text(), "ماست");
    EXPECT_EQ(f.priceEdit()->text(), "48,000");
    // The item from addItem is expected to load with stock 5.
    EXPECT_EQ(f.stockEdit()->text(), "5");
    EXPECT_EQ(f.groupBox()->value().toLongLong(), group);
    EXPECT_EQ(f.kindBox()->currentText(), KalaText::Goods);

    f.activeBox()->setValue(false);
    // A quote, a percent sign and an underscore must be stored exactly as typed.
    f.nameEdit()->setText("ماست 'پرچرب' 10%_");
    f.saveAction()->trigger();
    ASSERT_EQ(f.result(), QDialog::Accepted) << ui.texts().join('|').toStdString();
    EXPECT_EQ(column(id, "KalaName").toString(), "ماست 'پرچرب' 10%_");
    EXPECT_EQ(column(id, "Active").toInt(), 0);
    EXPECT_EQ(column(id, "CreateInfo").toString(), "old");
    EXPECT_TRUE(column(id, "EditInfo").toString().contains("UserId:1"));
    // Editing an item leaves NewId at 0.
    EXPECT_EQ(HandOver::NewId, 0);
}

TEST_F(EditorTest, WriteFailureIsShownAndNothingIsKept)
{
    TKalaEditForm f;
    fillGoods(f);
    // The chosen group disappears before the save: the database refuses the row.
    TLib::ExecSql("DELETE FROM KalaGroup WHERE KalaGroupId = ?", {group});
    f.saveAction()->trigger();

    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().type, ZvMsgType::Error);
    // The database's own error text is expected to reach the user, so it still contains the
    // foreign key message.
    EXPECT_TRUE(ui.shown.first().text.contains("FOREIGN KEY", Qt::CaseInsensitive)) << ui.lastText().toStdString();
    EXPECT_EQ(KalaRepository::count(), 0);
    EXPECT_EQ(HandOver::NewId, 0);
    EXPECT_EQ(f.nameEdit()->text(), "شیر کم چرب"); // still there to correct
}
