/*
 * Builds the catalogue list screen: a group grid and an item grid side by side in a splitter, a
 * status label and four commands. Making a group current in the group grid re-queries the item
 * grid with that group's id through showItemsOfCurrentGroup; refreshAll and refreshAfterDialog
 * re-read both grids. New and edit pass their intent to the item editor through the HandOver
 * globals, open it through the screen host, and then reload the items. Database errors are handed
 * to TLib::ErrorRecorder instead of being thrown on, so a failed query leaves the screen open.
 */
#include "kalalistform.h"

#include "commandbutton.h"
#include "kalaeditform.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/cataloguetexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

TKalaListForm::TKalaListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KalaListForm"));
    setWindowTitle(KalaText::ListTitle);
    // Closing frees the form, so the close() in goHome ends its life, and pointers taken from the
    // accessors are not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);

    m_aNew = makeCommand(this, "aNew", KalaText::New);
    m_aEdit = makeCommand(this, "aEdit", KalaText::Edit);
    m_aDelete = makeCommand(this, "aDelete", KalaText::Delete);
    m_aReturn = makeCommand(this, "aReturn", KalaText::Return);
    connect(m_aNew, &QAction::triggered, this, &TKalaListForm::newItem);
    connect(m_aEdit, &QAction::triggered, this, &TKalaListForm::editItem);
    connect(m_aDelete, &QAction::triggered, this, &TKalaListForm::deleteItem);
    connect(m_aReturn, &QAction::triggered, this, &TKalaListForm::goHome);

    m_groups = new DataGrid(this);
    m_groups->setObjectName(QStringLiteral("KalaGroupGrid"));
    // KalaGroupId is the value read back as the current group; the widths 55 and 160 are also
    // summed by groupsWidth.
    m_groups->addColumn(QStringLiteral("KalaGroupId"), KalaText::GroupIdColumn, 55, GridFormat::Integer);
    m_groups->addColumn(QStringLiteral("KalaGroupName"), KalaText::GroupNameColumn, 160);

    m_items = new DataGrid(this);
    m_items->setObjectName(QStringLiteral("KalaGrid"));
    // KalaOrKhadamat is read as a number. For example, 1 gives kindText(true), while 0 or a null
    // value (null converts to 0) gives kindText(false).
    m_items->addComputedColumn(QStringLiteral("KalaKind"), KalaText::KindColumn, 70, [](const DataGridRow &r) {
        return QVariant(Catalogue::kindText(r.value(QStringLiteral("KalaOrKhadamat")).toLongLong() != 0));
    });
    m_items->setColumnSortable(QStringLiteral("KalaKind"), true);
    m_items->addColumn(QStringLiteral("KalaCode"), KalaText::CodeColumn, 90);
    m_items->addColumn(QStringLiteral("KalaName"), KalaText::NameColumn, 200);
    m_items->addColumn(QStringLiteral("Number"), KalaText::StockColumn, 70, GridFormat::Integer);
    m_items->addColumn(QStringLiteral("KalaPrice"), KalaText::PriceColumn, 110, GridFormat::Money);
    m_items->addColumn(QStringLiteral("VahedName"), KalaText::UnitColumn, 70);
    m_items->addColumn(QStringLiteral("BarCode"), KalaText::BarCodeColumn, 110);
    m_items->addColumn(QStringLiteral("TaxCode"), KalaText::TaxCodeColumn, 110);
    m_items->addColumn(QStringLiteral("Active"), KalaText::ActiveColumn, 70, GridFormat::Flag);
    m_items->setFlagTexts(QStringLiteral("Active"), KalaText::Active, KalaText::Inactive);
    m_items->addColumn(QStringLiteral("KalaDetails"), KalaText::DetailsColumn, 200);
    // KalaId is not a visible column, but edit, delete and the reselection steps read it from the
    // current row.
    m_items->setKeyField(QStringLiteral("KalaId"));
    // A large group shows its first page at once; the rest follows as it is scrolled or when idle.
    m_items->setIncrementalLoading(true);

    // Every change of the current group re-reads the items. refreshAfterDialog blocks this signal
    // so that the items are not read twice.
    connect(m_groups, &DataGrid::currentChanged, this, [this] { showItemsOfCurrentGroup(); });
    // Activating an item row takes the same path as the edit button.
    connect(m_items, &DataGrid::activated, this, [this] { m_aEdit->trigger(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setVisible(false);

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aNew, m_aEdit, m_aDelete, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addSpacing(12);
    bar->addWidget(m_status);
    bar->addStretch(1);

    // The groups stand on the left, the items fill the rest.
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(m_items);
    split->addWidget(m_groups);
    // Index 0 holds the items and index 1 the groups, so only the items grow when the window
    // widens.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);

    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addWidget(split, 1);

    refreshAll();
    // The groups take what their columns need; the items everything else.
    split->setSizes({800, groupsWidth()});
}

int TKalaListForm::groupsWidth() const
{
    // The width is both frame edges, plus one vertical scroll bar, plus every column. For example,
    // frame 1, scroll bar 16 and columns 55+160 give 2+16+215 = 233.
    int width = 2 * m_groups->view()->frameWidth() + m_groups->view()->verticalScrollBar()->sizeHint().width();
    for (const QString &field : m_groups->columnFields())
        width += m_groups->columnWidth(field);
    return width;
}

void TKalaListForm::refreshAll()
{
    // If the group query fails, the items are still refreshed for whatever group is current. When
    // there is none, the item grid is cleared.
    try {
        m_groups->setQuery(KalaGroupRepository::listSql());
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showItemsOfCurrentGroup();
}

void TKalaListForm::refreshAfterDialog()
{
    // The current group and item are read before the reload, because the reload replaces the rows
    // and their selection.
    const QVariant group = m_groups->currentValue(QStringLiteral("KalaGroupId"));
    const QVariant item = m_items->currentValue(QStringLiteral("KalaId"));
    try {
        // The group shown stays selected while it exists; the items are read once, below.
        const QSignalBlocker quiet(m_groups);
        m_groups->setQuery(KalaGroupRepository::listSql());
        // If no group was current before, none is chosen here; the grid's own current row stands.
        if (group.isValid() && !group.isNull())
            m_groups->selectRowWhere(QStringLiteral("KalaGroupId"), group);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showItemsOfCurrentGroup();
    // The item is reselected only when the same group came back as current. Any other group lists
    // different items, where that id would not be found.
    if (item.isValid() && !item.isNull() && m_groups->currentValue(QStringLiteral("KalaGroupId")) == group)
        m_items->selectRowWhere(QStringLiteral("KalaId"), item);
}

void TKalaListForm::showItemsOfCurrentGroup()
{
    try {
        const QVariant group = m_groups->currentValue(QStringLiteral("KalaGroupId"));
        // With no current group, for example when there are no groups, the items are cleared
        // instead of being queried with a null id.
        if (!group.isValid() || group.isNull()) {
            m_items->clearRows();
            return;
        }
        // The group id is passed as a parameter of the query.
        m_items->setQuery(KalaRepository::itemsOfGroupSql(), {group.toLongLong()});
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TKalaListForm::reloadItems(qint64 selectId)
{
    try {
        // The current query is re-run while keeping the scroll position. A selectId of 0 keeps the
        // position and selects nothing new.
        m_items->Refresh_PreservePosition();
        if (selectId > 0)
            m_items->selectRowWhere(QStringLiteral("KalaId"), selectId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TKalaListForm::newItem()
{
    // The hand-over values are reset so the editor opens empty, and NewId stays 0 unless the
    // editor saves an item.
    HandOver::IsNew = true;
    HandOver::EditId = 0;
    HandOver::NewId = 0;
    openEditor();
    // This runs after openEditor returns. With no item query to re-run, the items are read afresh
    // for the current group; otherwise the query is re-run and the new item, if one was saved, is
    // selected.
    if (m_items->querySql().isEmpty())
        showItemsOfCurrentGroup();
    else
        reloadItems(HandOver::NewId);
}

void TKalaListForm::editItem()
{
    const QVariant id = m_items->currentValue(QStringLiteral("KalaId"));
    // With no current item, the command does nothing.
    if (!id.isValid() || id.isNull())
        return;
    HandOver::IsNew = false;
    HandOver::EditId = id.toLongLong();
    openEditor();
    reloadItems(0);
}

void TKalaListForm::deleteItem()
{
    const QVariant id = m_items->currentValue(QStringLiteral("KalaId"));
    if (!id.isValid() || id.isNull())
        return;
    // Answering No leaves the item and the list untouched.
    if (!TLib::Message(KalaText::AskDelete, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        KalaRepository::remove(id.toLongLong());
    } catch (const std::exception &e) {
        // Logged and shown by the recorder (an item on invoices: what must go first); none of its
        // texts about saving fits a delete, so the status line says the delete was not possible.
        try {
            TLib::ErrorRecorder(e, objectName(), windowTitle(), KalaText::ItemInvoiceRows);
        } catch (const std::exception &logError) {
            TLib::ErrorRecorder(logError);
        }
        // The red notice stays for 3000 ms, and the list is not reloaded.
        InformationLabel::showFor(m_status, KalaText::CannotDelete, 3000, InformationLabel::Red);
        return;
    }
    // The green notice stays for 1000 ms, and the reload then drops the deleted row.
    InformationLabel::showFor(m_status, KalaText::Deleted, 1000, InformationLabel::Green);
    reloadItems(0);
}

void TKalaListForm::openEditor()
{
    // The host receives a factory and creates the editor under the parent it chooses.
    ScreenHost::instance().showDialog([](QWidget *parent) -> QWidget * { return new TKalaEditForm(parent); });
}

void TKalaListForm::goHome()
{
    // Listeners get the signal before the host switches to the home page and this form closes.
    emit requestHome();
    ScreenHost::instance().showHome();
    // Shown on its own (no main window), it just closes.
    close();
}
