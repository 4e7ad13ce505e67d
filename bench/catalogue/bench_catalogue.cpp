// The catalogue with 50,000 items in 10 groups: the picker's folded LIKE search for each keystroke
// of a typed name (the query alone, its first page, and the picker refreshing its grid), and the
// catalogue list reading the items of one group. Runs headless on a fresh database made from the
// creation script.
#include "core/catalogue/catalogue.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/catalogue/kalalistform.h"
#include "ui/catalogue/kalasearchform.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 50000;
constexpr int kGroups = 10;

// Names made of common words, a fifth of them saved with the Arabic yeh and kaf.
void fillCatalogue()
{
    const QStringList first{"شیر", "پنیر", "ماست", "کره", "نان", "کیک", "بیسکویت", "چای", "قهوه", "برنج",
                            "روغن", "شکر", "نمک", "ادویه", "کنسرو", "آبمیوه", "نوشابه", "دوغ", "خامه", "تخم مرغ"};
    const QStringList second{"کم چرب", "پرچرب", "ایرانی", "خارجی", "ویژه", "ممتاز", "خانواده", "اقتصادی", "کوچک",
                             "بزرگ"};
    Db::Transaction t;
    for (int g = 1; g <= kGroups; ++g)
        TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)",
                      {g, QStringLiteral("گروه %1").arg(g)});
    QSqlQuery q(Db::connection());
    q.prepare("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, KalaCode, KalaPrice, Number, TaxCode, Active,"
              " KalaOrKhadamat, VahedId, CreateInfo, EditInfo) VALUES (?, ?, ?, ?, ?, ?, '2330000000001', 1, 1, 1, ?, ?)");
    const QString stamp = QStringLiteral("مدیر سیستم | admin | UserId:1 | SHOP-PC | 1405/09/22 | 10:15:00");
    for (int i = 1; i <= kItems; ++i) {
        QString name = first.at(i % first.size()) + ' ' + second.at((i / first.size()) % second.size()) + ' '
                       + QString::number(i);
        if (i % 5 == 0)
            name.replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
        q.addBindValue(i);
        q.addBindValue(1 + i % kGroups);
        q.addBindValue(name);
        q.addBindValue(QString::number(i));
        q.addBindValue((i * 7919LL) % 5000000);
        q.addBindValue(i % 300);
        q.addBindValue(stamp);
        q.addBindValue(stamp);
        if (!q.exec())
            throw Db::errorFrom(q.lastError());
    }
    t.commit();
}

// What a person types, one keystroke after another.
const QString kTyped = QStringLiteral("کیک ویژه 12");

