/*
 * Shows two tabbed lists of messages, pending and sent, under one shared filter panel. Each List
 * holds its grid, search box, search debounce timer, progress bar, sort order and last count. The
 * filter command snapshots the panel's filter and reloads both lists, and filterOf adds each
 * list's own search text before SmsSendList builds the SQL. The batch commands (approve, reject,
 * check states, resend) work on the checked SMSId values, confirm the count, drive the list's
 * progress bar, report a tally and then reload through applyFilter.
 */
#include "smssendform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "smsfilterpanel.h"
#include "smslineselectform.h"
#include "smsshowform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using SmsSendList::Kind;

// SMSId is the key field for selection, the checked values and the count footer of both grids.
const QString kId = QStringLiteral("SMSId");

// Describes one grid column: its field name, caption, pixel width and display format, which is
// Text unless given.
struct Column {
    const char *field;
    QString caption;
    int width;
    GridFormat format = GridFormat::Text;
};

// The pending list puts the message right after the requester. The sent list moves the line after
// the object id and ends with the send time, state and message under ColMessageLatin.
QList<Column> columnsOf(Kind kind)
{
    const Column id{"SMSId", SmsText::ColId, 70, GridFormat::Integer};
    const Column person{"PersonId", SmsText::ObjectPerson, 70, GridFormat::Integer};
    const Column name{"PersonFullName", SmsText::ColPersonName, 150};
    const Column date{"Date", SmsText::ColDate, 85, GridFormat::Date};
    const Column time{"Time", SmsText::ColTime, 70};
    const Column mobile{"Mobile", SmsText::ColMobile, 100};
    const Column part{"PartText", SmsText::ColPart, 80};
    const Column object{"ObjectText", SmsText::ColObject, 80};
    const Column objectId{"ObjectId", SmsText::ColObjectId, 80, GridFormat::Integer};
    const Column requester{"RequestSendUser", SmsText::ColRequester, 120};
    const Column refId{"RefId", SmsText::ColRefId, 100, GridFormat::Integer};
    const Column state{"State", SmsText::ColState, 140};
    const Column line{"SMSLine", SmsText::ColLine, 110, GridFormat::Integer};
    const Column approver{"AllowSendUser", SmsText::ColApprover, 120};
    if (kind == Kind::Pending)
        return {id,        person, name,  date,  time, mobile, part, object, objectId, requester,
                {"Message", SmsText::ColMessage, 320}, refId, state, line, approver};
    return {id,   person,    name,     date,  time,
            mobile, part,    object,   objectId, line,
            requester, approver, refId, {"SendTimeText", SmsText::ColSendTime, 130}, state,
            {"Message", SmsText::ColMessageLatin, 320}};
}

// Persian and Arabic-Indic digits typed into a box read as Latin digits.
QString latinDigits(QString text)
{
    for (QChar &c : text) {
        // Maps Extended Arabic-Indic digits (U+06F0 to U+06F9) and Arabic-Indic digits (U+0660 to
        // U+0669) onto '0' to '9' by offset. For example, U+06F5 becomes '5'; any other character
        // is kept.
        if (c >= QChar(0x06F0) && c <= QChar(0x06F9))
            c = QChar(u'0' + (c.unicode() - 0x06F0));
        else if (c >= QChar(0x0660) && c <= QChar(0x0669))
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    return text;
}

// Joins message parts with SmsText::LineBreak. For example, {a, b} becomes a, LineBreak, b.
QString lines(std::initializer_list<QString> parts)
{
    QStringList l(parts);
    return l.join(SmsText::LineBreak);
}

} // namespace

