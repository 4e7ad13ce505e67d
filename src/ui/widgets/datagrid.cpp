/*
 * DataGrid puts a search bar, a QTableView over a DataGridModel and a footer on one widget.
 * Columns come from addColumn and addComputedColumn, or are made from the query's fields until the
 * first one is added; each column change goes to the model and then through applyColumnLayout.
 * setQuery runs the SQL and loads the rows at once or a page at a time. With paging, an idle timer
 * reads the rest, and most row accessors first read up to the row they need. Search, sort and
 * check marks live in the model; the grid keeps the current record across them and reports it
 * through currentChanged and refreshed.
 */
#include "datagrid.h"

#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include <xlsxwriter.h>

namespace {

// The warning shown when the header of an unsortable column is clicked.
const QString kNoSortText = QStringLiteral("!!!امكان مرتب سازي بر اساس اين فيلد وجود ندارد");
const QString kSearchCaption = QStringLiteral("جستجو :");
// With incremental loading, the rest of a query is read once the program has been idle this long
// (so that typing in a search box never waits for it), then a page per turn of the event loop.
constexpr int kIdleReadDelayMs = 150;
// Fitting the columns to their texts: how many rows are measured, and the narrowest and widest a
// column is made (a longer text is cut with "...", and can be read by widening the column).
constexpr int kFitRows = 200;
constexpr int kMinFitWidth = 40;
constexpr int kMaxFitWidth = 360;

// In right to left the columns start at the right; the handle of the horizontal scroll bar must
// start there too. Styles that do not mirror the handle for right to left get it turned around.
void followReadingDirection(QScrollBar *bar)
{
    // Describes a 300 by 16 horizontal bar at value 0 in right to left and asks the style where
    // its handle would be. A handle drawn at x 0..30 has its centre at 15, left of the middle at
    // 150, so that style did not mirror and the bar is inverted.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.direction = Qt::RightToLeft;
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Horizontal;
    opt.subControls = QStyle::SC_All;
    opt.rect = QRect(0, 0, 300, 16);
    opt.minimum = 0;
    opt.maximum = 100;
    opt.sliderPosition = opt.sliderValue = 0;
    opt.pageStep = 10;
    opt.singleStep = 1;
    opt.upsideDown = false;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    bar->setInvertedAppearance(handle.center().x() < opt.rect.center().x());
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal; a null never equals a non-null.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double da = a.toString().trimmed().toDouble(&okA);
    const double db = b.toString().trimmed().toDouble(&okB);
    // Both sides read as numbers compare as doubles, so 5, "5" and " 5.0" match. Anything else
    // compares as exact, case-sensitive text.
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace

// The row under the grid with each column's count, sum or text, kept under its column while columns
// are resized, moved or scrolled.
class DataGridFooter : public QWidget {
public:
    DataGridFooter(QTableView *view, DataGridModel *model, QWidget *parent)
        : QWidget(parent), m_view(view), m_model(model)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    // Font height plus 8, the same height the grid gives each row.
    QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        const QHeaderView *header = m_view->horizontalHeader();
        const QWidget *grid = parentWidget();
        p.setPen(palette().mid().color());
        // The part of the footer under the header's viewport (not under its scroll bar or frame).
        const QPoint origin = mapFrom(grid, header->viewport()->mapTo(grid, QPoint(0, 0)));
        const QRect clip(origin.x(), 0, header->viewport()->width(), height());
        // Logical sections are walked in model order. sectionViewportPosition already accounts for
        // moved sections and horizontal scrolling.
        for (int mc = 0; mc < header->count(); ++mc) {
            if (header->isSectionHidden(mc))
                continue;
            // A cell scrolled partly out of view is cut at the viewport's edge, and one fully out
            // is skipped.
            const QRect cell =
                QRect(origin.x() + header->sectionViewportPosition(mc), 0, header->sectionSize(mc), height())
                    .intersected(clip);
            if (cell.isEmpty())
                continue;
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString text = m_model->footerText(m_model->gridColumnOf(mc));
            if (!text.isEmpty()) {
                p.setPen(palette().buttonText().color());
                p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                           fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
                p.setPen(palette().mid().color());
            }
        }
    }

private:
    QTableView *m_view;
    DataGridModel *m_model;
};

DataGrid::DataGrid(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    m_model = new DataGridModel(this);

    m_searchBar = new QWidget(this);
    auto *searchLayout = new QHBoxLayout(m_searchBar);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    m_searchLabel = new QLabel(kSearchCaption, m_searchBar);
    m_search = new QLineEdit(m_searchBar);
    m_search->setClearButtonEnabled(true);
    m_searchLabel->setBuddy(m_search);
    searchLayout->addWidget(m_searchLabel);
    searchLayout->addWidget(m_search, 1);
    // Hidden until setSearchVisible shows it.
    m_searchBar->hide();

    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Actions added through addContextAction appear in the view's right-click menu.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Every row is one line high: the view never measures rows, whatever their number.
    QHeaderView *vh = m_view->verticalHeader();
    vh->hide();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    QHeaderView *hh = m_view->horizontalHeader();
    hh->setSectionsMovable(true);
    hh->setSectionsClickable(true);
    hh->setSectionResizeMode(QHeaderView::Interactive);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    hh->setSortIndicatorShown(false);
    // Both widgets are filtered so eventFilter can handle Down, End and Space.
    m_view->installEventFilter(this);
    m_search->installEventFilter(this);

    m_footer = new DataGridFooter(m_view, m_model, this);
    // Shown only while at least one column has a footer kind.
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_searchBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

    connect(hh, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    auto repaintFooter = [this] { m_footer->update(); };
    connect(hh, &QHeaderView::sectionResized, this, repaintFooter);
    // A resize not made by the grid itself marks the column, by its lower-cased field, as sized by
    // the user, and fitting then leaves it alone. The check and row-number columns fall outside
    // the grid column range and are never marked.
    connect(hh, &QHeaderView::sectionResized, this, [this](int modelColumn) {
        if (m_sizingColumns)
            return;
        const int gc = m_model->gridColumnOf(modelColumn);
        if (gc >= 0 && gc < m_model->columns().size())
            m_userSized.insert(m_model->columns().at(gc).field.toLower());
    });
    followReadingDirection(m_view->horizontalScrollBar());
    connect(hh, &QHeaderView::sectionMoved, this, repaintFooter);
    connect(hh, &QHeaderView::geometriesChanged, this, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    connect(m_model, &DataGridModel::footersChanged, this, repaintFooter);
    connect(m_model, &DataGridModel::checksChanged, this, &DataGrid::checksChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentChanged(current.isValid() ? current.row() : -1); });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit activated(i.row());
    });
    // The list is filtered again on each keystroke.
    connect(m_search, &QLineEdit::textChanged, this, &DataGrid::setSearchText);

