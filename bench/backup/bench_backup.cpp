// The main program's backup (a consistent copy with SQLite's online backup, then one Deflate entry
// written with libzip) of a 200 MB database of invoices, beside "zip -6" of the same file on the
// same machine. The database is made once in the temporary folder (factor-bench-backup) and kept
// for later runs; the ratio of the two wall-clock times is what to read:
//     build/bench/bench_backup --benchmark_repetitions=3
#include "core/backup/databasebackup.h"
#include "core/store/database.h"
#include "core/store/lib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

// Decimal megabytes, the same unit the counters below divide by (1e6), so db_MB of about 200 means
// the target was reached.
constexpr qint64 kTargetBytes = 200LL * 1000 * 1000;

// The layout is <temp>/factor-bench-backup/app/DB/Factor.db; zip6.zip sits in the outer folder, so
// wiping the app folder leaves it alone.
QString benchFolder() { return QDir::temp().filePath(QStringLiteral("factor-bench-backup")); }
QString appFolder() { return QDir(benchFolder()).filePath(QStringLiteral("app")); }
QString databasePath() { return QDir(appFolder()).filePath(QStringLiteral("DB/Factor.db")); }

// Items, customers and invoices with their rows until the file holds about 200 MB: Persian names,
// amounts, dates and the who/when stamps, as a shop's books hold them.
void makeDatabase()
{
    // A file already at the target size is reused as it is; QFileInfo gives size 0 for a missing
    // file, so the first run always builds the database.
    if (QFileInfo(databasePath()).size() >= kTargetBytes)
        return;
    // A smaller leftover, such as one from an interrupted build, is wiped with its whole app
    // folder so that the database is created from nothing.
    QDir(appFolder()).removeRecursively();
    Db::createDatabase(databasePath());
    Db::open(databasePath());
    // Every insert below runs inside this one transaction, which is committed only after the size
    // loop ends.
    Db::Transaction t;
    TLib::ExecSql(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20) "
        "INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) SELECT x, 'گروه کالا ' || x FROM n"));
    // KalaGroupId 1 + x % 20 stays in 1..20, the groups just inserted.
    TLib::ExecSql(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 50000) "
        "INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaCode, KalaPrice, Number, TaxCode, CreateInfo, EditInfo, "
        "Active, KalaOrKhadamat, VahedId) SELECT x, 1 + x % 20, "
        "CASE x % 5 WHEN 0 THEN 'شیر کم چرب ' WHEN 1 THEN 'پنیر ایرانی ' WHEN 2 THEN 'روغن مایع ' WHEN 3 THEN 'برنج ممتاز ' "
        "ELSE 'چای خارجی ' END || x, x, (x * 7919) % 5000000, x % 300, '2330000' || (100000 + x), "
        "'مدیر سیستم | admin | UserId:1 | SHOP-PC | 1405/09/22 | 10:15:00', "
        "'مدیر سیستم | admin | UserId:1 | SHOP-PC | 1405/09/23 | 11:20:10', 1, 1, 1 FROM n"));
    TLib::ExecSql(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
        "INSERT INTO Person (PersonId, PersonGroupId, PersonFullName, Address, CityId, CodePosti, Mobile, Phone, "
        "NationalCode, Active) SELECT x, 1 + x % 2, 'مشتری شماره ' || x || ' خانواده رضایی', "
        "'تهران، خیابان ولیعصر، کوچه ' || (x % 90) || '، پلاک ' || (x % 300), 1 + x % 400, "
        "printf('%010d', (x * 104729) % 10000000000), printf('0912%07d', (x * 7727) % 10000000), "
        "printf('021%08d', (x * 9973) % 100000000), printf('%010d', (x * 15485863) % 10000000000), 1 FROM n"));
    // Invoices of 6 rows each, added a slice at a time until the file is large enough.
    qint64 invoices = 0;
    // The size is checked only after a whole slice, so the file ends somewhat past the target.
    while (QFileInfo(databasePath()).size() < kTargetBytes) {
        const qint64 from = invoices + 1;
        const qint64 to = invoices + 20000;
        // Each slice inserts 20,000 invoices; PersonId 1 + x % 20000 always names one of the
        // 20,000 people above.
        TLib::ExecSql(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorDate, PersonId, PersonFullName, Address, "
            "CityId, NationalCode, Mobile, NaghdPay, SumPrice, Cmnt, SumTakhfif, SumTax, RowNumber, TotalPrice, PayDate, "
            "Pay, FactorNo, InMoadian) SELECT x, 1, 1 + x % 2, printf('14%02d/%02d/%02d', 2 + x % 4, 1 + x % 12, 1 + x % 29), "
            "1 + x % 20000, 'مشتری شماره ' || (1 + x % 20000) || ' خانواده رضایی', 'تهران، خیابان ولیعصر', 1 + x % 400, "
            "printf('%010d', (x * 15485863) % 10000000000), printf('0912%07d', (x * 7727) % 10000000), 1, "
            "(x * 7919) % 90000000, 'تحویل در محل فروشگاه', (x * 31) % 100000, (x * 7919) % 9000000, 6, "
            "(x * 7919) % 99000000, printf('14%02d/%02d/%02d', 2 + x % 4, 1 + x % 12, 1 + x % 29), x % 2, x, x % 3 = 0 "
            "FROM n"),
                      {from, to});
        // Six detail rows per invoice of the slice: for from=1, to=20000, x runs 0..119999, giving
        // FactorId x/6+1 = 1..20000 and Row x%6+1 = 1..6; the next slice runs x from 120000 to
        // 239999, which is FactorId 20001..40000.
        TLib::ExecSql(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO FactorDetails (FactorId, Row, KalaId, KalaCode, KalaName, Number, VahedId, Price, Takhfif, Tax, "
            "SumPrice, Details, TotalPrice) SELECT x / 6 + 1, x % 6 + 1, 1 + (x * 37) % 50000, 1 + (x * 37) % 50000, "
            "'پنیر ایرانی ' || (1 + (x * 37) % 50000), 1 + x % 12, 1, (x * 7919) % 5000000, (x * 13) % 10000, "
            "(x * 7919) % 500000, (x * 7919) % 15000000, 'بسته بندی ویژه', (x * 7919) % 16000000 FROM n"),
                      {(from - 1) * 6, to * 6 - 1});
        invoices = to;
    }
    t.commit();
    Db::close();
}

