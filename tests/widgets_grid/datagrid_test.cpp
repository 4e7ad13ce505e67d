// The list grid over real tables: formats, footers, title sorting, check marks, refresh keeping the
// place, search with Persian letter folding and the spreadsheet export.
#include "support/scriptedui.h"
#include "support/testdb.h"

#include "core/store/database.h"
#include "core/store/lib.h"
#include "ui/widgets/datagrid.h"
#include "support/zipmember.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Takes one bound value, the group id. It also selects KalaCode and KalaOrKhadamat: the first
// backs a hidden column, the second feeds the computed Kind column and the export's field names.
const QString kItems = QStringLiteral(
    "SELECT KalaId, KalaName, KalaCode, KalaPrice, Number, Active, KalaOrKhadamat FROM Kala "
    "WHERE KalaGroupId = ? ORDER BY KalaId");
// The same fields as kItems for both groups and with no bound value, used where the search must
// see all eight items.
const QString kAllItems = QStringLiteral(
    "SELECT KalaId, KalaName, KalaCode, KalaPrice, Number, Active, KalaOrKhadamat FROM Kala ORDER BY KalaId");

void addGroup(int id, const QString &name)
{
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)", {id, name});
}

// TaxCode and VahedId are always '1' and 1. The two flags are stored as 1 or 0. A null `number`
// (QVariant()) gives a row with no stock, which the Integer column shows as empty text.
void addItem(int id, int group, const QString &name, qint64 price, const QVariant &number, bool active = true,
             bool goods = true)
{
    TLib::ExecSql("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaPrice, Number, TaxCode, Active, "
                  "KalaOrKhadamat, VahedId) VALUES (?, ?, ?, ?, ?, '1', ?, ?, 1)",
                  {id, group, name, price, number, active ? 1 : 0, goods ? 1 : 0});
}

// Reads KalaId for the rows the grid lists, in the order it lists them, so the result reflects the
// current sort and search filter rather than the query's order.
QList<int> ids(const DataGrid &grid)
{
    QList<int> out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << grid.value(r, "KalaId").toInt();
    return out;
}

// Turns the QVariantList from checkedValues or selectedValues into ints, so lists can be compared
// whether the grid returns text or numbers.
QList<int> ints(const QVariantList &values)
{
    QList<int> out;
    for (const QVariant &v : values)
        out << v.toInt();
    return out;
}

// Each test gets its own TestDatabase, a ScriptedUi that records every message in `shown`, and a
// grid with the same columns. Members are built in declaration order and destroyed in reverse, so
// the grid goes before the database.
class GridTest : public ::testing::Test {
protected:
    // Items are inserted out of id order (1, 3, 5, 6, 7, then 2, 4, 8), so every expected id list
    // depends on the ORDER BY KalaId of the queries, not on insertion order.
    void SetUp() override
    {
        addGroup(1, "نوشت افزار");
        addGroup(2, "متفرقه");
        // Names in group 1 sort as آب, دفتر, کتاب فارسی, گلدان, لیوان (Persian letter order; گ is
        // after ل in code points).
        addItem(1, 1, "کتاب فارسی", 250000, 5);
        // The one inactive service with no stock and the dearest price. It backs the empty stock
        // text, the off flag text, the "خدمات" kind and the top of the price order.
        addItem(3, 1, "دفتر", 1250000, QVariant(), false, false);
        // The cheapest item (300), so it comes first in every ascending price order below.
        addItem(5, 1, "آب", 300, 2);
        addItem(6, 1, "لیوان", 42000, 10);
        addItem(7, 1, "گلدان", 99000, 1);
        // Mixed-case Latin name, used to check that the search ignores case.
        addItem(2, 2, "Pen ABC", 12000, 100);
        addItem(4, 2, "مداد", 5000, 7);
        addItem(8, 2, QString::fromUtf8("\xd9\x83\xd9\x8a\xd9\x81"), 7000, 3); // "كيف": Arabic kaf and yeh

        grid.resize(900, 400);
        // Width 200 is only a hint while columns fit their contents. LoadsBoundQuery expects the
        // fitted width to be smaller.
        grid.addColumn("KalaName", "نام کالا/خدمات", 200);
        grid.addColumn("KalaPrice", "قیمت (ریال)", 120, GridFormat::Money);
        grid.addColumn("Number", "موجودی", 80, GridFormat::Integer);
        // A Flag column shows the two texts set on the next line instead of the stored 1 or 0.
        grid.addColumn("Active", "وضعیت", 80, GridFormat::Flag);
        grid.setFlagTexts("Active", "فعال", "غیر فعال");
        // Computed from KalaOrKhadamat, which is not a column itself. A computed column cannot be
        // sorted: clicking its title gives a warning.
        grid.addComputedColumn("Kind", "کالا/خدمات", 80, [](const DataGridRow &row) {
            return row.value("KalaOrKhadamat").toInt() ? QStringLiteral("کالا") : QStringLiteral("خدمات");
        });
        grid.addColumn("KalaCode", "کد", 80);
        // Hidden columns stay known to the grid but are left out of the search.
        grid.setColumnHidden("KalaCode", true);
        // Count footers print the prefix followed by the listed row count, e.g. "تعداد : 5". The
        // Sum footer uses the column's Money format. The Text footer shows its text unchanged.
        grid.setFooter("KalaName", FooterKind::Count, "تعداد : ");
        grid.setFooter("KalaPrice", FooterKind::Sum);
        grid.setFooter("Number", FooterKind::Text, "جمع");
    }