    m_idleRead = new QTimer(this);
    // Single shot: readNextPageWhenIdle restarts the timer while rows remain.
    m_idleRead->setSingleShot(true);
    connect(m_idleRead, &QTimer::timeout, this, &DataGrid::readNextPageWhenIdle);
}

DataGrid::~DataGrid()
{
    // Finish the statement before anything else goes: the connection may be closed next.
    m_idleRead->stop();
    m_model->releasePending();
}

// ------------------------------------------------------------------ columns

void DataGrid::addColumn(const QString &field, const QString &caption, int width, GridFormat format)
{
    // The first explicit column drops any columns made from the fields, and later calls append.
    // Clearing m_autoColumns stops loadQuery from rebuilding them.
    QVector<DataGridColumn> cols = m_autoColumns ? QVector<DataGridColumn>() : m_model->columns();
    DataGridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.format = format;
    cols.append(c);
    m_autoColumns = false;
    m_model->setColumns(cols);
    // Lays out every column again from its definition, so widths and order set on screen are
    // reset.
    applyColumnLayout();
}

void DataGrid::addComputedColumn(const QString &name, const QString &caption, int width,
                                 std::function<QVariant(const DataGridRow &)> compute, GridFormat format)
{
    QVector<DataGridColumn> cols = m_autoColumns ? QVector<DataGridColumn>() : m_model->columns();
    DataGridColumn c;
    c.field = name;
    c.caption = caption;
    c.width = width;
    c.format = format;
    // Computed columns cannot be sorted until setColumnSortable turns it on.
    c.sortable = false;
    c.compute = std::move(compute);
    cols.append(c);
    m_autoColumns = false;
    m_model->setColumns(cols);
    applyColumnLayout();
}

