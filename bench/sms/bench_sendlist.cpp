// The sent and pending message list with 100,000 messages in each list: opening the screen, applying
// a filter, sorting by a title and searching, each to the first rows painted, beside the bare
// statements read to their last row. Runs headless on a database made from the creation script.
//
// SMS_BENCH_DIR=<folder> keeps the database there (sendlist.db) with the statements (*.sql, values
// written in) so that the same SELECTs can be timed in the sqlite3 shell:
//   sqlite3 sendlist.db -cmd '.timer on' '.output /dev/null' '.read open.sql'
#include "core/sms/smssendlist.h"
#include "core/sms/smstexts.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/testdb.h"
#include "ui/sms/smsfilterpanel.h"
#include "ui/sms/smssendform.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using SmsSendList::Kind;
constexpr int kPerList = 100000;

std::unique_ptr<TestDatabase> g_db;

void fill()
{
    g_db = std::make_unique<TestDatabase>();
    g_db->loginAdmin();
    TLib::ExecSql(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 5000) "
                                 "INSERT INTO Person (PersonId, PersonFullName, Mobile) "
                                 "SELECT i, 'مشتری ' || i, '0912' || substr('0000000' || i, -7) FROM k"));
    // Requests in the order they were made, a thousand a day over 200 days (SMSId, Date and Time
    // grow together as the program makes them), every part; every other one sent, a quarter of the
    // sent ones with a delivery state from a status check.
    TLib::ExecSql(
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
            "INSERT INTO SMSSend (SMSId, PersonId, DateTime, Date, Time, Message, Mobile, RefId, State, PartName, "
            "ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send, SendYear, SendMonth, SendDay, "
            "SendHour, SendMinutes) "
            "SELECT i, i % 5000 + 1, '2026/12/13 10:00:00', "
            "'1405/' || substr('0' || ((i / 1000) / 30 + 1), -2) || '/' || substr('0' || ((i / 1000) % 30 + 1), -2), "
            "substr('0' || ((i % 1000) * 86 / 3600), -2) || ':' || substr('0' || ((i % 1000) * 86 / 60 % 60), -2) "
            "|| ':' || substr('0' || ((i % 1000) * 86 % 60), -2), "
            "'مشتری گرامی، فاکتور شماره ' || i || ' به مبلغ ' || (i * 1000) || ' ریال برای شما صادر شد.', "
            "'0912' || substr('0000000' || (i * 7919 % 40000), -7), CASE WHEN i % 2 THEN 700000 + i END, "
            "CASE WHEN i % 2 = 0 THEN ? WHEN i % 8 = 1 THEN ? ELSE ? END, "
            "CASE i % 3 WHEN 0 THEN 'Person' WHEN 1 THEN 'Factor' ELSE 'All' END, "
            "CASE i % 3 WHEN 1 THEN 'Factor' ELSE 'Person' END, i % 5000 + 1, 3000123, 'مدیر سیستم', "
            "CASE WHEN i % 2 THEN 'مدیر سیستم' ELSE '' END, i % 2, 0, 0, 0, 0, 0 FROM k"),
        {2 * kPerList, SmsText::StateNone, SmsText::StatusPrefix + SmsText::StateDelivered, SmsText::StateHanded});
    TLib::ExecSql(QStringLiteral("ANALYZE"));
}

// The statement with its values written in, for the sqlite3 shell.
QString literal(QString sql, const QVariantList &params)
{
    for (const QVariant &v : params) {
        const int at = sql.indexOf(QLatin1Char('?'));
        QString text = v.toString();
        const QString value = v.typeId() == QMetaType::QString
                                  ? QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'')
                                  : text;
        sql.replace(at, 1, value);
    }
    return sql + QStringLiteral(";\n");
}

SmsSendList::Filter stateFilter()
{
    SmsSendList::Filter f;
    f.state = SmsText::StateHanded;
    return f;
}
SmsSendList::Filter searchFilter()
{
    SmsSendList::Filter f;
    f.search = QStringLiteral("091200123");
    return f;
}

