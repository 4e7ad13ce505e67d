// The list grid reading its query a page at a time: pages as the view scrolls, the work that needs
// every row, marks kept across paged reloads, and the statement finished whenever the rows go away.
#include "support/testdb.h"

#include "core/store/database.h"
#include "core/store/lib.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kTotal = 455; // nine full pages of 50 and a last one of 5
constexpr int kPage = 50;

const QString kItems = QStringLiteral(
    "SELECT KalaId, KalaName, KalaPrice, Number FROM Kala WHERE KalaGroupId = ? ORDER BY KalaId");

QList<int> ids(const DataGrid &grid)
{
    QList<int> out;
    for (int r = 0; r < grid.fetchedRowCount(); ++r)
        out << grid.value(r, "KalaId").toInt();
    return out;
}

QList<int> ints(const QVariantList &values)
{
    QList<int> out;
    for (const QVariant &v : values)
        out << v.toInt();
    return out;
}

QList<int> range(int first, int last)
{
    QList<int> out;
    for (int i = first; i <= last; ++i)
        out << i;
    return out;
}

// Another program on the same database file: it can write only while no statement of ours holds
// the file open for reading.
class OtherProgram {
public:
    explicit OtherProgram(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    ~OtherProgram() { QSqlDatabase::removeDatabase(kName); }
    bool canWrite() const
    {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        return q.exec(QStringLiteral("UPDATE KalaGroup SET KalaGroupName = KalaGroupName"));
    }

private:
    static constexpr const char *kName = "OtherProgram";
};

class IncrementalGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, ?), (2, ?)",
                      {QStringLiteral("انبوه"), QStringLiteral("خالی")});
        TLib::ExecSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaPrice, Number, TaxCode, "
                                     "VahedId) SELECT i, 1, ? || substr('00' || i, -3), i, i % 7, '1', 1 FROM n"),
                      {kTotal, QStringLiteral("کالای ")});
        setUp(grid);
    }

    static void setUp(DataGrid &g)
    {
        g.resize(600, 300);
        g.addColumn("KalaName", "نام کالا", 200);
        g.addColumn("KalaPrice", "قیمت (ریال)", 120, GridFormat::Money);
        g.addColumn("Number", "موجودی", 80, GridFormat::Integer);
        g.setIncrementalLoading(true, kPage);
        g.setReadRestWhenIdle(false); // the tests decide when more is read
    }

    TestDatabase db;
    DataGrid grid;
};

TEST_F(IncrementalGridTest, ReadsPagesAsTheViewScrollsUntilEveryRowIsListed)
{
    EXPECT_TRUE(grid.isIncrementalLoading());
    grid.setQuery(kItems, {1});
    EXPECT_EQ(grid.fetchedRowCount(), kPage);
    EXPECT_TRUE(grid.hasPendingRows());
    EXPECT_TRUE(grid.model()->canFetchMore({}));
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_FALSE(grid.isEmpty());

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    EXPECT_EQ(grid.fetchedRowCount(), kPage); // a screenful is far less than a page

    // Scrolling to the bottom lists the next page, until the statement has no more rows.
    QScrollBar *bar = grid.view()->verticalScrollBar();
    for (int step = 0; step < 20 && grid.hasPendingRows(); ++step) {
        const int before = grid.fetchedRowCount();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_GT(grid.fetchedRowCount(), before);
        EXPECT_TRUE(grid.fetchedRowCount() % kPage == 0 || grid.fetchedRowCount() == kTotal);
    }
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_FALSE(grid.model()->canFetchMore({}));
    EXPECT_EQ(ids(grid), range(1, kTotal));
    bar->setValue(bar->maximum());
    EXPECT_EQ(grid.view()->rowAt(grid.view()->viewport()->height() - 2), kTotal - 1);
    EXPECT_EQ(grid.currentRow(), 0);

    // End goes to the query's last row, not the last one read so far.
    grid.setQuery(kItems, {1});
    ASSERT_EQ(grid.fetchedRowCount(), kPage);
    grid.view()->setFocus();
    QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentValue("KalaId").toInt(), kTotal);

    // A query with fewer rows than a page is read at once and finished.
    grid.setQuery(kItems + " LIMIT 3", {1});
    EXPECT_EQ(grid.fetchedRowCount(), 3);
    EXPECT_FALSE(grid.hasPendingRows());
    grid.setQuery(kItems, {2});
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_EQ(grid.currentRow(), -1);
}