    // Clicks the title of a column as a person would.
    void clickTitle(const QString &field)
    {
        // The grid column index is mapped to a model column because extra check or row-number
        // columns can shift it. The click lands in the middle of that title section.
        QHeaderView *header = grid.view()->horizontalHeader();
        const int mc = grid.model()->modelColumnOf(grid.model()->gridColumnIndex(field));
        const QPoint at(header->sectionViewportPosition(mc) + header->sectionSize(mc) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        // Clicks the middle of the cell of the first grid column in `row`, mapped to its model
        // column.
        const QModelIndex idx = grid.model()->index(row, grid.model()->modelColumnOf(0));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, modifiers,
                          grid.view()->visualRect(idx).center());
    }

    TestDatabase db;
    ScriptedUi ui;
    DataGrid grid;
};

TEST_F(GridTest, LoadsBoundQueryWithFormatsAndFooter)
{
    // With the bound value 1, only group 1 is listed: ids 1, 3, 5, 6, 7 in KalaId order. The first
    // row becomes current.
    grid.setQuery(kItems, {1});
    grid.show();
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(ids(grid), (QList<int>{1, 3, 5, 6, 7}));
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentValue("KalaId").toInt(), 1);
    // Field names are matched without regard to case.
    EXPECT_EQ(grid.currentValue("kalaname").toString(), "کتاب فارسی"); // any case

    // Money groups thousands with commas: 1250000 becomes "1,250,000".
    EXPECT_EQ(grid.displayText(1, "KalaPrice"), "1,250,000");
    EXPECT_EQ(grid.displayText(1, "Number"), "");      // a service has no stock
    EXPECT_EQ(grid.displayText(0, "Active"), "فعال");
    EXPECT_EQ(grid.displayText(1, "Active"), "غیر فعال");
    EXPECT_EQ(grid.displayText(1, "Kind"), "خدمات");
    EXPECT_EQ(grid.value(1, "Kind").toString(), "خدمات");
    EXPECT_TRUE(grid.isColumnHidden("KalaCode"));
    EXPECT_FALSE(grid.isColumnHidden("KalaName"));
    // Sized to the longest of caption and texts, not to the width given.
    const QFontMetrics fm(grid.view()->font());
    // The fitted width must be wider than the longest name's text yet below the 200 given.
    EXPECT_GT(grid.columnWidth("KalaName"), fm.horizontalAdvance("کتاب فارسی"));
    EXPECT_LT(grid.columnWidth("KalaName"), 200);

    EXPECT_EQ(grid.footerText("KalaName"), "تعداد : 5");
    // 250000 + 1250000 + 300 + 42000 + 99000 = 1641300, shown as "1,641,300".
    EXPECT_EQ(grid.footerText("KalaPrice"), "1,641,300");
    EXPECT_EQ(grid.footerText("Number"), "جمع");

    // Another group: new rows, footers counted again.
    grid.setQuery(kItems, {2});
    EXPECT_EQ(ids(grid), (QList<int>{2, 4, 8}));
    EXPECT_EQ(grid.footerText("KalaName"), "تعداد : 3");
    // Group 2 prices 12000 + 5000 + 7000 = 24000.
    EXPECT_EQ(grid.footerText("KalaPrice"), "24,000");

    // A match moves the current row to it and returns true.
    ASSERT_TRUE(grid.selectRowWhere("KalaId", 8));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_TRUE(grid.selectRowWhere("KalaId", "4")); // text and number alike
    EXPECT_EQ(grid.currentRow(), 1);
    // No match returns false and leaves the current row where it was.
    EXPECT_FALSE(grid.selectRowWhere("KalaId", 99));
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST_F(GridTest, WithoutColumnsShowsEveryField)
{
    DataGrid plain;
    // With no columns added, each query field becomes a column captioned with its own name.
    plain.setQuery("SELECT KalaGroupId, KalaGroupName FROM KalaGroup ORDER BY KalaGroupId");
    EXPECT_EQ(plain.columnFields(), (QStringList{"KalaGroupId", "KalaGroupName"}));
    EXPECT_EQ(plain.columnCaption("KalaGroupName"), "KalaGroupName");
    // Row 1 in KalaGroupId order is group 2.
    EXPECT_EQ(plain.displayText(1, "KalaGroupName"), "متفرقه");
}

