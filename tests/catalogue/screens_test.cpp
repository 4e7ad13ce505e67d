// The catalogue list, the group editor and the item picker, driven headless through their widgets.
#include "cataloguefixture.h"
#include "ui/catalogue/cataloguescreens.h"
#include "ui/catalogue/kalaeditform.h"
#include "ui/catalogue/kalagroupform.h"
#include "ui/catalogue/kalalistform.h"
#include "ui/catalogue/kalasearchform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Finds a screen's command by objectName; returns null when the screen has none, which the
// registration test checks.
QAction *command(QWidget *screen, const char *name) { return screen->findChild<QAction *>(QLatin1String(name)); }

// Types text one character at a time, as a person would (Persian included).
void typeText(QWidget *w, const QString &text)
{
    // One key event per character, with Key_unknown and the character as text, so Persian
    // characters reach the widget's text handling without any key mapping.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Fills the editor that the next modal loop shows with a goods item and saves it.
void saveNewGoodsInNextEditor(qint64 group, const QString &name)
{
    // The handler runs once the editor's modal loop starts, so it must be armed before the command
    // that opens the editor.
    CatalogueTest::onNextModal([group, name](QWidget *w) {
        auto *f = qobject_cast<TKalaEditForm *>(w);
        ASSERT_NE(f, nullptr);
        f->kindBox()->setValue(true);
        f->nameEdit()->setText(name);
        f->groupBox()->setValue(group);
        f->priceEdit()->setText("1000");
        f->unitBox()->setValue(qint64(1));
        f->stockEdit()->setText("3");
        f->activeBox()->setValue(true);
        f->taxCodeEdit()->setText("11");
        // A saved editor closes itself; if a check refused the save it is still visible, and
        // reject ends the modal loop so the test cannot hang.
        f->saveAction()->trigger();
        if (f->isVisible())
            f->reject();
    });
}

} // namespace

TEST_F(CatalogueTest, ScreensAreRegisteredUnderTheirCommands)
{
    // Cleared first so find only sees what registerCatalogueScreens adds.
    ScreenRegistry::clear();
    registerCatalogueScreens();
    const ScreenEntry *group = ScreenRegistry::find("aKalaGroup");
    const ScreenEntry *list = ScreenRegistry::find("aKalaList");
    ASSERT_TRUE(group && list);
    EXPECT_EQ(group->mode, ScreenMode::PlainDialog);
    EXPECT_EQ(list->mode, ScreenMode::Embedded);
    // The dialog screen is owned here by unique_ptr; the embedded list is held by QPointer because
    // aReturn frees it later.
    std::unique_ptr<QWidget> g(group->create(nullptr));
    EXPECT_EQ(g->objectName(), "KalaGroupForm");
    for (const char *a : {"aNew", "aEdit", "aDelete", "aSave", "aCancel", "aReturn"})
        EXPECT_NE(command(g.get(), a), nullptr) << a;
    QPointer<QWidget> l(list->create(nullptr));
    EXPECT_EQ(l->objectName(), "KalaListForm");
    for (const char *a : {"aNew", "aEdit", "aDelete", "aReturn"})
        EXPECT_NE(command(l, a), nullptr) << a;
    // A command that the gates disable disables its button too.
    command(l, "aDelete")->setEnabled(false);
    // Buttons are matched by caption; every button captioned Delete must follow its disabled
    // action.
    for (auto *b : l->findChildren<QPushButton *>())
        if (b->text() == KalaText::Delete)
            EXPECT_FALSE(b->isEnabled());

    // "بازگشت" asks for the home page and frees the screen.
    QSignalSpy home(l.data(), SIGNAL(requestHome()));
    l->show();
    command(l, "aReturn")->trigger();
    // The screen is freed through a deferred delete, so deferred deletions are flushed before the
    // QPointer is expected to read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(home.count(), 1);
    EXPECT_TRUE(l.isNull());
    // Cleared again so the next test starts with an empty registry.
    ScreenRegistry::clear();
}