void BM_MakeDatabaseBackup(benchmark::State &state)
{
    makeDatabase();
    // Each timed iteration makes a full backup; a failing one marks the benchmark skipped rather
    // than stopping the run.
    for (auto _ : state)
        if (!DatabaseBackup::MakeDatabaseBackup(appFolder(), QStringLiteral("1405/09/22"), QStringLiteral("Zarovind")))
            state.SkipWithError("backup failed");
    // The path is built from the same folder, date and name given to the backup, and it is read
    // after the loop, so the size is that of the last iteration's archive.
    const QString archive = DatabaseBackup::databaseArchivePath(appFolder(), QStringLiteral("1405/09/22"), QStringLiteral("Zarovind"));
    state.counters["db_MB"] = double(QFileInfo(databasePath()).size()) / 1e6;
    state.counters["zip_MB"] = double(QFileInfo(archive).size()) / 1e6;
}

void BM_Zip6(benchmark::State &state)
{
    makeDatabase();
    const QString archive = QDir(benchFolder()).filePath(QStringLiteral("zip6.zip"));
    for (auto _ : state) {
        // The old archive is removed first, because zip would otherwise update the existing
        // archive instead of writing a fresh one.
        QFile::remove(archive);
        QProcess zip;
        // Running in the database's folder makes zip store the entry as a bare Factor.db, with no
        // folders in its name.
        zip.setWorkingDirectory(QFileInfo(databasePath()).absolutePath());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-6"), QStringLiteral("-q"), archive, QStringLiteral("Factor.db")});
        // With -1 the wait has no timeout; zip failing to start or exiting non-zero marks the
        // benchmark skipped.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip -6 failed (is zip installed?)");
    }
    state.counters["zip_MB"] = double(QFileInfo(archive).size()) / 1e6;
}

// Wall-clock time: zip runs in a process of its own.
BENCHMARK(BM_MakeDatabaseBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Three fixed iterations per run for each benchmark; --benchmark_repetitions repeats that whole
// set.
BENCHMARK(BM_Zip6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object is made before the benchmarks start, so it exists for the Qt calls
    // they make.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
