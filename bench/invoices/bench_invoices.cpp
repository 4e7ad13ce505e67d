// An invoice of 200 rows over a catalogue of 5,000 items and 20,000 earlier invoice rows: opening
// it, adding a row and saving it, each in the core alone and through the editor's widgets (grid
// and totals included). Runs headless on a fresh database made from the creation script.
#include "core/invoices/factordocument.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "core/store/settings.h"
#include "ui/invoices/factoreditform.h"
#include "ui/widgets/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 5000;
constexpr int kRows = 200;
constexpr int kOlderInvoices = 100; // of 200 rows each
qint64 g_invoice = 0;

void fill()
{
    Db::Transaction t;
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'عمومی')");
    QSqlQuery q(Db::connection());
    q.prepare("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaCode, KalaPrice, Number, TaxCode, Active,"
              " KalaOrKhadamat, VahedId) VALUES (?, 1, ?, ?, ?, 1000000, '2330000000001', 1, ?, 1)");
    for (int i = 1; i <= kItems; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("کالای شماره %1").arg(i));
        q.addBindValue(QString::number(i));
        q.addBindValue(1000 + (i * 7919LL) % 5000000);
        q.addBindValue(i % 10 == 0 ? 0 : 1);
        if (!q.exec())
            throw Db::errorFrom(q.lastError());
    }
    t.commit();
}

// A saved official invoice of n rows, written through the document as the editor writes them.
qint64 makeInvoice(int rows, qint64 number)
{
    FactorDocument doc = FactorDocument::createNew();
    for (int r = 0; r < rows; ++r) {
        RowInput in;
        in.KalaId = 1 + (number * 37 + r * 13) % kItems;
        in.KalaName = QStringLiteral("ردیف %1").arg(r + 1);
        in.Quantity = QString::number(1 + r % 5);
        in.Price = QString::number(125000 + r * 1000);
        in.Discount = QString::number(r % 20);
        in.discountKind = DiscountKind::Percent;
        doc.addRow(in, FactorPrintType::Rasmi);
    }
    doc.save({FactorPrintType::Rasmi, QString::number(number), "1405/09/22", 0, {}, true}, true);
    return doc.id();
}

// Earlier invoices written straight into the tables (their figures do not matter here).
void fillOlderInvoices()
{
    Db::Transaction t;
    QSqlQuery f(Db::connection());
    f.prepare("INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorNo, FactorDate, NaghdPay, SumPrice,"
              " SumTakhfif, SumTax, RowNumber, TotalPrice, InMoadian) VALUES (?, 1, 1, ?, '1405/09/01', 1, 0, 0, 0, ?, 0, 0)");
    QSqlQuery d(Db::connection());
    d.prepare("INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId, KalaCode, KalaName, Number, VahedId,"
              " Price, Takhfif, Tax, SumPrice, TotalPrice) VALUES (?, ?, ?, ?, '1', 'ردیف', 2, 1, 1000, 0, 100, 2000, 2100)");
    qint64 key = 0;
    for (int i = 1; i <= kOlderInvoices; ++i) {
        f.addBindValue(i);
        f.addBindValue(i);
        f.addBindValue(kRows);
        if (!f.exec())
            throw Db::errorFrom(f.lastError());
        for (int r = 1; r <= kRows; ++r) {
            d.addBindValue(++key);
            d.addBindValue(i);
            d.addBindValue(r);
            d.addBindValue(1 + key % kItems);
            if (!d.exec())
                throw Db::errorFrom(d.lastError());
        }
    }
    t.commit();
}

RowInput extraRow()
{
    RowInput in;
    in.KalaId = 4321;
    in.KalaName = QStringLiteral("ردیف افزوده");
    in.Quantity = QStringLiteral("3");
    in.Price = QStringLiteral("1,250,000");
    in.Discount = QStringLiteral("10");
    in.discountKind = DiscountKind::Percent;
    return in;
}

void BM_CoreOpen(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FactorDocument::open(g_invoice).rows().size());
}
BENCHMARK(BM_CoreOpen)->Unit(benchmark::kMillisecond);

// Adds a row (its stock, the totals, re-reading the rows) and then deletes it again untimed.
void BM_CoreAddRow(benchmark::State &state)
{
    FactorDocument doc = FactorDocument::open(g_invoice);
    for (auto _ : state) {
        doc.addRow(extraRow(), FactorPrintType::Rasmi);
        state.PauseTiming();
        doc.deleteRow(doc.rows().last().FactorDetailsId);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(doc.rows().size());
}
BENCHMARK(BM_CoreAddRow)->Unit(benchmark::kMillisecond);

void BM_CoreSave(benchmark::State &state)
{
    FactorDocument doc = FactorDocument::open(g_invoice);
    for (auto _ : state)
        doc.save({FactorPrintType::Rasmi, QString::number(*doc.record().FactorNo), "1405/09/22", 0, {}, true}, false);
}
BENCHMARK(BM_CoreSave)->Unit(benchmark::kMillisecond);

// The editor made and shown in edit mode: the invoice, its grid with footers and its totals.
void BM_EditorOpen(benchmark::State &state)
{
    for (auto _ : state) {
        TFactorOutEditForm f(FactorEditMode::Edit, g_invoice);
        f.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f.grid()->rowCount());
        state.PauseTiming();
        f.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

// "افزودن" in an open editor: the row written, the grid and totals shown again.
void BM_EditorAddRow(benchmark::State &state)
{
    TFactorOutEditForm f(FactorEditMode::Edit, g_invoice);
    f.show();
    QApplication::processEvents();
    const RowInput in = extraRow();
    for (auto _ : state) {
        state.PauseTiming();
        f.applyItem(in.KalaId);
        f.quantityEdit()->setText(in.Quantity);
        QApplication::processEvents();
        state.ResumeTiming();
        f.command("aAddRow")->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        FactorDocument::open(g_invoice).deleteRow(f.currentRowId());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorAddRow)->Unit(benchmark::kMillisecond);

// "ذخیره کردن " in an open editor of 200 rows (the automatic-message question answered no).
void BM_EditorSave(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *f = new TFactorOutEditForm(FactorEditMode::Edit, g_invoice);
        f->show();
        QApplication::processEvents();
        state.ResumeTiming();
        f->command("aSave")->trigger();
        state.PauseTiming();
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Factor.db");
    Db::createDatabase(path);
    Db::open(path);
    Session::TodayShamsi = QStringLiteral("1405/09/22");
    fill();
    fillOlderInvoices();
    g_invoice = makeInvoice(kRows, kOlderInvoices + 1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Db::close();
    return 0;
}
