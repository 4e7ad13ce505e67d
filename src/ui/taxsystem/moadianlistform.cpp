/*
 * Builds the queue screen and runs its commands. The constructor loads the session's settings and
 * makes the transport, the named commands and one page per QueueTab, then reads every list. Each
 * command handler checks the current tab and collects the checked MoadianId values, or the current
 * one. It passes them to a MoadianQueue call and hands the QueueRefresh it returns to apply, which
 * reloads every list, the current one or none. Send and inquiry run through runner(), which is
 * either an injected QueueProgressRunner or a DialogProgressRunner created on first use.
 */
#include "moadianlistform.h"

#include "taxprogressdialog.h"
#include "core/store/lib.h"
#include "core/taxsystem/moadiansession.h"
#include "core/taxsystem/taxtexts.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The button of a command (named after it, for tests); with a menu it opens the menu of choices.
CommandButton *commandButton(QAction *action, QMenu *menu, QWidget *parent)
{
    // The button copies the action's text and its enabled and visible state, so whatever changes
    // the action also changes every button made for it.
    auto *b = new CommandButton(action, parent);
    // The action's name plus "Button", so "aInquiry" gives "aInquiryButton". One action gets a
    // button on several pages, so such names repeat across pages.
    b->setObjectName(action->objectName() + QStringLiteral("Button"));
    if (menu)
        b->setMenu(menu);
    return b;
}

} // namespace

TMoadianListForm::TMoadianListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoadianListForm"));
    setWindowTitle(MoadianText::Title);
    // Closing deletes the form, and with it the transport and the dialog runner it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);

    // The tax system's settings hold from here until the screen is opened again.
    MoadianSession &session = MoadianSession::current();
    // Settings are loaded before the transport is made from the same session.
    session.loadSettings();
    m_transport = TaxQueueTransport::create(session);

    // Each command is a direct child QAction under the given name, which command(name) looks up.
    m_aSend = makeCommand(this, "aSend", MoadianText::Send);
    m_aDelete = makeCommand(this, "aDelete", MoadianText::Delete);
    m_aReference = makeCommand(this, "aReferenceChange", MoadianText::ReferenceChange);
    m_aState = makeCommand(this, "aStateChange", MoadianText::StateChange);
    m_aBillType = makeCommand(this, "aBillTypeChange", MoadianText::BillTypeChange);
    m_aBillSubject = makeCommand(this, "aBillSubjectChange", MoadianText::BillSubjectChange);
    m_aInquiry = makeCommand(this, "aInquiry", MoadianText::Inquiry);
    m_aReturn = makeCommand(this, "aReturn", MoadianText::Return);
    // The state, bill type and bill subject actions get no triggered handler here; their choices
    // arrive through the menu items built in makePage.
    connect(m_aSend, &QAction::triggered, this, &TMoadianListForm::sendSelected);
    connect(m_aDelete, &QAction::triggered, this, &TMoadianListForm::deleteSelected);
    connect(m_aReference, &QAction::triggered, this, &TMoadianListForm::changeReference);
    connect(m_aInquiry, &QAction::triggered, this, &TMoadianListForm::inquireSelected);
    connect(m_aReturn, &QAction::triggered, this, &TMoadianListForm::goHome);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("MoadianTabs"));
    // Tab index t holds the page of QueueTab value t, so currentTab() can cast the tab index
    // straight back to the enum.
    for (int t = 0; t < static_cast<int>(TabCount); ++t) {
        const auto tab = static_cast<QueueTab>(t);
        m_tabs->addTab(makePage(tab), MoadianQueue::tabCaption(tab));
    }
    m_tabs->setCurrentIndex(0);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // The return button sits once below the tabs rather than on each page.
    bottom->addWidget(commandButton(m_aReturn, nullptr, this));

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs, 1);
    main->addLayout(bottom);

    // Runs after every grid exists; on this first pass each empty grid gets its query set.
    refreshAll();
}

TMoadianListForm::~TMoadianListForm() = default;

