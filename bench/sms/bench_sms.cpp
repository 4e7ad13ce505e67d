// Group requests: a request per customer of a filtered list, thousands at a time.
#include "core/sms/projehsms.h"
#include "core/store/lib.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString kText = QStringLiteral("{نام مشتری} گرامی، {نام فروشنده} از خرید شما سپاسگزار است.");

// One database with n customers, each with a valid mobile.
struct Customers {
    explicit Customers(int n)
    {
        db = std::make_unique<TestDatabase>();
        db->loginAdmin();
        for (int i = 1; i <= n; ++i) {
            ids.append(i);
        }
        TLib::ExecSql(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
                                     "INSERT INTO Person (PersonId, PersonFullName, Mobile) "
                                     "SELECT i, 'مشتری ' || i, '0912' || substr('0000000' || i, -7) FROM k"),
                      {n});
    }
    std::unique_ptr<TestDatabase> db;
    QList<qint64> ids;
};

void clearRequests() { TLib::ExecSql(QStringLiteral("DELETE FROM SMSSend")); }

// The group request as the customer and invoice lists make it: one transaction for all rows.
void BM_GroupRequestInOneTransaction(benchmark::State &state)
{
    Customers c(int(state.range(0)));
    for (auto _ : state) {
        const QList<qint64> made = Tprojehsms::RequestsmsMany(kText, QStringLiteral("Person"), QStringLiteral("Person"),
                                                              c.ids, 0, 0, 0, 0, 0, 0);
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        clearRequests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupRequestInOneTransaction)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same requests made one by one, each committed on its own (for comparison).
void BM_GroupRequestRowByRow(benchmark::State &state)
{
    Customers c(int(state.range(0)));
    for (auto _ : state) {
        for (qint64 id : c.ids)
            benchmark::DoNotOptimize(Tprojehsms::Requestsms(kText, QStringLiteral("Person"), QStringLiteral("Person"),
                                                            id, 0, 0, 0, 0, 0, 0));
        state.PauseTiming();
        clearRequests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupRequestRowByRow)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