TEST_F(CatalogueTest, ListShowsTheItemsOfTheSelectedGroup)
{
    const qint64 dairy = KalaGroupRepository::create("لبنیات");
    const qint64 services = KalaGroupRepository::create("خدمات");
    addItem(dairy, "پنیر", 1250000);
    const qint64 noUnit = addItem(dairy, "بی واحد");
    // The unit is cleared in SQL after creation; the list must then leave this item out.
    TLib::ExecSql("UPDATE Kala SET VahedId = NULL WHERE KalaId = ?", {noUnit});
    // The false argument makes this item a service, shown as KalaText::Services once its group is
    // selected.
    addItem(services, "نصب", 300000, false);

    auto *f = new TKalaListForm;
    DataGrid *items = f->itemGrid();
    // The item grid starts on the dairy group, whose one listed item is the cheese at 1,250,000.
    ASSERT_EQ(f->groupGrid()->rowCount(), 2);
    EXPECT_EQ(f->groupGrid()->columnCaption("KalaGroupName"), KalaText::GroupNameColumn);
    ASSERT_EQ(items->rowCount(), 1); // the item without a unit is not listed
    EXPECT_EQ(items->displayText(0, "KalaPrice"), "1,250,000");
    EXPECT_EQ(items->displayText(0, "KalaKind"), KalaText::Goods);
    EXPECT_EQ(items->displayText(0, "Active"), KalaText::Active);
    EXPECT_EQ(items->displayText(0, "VahedName"), "عدد");
    // The grid's column order is fixed; a different order here changes what users see.
    EXPECT_EQ(items->columnFields(),
              (QStringList{"KalaKind", "KalaCode", "KalaName", "Number", "KalaPrice", "VahedName", "BarCode", "TaxCode",
                           "Active", "KalaDetails"}));
    const QHeaderView *header = items->view()->horizontalHeader();
    EXPECT_TRUE(header->sectionsMovable());
    // The grid column index is mapped to a model column, because the header works in model
    // columns.
    const int nameColumn = items->model()->modelColumnOf(items->model()->gridColumnIndex("KalaName"));
    EXPECT_EQ(header->sectionResizeMode(nameColumn), QHeaderView::Interactive);

    // Selecting the second group reloads the item grid with that group's items.
    f->groupGrid()->setCurrentRow(1);
    ASSERT_EQ(items->rowCount(), 1);
    EXPECT_EQ(items->displayText(0, "KalaKind"), KalaText::Services);
    // A service has no stock, so Number shows blank rather than 0.
    EXPECT_EQ(items->displayText(0, "Number"), "");
    delete f;
}

TEST_F(CatalogueTest, ListDeletesAnUnusedItemAndRefusesOneInUse)
{
    const qint64 g = KalaGroupRepository::create("ابزار");
    const qint64 used = addItem(g, "آچار");
    const qint64 unused = addItem(g, "پیچ گوشتی");
    // A minimal invoice row references the used item, so its delete must be refused.
    TLib::ExecSql("INSERT INTO Factor (FactorId) VALUES (1)");
    TLib::ExecSql("INSERT INTO FactorDetails (FactorDetailsId, FactorId, KalaId) VALUES (1, 1, ?)", {used});

    auto *f = new TKalaListForm;
    f->show();
    ASSERT_TRUE(f->itemGrid()->selectRowWhere("KalaId", unused));
    // Primes the answer to the confirmation question the delete asks first.
    ui.answerYes();
    f->deleteAction()->trigger();
    EXPECT_EQ(ui.shown.first().text, KalaText::AskDelete);
    EXPECT_EQ(ui.shown.first().type, ZvMsgType::Warning);
    // Only the unused item went; one of the two remains.
    EXPECT_EQ(KalaRepository::count(), 1);
    EXPECT_EQ(f->statusLabel()->text(), KalaText::Deleted);
    EXPECT_TRUE(f->statusLabel()->isVisible());
    EXPECT_EQ(f->itemGrid()->rowCount(), 1);

    ui.shown.clear();
    ASSERT_TRUE(f->itemGrid()->selectRowWhere("KalaId", used));
    ui.answerYes();
    f->deleteAction()->trigger();
    EXPECT_EQ(KalaRepository::count(), 1);
    ASSERT_EQ(ui.shown.size(), 2); // the question, then what must go first, in Persian
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Error);
    EXPECT_EQ(ui.shown.at(1).text, "جهت حذف ابتدا باید " + KalaText::ItemInvoiceRows + " را حذف کنید.");
    EXPECT_EQ(f->statusLabel()->text(), KalaText::CannotDelete);
    // The refusal is shown in red in the status label.
    EXPECT_TRUE(f->statusLabel()->styleSheet().contains("#ff0000"));

    // Answering no deletes nothing.
    ui.answerNo();
    // The confirmation is refused, so the item count stays at 1.
    f->deleteAction()->trigger();
    EXPECT_EQ(KalaRepository::count(), 1);
    delete f;
}