// The picker's statement for the first n keys typed, read to the end forward-only as the grid does.
void BM_PickerQuery(benchmark::State &state)
{
    const QString typed = kTyped.left(int(state.range(0)));
    const QString sql = KalaRepository::searchSql();
    const QVariantList params = KalaRepository::searchParams(typed);
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            throw Db::errorFrom(q.lastError());
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < 6; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.SetLabel(typed.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PickerQuery)->DenseRange(1, 11, 1)->Unit(benchmark::kMillisecond);

// The same statement read only as far as a grid's first page (200 rows): what a keystroke waits for
// when the rows come in the order of an index rather than from a sort of every match.
void BM_PickerQueryFirstPage(benchmark::State &state)
{
    const QString typed = kTyped.left(int(state.range(0)));
    const QString sql = KalaRepository::searchSql();
    const QVariantList params = KalaRepository::searchParams(typed);
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            throw Db::errorFrom(q.lastError());
        rows = 0;
        while (rows < 200 && q.next()) {
            for (int i = 0; i < 6; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.SetLabel(typed.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PickerQueryFirstPage)->DenseRange(1, 11, 1)->Unit(benchmark::kMillisecond);

// One whole keystroke in the picker: the name box goes from the text less its last letter to the
// text, and the time runs until the grid has painted its first rows (query, rows read, current row,
// layout and paint). Broad keys first ("ک" matches 22,000 items, "کی" 2,500), then narrow ones,
// then the hardest: texts of yeh and kaf alone that match nothing, so that every name is tested
// and no letter of the text narrows the names cheaply.
const QString kKeystrokes[] = {QStringLiteral("ک"),        QStringLiteral("کی"),
                               QStringLiteral("ر"),        QStringLiteral("کیک "),
                               QStringLiteral("کیک ویژه"), QStringLiteral("کیک ویژه 12"),
                               QStringLiteral("xyz"),      QStringLiteral("ککک"),
                               QStringLiteral("یییی")};

void BM_PickerKeystroke(benchmark::State &state)
{
    const QString typed = kKeystrokes[state.range(0)];
    TKalaSearchForm picker;
    picker.resize(800, 500);
    picker.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        picker.nameBox()->setText(typed.left(typed.size() - 1));
        QApplication::processEvents();
        state.ResumeTiming();
        picker.nameBox()->setText(typed);
        QApplication::processEvents();
    }
    state.SetLabel(typed.toStdString());
    state.counters["rows"] = picker.grid()->rowCount();
}
BENCHMARK(BM_PickerKeystroke)->DenseRange(0, 8, 1)->Unit(benchmark::kMillisecond);

// The picker refreshing its grid as each key of the name is typed (query plus the grid's load),
// averaged over the keys; emptying the box between rounds is not timed.
void BM_PickerScreenPerKeystroke(benchmark::State &state)
{
    TKalaSearchForm picker;
    picker.resize(800, 500);
    picker.show();
    const int keys = int(kTyped.size());
    for (auto _ : state) {
        state.PauseTiming();
        picker.nameBox()->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int k = 1; k <= keys; ++k) {
            picker.nameBox()->setText(kTyped.left(k));
            QApplication::processEvents();
        }
    }
    state.counters["ms_per_key"] =
        benchmark::Counter(double(state.iterations() * keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PickerScreenPerKeystroke)->Unit(benchmark::kMillisecond);

// A first keystroke that matches most of the catalogue: the heaviest single refresh.
void BM_PickerScreenBroadKeystroke(benchmark::State &state)
{
    TKalaSearchForm picker;
    picker.show();
    bool flip = false;
    for (auto _ : state) {
        picker.nameBox()->setText(flip ? QStringLiteral("ی") : QStringLiteral("ر"));
        QApplication::processEvents();
        flip = !flip;
    }
    state.counters["rows"] = picker.grid()->rowCount();
}
BENCHMARK(BM_PickerScreenBroadKeystroke)->Unit(benchmark::kMillisecond);

// The catalogue list switching from one group (5,000 items) to the next.
void BM_ListSwitchGroup(benchmark::State &state)
{
    TKalaListForm list;
    list.resize(1100, 600);
    list.show();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kGroups;
        list.groupGrid()->setCurrentRow(row);
        QApplication::processEvents();
    }
    state.counters["rows"] = list.itemGrid()->rowCount();
}
BENCHMARK(BM_ListSwitchGroup)->Unit(benchmark::kMillisecond);

// The worst case of the list: all 50,000 items in the group shown.
void BM_ListWholeCatalogueInOneGroup(benchmark::State &state)
{
    TLib::ExecSql("UPDATE Kala SET KalaGroupId = 1");
    {
        TKalaListForm list;
        list.resize(1100, 600);
        list.show();
        for (auto _ : state) {
            list.itemGrid()->refresh();
            QApplication::processEvents();
        }
        state.counters["rows"] = list.itemGrid()->rowCount();
    }
    TLib::ExecSql("UPDATE Kala SET KalaGroupId = 1 + KalaId % ?", {kGroups});
}
BENCHMARK(BM_ListWholeCatalogueInOneGroup)->Unit(benchmark::kMillisecond);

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
    fillCatalogue();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Db::close();
    return 0;
}