QWidget *TMoadianListForm::makePage(QueueTab tab)
{
    auto *page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("Page%1").arg(static_cast<int>(tab)));
    const std::size_t i = static_cast<std::size_t>(tab);
    // Only Unsent and Error pages get the bill type and subject menus; on other tabs those slots
    // keep the nullptr they start with.
    const bool editable = tab == QueueTab::Unsent || tab == QueueTab::Error;

    // A state menu is made only where stateTargets lists targets, so a tab with none keeps a null
    // state menu.
    if (!MoadianQueue::stateTargets(tab).isEmpty())
        m_stateMenus[i] = makeMenu(page, "StateMenu", MoadianQueue::stateTargets(tab), MoadianQueue::stateCaption,
                                   [this](int v) { changeState(v); });
    if (editable) {
        // Bill types 1 to 3 and subjects 1 to 4. Each item stores its value and, when triggered,
        // calls the handler with it.
        m_typeMenus[i] = makeMenu(page, "BillTypeMenu", {1, 2, 3}, MoadianQueue::billTypeCaption,
                                  [this](int v) { changeBillType(v); });
        m_subjectMenus[i] = makeMenu(page, "BillSubjectMenu", {1, 2, 3, 4}, MoadianQueue::billSubjectCaption,
                                     [this](int v) { changeBillSubject(v); });
    }

    // The commands on one row and the menus on the next, so that no caption is cut on a narrow
    // screen; buttons never shrink below their text.
    auto *commands = new QHBoxLayout;
    auto *menus = new QHBoxLayout;
    // Minimum horizontal policy lets a button grow but never become narrower than its text needs.
    const auto button = [&](QHBoxLayout *row, QAction *action, QMenu *menu = nullptr) {
        auto *b = commandButton(action, menu, page);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        row->addWidget(b);
    };
    // Unsent and Error get four commands on one row and the three menu buttons on the next. Sent
    // gets inquiry and state on one row. Every other tab shows only its grid.
    switch (tab) {
    case QueueTab::Unsent:
    case QueueTab::Error:
        button(commands, m_aDelete);
        button(commands, m_aReference);
        button(commands, m_aSend);
        button(commands, m_aInquiry);
        // The same state, bill type and subject actions serve every page; only the menus attached
        // to them are per page.
        button(menus, m_aState, m_stateMenus[i]);
        button(menus, m_aBillType, m_typeMenus[i]);
        button(menus, m_aBillSubject, m_subjectMenus[i]);
        break;
    case QueueTab::Sent:
        button(commands, m_aInquiry);
        button(commands, m_aState, m_stateMenus[i]);
        break;
    default:
        break;
    }

    m_grids[i] = makeGrid(tab, page);
    auto *l = new QVBoxLayout(page);
    // A row with no buttons is deleted because it was never given a parent. On the Sent page the
    // menu row goes this way, and on other tabs both rows do.
    for (QHBoxLayout *row : {commands, menus}) {
        if (row->count() == 0) {
            delete row;
            continue;
        }
        // The trailing stretch packs the buttons toward the reading start, which is the right edge
        // in right to left.
        row->addStretch(1);
        l->addLayout(row);
    }
    // The grid takes all remaining height.
    l->addWidget(m_grids[i], 1);
    return page;
}