TSMSSendForm::TSMSSendForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SMSSendForm"));
    setWindowTitle(SmsText::SendListTitle);
    setLayoutDirection(Qt::RightToLeft);
    // The kinds must be set before makeList, which reads them for the column set and the grid
    // name.
    m_pending.kind = Kind::Pending;
    m_sent.kind = Kind::Sent;

    QAction *aFilter = makeCommand(this, "aFilter", SmsText::Filter);
    QAction *aReturn = makeCommand(this, "aReturn", SmsText::Return);
    // The pending list
    QAction *aAllow = makeCommand(this, "aAllow", SmsText::Allow);
    QAction *aAllowGroup = makeCommand(this, "aAllowGroup", SmsText::AllowGroup);
    QAction *aDelete = makeCommand(this, "aDelete", SmsText::Reject);
    QAction *aDuplicate = makeCommand(this, "aDuplicateNumberDelete", SmsText::DuplicateDelete);
    QAction *aCustom = makeCommand(this, "aCustomSelect", SmsText::CustomSelect);
    QAction *aSelectAll2 = makeCommand(this, "aSelectAll2", SmsText::SelectAll);
    QAction *aUnSelect2 = makeCommand(this, "aUnSelect2", SmsText::UnSelect);
    QAction *aShowSMS2 = makeCommand(this, "aShowSMS2", SmsText::ShowSms);
    QAction *aExport2 = makeCommand(this, "aExport2", SmsText::Export);
    // The sent list
    QAction *aCheckState = makeCommand(this, "aCHeckState", SmsText::CheckState);
    QAction *aResend = makeCommand(this, "aResend", SmsText::Resend);
    QAction *aSelectAll1 = makeCommand(this, "aSelectAll1", SmsText::SelectAll);
    QAction *aUnSelect1 = makeCommand(this, "aUnSelect1", SmsText::UnSelect);
    QAction *aShowSMS1 = makeCommand(this, "aShowSMS1", SmsText::ShowSms);
    QAction *aExport1 = makeCommand(this, "aExport1", SmsText::Export);

    connect(aFilter, &QAction::triggered, this, &TSMSSendForm::applyFilter);
    connect(aReturn, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });
    // False approves the messages one by one; true approves them in groups.
    connect(aAllow, &QAction::triggered, this, [this] { approve(false); });
    connect(aAllowGroup, &QAction::triggered, this, [this] { approve(true); });
    connect(aDelete, &QAction::triggered, this, &TSMSSendForm::reject);
    connect(aDuplicate, &QAction::triggered, this, &TSMSSendForm::removeDuplicates);
    connect(aCustom, &QAction::triggered, this, &TSMSSendForm::customSelect);
    connect(aSelectAll2, &QAction::triggered, this, [this] { m_pending.grid->checkAll(); });
    connect(aUnSelect2, &QAction::triggered, this, [this] { m_pending.grid->uncheckAll(); });
    connect(aShowSMS2, &QAction::triggered, this, [this] { showMessageText(m_pending); });
    connect(aExport2, &QAction::triggered, this, [this] { exportList(m_pending); });
    connect(aCheckState, &QAction::triggered, this, &TSMSSendForm::checkStates);
    connect(aResend, &QAction::triggered, this, &TSMSSendForm::resend);
    connect(aSelectAll1, &QAction::triggered, this, [this] { m_sent.grid->checkAll(); });
    connect(aUnSelect1, &QAction::triggered, this, [this] { m_sent.grid->uncheckAll(); });
    connect(aShowSMS1, &QAction::triggered, this, [this] { showMessageText(m_sent); });
    connect(aExport1, &QAction::triggered, this, [this] { exportList(m_sent); });

    m_filterPanel = new SmsFilterPanel(this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterPanel, 1);
    auto *side = new QVBoxLayout;
    for (QAction *a : {aFilter, aReturn}) {
        CommandButton *b = new CommandButton(a, this);
        b->setMinimumWidth(90);
        side->addWidget(b);
    }
    side->addStretch(1);
    filterRow->addLayout(side);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ListTabs"));
    // The pending list is the first tab and is shown at start.
    m_tabs->addTab(makeList(m_pending, {aAllow, aAllowGroup, aDelete, aDuplicate, aCustom, aSelectAll2, aUnSelect2,
                                        aShowSMS2, aExport2}),
                   SmsText::PendingTab);
    m_tabs->addTab(makeList(m_sent, {aCheckState, aResend, aSelectAll1, aUnSelect1, aShowSMS1, aExport1}),
                   SmsText::SentTab);
    m_tabs->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_tabs, 1);

    // The first load goes through applyFilter, so it uses the panel's initial filter.
    applyFilter();
}