TEST_F(CatalogueTest, ListNewOpensTheEditorAndShowsTheNewItem)
{
    const qint64 g = KalaGroupRepository::create("نوشیدنی");
    addItem(g, "آب معدنی");
    auto *f = new TKalaListForm;
    // Armed before the trigger because the editor runs modally inside it.
    saveNewGoodsInNextEditor(g, "دوغ");
    f->newAction()->trigger();
    // After the save the list reloads and moves to the new item instead of keeping the first row
    // current.
    ASSERT_EQ(f->itemGrid()->rowCount(), 2);
    EXPECT_EQ(f->itemGrid()->currentValue("KalaName").toString(), "دوغ");
    delete f;
}

TEST_F(CatalogueTest, GroupEditorCreatesRenamesAndDeletes)
{
    TKalaGroupForm f;
    f.show();
    // An active window gives focus and visibility checks the same footing as a user's window.
    QApplication::setActiveWindow(&f);
    QAction *aNew = command(&f, "aNew");
    QAction *aSave = command(&f, "aSave");
    // The name box and Save stay hidden until New or Edit is chosen.
    EXPECT_FALSE(f.nameBox()->isVisible());
    EXPECT_FALSE(aSave->isVisible());

    aNew->trigger();
    EXPECT_TRUE(f.nameBox()->isVisible());
    EXPECT_TRUE(aSave->isVisible() && command(&f, "aCancel")->isVisible());
    EXPECT_FALSE(aNew->isVisible() || command(&f, "aEdit")->isVisible() || command(&f, "aDelete")->isVisible());
    // Refused with a status message and no new row.
    aSave->trigger(); // empty name
    EXPECT_EQ(f.statusLabel()->text(), KalaText::GroupNameMissing);
    EXPECT_EQ(f.grid()->rowCount(), 0);

    // Typed key by key so the box's own input handling runs; the quotes and percent sign must
    // round-trip into the database.
    typeText(f.nameBox(), "لوازم 'یدکی' 10%");
    aSave->trigger();
    ASSERT_EQ(f.grid()->rowCount(), 1);
    // The first group in the empty table is expected to get id 1.
    EXPECT_EQ(KalaGroupRepository::name(1), "لوازم 'یدکی' 10%");
    EXPECT_EQ(f.statusLabel()->text(), KalaText::Saved);
    EXPECT_FALSE(f.nameBox()->isVisible());
    EXPECT_TRUE(aNew->isVisible());

    // Edit fills the name box with the current row's name.
    command(&f, "aEdit")->trigger();
    EXPECT_EQ(f.nameBox()->text(), "لوازم 'یدکی' 10%");
    f.nameBox()->setText("قطعات");
    aSave->trigger();
    EXPECT_EQ(KalaGroupRepository::name(1), "قطعات");
    EXPECT_EQ(f.grid()->displayText(0, "KalaGroupName"), "قطعات");

    // Cancel leaves the group as it was.
    command(&f, "aEdit")->trigger();
    f.nameBox()->setText("دور ریخته");
    command(&f, "aCancel")->trigger();
    EXPECT_EQ(KalaGroupRepository::name(1), "قطعات");
    EXPECT_FALSE(f.nameBox()->isVisible());

    // A group with items cannot go; the Delete key in the grid runs the command.
    addItem(1, "بلبرینگ");
    ui.answerYes();
    f.grid()->view()->setFocus();
    // The Delete key in the grid view runs the same delete command, which asks first and then
    // refuses.
    QTest::keyClick(f.grid()->view(), Qt::Key_Delete);
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(0).text, KalaText::AskDeleteRow);
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Error);
    // The refusal line and its reason are joined on a new line in one message.
    EXPECT_EQ(ui.shown.at(1).text, KalaText::CannotDeleteRow + "\nجهت حذف ابتدا باید " + KalaText::GroupItems + " را حذف کنید.");
    EXPECT_EQ(f.grid()->rowCount(), 1);

    ui.shown.clear();
    // With every item gone, the same delete now succeeds.
    TLib::ExecSql("DELETE FROM Kala");
    ui.answerYes();
    QTest::keyClick(f.grid()->view(), Qt::Key_Delete);
    EXPECT_EQ(f.grid()->rowCount(), 0);
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(1).text, KalaText::RowDeleted);
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Information);
}