DataGrid *TMoadianListForm::makeGrid(QueueTab tab, QWidget *parent)
{
    auto *g = new DataGrid(parent);
    g->setObjectName(QStringLiteral("MoadianGrid%1").arg(static_cast<int>(tab)));
    // Fields are bound by name, so the list query must return these columns. The computed columns
    // read BillSubject, NaghdPay, MoadianTypeId, MoadianTypeName and ReferenceNumber from each
    // row.
    g->addColumn(QStringLiteral("FactorNo"), MoadianText::ColFactorNo, 70, GridFormat::Integer);
    g->addColumn(QStringLiteral("FactorDate"), MoadianText::ColFactorDate, 85, GridFormat::Date);
    g->addColumn(QStringLiteral("TotalPrice"), MoadianText::ColTotalPrice, 110, GridFormat::Money);
    g->addColumn(QStringLiteral("PersonFullName"), MoadianText::ColPerson, 160);
    g->addColumn(QStringLiteral("BillType"), MoadianText::ColBillType, 100, GridFormat::Integer);
    g->addComputedColumn(QStringLiteral("SubjectText"), MoadianText::ColSubject, 115, [](const DataGridRow &r) {
        return QVariant(MoadianQueue::subjectText(r.value(QStringLiteral("BillSubject"))));
    });
    g->addColumn(QStringLiteral("UniqueNo"), MoadianText::ColUniqueNo, 185);
    g->addColumn(QStringLiteral("ReferenceUniqueNo"), MoadianText::ColReferenceUniqueNo, 205);
    g->addComputedColumn(QStringLiteral("SettlementText"), MoadianText::ColSettlement, 75, [](const DataGridRow &r) {
        return QVariant(MoadianQueue::settlementText(r.value(QStringLiteral("NaghdPay"))));
    });
    // The Error list has no state column, so its grid lacks StateText.
    if (tab != QueueTab::Error)
        g->addComputedColumn(QStringLiteral("StateText"), MoadianText::ColState, 130, [](const DataGridRow &r) {
            return QVariant(MoadianQueue::stateText(r.value(QStringLiteral("MoadianTypeId")),
                                                    r.value(QStringLiteral("MoadianTypeName")),
                                                    r.value(QStringLiteral("ReferenceNumber"))));
        });
    g->addColumn(QStringLiteral("SendDate"), MoadianText::ColSendDate, 85, GridFormat::Date);
    g->addColumn(QStringLiteral("Error"), MoadianText::ColError, 260);
    // Computed columns start out unsortable; these three are made sortable again. The contains
    // check skips StateText on the Error grid.
    for (const char *computed : {"SubjectText", "SettlementText", "StateText"})
        if (g->columnFields().contains(QLatin1String(computed)))
            g->setColumnSortable(QLatin1String(computed), true);
    // checkedIds and currentId read this key from the rows.
    g->setKeyField(QStringLiteral("MoadianId"));
    g->setMultiSelect(true);
    g->setRowNumbers(true);
    g->setSearchVisible(true);
    // Rows are read a page at a time. Reading the checked ids may first read the rest of the
    // statement.
    g->setIncrementalLoading(true);
    return g;
}

QMenu *TMoadianListForm::makeMenu(QWidget *parent, const char *name, const QList<int> &values,
                                  const std::function<QString(int)> &caption, const std::function<void(int)> &choose)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    menu->setLayoutDirection(Qt::RightToLeft);
    // Each item shows caption(value) and carries the value as its data, which the header's menu
    // accessors document.
    for (const int value : values) {
        QAction *item = menu->addAction(caption(value));
        item->setData(value);
        // The lambda holds its own copy of choose, so it stays callable after makeMenu's arguments
        // are gone.
        connect(item, &QAction::triggered, this, [choose, value] { choose(value); });
    }
    return menu;
}

QueueTab TMoadianListForm::currentTab() const
{
    // The tab index is clamped into 0..4. With no current tab, index -1 becomes 0, which is the
    // first QueueTab.
    return static_cast<QueueTab>(qBound(0, m_tabs->currentIndex(), static_cast<int>(TabCount) - 1));
}

void TMoadianListForm::setCurrentTab(QueueTab tab)
{
    m_tabs->setCurrentIndex(static_cast<int>(tab));
}