void DataGrid::clearColumns()
{
    // Returns to columns made from the fields. The sort is cleared first because its column index
    // would point into the removed columns.
    m_autoColumns = true;
    m_model->sortByGridColumn(-1, Qt::AscendingOrder);
    m_model->setColumns({});
    applyColumnLayout();
    m_footer->hide();
}

// The model recomputes its texts. While a search is on, the listed rows can change, so the current
// record is found again by its source row.
void DataGrid::columnsEdited()
{
    // With a search on, the rows are listed again from the new texts.
    const bool searching = !m_model->searchText().isEmpty();
    const int src = m_model->sourceRowOf(currentRow());
    m_model->columnsEdited();
    if (searching)
        restoreCurrent(src);
}

int DataGrid::gridColumn(const QString &field) const
{
    return m_model->gridColumnIndex(field);
}

void DataGrid::setColumnHidden(const QString &field, bool hidden)
{
    const int gc = gridColumn(field);
    if (gc < 0)
        return;
    // The definition is changed too, so a later applyColumnLayout keeps the column hidden.
    m_model->columnsRef()[gc].hidden = hidden;
    m_view->setColumnHidden(m_model->modelColumnOf(gc), hidden);
    columnsEdited();
}

bool DataGrid::isColumnHidden(const QString &field) const
{
    const int gc = gridColumn(field);
    // An unknown field counts as hidden.
    return gc < 0 || m_view->isColumnHidden(m_model->modelColumnOf(gc));
}

void DataGrid::setColumnSortable(const QString &field, bool sortable)
{
    const int gc = gridColumn(field);
    if (gc >= 0)
        m_model->columnsRef()[gc].sortable = sortable;
}

void DataGrid::setFlagTexts(const QString &field, const QString &yesText, const QString &noText)
{
    const int gc = gridColumn(field);
    if (gc < 0)
        return;
    m_model->columnsRef()[gc].yesText = yesText;
    m_model->columnsRef()[gc].noText = noText;
    columnsEdited();
}

void DataGrid::setDisplayFunction(const QString &field, std::function<QString(const QVariant &)> display)
{
    const int gc = gridColumn(field);
    if (gc < 0)
        return;
    m_model->columnsRef()[gc].display = std::move(display);
    columnsEdited();
}

void DataGrid::setFooter(const QString &field, FooterKind kind, const QString &text)
{
    const int gc = gridColumn(field);
    if (gc < 0)
        return;
    m_model->columnsRef()[gc].footer = kind;
    m_model->columnsRef()[gc].footerText = text;
    columnsEdited();
    // The footer is shown while any column has a footer kind other than None.
    bool any = false;
    for (const DataGridColumn &c : m_model->columns())
        any = any || c.footer != FooterKind::None;
    m_footer->setVisible(any);
}

QString DataGrid::footerText(const QString &field) const
{
    return m_model->footerText(gridColumn(field));
}

QStringList DataGrid::columnFields() const
{
    QStringList out;
    for (const DataGridColumn &c : m_model->columns())
        out << c.field;
    return out;
}

QString DataGrid::columnCaption(const QString &field) const
{
    const int gc = gridColumn(field);
    return gc < 0 ? QString() : m_model->columns().at(gc).caption;
}

int DataGrid::columnVisualIndex(const QString &field) const
{
    const int gc = gridColumn(field);
    // -1 for an unknown field.
    return gc < 0 ? -1 : m_view->horizontalHeader()->visualIndex(m_model->modelColumnOf(gc));
}

int DataGrid::columnWidth(const QString &field) const
{
    const int gc = gridColumn(field);
    // 0 for an unknown field.
    return gc < 0 ? 0 : m_view->columnWidth(m_model->modelColumnOf(gc));
}

void DataGrid::setColumnsFitContents(bool on)
{
    m_fitColumns = on;
    if (on)
        fitColumnsToContents();
    else
        applyColumnLayout();
}