TEST_F(IncrementalGridTest, WorkThatNeedsEveryRowReadsTheRestFirst)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        std::function<void(DataGrid &)> act;
        std::function<void(DataGrid &)> check;
        bool pendingAfter; // only what is needed was read
    };
    const Case cases[] = {
        {"sort", [](DataGrid &g) { g.sortBy("KalaPrice", Qt::DescendingOrder); },
         [](DataGrid &g) {
             EXPECT_EQ(g.value(0, "KalaId").toInt(), kTotal);
             EXPECT_EQ(g.value(kTotal - 1, "KalaId").toInt(), 1);
         },
         false},
        {"count footer", [](DataGrid &g) { g.setFooter("KalaName", FooterKind::Count, "تعداد : "); },
         [](DataGrid &g) { EXPECT_EQ(g.footerText("KalaName"), "تعداد : 455"); }, false},
        {"sum footer", [](DataGrid &g) { g.setFooter("KalaPrice", FooterKind::Sum); },
         [](DataGrid &g) { EXPECT_EQ(g.footerText("KalaPrice"), "103,740"); }, false},
        {"search", [](DataGrid &g) { g.setSearchText("کالای 45"); },
         [](DataGrid &g) { EXPECT_EQ(ids(g), (QList<int>{450, 451, 452, 453, 454, 455})); }, false},
        {"check all", [](DataGrid &g) { g.checkAll(); },
         [](DataGrid &g) { EXPECT_EQ(g.checkedCount(), kTotal); }, false},
        {"export", [&](DataGrid &g) { g.exportToExcel(QDir(dir.path()).filePath("list.xlsx")); },
         [](DataGrid &g) { EXPECT_EQ(g.fetchedRowCount(), kTotal); }, false},
        {"row count", [](DataGrid &g) { EXPECT_EQ(g.rowCount(), kTotal); }, [](DataGrid &) {}, false},
        {"loaded row count", [](DataGrid &g) { EXPECT_EQ(g.loadedRowCount(), kTotal); }, [](DataGrid &) {}, false},
        {"select row where", [](DataGrid &g) { EXPECT_TRUE(g.selectRowWhere("KalaId", 300)); },
         [](DataGrid &g) {
             EXPECT_EQ(g.currentRow(), 299);
             EXPECT_GE(g.fetchedRowCount(), 300);
         },
         true},
        {"select row where, no such row", [](DataGrid &g) { EXPECT_FALSE(g.selectRowWhere("KalaId", 9999)); },
         [](DataGrid &g) { EXPECT_EQ(g.currentRow(), 0); }, false},
        {"check first", [](DataGrid &g) { g.checkFirst(120); },
         [](DataGrid &g) {
             EXPECT_EQ(g.checkedCount(), 120);
             EXPECT_GE(g.fetchedRowCount(), 120);
         },
         true},
        {"value of a later row", [](DataGrid &g) { EXPECT_EQ(g.value(400, "KalaId").toInt(), 401); },
         [](DataGrid &g) { EXPECT_EQ(g.displayText(420, "KalaPrice"), "421"); }, true},
        {"current row further down", [](DataGrid &g) { g.setCurrentRow(250); },
         [](DataGrid &g) { EXPECT_EQ(g.currentValue("KalaId").toInt(), 251); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DataGrid g;
        setUp(g);
        g.setQuery(kItems, {1});
        ASSERT_EQ(g.fetchedRowCount(), kPage);
        c.act(g);
        c.check(g);
        EXPECT_EQ(g.hasPendingRows(), c.pendingAfter);
        if (!c.pendingAfter)
            EXPECT_EQ(g.loadedRowCount(), kTotal);
    }

    // A refresh keeping the place reads down to the old record and a screenful below it.
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setQuery(kItems, {1});
    grid.setCurrentRow(300);
    QScrollBar *bar = grid.view()->verticalScrollBar();
    bar->setValue(296);
    grid.Refresh_PreservePosition();
    EXPECT_EQ(grid.currentValue("KalaId").toInt(), 301);
    EXPECT_EQ(bar->value(), 296);
    EXPECT_TRUE(grid.hasPendingRows());
    EXPECT_LT(grid.fetchedRowCount(), kTotal);
}

TEST_F(IncrementalGridTest, MarksKeptByKeyFollowRowsReadLater)
{
    grid.setMultiSelect(true);
    grid.setKeyField("KalaId");
    grid.setQuery(kItems, {1});
    grid.setChecked(0, true);   // KalaId 1
    grid.setChecked(299, true); // KalaId 300, read for the mark
    grid.setChecked(400, true); // KalaId 401
    grid.refresh();
    ASSERT_EQ(grid.fetchedRowCount(), kPage);
    EXPECT_TRUE(grid.isChecked(0));
    EXPECT_EQ(grid.fetchedRowCount(), kPage);
    // The checked rows include those not read yet.
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{1, 300, 401}));

    // A mark taken off a row read later stays off through the next paged load.
    grid.setChecked(299, false);
    grid.refresh();
    EXPECT_EQ(grid.checkedCount(), 2);
    EXPECT_EQ(ints(grid.checkedValues("KalaId")), (QList<int>{1, 401}));
}

