// The list grid with 50,000 items: loading the query (every row, or the first page with incremental
// loading), sorting by a title, searching, and the refresh that keeps the place. Runs headless on a
// fresh database made from the creation script.
#include "core/store/database.h"
#include "core/store/lib.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 50000;

const QString kList = QStringLiteral(
    "SELECT Kala.*, KalaGroup.KalaGroupName FROM Kala INNER JOIN KalaGroup ON Kala.KalaGroupId = "
    "KalaGroup.KalaGroupId WHERE Kala.KalaGroupId = ?");

void fillItems()
{
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, ?)", {QStringLiteral("عمومی")});
    TLib::ExecSql(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaCode, KalaPrice, Number, TaxCode, "
                      "Active, KalaOrKhadamat, VahedId) "
                      "SELECT i, 1, ? || ((i * 7919) % 100000), i, (i * 104729) % 5000000, i % 300, '1', "
                      "i % 2, 1, 1 FROM n"),
                  {kRows, QStringLiteral("کالای شماره ")});
}

void defineColumns(DataGrid &grid)
{
    grid.addColumn("KalaCode", "کد کالا/خدمات", 80);
    grid.addColumn("KalaName", "نام کالا/خدمات", 200);
    grid.addColumn("Number", "موجودی", 80, GridFormat::Integer);
    grid.addColumn("KalaPrice", "قیمت (ریال)", 100, GridFormat::Money);
    grid.addColumn("KalaGroupName", "گروه", 100);
    grid.addColumn("Active", "وضعیت", 80, GridFormat::Flag);
    grid.setFlagTexts("Active", "فعال", "غیر فعال");
    grid.setFooter("KalaName", FooterKind::Count, "تعداد : ");
    grid.setFooter("KalaPrice", FooterKind::Sum);
}

void BM_GridLoad(benchmark::State &state)
{
    DataGrid grid;
    grid.resize(1000, 600);
    grid.show();
    defineColumns(grid);
    for (auto _ : state) {
        grid.setQuery(kList, {1});
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

// The same list without footers, so that nothing needs every row: mode 0 reads a page at a time
// and stops at the first page (the query, its first 200 rows and the grid painted); mode 1 goes on
// to read every page, as idle time or scrolling would; mode 2 is the default loading, every row at
// once.
void BM_GridLoadIncremental(benchmark::State &state)
{
    const int mode = int(state.range(0));
    DataGrid grid;
    grid.resize(1000, 600);
    grid.show();
    grid.addColumn("KalaCode", "کد کالا/خدمات", 80);
    grid.addColumn("KalaName", "نام کالا/خدمات", 200);
    grid.addColumn("KalaPrice", "قیمت (ریال)", 100, GridFormat::Money);
    grid.setIncrementalLoading(mode != 2);
    grid.setReadRestWhenIdle(false);
    for (auto _ : state) {
        grid.setQuery(kList, {1});
        QApplication::processEvents();
        while (mode == 1 && grid.hasPendingRows())
            grid.model()->fetchMore({});
    }
    state.counters["rows"] = grid.fetchedRowCount();
}
BENCHMARK(BM_GridLoadIncremental)->DenseRange(0, 2, 1)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

// The rows read through the shared query helper (which keeps a scrollable copy of every row) against
// a forward-only read, as the grid does.
void BM_ReadRows(benchmark::State &state)
{
    const bool forwardOnly = state.range(0) != 0;
    for (auto _ : state) {
        QSqlQuery q = forwardOnly ? QSqlQuery(Db::connection()) : TLib::RunQuery(kList, {1});
        if (forwardOnly) {
            q.setForwardOnly(true);
            q.prepare(kList);
            q.bindValue(0, 1);
            q.exec();
        }
        qint64 n = 0;
        while (q.next())
            for (int i = 0; i < 16; ++i)
                n += q.value(i).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadRows)->Arg(0)->Arg(1)->ArgNames({"forwardOnly"})->Unit(benchmark::kMillisecond);

void BM_GridSort(benchmark::State &state)
{
    DataGrid grid;
    defineColumns(grid);
    grid.setQuery(kList, {1});
    const QString field = state.range(0) == 0 ? QStringLiteral("KalaName") : QStringLiteral("KalaPrice");
    bool ascending = true;
    for (auto _ : state) {
        grid.sortBy(field, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_GridSort)->Arg(0)->Arg(1)->ArgNames({"money"})->Unit(benchmark::kMillisecond);

void BM_GridSearch(benchmark::State &state)
{
    DataGrid grid;
    defineColumns(grid);
    grid.setSearchVisible(true);
    grid.setQuery(kList, {1});
    grid.setSearchText(QStringLiteral("warm")); // the first search reads every row's texts once
    const QString texts[] = {QStringLiteral("شماره 12"), QStringLiteral("كالاي شماره 999")};
    int i = 0;
    for (auto _ : state) {
        grid.setSearchText(texts[i++ % 2]);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_GridSearch)->Unit(benchmark::kMillisecond);

void BM_GridRefreshPreservePosition(benchmark::State &state)
{
    DataGrid grid;
    grid.resize(1000, 600);
    grid.show();
    defineColumns(grid);
    grid.setQuery(kList, {1});
    grid.setCurrentRow(25000);
    for (auto _ : state) {
        grid.Refresh_PreservePosition();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridRefreshPreservePosition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Factor.db"));
    Db::createDatabase(path);
    Db::open(path);
    fillItems();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Db::close();
    return 0;
}