void DataGrid::fitColumnsToContents()
{
    // Nothing is fitted when fitting is off or no rows are listed, so an empty load keeps the
    // previous widths.
    if (!m_fitColumns || m_model->rowCount({}) == 0)
        return;
    const QFontMetrics headerText(m_view->horizontalHeader()->font());
    const QFontMetrics cellText(m_view->font());
    // Room for the cell margins and, in the header of the sorted column, the sort arrow.
    const int cellPad = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 12;
    const int arrowPad = 16;
    // At most the first 200 listed rows are measured, so a longer text further down may be cut.
    const int rows = std::min(m_model->rowCount({}), kFitRows);
    // With a query sort handler, the sorted column is the query's sort field; otherwise it is the
    // model's sort column.
    const int sorted = m_querySortHandler ? gridColumn(m_querySortField) : m_model->sortGridColumn();
    const QVector<DataGridColumn> &cols = m_model->columns();
    // Set until the end of the scope, so the sectionResized handler does not mark these widths as
    // set by the user.
    const QScopedValueRollback<bool> own(m_sizingColumns, true);
    for (int gc = 0; gc < cols.size(); ++gc) {
        const DataGridColumn &c = cols.at(gc);
        const int mc = m_model->modelColumnOf(gc);
        if (m_view->isColumnHidden(mc) || m_userSized.contains(c.field.toLower()))
            continue;
        int content = 0;
        for (int r = 0; r < rows; ++r)
            content = std::max(content, cellText.horizontalAdvance(m_model->index(r, mc).data().toString()));
        const int headerPad = cellPad + (gc == sorted ? arrowPad : 0);
        // A caption never gets cut, but the content is capped at 360. Caption 60 and content 500
        // give max(60+16, min(516, 360), 40) = 360. Caption 30 and content 10 give max(46, 26, 40)
        // = 46.
        const int width = std::max({headerText.horizontalAdvance(c.caption) + headerPad,
                                    std::min(content + cellPad, kMaxFitWidth), kMinFitWidth});
        m_view->setColumnWidth(mc, width);
    }
}

void DataGrid::applyColumnLayout()
{
    const QScopedValueRollback<bool> own(m_sizingColumns, true);
    QHeaderView *hh = m_view->horizontalHeader();
    // The layout of the columns follows their definition again.
    for (int i = 0; i < hh->count(); ++i)
        if (hh->visualIndex(i) != i)
            hh->moveSection(hh->visualIndex(i), i);
    if (m_model->checkModelColumn() >= 0) {
        const int mc = m_model->checkModelColumn();
        // The check column has a fixed 28 pixels and is always shown.
        hh->setSectionResizeMode(mc, QHeaderView::Fixed);
        m_view->setColumnWidth(mc, 28);
        m_view->setColumnHidden(mc, false);
    }
    // The row-number column starts at 50 pixels and stays resizable.
    if (m_model->rowNumberModelColumn() >= 0) {
        const int mc = m_model->rowNumberModelColumn();
        hh->setSectionResizeMode(mc, QHeaderView::Interactive);
        m_view->setColumnWidth(mc, 50);
        m_view->setColumnHidden(mc, false);
    }
    const QVector<DataGridColumn> &cols = m_model->columns();
    // Each defined column gets its defined width and hidden flag, which undoes earlier fitting and
    // resizing on screen.
    for (int gc = 0; gc < cols.size(); ++gc) {
        const int mc = m_model->modelColumnOf(gc);
        hh->setSectionResizeMode(mc, QHeaderView::Interactive);
        m_view->setColumnWidth(mc, cols.at(gc).width);
        m_view->setColumnHidden(mc, cols.at(gc).hidden);
    }
    showSortIndicator();
    m_footer->update();
}

// ------------------------------------------------------------------ data

void DataGrid::setQuery(const QString &sql, const QVariantList &params)
{
    // If loading fails, the old SQL and values are put back and the exception passes on, so a
    // failed call leaves querySql as it was.
    const QString oldSql = m_sql;
    const QVariantList oldParams = m_params;
    m_sql = sql;
    m_params = params;
    try {
        loadQuery();
    } catch (...) {
        m_sql = oldSql;
        m_params = oldParams;
        throw;
    }
    // After a new query the first row becomes current.
    afterLoad(0);
}