TEST_F(IncrementalGridTest, StatementIsFinishedWhenRowsAreReplacedClearedOrDestroyed)
{
    OtherProgram other(db.path());
    ASSERT_TRUE(other.canWrite());

    // While rows wait in the statement the file is held open for reading (the database keeps its
    // journal beside it, so a reader keeps writers out): the probe sees an open statement.
    grid.setQuery(kItems, {1});
    ASSERT_TRUE(grid.hasPendingRows());
    EXPECT_FALSE(other.canWrite());

    // This program's own writes go on meanwhile, committed or rolled back, and the rest is still
    // read in full afterwards.
    {
        Db::Transaction t;
        TLib::ExecSql("UPDATE Kala SET Number = 0 WHERE KalaId = 1");
        t.commit();
    }
    {
        Db::Transaction t;
        TLib::ExecSql("UPDATE KalaGroup SET KalaGroupName = ? WHERE KalaGroupId = 2", {QStringLiteral("x")});
    } // rolled back
    grid.fetchAllRows();
    EXPECT_EQ(ids(grid), range(1, kTotal));
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_TRUE(other.canWrite());

    // A new query replaces the statement half-way through: its rows alone are listed.
    grid.setQuery(kItems, {1});
    grid.setQuery("SELECT KalaId, KalaName, KalaPrice, Number FROM Kala WHERE KalaId > ? ORDER BY KalaId DESC",
                  {100});
    ASSERT_TRUE(grid.hasPendingRows());
    EXPECT_EQ(grid.rowCount(), kTotal - 100);
    EXPECT_EQ(grid.value(0, "KalaId").toInt(), kTotal);
    EXPECT_EQ(grid.value(kTotal - 101, "KalaId").toInt(), 101);
    EXPECT_TRUE(other.canWrite());

    // A failing query keeps the rows and the statement of the one before.
    grid.setQuery(kItems, {1});
    EXPECT_THROW(grid.setQuery("SELECT NoSuchColumn FROM Kala"), DatabaseError);
    EXPECT_EQ(grid.fetchedRowCount(), kPage);
    EXPECT_EQ(grid.rowCount(), kTotal);

    grid.setQuery(kItems, {1});
    grid.clearRows();
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_TRUE(other.canWrite());

    grid.setQuery(kItems, {1});
    grid.setQuery(kItems, {2}); // nothing to read
    EXPECT_TRUE(other.canWrite());

    auto doomed = std::make_unique<DataGrid>();
    setUp(*doomed);
    doomed->setQuery(kItems, {1});
    ASSERT_TRUE(doomed->hasPendingRows());
    EXPECT_FALSE(other.canWrite());
    doomed.reset();
    EXPECT_TRUE(other.canWrite());

    // Turning the mode off reads the rest.
    grid.setQuery(kItems, {1});
    grid.setIncrementalLoading(false);
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_EQ(grid.fetchedRowCount(), kTotal);
    grid.refresh();
    EXPECT_EQ(grid.fetchedRowCount(), kTotal);
    EXPECT_TRUE(other.canWrite());
}

TEST_F(IncrementalGridTest, IdleTimeReadsTheRestAndFinishesTheStatement)
{
    OtherProgram other(db.path());
    grid.setReadRestWhenIdle(true);
    grid.setQuery(kItems, {1});
    EXPECT_EQ(grid.fetchedRowCount(), kPage);
    QTRY_VERIFY(!grid.hasPendingRows());
    EXPECT_EQ(ids(grid), range(1, kTotal));
    EXPECT_TRUE(other.canWrite());
}

TEST_F(IncrementalGridTest, ClosingTheDatabaseWithRowsPendingIsSafe)
{
    // The grid goes first, then the connection.
    auto first = std::make_unique<DataGrid>();
    setUp(*first);
    first->setQuery(kItems, {1});
    first.reset();
    Db::close();
    Db::open(db.path());

    // The connection goes first: the rows read stay, the rest is given up, and the grid still ends
    // cleanly (also after the connection was opened again).
    grid.setQuery(kItems, {1});
    ASSERT_TRUE(grid.hasPendingRows());
    Db::close();
    {
        OtherProgram other(db.path()); // the file is no longer held
        EXPECT_TRUE(other.canWrite());
    }
    grid.fetchAllRows();
    EXPECT_FALSE(grid.hasPendingRows());
    EXPECT_EQ(ids(grid), range(1, kPage));

    Db::open(db.path());
    auto second = std::make_unique<DataGrid>();
    setUp(*second);
    second->setQuery(kItems, {1});
    Db::close();
    Db::open(db.path());
    EXPECT_EQ(second->rowCount(), kPage);
    second.reset();
    grid.setQuery(kItems, {1});
    EXPECT_EQ(grid.rowCount(), kTotal);
}

} // namespace