TEST_F(CatalogueTest, PickerNarrowsOnEveryKeystrokeAndHandsBackTheChoice)
{
    const qint64 g1 = KalaGroupRepository::create("الف");
    const qint64 g2 = KalaGroupRepository::create("ب");
    addItem(g2, "کیک");
    // Stored with the Arabic code points; the narrowing steps below still expect typed text to
    // find it, so matching must not depend on which kaf and yeh a name uses.
    const qint64 cake = addItem(g1, QString::fromUtf8("\u0643\u064A\u0643 \u0634\u06A9\u0644\u0627\u062A\u06CC")); // Arabic yeh/kaf
    addItem(g1, "کره");
    addItem(g1, "نان");

    TKalaSearchForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.objectName(), "KalaSearchForm");
    // Four rows: group الف and its three items come first, then ب with its one.
    ASSERT_EQ(f.grid()->rowCount(), 4); // ordered by group, then name
    EXPECT_EQ(f.grid()->value(0, "KalaGroupName").toString(), "الف");
    EXPECT_EQ(f.grid()->value(3, "KalaName").toString(), "کیک");

    f.nameBox()->setFocus();
    // Each step adds one character and expects the row count after it: after "ک" three names
    // remain, with نان dropping out, and the trailing space leaves only the two-word name.
    const QList<QPair<QString, int>> steps{{"ک", 3}, {"ی", 2}, {"ک", 2}, {" ", 1}};
    for (const auto &[ch, rows] : steps) {
        typeText(f.nameBox(), ch);
        EXPECT_EQ(f.grid()->rowCount(), rows) << f.nameBox()->text().toStdString();
    }
    EXPECT_EQ(f.grid()->value(0, "KalaId").toLongLong(), cake);

    // Down arrow goes to the grid; choosing hands back the id and name.
    QTest::keyClick(f.nameBox(), Qt::Key_Down);
    EXPECT_TRUE(f.grid()->view()->hasFocus());
    f.selectAction()->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(HandOver::PickedId, cake);
    EXPECT_EQ(HandOver::PickedName, QString::fromUtf8("\u0643\u064A\u0643 \u0634\u06A9\u0644\u0627\u062A\u06CC"));

    // A text that matches nothing: an empty grid, and the choice is id 0.
    TKalaSearchForm g;
    // "%" is set directly and must match literally, not as a wildcard, so nothing is listed.
    g.nameBox()->setText("%");
    EXPECT_EQ(g.grid()->rowCount(), 0);
    // Choosing from an empty grid hands back id 0 and an empty name.
    g.selectAction()->trigger();
    EXPECT_EQ(HandOver::PickedId, 0);
    EXPECT_TRUE(HandOver::PickedName.isEmpty());
}