void DataGrid::loadQuery()
{
    // Empty SQL only clears the rows; no statement is run.
    if (m_sql.isEmpty()) {
        m_model->clearRows();
        return;
    }
    // The same statement and bound values as TLib::RunQuery, read forward only: the grid keeps
    // its own copy of the rows, so the driver need not cache them a second time.
    auto query = std::make_unique<QSqlQuery>(Db::connection());
    query->setForwardOnly(true);
    if (!query->prepare(m_sql))
        throw Db::errorFrom(query->lastError());
    // Values are bound by position, in the order of the placeholders.
    for (int i = 0; i < m_params.size(); ++i)
        query->bindValue(i, m_params.at(i));
    if (!query->exec())
        throw Db::errorFrom(query->lastError());
    if (m_incremental) {
        // The model keeps the statement (the previous one is finished) while rows are unread.
        m_model->loadPaged(std::move(query), m_pageSize);
        // The idle read starts only while rows are pending and idle reading is on; otherwise an
        // earlier timer is stopped so it cannot read from the new statement.
        if (m_model->hasPendingRows() && m_readWhenIdle)
            m_idleRead->start(kIdleReadDelayMs);
        else
            m_idleRead->stop();
    } else {
        // Without paging the model reads every row, then finish releases the statement.
        m_model->load(*query);
        query->finish();
    }

    if (m_autoColumns) {
        // Every field under its own name, made again only when the fields changed.
        QStringList shown;
        for (const DataGridColumn &c : m_model->columns())
            shown << c.field;
        // Fields compare as an ordered list, so the same fields in a new order also rebuild the
        // columns and reset their layout.
        if (shown != m_model->fieldNames()) {
            QVector<DataGridColumn> cols;
            for (const QString &f : m_model->fieldNames()) {
                DataGridColumn c;
                c.field = f;
                c.caption = f;
                cols.append(c);
            }
            m_model->setColumns(cols);
            applyColumnLayout();
        }
    }
}

void DataGrid::afterLoad(int row)
{
    // The columns are fitted before the current row is set.
    fitColumnsToContents();
    if (m_model->listRowCount() == 0) {
        emit currentChanged(-1);
    } else {
        // The requested row is clamped, so row 7 with 5 listed rows becomes row 4.
        setCurrentRow(std::clamp(row, 0, m_model->listRowCount() - 1));
    }
    emit refreshed();
}

void DataGrid::readNextPageWhenIdle()
{
    // One page is read per timeout. The restart at 0 ms lets pending input run between pages.
    m_model->fetchMore({});
    if (m_model->hasPendingRows())
        m_idleRead->start(0);
}

void DataGrid::setIncrementalLoading(bool on, int pageSize)
{
    m_incremental = on;
    // Page size is at least 1, and the new setting applies from the next load. Turning paging off
    // reads the rest of the current statement right away.
    m_pageSize = std::max(pageSize, 1);
    if (!on)
        fetchAllRows();
}

void DataGrid::setReadRestWhenIdle(bool on)
{
    m_readWhenIdle = on;
    if (!on)
        m_idleRead->stop();
    else if (m_model->hasPendingRows() && !m_idleRead->isActive())
        m_idleRead->start(kIdleReadDelayMs);
}

bool DataGrid::hasPendingRows() const
{
    return m_model->hasPendingRows();
}

void DataGrid::fetchAllRows()
{
    m_idleRead->stop();
    m_model->fetchAll();
}

void DataGrid::refresh()
{
    // Unlike Refresh_PreservePosition, this goes back to the first row.
    loadQuery();
    afterLoad(0);
}