TEST_F(GridTest, FailedQueryThrowsAndKeepsRows)
{
    grid.setQuery(kItems, {1});
    // The failing SQL throws DatabaseError. The rows, querySql and what refresh reruns all stay
    // those of the last good query.
    EXPECT_THROW(grid.setQuery("SELECT NoSuchColumn FROM Kala"), DatabaseError);
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.querySql(), kItems);
    grid.refresh();
    EXPECT_EQ(grid.rowCount(), 5);
}

TEST_F(GridTest, TitleClicksSortAscendingDescendingAscending)
{
    struct Case {
        const char *field;
        QList<int> ascending;
    };
    // Expected ascending orders. Prices give 300, 42000, 99000, 250000, 1250000. Stock gives null,
    // 1, 2, 5, 10.
    const Case cases[] = {
        {"KalaPrice", {5, 6, 7, 1, 3}},
        {"KalaName", {5, 3, 1, 7, 6}}, // Persian letter order
        {"Number", {3, 7, 5, 1, 6}},   // the empty value first
    };
    grid.setQuery(kItems, {1});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView *header = grid.view()->horizontalHeader();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Descending is the ascending list reversed. No ties are present, so this holds exactly.
        QList<int> descending(c.ascending.rbegin(), c.ascending.rend());
        // The sort indicator is checked against the model column, not the grid column index.
        const int mc = grid.model()->modelColumnOf(grid.model()->gridColumnIndex(c.field));

        // Three clicks on the same title go ascending, descending, then ascending again.
        clickTitle(c.field);
        EXPECT_EQ(ids(grid), c.ascending);
        EXPECT_EQ(grid.sortOrder(), Qt::AscendingOrder);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), mc);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

        clickTitle(c.field);
        EXPECT_EQ(ids(grid), descending);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

        clickTitle(c.field);
        EXPECT_EQ(ids(grid), c.ascending);
        EXPECT_EQ(grid.sortField(), c.field);
    }
    // Sortable columns never bring up a message.
    EXPECT_TRUE(ui.shown.isEmpty());

    // The current record stays current through a sort, and the sort stays through a refresh.
    grid.selectRowWhere("KalaId", 1);
    // The last loop case left Number sorted, so a click on KalaPrice sorts by price ascending: 5,
    // 6, 7, 1, 3. That puts id 1 on row 3 while it stays current.
    clickTitle("KalaPrice");
    EXPECT_EQ(grid.currentValue("KalaId").toInt(), 1);
    EXPECT_EQ(grid.currentRow(), 3);
    // Price 1000 places item 9 between 300 and 42000. The refresh keeps the price sort, which the
    // expected list shows.
    addItem(9, 1, "ظرف", 1000, 1);
    grid.refresh();
    EXPECT_EQ(ids(grid), (QList<int>{5, 9, 6, 7, 1, 3}));
    EXPECT_EQ(grid.sortField(), "KalaPrice");
}