void keepStatements(const QString &dir)
{
    struct Statement {
        const char *name;
        Kind kind;
        SmsSendList::Filter filter;
        SmsSendList::Order order;
    };
    const QList<Statement> statements{{"open", Kind::Pending, {}, {}},
                                      {"filter", Kind::Sent, stateFilter(), {}},
                                      {"sort", Kind::Pending, {}, {QStringLiteral("Mobile"), false}},
                                      {"search", Kind::Pending, searchFilter(), {}},
                                      {"sortname", Kind::Pending, {}, {QStringLiteral("PersonFullName"), false}}};
    for (const Statement &s : statements) {
        QVariantList params;
        const QString sql = SmsSendList::selectSql(s.kind, s.filter, s.order, &params);
        QFile f(QDir(dir).filePath(QString::fromLatin1(s.name) + QStringLiteral(".sql")));
        if (f.open(QIODevice::WriteOnly))
            f.write(literal(sql, params).toUtf8());
    }
    QSqlQuery(Db::connection()).exec(QStringLiteral("VACUUM INTO '%1'").arg(QDir(dir).filePath("sendlist.db")));
}

void showFirstRows(TSMSSendForm &form)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.grid(Kind::Pending)->fetchedRowCount());
}

// The screen on show at the size of a main window's working area.
struct ShownList {
    ShownList()
    {
        form.resize(1340, 640);
        form.show();
    }
    // A title click on a column of the pending list.
    void clickTitle(const char *field)
    {
        DataGrid *g = form.grid(Kind::Pending);
        emit g->view()->horizontalHeader()->sectionClicked(
            g->model()->modelColumnOf(g->model()->gridColumnIndex(QLatin1String(field))));
        showFirstRows(form);
    }
    TSMSSendForm form;
};

// Opening the screen: both lists' first pages and their counts, painted.
void BM_OpenList(benchmark::State &state)
{
    for (auto _ : state) {
        ShownList list;
        showFirstRows(list.form);
    }
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);

// "نمایش" with the state filter on: both lists again.
void BM_FilterByState(benchmark::State &state)
{
    ShownList list;
    TSMSSendForm &form = list.form;
    SmsFilterPanel *p = form.filterPanel();
    p->check(SmsFilterPanel::State)->setChecked(true);
    QComboBox *states = p->combo(SmsFilterPanel::State);
    states->setCurrentIndex(states->findText(SmsText::StateHanded));
    for (auto _ : state) {
        form.applyFilter();
        showFirstRows(form);
    }
}
BENCHMARK(BM_FilterByState)->Unit(benchmark::kMillisecond);

// A title click on the mobile number of the pending list.
void BM_SortByMobile(benchmark::State &state)
{
    ShownList list;
    for (auto _ : state)
        list.clickTitle("Mobile");
}
BENCHMARK(BM_SortByMobile)->Unit(benchmark::kMillisecond);

// A title click on the customer's name: no index serves it, every row of the list is sorted.
void BM_SortByName(benchmark::State &state)
{
    ShownList list;
    for (auto _ : state)
        list.clickTitle("PersonFullName");
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

// Typing a number into the pending list's search box (after its short pause).
void BM_SearchPending(benchmark::State &state)
{
    ShownList list;
    TSMSSendForm &form = list.form;
    for (auto _ : state) {
        form.searchBox(Kind::Pending)->setText(state.iterations() % 2 ? QStringLiteral("091200123")
                                                                      : QStringLiteral("0912001234"));
        form.applyFilter();
        showFirstRows(form);
    }
}
BENCHMARK(BM_SearchPending)->Unit(benchmark::kMillisecond);

// The bare statements read to their last row, for comparison.
void BM_BareStatement(benchmark::State &state)
{
    const SmsSendList::Filter filters[] = {{}, stateFilter(), {}, searchFilter(), {}};
    const Kind kinds[] = {Kind::Pending, Kind::Sent, Kind::Pending, Kind::Pending, Kind::Pending};
    const SmsSendList::Order orders[] = {{}, {}, {QStringLiteral("Mobile"), false}, {}, {QStringLiteral("PersonFullName"), false}};
    const int which = int(state.range(0));
    QVariantList params;
    const QString sql = SmsSendList::selectSql(kinds[which], filters[which], orders[which], &params);
    for (auto _ : state) {
        QSqlQuery q = TLib::RunQuery(sql, params);
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BareStatement)->ArgName("open_filter_sort_search_name")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The footer counts.
void BM_Counts(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(SmsSendList::count(Kind::Pending, {}));
        benchmark::DoNotOptimize(SmsSendList::count(Kind::Sent, stateFilter()));
    }
}
BENCHMARK(BM_Counts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    fill();
    const QString keep = qEnvironmentVariable("SMS_BENCH_DIR");
    if (!keep.isEmpty())
        keepStatements(keep);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db.reset();
    return 0;
}