void DataGrid::Refresh_PreservePosition()
{
    const int row = currentRow();
    QScrollBar *bar = m_view->verticalScrollBar();
    // Rows scroll one at a time, so the bar's value is the row at the top of the screen.
    const int line = row >= 0 ? row - bar->value() : 0;

    // Updates are paused while the rows are replaced, and turned back on if loading throws.
    setUpdatesEnabled(false);
    try {
        loadQuery();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    // Rows pending in the statement are read up to the old record and a screenful below it.
    const int lines = m_view->viewport()->height() / std::max(m_view->verticalHeader()->defaultSectionSize(), 1);
    m_model->fetchUpTo(std::max(row, 0) + lines + 1);
    const int n = m_model->listRowCount();
    if (n > 0) {
        const int target = std::clamp(row, 0, n - 1);
        // Lays the rows out now, so the scroll bar's range covers the new rows before its value is
        // set.
        m_view->doItemsLayout();
        setCurrentRow(target);
        // Keeps the old record on the same screen line: 120-10 = 110. If the list shrank to 50
        // rows, row 49 becomes current.
        bar->setValue(target - line);
    } else {
        emit currentChanged(-1);
    }
    setUpdatesEnabled(true);
    emit refreshed();
}

void DataGrid::clearRows()
{
    // The idle read stops so it cannot read into the cleared model.
    m_idleRead->stop();
    m_model->clearRows();
    emit currentChanged(-1);
}

void DataGrid::setKeyField(const QString &field)
{
    m_model->setKeyField(field);
}

int DataGrid::rowCount() const
{
    // Reads every pending row first, which can run through the whole statement; fetchedRowCount
    // does not.
    m_model->fetchAll();
    return m_model->listRowCount();
}

int DataGrid::loadedRowCount() const
{
    // Counts the model's source rows rather than its listed rows.
    m_model->fetchAll();
    return m_model->sourceRowCount();
}

int DataGrid::fetchedRowCount() const
{
    return m_model->listRowCount();
}

bool DataGrid::isEmpty() const
{
    // The first page is read with the query, so no row listed means none pending either.
    return m_model->listRowCount() == 0;
}

QStringList DataGrid::fieldNames() const
{
    return m_model->fieldNames();
}

int DataGrid::currentRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    // Reading up to the row first lets a row past the pages read so far become current. Any row
    // outside the list clears the current index and the selection.
    m_model->fetchUpTo(row + 1);
    if (row < 0 || row >= m_model->listRowCount()) {
        m_view->selectionModel()->clearCurrentIndex();
        m_view->clearSelection();
        return;
    }
    // The first column on screen, so that the row is current whatever columns are hidden.
    QHeaderView *hh = m_view->horizontalHeader();
    int column = 0;
    for (int v = 0; v < hh->count(); ++v) {
        const int logical = hh->logicalIndex(v);
        if (!hh->isSectionHidden(logical)) {
            column = logical;
            break;
        }
    }
    const QModelIndex idx = m_model->index(row, column);
    // The selection is replaced by the whole row.
    m_view->selectionModel()->setCurrentIndex(
        idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(idx);
}

QVariant DataGrid::currentValue(const QString &field) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : value(row, field);
}

QVariant DataGrid::value(int row, const QString &field) const
{
    m_model->fetchUpTo(row + 1);
    return m_model->value(row, field);
}

QString DataGrid::displayText(int row, const QString &field) const
{
    m_model->fetchUpTo(row + 1);
    const int gc = gridColumn(field);
    const int src = m_model->sourceRowOf(row);
    // Empty text for an unknown field or a row outside the list.
    if (gc < 0 || src < 0)
        return {};
    return m_model->displayText(src, gc);
}