TEST_F(GridTest, UnsortableColumnWarnsAndKeepsOrder)
{
    grid.setQuery(kItems, {1});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Sorting by price first gives a known order and indicator that the refused clicks must leave
    // alone.
    clickTitle("KalaPrice");
    const QList<int> before = ids(grid);

    clickTitle("Kind"); // computed
    ASSERT_EQ(ui.shown.size(), 1);
    // The warning text is compared exactly, byte for byte.
    EXPECT_EQ(ui.shown.at(0).text, QString::fromUtf8("!!!\xd8\xa7\xd9\x85\xd9\x83\xd8\xa7\xd9\x86 "
                                                     "\xd9\x85\xd8\xb1\xd8\xaa\xd8\xa8 "
                                                     "\xd8\xb3\xd8\xa7\xd8\xb2\xd9\x8a "
                                                     "\xd8\xa8\xd8\xb1 "
                                                     "\xd8\xa7\xd8\xb3\xd8\xa7\xd8\xb3 "
                                                     "\xd8\xa7\xd9\x8a\xd9\x86 "
                                                     "\xd9\x81\xd9\x8a\xd9\x84\xd8\xaf "
                                                     "\xd9\x88\xd8\xac\xd9\x88\xd8\xaf "
                                                     "\xd9\x86\xd8\xaf\xd8\xa7\xd8\xb1\xd8\xaf"));
    EXPECT_EQ(ui.shown.at(0).type, ZvMsgType::Warning);
    EXPECT_EQ(ui.shown.at(0).buttons, ZvMsgButton::Ok);
    EXPECT_EQ(ids(grid), before);
    EXPECT_EQ(grid.sortField(), "KalaPrice");
    EXPECT_EQ(grid.view()->horizontalHeader()->sortIndicatorSection(),
              grid.model()->modelColumnOf(grid.model()->gridColumnIndex("KalaPrice")));

    // A normal column marked unsortable gives the same warning, so the message count goes to 2.
    grid.setColumnSortable("KalaName", false);
    clickTitle("KalaName");
    EXPECT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ids(grid), before);
}

TEST_F(GridTest, CheckMarksAndMultiRowSelection)
{
    grid.setMultiSelect(true);
    grid.setRowNumbers(true);
    grid.setQuery(kItems, {1});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The row-number column counts from 1, so model row 2 shows 3.
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, grid.model()->rowNumberModelColumn()), Qt::DisplayRole),
              3);

    // Space marks the selected rows.
    grid.setCurrentRow(1);
    // Space toggles the mark on the current row. Rows 1 and 3 hold ids 3 and 6, and a second Space
    // on row 3 clears its mark.
    QTest::keyClick(grid.view(), Qt::Key_Space);
    grid.setCurrentRow(3);
    QTest::keyClick(grid.view(), Qt::Key_Space);
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{3, 6}));
    QTest::keyClick(grid.view(), Qt::Key_Space);
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{3}));

    // The check box column takes the mark too.
    const QModelIndex box = grid.model()->index(4, grid.model()->checkModelColumn());
    EXPECT_TRUE(grid.model()->flags(box).testFlag(Qt::ItemIsUserCheckable));
    grid.model()->setData(box, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{3, 7}));
    EXPECT_EQ(grid.checkedCount(), 2);

    // Marks follow the records in list order after a sort.
    grid.sortBy("KalaPrice", Qt::AscendingOrder); // 5, 6, 7, 1, 3
    // Marks stay with their records. After the price sort, id 7 is listed before id 3.
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{7, 3}));

    grid.checkAll();
    EXPECT_EQ(grid.checkedCount(), 5);
    grid.uncheckAll();
    EXPECT_EQ(grid.checkedCount(), 0);
    // checkFirst marks the first n listed rows. A count above the row count (1000) just marks all
    // 5.
    grid.checkFirst(2);
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{5, 6}));
    grid.checkFirst(1000);
    EXPECT_EQ(grid.checkedCount(), 5);
    grid.uncheckAll();

    // Ctrl and Shift clicks select several rows without marking them.
    clickRow(0, Qt::NoModifier);
    // Row 0 (id 5) is clicked, then row 2 (id 7) is added with Ctrl. The Shift click on row 4
    // extends to ids 1 and 3 while id 5 stays selected.
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(ints(grid.selectedValues("KalaId")), (QList<int>{5, 7}));
    clickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(ints(grid.selectedValues("KalaId")), (QList<int>{5, 7, 1, 3}));
    // Selecting rows never marks them.
    EXPECT_EQ(grid.checkedCount(), 0);
}