QWidget *TSMSSendForm::makeList(List &list, const QList<QAction *> &commands)
{
    auto *page = new QWidget(this);
    DataGrid *g = new DataGrid(page);
    // The lambdas below capture the List by reference. That is valid because the List is a member
    // of this form, whose child widgets own the timer and the grid.
    list.grid = g;
    g->setObjectName(list.kind == Kind::Pending ? QStringLiteral("PendingGrid") : QStringLiteral("SentGrid"));
    for (const Column &c : columnsOf(list.kind))
        g->addColumn(QLatin1String(c.field), c.caption, c.width, c.format);
    // These three columns are marked unsortable; a header click on any other column goes to
    // sortList.
    for (const char *computed : {"PartText", "ObjectText", "SendTimeText"})
        g->setColumnSortable(QLatin1String(computed), false);
    g->setKeyField(kId);
    g->setMultiSelect(true);
    // Only what the view shows is read; the statement stays open while the list is looked at.
    g->setIncrementalLoading(true, 200);
    g->setReadRestWhenIdle(false);
    // Header clicks do not sort in the view. They store the order and reload the list with SQL
    // built for that order.
    g->setQuerySortHandler([this, &list](const QString &field, Qt::SortOrder order) { sortList(list, field, order); });
    // The footer shows a count of 0 until the first reload sets the real count.
    g->setFooter(kId, FooterKind::Text, SmsText::CountPrefix + QLatin1Char('0'));

    list.search = new QLineEdit(page);
    list.search->setObjectName(QStringLiteral("SearchBox"));
    list.search->setClearButtonEnabled(true);
    list.searchDelay = new QTimer(page);
    list.searchDelay->setSingleShot(true);
    list.searchDelay->setInterval(300);
    // Every keystroke restarts the 300 ms single-shot timer, so typing five characters 100 ms
    // apart causes a single reload.
    connect(list.search, &QLineEdit::textChanged, list.searchDelay, qOverload<>(&QTimer::start));
    connect(list.searchDelay, &QTimer::timeout, this, [this, &list] { reload(list); });

    list.progress = new QProgressBar(page);
    list.progress->setObjectName(QStringLiteral("ProgressBar"));
    list.progress->setTextVisible(false);
    list.progress->setMaximumHeight(10);
    list.progress->setValue(0);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    for (QAction *a : commands)
        buttons->addWidget(new CommandButton(a, page));
    buttons->addStretch(1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(SmsText::SearchCaption, page));
    searchRow->addWidget(list.search, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addLayout(searchRow);
    layout->addWidget(g, 1);
    layout->addWidget(list.progress);
    return page;
}

void TSMSSendForm::applyFilter()
{
    // The panel's filter is copied once here, and both lists reload against that copy.
    m_filter = m_filterPanel->filter();
    reload(m_pending);
    reload(m_sent);
}

SmsSendList::Filter TSMSSendForm::filterOf(const List &list) const
{
    // The shared filter is copied, and only the search text differs between the two lists.
    SmsSendList::Filter f = m_filter;
    f.search = list.search->text();
    return f;
}

void TSMSSendForm::reload(List &list)
{
    try {
        const SmsSendList::Filter f = filterOf(list);
        // With a filter that an index serves, the count comes first and tells SQLite's best way
        // to the first page (through the filter's index when few rows match). Any other filter
        // costs a pass over the list to count: the page is read first, and when it holds every
        // match the count is known without that pass.
        SmsSendList::Plan plan = SmsSendList::Plan::FollowOrder;
        std::optional<qint64> count;
        // An empty filter, or one the index does not serve, skips the up-front count.
        if (!f.isEmpty() && f.countsCheaply()) {
            count = SmsSendList::count(list.kind, f);
            // planFor weighs the matching count against the unfiltered total, for example 30
            // matches out of 500000 rows.
            plan = SmsSendList::planFor(*count, SmsSendList::count(list.kind, {}));
        }
        QVariantList params;
        // selectSql fills params with the bound values that setQuery needs alongside the
        // statement.
        list.grid->setQuery(SmsSendList::selectSql(list.kind, f, list.order, &params, plan), params);
        if (!count)
            count = list.grid->hasPendingRows() ? SmsSendList::count(list.kind, f) : list.grid->fetchedRowCount();
        list.count = *count;
        list.grid->setFooter(kId, FooterKind::Text, SmsText::CountPrefix + QString::number(list.count));
        // The header's sort indicator is made to match the order used in the SQL.
        list.grid->setQuerySort(list.order.field, list.order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TSMSSendForm::sortList(List &list, const QString &field, Qt::SortOrder order)
{
    list.order.field = field;
    list.order.descending = order == Qt::DescendingOrder;
    reload(list);
}

QList<qint64> TSMSSendForm::selectedIds(List &list, bool *none)
{
    QList<qint64> ids;
    // Collects the SMSId of every checked row.
    for (const QVariant &v : list.grid->checkedValues(kId))
        ids << v.toLongLong();
    *none = ids.isEmpty();
    if (*none)
        TLib::Message(SmsText::NothingSelected, ZvMsgType::Warning, ZvMsgButton::Ok);
    return ids;
}

bool TSMSSendForm::confirmCount(int count)
{
    // The question reads prefix, count, suffix, and it is true only on Yes.
    return TLib::Message(SmsText::AskCountPrefix + QString::number(count) + SmsText::AskCountSuffix,
                         ZvMsgType::Warning, ZvMsgButton::YesNo);
}

SmsSendList::Progress TSMSSendForm::progressOf(List &list)
{
    QProgressBar *bar = list.progress;
    bar->setValue(0);
    // The callback keeps only the bar pointer. A total of 0 still gives a maximum of 1, and
    // repaint draws the bar at once while a long batch is running.
    return [bar](int done, int total) {
        bar->setMaximum(std::max(total, 1));
        bar->setValue(done);
        bar->repaint();
    };
}

// Fills the bar completely when a batch ends.
void TSMSSendForm::doneProgress(List &list) { list.progress->setValue(list.progress->maximum()); }

void TSMSSendForm::approve(bool inGroups)
{
    bool none = false;
    const QList<qint64> ids = selectedIds(m_pending, &none);
    if (none || !confirmCount(int(ids.size())))
        return;
    // A result of 0 means the chooser was closed or the user has no send permission.
    const qint64 line = TSMSLineSelectForm::ask();
    if (line == 0)
        return;
    try {
        // A GSM device outside this program sends on a GSM line: single approval leaves it alone.
        if (!inGroups && SmsSetup::isGsmLine(line))
            return;
        if (!TLib::Message(lines({SmsText::AskLinePrefix + QString::number(line) + SmsText::AskLineMiddle,
                                  SmsText::AskLineEnd}),
                           ZvMsgType::Information, ZvMsgButton::YesNo))
            return;
        // The tally reports how many messages were sent and how many requests failed.
        const SmsSendList::Tally t = inGroups ? SmsSendList::approveInGroups(ids, line, progressOf(m_pending))
                                              : SmsSendList::approveEach(ids, line, progressOf(m_pending));
        doneProgress(m_pending);
        m_pending.grid->uncheckAll();
        TLib::Message(lines({SmsText::SentCount + QString::number(t.sent),
                             SmsText::RequestsFailed + QString::number(t.failed)}),
                      ZvMsgType::Information, ZvMsgButton::Ok);
    } catch (const std::exception &e) {
        // After either success or an error, both lists are reloaded.
        TLib::ErrorRecorder(e);
    }
    applyFilter();
}

void TSMSSendForm::reject()
{
    bool none = false;
    const QList<qint64> ids = selectedIds(m_pending, &none);
    if (none || !confirmCount(int(ids.size())))
        return;
    try {
        // Rejecting deletes the checked pending rows.
        SmsSendList::deleteRows(ids);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    m_pending.grid->uncheckAll();
    TLib::Message(SmsText::Rejected, ZvMsgType::Information, ZvMsgButton::Ok);
    applyFilter();
}

void TSMSSendForm::removeDuplicates()
{
    if (m_pending.grid->isEmpty())
        return;
    if (!TLib::Message(SmsText::DuplicateQuestion, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        // Duplicates are removed among the pending rows that match the current filter and this
        // list's search text.
        SmsSendList::removeDuplicates(filterOf(m_pending));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    // The pending list is then reloaded in ascending mobile order.
    m_pending.order = {QStringLiteral("Mobile"), false};
    reload(m_pending);
    TLib::Message(SmsText::DuplicatesDeleted, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSMSSendForm::customSelect()
{
    // The box offers 1000 as its default. A cancel returns nothing and ends the command.
    const std::optional<QString> answer =
        UiServices::instance().inputBoxOrCancel(SmsText::CustomCaption, SmsText::CustomPrompt, QStringLiteral("1000"));
    if (!answer)
        return;
    bool ok = false;
    // For example, a typed Persian-digit 500 with trailing spaces reads as 500. Text that is not a
    // number, or a negative value, is refused.
    const qint64 n = latinDigits(*answer).trimmed().toLongLong(&ok);
    if (!ok || n < 0) {
        TLib::Message(SmsText::BadInput, ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    // The count is capped at the list's last count, so 1000 on a list of 350 checks 350.
    m_pending.grid->checkFirst(int(std::min<qint64>(n, m_pending.count)));
}

void TSMSSendForm::showMessageText(List &list)
{
    // Only the current row's message is shown, and an empty message opens nothing.
    const QString text = list.grid->currentValue(QStringLiteral("Message")).toString();
    if (!text.isEmpty())
        TsmsShowForm::showText(text);
}

void TSMSSendForm::exportList(List &list)
{
    if (list.grid->isEmpty())
        return;
    QString path = UiServices::instance().saveFileName(SmsText::Export, SmsText::ExportFilter);
    if (path.isEmpty())
        return;
    // A name without a suffix gets .xlsx, so report becomes report.xlsx.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    try {
        QVariantList params;
        // The export reruns the list's statement with the same filter, search and order, and reads
        // it through its own query rather than from the grid's loaded rows.
        QSqlQuery data =
            TLib::RunQuery(SmsSendList::selectSql(list.kind, filterOf(list), list.order, &params), params);
        exportexcel(path, data);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    TLib::Message(SmsText::ExportDone, ZvMsgType::Information, ZvMsgButton::Ok);
}

void TSMSSendForm::checkStates()
{
    bool none = false;
    const QList<qint64> ids = selectedIds(m_sent, &none);
    if (none || !confirmCount(int(ids.size())))
        return;
    // The current row's id is kept so the same row can be reselected after the reload.
    const QVariant current = m_sent.grid->currentValue(kId);
    try {
        SmsSendList::checkStates(ids, progressOf(m_sent));
        doneProgress(m_sent);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    TLib::Message(SmsText::StatesChecked, ZvMsgType::Information, ZvMsgButton::Ok);
    applyFilter();
    // The row is reselected only when a row was current before the check.
    if (current.isValid())
        m_sent.grid->selectRowWhere(kId, current);
}

void TSMSSendForm::resend()
{
    bool none = false;
    const QList<qint64> ids = selectedIds(m_sent, &none);
    if (none || !confirmCount(int(ids.size())))
        return;
    try {
        const SmsSendList::Tally t = SmsSendList::resend(ids, progressOf(m_sent));
        doneProgress(m_sent);
        m_sent.grid->uncheckAll();
        QString text = lines({SmsText::SentCount + QString::number(t.sent),
                              SmsText::RequestsFailed + QString::number(t.failed)});
        // The skipped count is added only when at least one message was skipped.
        if (t.skipped > 0)
            text += SmsText::LineBreak + SmsText::DeliveredSkipped + QString::number(t.skipped);
        TLib::Message(text, ZvMsgType::Information, ZvMsgButton::Ok);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    applyFilter();
}