QAction *TMoadianListForm::command(const char *name) const
{
    // Only the form's direct children are searched, so the actions inside menus and grids are
    // never returned.
    return findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TMoadianListForm::refreshAll()
{
    for (int t = 0; t < static_cast<int>(TabCount); ++t)
        refreshTab(static_cast<QueueTab>(t));
}

void TMoadianListForm::refreshTab(QueueTab tab)
{
    DataGrid *g = grid(tab);
    // The first refresh sets the tab's SQL. Later refreshes reload the same SQL and keep the
    // current row and its screen line.
    try {
        if (g->querySql().isEmpty())
            g->setQuery(MoadianQueue::listSql(tab));
        else
            g->Refresh_PreservePosition();
    } catch (const std::exception &e) {
        // The error is recorded and not rethrown, so refreshAll still reads the remaining lists
        // after one fails. A failed first setQuery leaves the SQL empty, and the next refresh
        // tries setQuery again.
        TLib::ErrorRecorder(e);
    }
}

QList<qint64> TMoadianListForm::checkedIds() const
{
    QList<qint64> ids;
    // Always the current tab's grid, whichever page the triggering button sits on.
    for (const QVariant &id : grid(currentTab())->checkedValues(QStringLiteral("MoadianId")))
        ids << id.toLongLong();
    return ids;
}

qint64 TMoadianListForm::currentId() const
{
    const QVariant id = grid(currentTab())->currentValue(QStringLiteral("MoadianId"));
    // 0 means no current row, or a NULL key.
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

void TMoadianListForm::apply(QueueRefresh refresh)
{
    // Any other QueueRefresh value leaves every list as it is.
    if (refresh == QueueRefresh::All)
        refreshAll();
    else if (refresh == QueueRefresh::Tab)
        refreshTab(currentTab());
}

QueueProgressRunner &TMoadianListForm::runner()
{
    // An injected runner is used as is and is not owned by the form.
    if (m_runner)
        return *m_runner;
    // Made only on the first need and owned by the form.
    if (!m_dialogRunner)
        m_dialogRunner = std::make_unique<DialogProgressRunner>();
    return *m_dialogRunner;
}

void TMoadianListForm::sendSelected()
{
    const QueueTab tab = currentTab();
    // The action is shared by every page, so the handler checks the tab itself; on other tabs the
    // trigger does nothing.
    if (tab != QueueTab::Unsent && tab != QueueTab::Error)
        return;
    apply(MoadianQueue::send(tab, checkedIds(), *m_transport, runner()));
}

void TMoadianListForm::inquireSelected()
{
    const QueueTab tab = currentTab();
    // Inquiry is also allowed on Sent and, unlike send, is not told which tab the rows came from.
    if (tab != QueueTab::Unsent && tab != QueueTab::Sent && tab != QueueTab::Error)
        return;
    apply(MoadianQueue::inquire(checkedIds(), *m_transport, runner()));
}

void TMoadianListForm::deleteSelected()
{
    const QueueTab tab = currentTab();
    if (tab != QueueTab::Unsent && tab != QueueTab::Error)
        return;
    // Deletion runs without a progress runner.
    apply(MoadianQueue::remove(checkedIds()));
}

void TMoadianListForm::changeReference()
{
    const QueueTab tab = currentTab();
    if (tab != QueueTab::Unsent && tab != QueueTab::Error)
        return;
    // Unlike the other handlers, exceptions from this call are caught and recorded here.
    try {
        // Acts on the current row, not on the checked rows.
        apply(MoadianQueue::changeReference(tab, currentId()));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TMoadianListForm::changeState(int target)
{
    // A menu item triggers its own QAction and not m_aState, so the state action's enabled flag is
    // checked here. A choice made while it is disabled is dropped.
    if (!m_aState->isEnabled())
        return;
    apply(MoadianQueue::changeState(currentTab(), checkedIds(), target));
}

void TMoadianListForm::changeBillType(int billType)
{
    if (!m_aBillType->isEnabled())
        return;
    apply(MoadianQueue::changeBillType(checkedIds(), billType));
}

void TMoadianListForm::changeBillSubject(int billSubject)
{
    if (!m_aBillSubject->isEnabled())
        return;
    apply(MoadianQueue::changeBillSubject(checkedIds(), billSubject));
}

void TMoadianListForm::goHome()
{
    // Leaves the form to the screen host; the form is not closed here.
    ScreenHost::instance().showHome();
}