TEST_F(GridTest, MarksSurviveRefreshByKeyField)
{
    grid.setMultiSelect(true);
    grid.setQuery(kItems, {1});
    grid.setChecked(0, true); // KalaId 1
    grid.setChecked(2, true); // KalaId 5
    grid.refresh();
    // Without a key field, a refresh loads the rows as new and drops every mark.
    EXPECT_EQ(grid.checkedCount(), 0); // no key field: the rows are new

    // With KalaId as the key, marks are matched to reloaded rows by that field. The deleted id 1
    // loses its mark, and id 5 keeps its mark.
    grid.setKeyField("KalaId");
    grid.setChecked(0, true);
    grid.setChecked(2, true);
    TLib::ExecSql("DELETE FROM Kala WHERE KalaId = 1");
    grid.refresh();
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{5}));
}

TEST_F(GridTest, RefreshPreservePositionKeepsRecordNumberAndScreenLine)
{
    addGroup(3, "انبوه");
    {
        // The 200 inserts run in one transaction, committed before the grid reads them.
        Db::Transaction t;
        for (int i = 0; i < 200; ++i)
            addItem(1000 + i, 3, QStringLiteral("کالای %1").arg(i, 3, 10, QLatin1Char('0')), i * 10, i);
        t.commit();
    }
    grid.resize(600, 300);
    grid.setQuery(kItems, {3});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QScrollBar *bar = grid.view()->verticalScrollBar();
    // A scroll range above 100 is needed so a top row of 116 can be reached.
    ASSERT_GT(bar->maximum(), 100);

    grid.setCurrentRow(120);
    // With row 120 current and row 116 at the top, the record is on the fifth screen line.
    bar->setValue(116); // the record stands on the fifth line of the screen
    ASSERT_EQ(grid.view()->rowAt(0), 116);
    // KalaId 1120 is row 120 (1000 + 120), so the refresh must show the renamed text on the same
    // row.
    TLib::ExecSql("UPDATE Kala SET KalaName = ? WHERE KalaId = 1120", {"تغییر یافته"});

    int refreshed = 0;
    QObject::connect(&grid, &DataGrid::refreshed, [&] { ++refreshed; });
    // A refresh that keeps the place emits `refreshed` once, re-enables updates, and restores both
    // the current row and the top row.
    grid.Refresh_PreservePosition();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.currentRow(), 120);
    EXPECT_EQ(grid.currentValue("KalaName").toString(), "تغییر یافته");
    EXPECT_EQ(bar->value(), 116);
    EXPECT_EQ(grid.view()->rowAt(0), 116);

    // With fewer records than the old number, the last record becomes current.
    TLib::ExecSql("DELETE FROM Kala WHERE KalaId >= 1050");
    grid.Refresh_PreservePosition();
    EXPECT_EQ(grid.rowCount(), 50);
    EXPECT_EQ(grid.currentRow(), 49);

    // A plain refresh starts again at the first row.
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(GridTest, SearchFoldsPersianLettersAndCase)
{
    struct Case {
        QString text;
        QList<int> found;
    };
    const Case cases[] = {
        {QString::fromUtf8("\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8"), {1}},       // "كتاب" typed with Arabic kaf
        {QString::fromUtf8("\xd9\x81\xd8\xa7\xd8\xb1\xd8\xb3\xd9\x8a"), {1}}, // "فارسي" with Arabic yeh
        {"کیف", {8}},                                                      // stored with Arabic letters
        {"pen abc", {2}},
        {"ABC", {2}},
        {"1,250,000", {3}}, // as shown
        {"1250000", {3}},   // as stored
        {"غیر فعال", {3}},   // a flag's text
        {"خدمات", {3}},      // a computed column
        {"  ", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"xyz", {}},
    };
    // The search box is visible before the query is set.
    grid.setSearchVisible(true);
    grid.setQuery(kAllItems);
    EXPECT_TRUE(grid.isSearchVisible());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Setting the box's text filters at once. The count footer then counts only listed rows.
        grid.searchBox()->setText(c.text);
        EXPECT_EQ(ids(grid), c.found);
        EXPECT_EQ(grid.footerText("KalaName"), "تعداد : " + QString::number(c.found.size()));
        // When nothing matches, no row is current (-1).
        if (c.found.isEmpty())
            EXPECT_EQ(grid.currentRow(), -1);
        else
            EXPECT_TRUE(c.found.contains(grid.currentValue("KalaId").toInt()));
    }

    // The filter stays over a refresh and keeps the current record when it is still listed.
    grid.setSearchText("د"); // دفتر, مداد, گلدان
    EXPECT_EQ(ids(grid), (QList<int>{3, 4, 7}));
    grid.selectRowWhere("KalaId", 7);
    // Narrowing to "دا" drops id 3. The current id 7 is still listed, so it stays current.
    grid.setSearchText("دا"); // مداد, گلدان
    EXPECT_EQ(grid.currentValue("KalaId").toInt(), 7);
    grid.refresh();
    EXPECT_EQ(ids(grid), (QList<int>{4, 7}));
    // The refresh keeps the filter: 2 rows are listed while all 8 loaded rows are counted.
    EXPECT_EQ(grid.loadedRowCount(), 8);

    // Only the chosen columns are searched; a field that is not a column can be chosen.
    grid.setSearchText("کتاب");
    EXPECT_EQ(ids(grid), (QList<int>{1}));
    grid.setColumnHidden("KalaName", true); // hidden columns are not searched
    EXPECT_TRUE(ids(grid).isEmpty());
    grid.setColumnHidden("KalaName", false);
    EXPECT_EQ(ids(grid), (QList<int>{1}));
    // Limited to KalaCode, which no item was given, "کتاب" matches nothing.
    grid.setSearchColumns({"KalaCode"});
    EXPECT_TRUE(ids(grid).isEmpty());
    grid.setSearchColumns({"KalaId"});
    // KalaId is not a column but can still be searched. Among ids 1 to 8, only 8 contains "8".
    grid.setSearchText("8");
    EXPECT_EQ(ids(grid), (QList<int>{8}));
}