TEST_F(CatalogueTest, PickerInsertKeyCreatesAnItemAndMovesToIt)
{
    const qint64 g = KalaGroupRepository::create("عمومی");
    for (const char *n : {"الف", "ب", "ج"})
        addItem(g, QString::fromUtf8(n));
    TKalaSearchForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.nameBox()->setFocus();
    // Narrowed to one row first, so the test can show the filter is dropped after the insert.
    typeText(f.nameBox(), "ب");
    ASSERT_EQ(f.grid()->rowCount(), 1);

    saveNewGoodsInNextEditor(g, "پ");
    // Insert opens the editor modally; after the save the box is cleared, the filter dropped and
    // the new item made current.
    QTest::keyClick(f.nameBox(), Qt::Key_Insert);
    EXPECT_TRUE(f.nameBox()->text().isEmpty());
    EXPECT_EQ(f.grid()->rowCount(), 4);
    EXPECT_EQ(f.grid()->currentValue("KalaName").toString(), "پ");
    EXPECT_EQ(f.grid()->currentValue("KalaId").toLongLong(), HandOver::NewId);
}

TEST_F(CatalogueTest, PickerOverManyItemsListsEveryMatchInOrderAndFindsANewOneFarDown)
{
    const qint64 g1 = KalaGroupRepository::create("الف");
    const qint64 g2 = KalaGroupRepository::create("ب");
    // 600 items over two groups, every third saved with the Arabic kaf.
    TLib::ExecSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                 "INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaPrice, Number, TaxCode, "
                                 "Active, KalaOrKhadamat, VahedId) SELECT i, CASE WHEN i % 2 THEN ? ELSE ? END, "
                                 "CASE WHEN i % 3 THEN ? ELSE ? END || ((i * 7919) % 1000), 1000, 5, '1', 1, 1, 1 "
                                 "FROM n"),
                  {g2, g1, QStringLiteral("کالا "), QString::fromUtf8("\u0643\u0627\u0644\u0627 ")});

    TKalaSearchForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    DataGrid *grid = f.grid();
    // The grid reads in pages, so fewer than 600 rows are fetched right after opening.
    EXPECT_TRUE(grid->isIncrementalLoading());
    EXPECT_LT(grid->fetchedRowCount(), 600); // the first page is shown before the rest is read

    // Every item, ordered by group and then name, as the statement alone lists them.
    auto expected = [](const QString &typed) {
        QSqlQuery q = TLib::RunQuery(KalaRepository::searchSql(), KalaRepository::searchParams(typed));
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    };
    auto listed = [grid] {
        QList<qint64> ids;
        for (int r = 0; r < grid->rowCount(); ++r)
            ids << grid->value(r, "KalaId").toLongLong();
        return ids;
    };
    // Asking for every row must yield all 600, though fewer were fetched at opening.
    ASSERT_EQ(listed().size(), 600);
    EXPECT_EQ(listed(), expected(QString()));
    // g1 holds the even ids and sorts first; g2 sorts last.
    EXPECT_EQ(grid->value(0, "KalaGroupName").toString(), "الف");
    EXPECT_EQ(grid->value(599, "KalaGroupName").toString(), "ب");

    f.nameBox()->setFocus();
    // The same searchSql decides whether names with the Arabic kaf match, so expected() remains
    // the reference.
    typeText(f.nameBox(), "کالا 1");
    EXPECT_FALSE(listed().isEmpty());
    EXPECT_EQ(listed(), expected("کالا 1"));

    // A new item whose name sorts last: the grid reads down to it and makes it current.
    saveNewGoodsInNextEditor(g2, "یییی");
    QTest::keyClick(f.nameBox(), Qt::Key_Insert);
    EXPECT_TRUE(f.nameBox()->text().isEmpty());
    EXPECT_EQ(grid->currentValue("KalaId").toLongLong(), HandOver::NewId);
    // Row 600 is the 601st row, after all 600 generated items, since "یییی" sorts after every
    // "کالا" name in g2.
    EXPECT_EQ(grid->currentRow(), 600);

    QApplication::setActiveWindow(&f); // back from the editor
    QTest::keyClick(f.nameBox(), Qt::Key_Down);
    EXPECT_TRUE(grid->view()->hasFocus());
    // Moving to the grid with Down keeps the current row.
    EXPECT_EQ(grid->currentRow(), 600);
    f.selectAction()->trigger();
    EXPECT_EQ(HandOver::PickedId, HandOver::NewId);
    EXPECT_EQ(HandOver::PickedName, "یییی");
}