bool DataGrid::selectRowWhere(const QString &field, const QVariant &value)
{
    // Pending rows are read a page at a time until the row turns up.
    for (int r = 0; r < m_model->listRowCount() || m_model->hasPendingRows(); ++r) {
        if (r >= m_model->listRowCount()) {
            m_model->fetchMore({});
            // Stops when a page adds no rows, so the loop cannot spin on an empty read.
            if (r >= m_model->listRowCount())
                break;
        }
        if (sameValue(m_model->value(r, field), value)) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ sorting

void DataGrid::onHeaderClicked(int modelColumn)
{
    const int gc = m_model->gridColumnOf(modelColumn);
    if (gc < 0 || gc >= m_model->columns().size()) {
        showSortIndicator(); // the check and row-number columns do not sort
        return;
    }
    // An unsortable column keeps the current sort, shows its indicator again and warns the user.
    if (!m_model->columns().at(gc).sortable) {
        showSortIndicator();
        TLib::Message(kNoSortText, ZvMsgType::Warning, ZvMsgButton::Ok);
        return;
    }
    const QString field = m_model->columns().at(gc).field;
    // With a query sort handler the grid does not sort itself; it asks the handler for the new
    // order. Clicking the field already sorted ascending (case-insensitive) asks for descending,
    // and any other click asks for ascending. The indicator stays on the old sort until
    // setQuerySort.
    if (m_querySortHandler) {
        const bool ascendingNow = m_querySortField.compare(field, Qt::CaseInsensitive) == 0
                                  && m_querySortOrder == Qt::AscendingOrder;
        showSortIndicator();
        m_querySortHandler(field, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    // Local sort toggles the same way: the ascending column becomes descending, and any other
    // column starts ascending.
    const bool ascendingNow = m_model->sortGridColumn() == gc && m_model->sortOrder() == Qt::AscendingOrder;
    sortBy(field, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataGrid::setQuerySortHandler(std::function<void(const QString &, Qt::SortOrder)> handler)
{
    m_querySortHandler = std::move(handler);
    showSortIndicator();
}

void DataGrid::setQuerySort(const QString &field, Qt::SortOrder order)
{
    m_querySortField = field;
    m_querySortOrder = order;
    showSortIndicator();
}

void DataGrid::sortBy(const QString &field, Qt::SortOrder order)
{
    const int gc = gridColumn(field);
    // An unknown field leaves the sort unchanged.
    if (gc < 0)
        return;
    m_model->sortByGridColumn(gc, order);
    showSortIndicator();
    fitColumnsToContents(); // the sorted column's caption makes room for the arrow
    const int row = currentRow();
    if (row >= 0)
        m_view->scrollTo(m_view->currentIndex());
    emit currentChanged(row);
}

void DataGrid::clearSort()
{
    // Column -1 removes the sort and restores the model's order.
    m_model->sortByGridColumn(-1, Qt::AscendingOrder);
    showSortIndicator();
    emit currentChanged(currentRow());
}

QString DataGrid::sortField() const
{
    const int gc = m_model->sortGridColumn();
    return gc < 0 ? QString() : m_model->columns().at(gc).field;
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_model->sortOrder();
}

void DataGrid::showSortIndicator()
{
    QHeaderView *hh = m_view->horizontalHeader();
    const int gc = m_querySortHandler ? gridColumn(m_querySortField) : m_model->sortGridColumn();
    const Qt::SortOrder order = m_querySortHandler ? m_querySortOrder : m_model->sortOrder();
    // Header signals are blocked so that moving the indicator reaches no listener.
    const QSignalBlocker block(hh);
    if (gc < 0) {
        hh->setSortIndicatorShown(false);
        // Section -1 leaves no column marked.
        hh->setSortIndicator(-1, Qt::AscendingOrder);
    } else {
        hh->setSortIndicatorShown(true);
        hh->setSortIndicator(m_model->modelColumnOf(gc), order);
    }
    hh->viewport()->update();
}

// ------------------------------------------------------------------ multi-select

void DataGrid::setMultiSelect(bool on)
{
    m_model->setCheckColumn(on);
    // The layout is applied again so the added check column gets its 28 pixel fixed width.
    applyColumnLayout();
}

bool DataGrid::isMultiSelect() const
{
    return m_model->hasCheckColumn();
}

void DataGrid::setChecked(int row, bool checked)
{
    m_model->fetchUpTo(row + 1);
    m_model->setChecked(row, checked);
}

bool DataGrid::isChecked(int row) const
{
    m_model->fetchUpTo(row + 1);
    return m_model->isChecked(row);
}

void DataGrid::checkAll()
{
    m_model->setAllChecked(true);
}

void DataGrid::uncheckAll()
{
    m_model->setAllChecked(false);
}

void DataGrid::checkFirst(int count)
{
    m_model->checkFirst(count);
}

QList<int> DataGrid::checkedRows() const
{
    if (m_model->hasPendingChecks())
        m_model->fetchAll(); // marks kept from the last load stand on rows not read yet
    return m_model->checkedListRows();
}

int DataGrid::checkedCount() const
{
    return int(checkedRows().size());
}

QVariantList DataGrid::checkedValues(const QString &field) const
{
    if (m_model->hasPendingChecks())
        m_model->fetchAll();
    QVariantList out;
    // Each value is read through value(), which reads pending rows up to that row.
    for (int r : m_model->checkedListRows())
        out << value(r, field);
    return out;
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_view->selectionModel()->selectedRows(0))
        rows << i.row();
    if (rows.isEmpty()) {
        // selectedRows() needs every column selected; a hidden first column still counts.
        QSet<int> seen;
        for (const QModelIndex &i : m_view->selectionModel()->selectedIndexes())
            if (!seen.contains(i.row())) {
                seen.insert(i.row());
                rows << i.row();
            }
    }
    // Rows are returned in ascending order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVariantList DataGrid::selectedValues(const QString &field) const
{
    QVariantList out;
    for (int r : selectedRows())
        out << value(r, field);
    return out;
}

void DataGrid::setRowNumbers(bool on)
{
    m_model->setRowNumberColumn(on);
    applyColumnLayout();
}

bool DataGrid::hasRowNumbers() const
{
    return m_model->hasRowNumberColumn();
}

// ------------------------------------------------------------------ search

void DataGrid::setSearchVisible(bool on)
{
    m_searchBar->setVisible(on);
}

bool DataGrid::isSearchVisible() const
{
    return !m_searchBar->isHidden();
}

void DataGrid::setSearchColumns(const QStringList &fields)
{
    const int src = m_model->sourceRowOf(currentRow());
    m_model->setSearchFields(fields);
    restoreCurrent(src);
}

void DataGrid::setSearchText(const QString &text)
{
    if (m_search->text() != text) {
        m_search->setText(text); // comes back here through textChanged
        return;
    }
    // The trimmed, folded text is compared with the model's, so typing "abc " after "abc" lists
    // nothing again.
    if (DataGridModel::foldForSearch(text.trimmed()) == m_model->searchText())
        return;
    const int src = m_model->sourceRowOf(currentRow());
    m_model->setSearchText(text);
    restoreCurrent(src);
}

void DataGrid::restoreCurrent(int sourceRow)
{
    // The record that was current stays current while it is listed; otherwise the first row.
    const int row = sourceRow < 0 ? -1 : m_model->listRowOf(sourceRow);
    if (m_model->listRowCount() == 0)
        emit currentChanged(-1);
    else
        setCurrentRow(row < 0 ? 0 : row);
}

QString DataGrid::searchText() const
{
    return m_search->text();
}

// ------------------------------------------------------------------ actions

void DataGrid::addContextAction(QAction *action)
{
    m_view->addAction(action);
}

void DataGrid::exportToExcel(const QString &path) const
{
    const QByteArray name = path.toUtf8();
    // Every pending row is read, so the file holds the whole query.
    m_model->fetchAll();
    lxw_workbook *book = workbook_new(name.constData());
    // Thrown as an AppError of kind "EOleError".
    if (!book)
        throw AppError(QStringLiteral("cannot create the spreadsheet file: ") + path, QStringLiteral("EOleError"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // The header row holds the field names, not the captions, and every field is written even if
    // no column shows it.
    const QStringList fields = m_model->fieldNames();
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), fields.at(c).toUtf8().constData(), nullptr);
    // Rows follow the list order, so the current search and sort apply. Null values stay empty
    // cells, and each other value is written as text.
    for (int r = 0; r < m_model->listRowCount(); ++r) {
        const int src = m_model->sourceRowOf(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = m_model->rawValue(src, c);
            if (!v.isNull())
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), v.toString().toUtf8().constData(),
                                       nullptr);
        }
    }
    // Closing writes the file and frees the workbook; its error code becomes an AppError.
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw AppError(QStringLiteral("cannot write the spreadsheet file: ") + path + QStringLiteral(" (")
                           + QString::fromUtf8(lxw_strerror(err)) + QStringLiteral(")"),
                       QStringLiteral("EOleError"));
}

// ------------------------------------------------------------------ keys

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Down in the search box moves focus to the rows and is consumed.
    if (watched == m_search && key->key() == Qt::Key_Down) {
        // Down from the search box goes to the rows.
        m_view->setFocus();
        // If no row is current, the first row becomes current.
        if (currentRow() < 0 && !isEmpty())
            setCurrentRow(0);
        return true;
    }
    if (watched == m_view && key->key() == Qt::Key_End)
        m_model->fetchAll(); // End goes to the last row of the query, not of the rows read so far
    if (watched == m_view && key->key() == Qt::Key_Space && isMultiSelect() && key->modifiers() == Qt::NoModifier) {
        // Space marks or unmarks the selected rows, as the current row is marked or not.
        const QList<int> rows = selectedRows();
        if (rows.isEmpty())
            return true;
        const int cur = currentRow();
        // Every selected row gets the opposite of the current row's mark, or of the first selected
        // row's mark when none is current. With the current row checked, all selected rows become
        // unchecked, even those that were not checked.
        const bool on = !(cur >= 0 ? isChecked(cur) : isChecked(rows.first()));
        for (int r : rows)
            m_model->setChecked(r, on);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