TEST_F(GridTest, ExportWritesFieldNamesThenListedRows)
{
    QTemporaryDir dir;
    grid.setQuery(kItems, {1});
    // "ان" lists لیوان (6) and گلدان (7).
    grid.setSearchText("ان"); // لیوان, گلدان
    // Descending price puts 7 (99000) before 6 (42000).
    grid.sortBy("KalaPrice", Qt::DescendingOrder);
    const QString path = QDir(dir.path()).filePath("list.xlsx");
    grid.exportToExcel(path);
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    // The header row uses the query's field names, including KalaOrKhadamat, which is no column.
    for (const char *name : {"KalaId", "KalaName", "KalaPrice", "KalaOrKhadamat"})
        EXPECT_TRUE(strings.contains(name)) << name;
    EXPECT_TRUE(strings.contains(QStringLiteral("گلدان").toUtf8()));
    // Rows hidden by the filter are not written.
    EXPECT_FALSE(strings.contains(QStringLiteral("دفتر").toUtf8())); // not listed
    // Row 1 holds the field names and rows 2 and 3 hold the two listed items, so there is no row
    // 4.
    EXPECT_TRUE(sheet.contains("r=\"3\""));
    EXPECT_FALSE(sheet.contains("r=\"4\""));
    // Rows in list order: the dearest first.
    ASSERT_GE(strings.indexOf("42000"), 0);
    EXPECT_LT(strings.indexOf("99000"), strings.indexOf("42000"));

    // With nothing listed, only the header row is written.
    grid.setSearchText("xyz");
    const QString empty = QDir(dir.path()).filePath("empty.xlsx");
    grid.exportToExcel(empty);
    const QByteArray emptySheet = zipMember(empty, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(emptySheet.contains("r=\"1\""));
    EXPECT_FALSE(emptySheet.contains("r=\"2\""));

    // A path in a missing folder makes the export throw AppError.
    EXPECT_THROW(grid.exportToExcel(QDir(dir.path()).filePath("no/such/folder/x.xlsx")), AppError);
}

TEST_F(GridTest, SignalsForActivationCurrentRowAndContextMenu)
{
    grid.setQuery(kItems, {1});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QList<int> activated, current;
    QObject::connect(&grid, &DataGrid::activated, [&](int row) { activated << row; });
    QObject::connect(&grid, &DataGrid::currentChanged, [&](int row) { current << row; });

    grid.view()->setFocus();
    // Down moves the current row from 0 to 1 and emits currentChanged(1). Return then emits
    // activated with the current row.
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(current, (QList<int>{1}));
    QTest::keyClick(grid.view(), Qt::Key_Return);
    EXPECT_EQ(activated, (QList<int>{1}));
    const QModelIndex idx = grid.model()->index(3, 0);
    const QPoint at = grid.view()->visualRect(idx).center();
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, at);
    // A click followed by a double-click event sent straight to the viewport activates row 3 and
    // makes it current.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid.view()->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.view()->viewport(), &dbl);
    EXPECT_EQ(activated.last(), 3);
    EXPECT_EQ(grid.currentRow(), 3);

    // A search that lists nothing emits currentChanged(-1). currentValue then gives an invalid
    // QVariant.
    grid.setSearchText("nothing matches");
    EXPECT_EQ(current.last(), -1);
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_FALSE(grid.currentValue("KalaId").isValid());

    // The action is owned by the grid. Adding it puts it on the view and switches the view to the
    // actions context menu.
    auto *edit = new QAction("ویرایش", &grid);
    grid.addContextAction(edit);
    EXPECT_TRUE(grid.view()->actions().contains(edit));
    EXPECT_EQ(grid.view()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

} // namespace

TEST_F(GridTest, ColumnsFitTheirCaptionsAndTextsAndKeepTheUsersWidths)
{
    // The 200-letter name makes the Name column reach its widest allowed size.
    TLib::ExecSql("UPDATE Kala SET KalaName = ? WHERE KalaId = 6", {QString(200, QChar(0x0645))}); // a very long name
    grid.setQuery(kItems, {1});
    grid.show();
    const QFontMetrics header(grid.view()->horizontalHeader()->font());
    const QFontMetrics cells(grid.view()->font());
    // No caption is cut, whatever width was given (80 for a longer caption).
    for (const QString &field : {"KalaName", "KalaPrice", "Number", "Active", "Kind"})
        EXPECT_GE(grid.columnWidth(field), header.horizontalAdvance(grid.columnCaption(field))) << field.toStdString();
    EXPECT_GE(grid.columnWidth("KalaPrice"), cells.horizontalAdvance("1,250,000"));
    // The cap holds even though the width given for this column was 200.
    EXPECT_EQ(grid.columnWidth("KalaName"), 360); // a long text stops at the widest a column is made

    // A width set by hand stays across new queries; turning the fitting off gives the widths given.
    const int mc = grid.model()->modelColumnOf(grid.model()->gridColumnIndex("Number"));
    // A section resized by hand to 150 keeps that width through the next setQuery.
    grid.view()->horizontalHeader()->resizeSection(mc, 150);
    grid.setQuery(kItems, {2});
    EXPECT_EQ(grid.columnWidth("Number"), 150);
    // With fitting off, columns take the widths passed to addColumn.
    grid.setColumnsFitContents(false);
    EXPECT_EQ(grid.columnWidth("KalaName"), 200);
}

TEST_F(GridTest, HorizontalScrollBarStartsAtTheRightLikeTheColumns)
{
    // 250 pixels is narrower than the columns, so a horizontal scroll range exists.
    grid.resize(250, 300);
    grid.setQuery(kItems, {1});
    grid.show();
    QScrollBar *bar = grid.view()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Where the style draws the handle: at the start the handle stands at the right, as the first
    // column does; scrolled to the end both the handle and the view have gone left.
    const auto handle = [&] {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Horizontal;
        opt.state |= QStyle::State_Horizontal;
        opt.subControls = QStyle::SC_All;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.pageStep = bar->pageStep();
        opt.singleStep = bar->singleStep();
        opt.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    };
    const QHeaderView *hh = grid.view()->horizontalHeader();
    // The grid's first column is found through its model column, since columns are laid out from
    // the right.
    const int first = grid.model()->modelColumnOf(0);
    const int viewport = grid.view()->viewport()->width();
    EXPECT_GT(handle().center().x(), bar->width() / 2);
    // At the bar's starting value, the first column's right edge meets the viewport's right edge.
    EXPECT_EQ(hh->sectionViewportPosition(first) + hh->sectionSize(first), viewport);
    bar->setValue(bar->maximum());
    EXPECT_LT(handle().center().x(), bar->width() / 2);
    // At the bar's maximum, the handle is left of centre and the first column lies wholly past the
    // viewport's right edge.
    EXPECT_GE(hh->sectionViewportPosition(first), viewport); // the first column has gone out at the right
}
