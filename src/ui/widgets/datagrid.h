#pragma once
#include "ui/widgets/datagridmodel.h"

#include <QSet>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class DataGridFooter;

// The list grid of every list screen: the rows of one query with named columns, display formats,
// a footer of counts and sums, title-click sorting, optional check marks per row, row numbers and a
// search box, laid out right to left.
//
// Rows are numbered in list order (as shown: after search and sort), from 0. Field names are those
// of the query and are compared without regard to case; a computed column's name works as a field.
//
//   grid->addColumn("KalaName", "نام کالا", 200);
//   grid->addColumn("KalaPrice", "قیمت (ریال)", 100, GridFormat::Money);
//   grid->setFooter("KalaPrice", FooterKind::Sum);
//   grid->setQuery("SELECT * FROM Kala WHERE KalaGroupId = ?", {groupId});
//   ... grid->currentValue("KalaId")
//
// Loading: by default every row of the query is read before the grid shows anything. With
// setIncrementalLoading(true) the statement is read forward only, a page at a time: the first page
// when the query runs, more as the rows are scrolled into view (or End is pressed), and the rest a
// page at a time once the program has been idle for a moment, so that the statement does not stay
// open. Whatever needs every row reads the rest first:
//   - title-click sorting and sortBy, Count and Sum footers, the search box, checkAll,
//     exportToExcel, rowCount() and loadedRowCount();
//   - selectRowWhere reads until it finds the row; checkFirst, setCurrentRow, setChecked,
//     isChecked, value and displayText until the row asked for; Refresh_PreservePosition until the
//     row it goes back to and a screenful below it;
//   - the checked rows, while marks kept by the key field stand on rows not read yet.
// fetchedRowCount() and isEmpty() never read more. A new query, clearRows() and the grid's end
// finish the statement.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // ---- columns (without any, every field of the query is shown under its own name)
    void addColumn(const QString &field, const QString &caption, int width = 100,
                   GridFormat format = GridFormat::Text);
    // A column whose value is worked out from the row; it cannot be sorted unless made sortable.
    void addComputedColumn(const QString &name, const QString &caption, int width,
                           std::function<QVariant(const DataGridRow &)> compute,
                           GridFormat format = GridFormat::Text);
    void clearColumns();
    void setColumnHidden(const QString &field, bool hidden);
    bool isColumnHidden(const QString &field) const;
    void setColumnSortable(const QString &field, bool sortable);
    // The texts a Flag column shows for 1 and 0 (an empty value shows nothing), e.g. "فعال"/"غیر فعال".
    void setFlagTexts(const QString &field, const QString &yesText, const QString &noText);
    // Replaces the format's text of a column's values.
    void setDisplayFunction(const QString &field, std::function<QString(const QVariant &)> display);
    // The footer cell under a column: Count and Sum show text + the number; Text shows text alone.
    void setFooter(const QString &field, FooterKind kind, const QString &text = {});
    QString footerText(const QString &field) const;
    QStringList columnFields() const; // in definition order
    QString columnCaption(const QString &field) const;
    // The column's place on screen (0 = first, right-most) and width, after moves and resizes.
    int columnVisualIndex(const QString &field) const;
    int columnWidth(const QString &field) const;
    // Columns take the width of their caption and of the texts of the rows first read (a long text
    // at most 360 pixels), each time the query runs; the width given to addColumn holds until rows
    // come, and a column the user widened or narrowed by hand keeps the user's width. On by default.
    void setColumnsFitContents(bool on);
    bool columnsFitContents() const { return m_fitColumns; }

    // ---- data
    // Runs the statement ("?" placeholders, values in order) and shows its rows; keeps sort and search.
    // Throws DatabaseError when the statement fails (the grid then keeps its previous rows).
    void setQuery(const QString &sql, const QVariantList &params = {});
    QString querySql() const { return m_sql; }
    QVariantList queryParams() const { return m_params; }
    // Re-runs the query; the first row becomes current. Throws DatabaseError like setQuery.
    void refresh();
    // Re-runs the query keeping the current record number and the screen line it stands on.
    void Refresh_PreservePosition();
    // Empties the grid (the query is kept for the next refresh).
    void clearRows();
    // Check marks survive a reload for the records whose key field value is the same.
    void setKeyField(const QString &field);

    // ---- incremental loading (see above); takes effect from the next load. Turning it off reads
    // the rest of the current query.
    void setIncrementalLoading(bool on, int pageSize = 200);
    bool isIncrementalLoading() const { return m_incremental; }
    int pageSize() const { return m_pageSize; }
    // Whether the rest is read while the program is idle (on by default).
    void setReadRestWhenIdle(bool on);
    bool hasPendingRows() const;  // rows of the query not read yet
    void fetchAllRows();          // reads them now

    int rowCount() const;        // rows listed (after search); reads every pending row first
    int loadedRowCount() const;  // rows the query gave; reads every pending row first
    int fetchedRowCount() const; // rows listed so far, without reading more
    bool isEmpty() const;        // no row listed (reads nothing)
    QStringList fieldNames() const;
    int currentRow() const; // -1 when there is none
    void setCurrentRow(int row);
    QVariant currentValue(const QString &field) const; // invalid when there is no current row
    QVariant value(int row, const QString &field) const;
    QString displayText(int row, const QString &field) const; // as the cell shows it
    // Makes the first row whose field equals value current; false when none does.
    bool selectRowWhere(const QString &field, const QVariant &value);

    // ---- sorting (title clicks toggle ascending / descending)
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort(); // back to the query's order
    QString sortField() const;
    Qt::SortOrder sortOrder() const;
    // Sorting in the query, for lists too long to hold: with a handler set, a title click on a
    // sortable column calls it with the column's field and the order asked for (ascending, or
    // descending when the list is already ascending by that column) instead of sorting the rows
    // held; the handler runs the query again in that order and tells the grid with setQuerySort,
    // which moves the title's indicator. An unsortable column still gets the warning.
    void setQuerySortHandler(std::function<void(const QString &field, Qt::SortOrder order)> handler);
    void setQuerySort(const QString &field, Qt::SortOrder order); // an empty field: the query's own order

    // ---- multi-select
    // A check column in front; Space toggles the marks of the selected rows.
    void setMultiSelect(bool on);
    bool isMultiSelect() const;
    void setChecked(int row, bool checked);
    bool isChecked(int row) const;
    void checkAll();
    void uncheckAll();
    void checkFirst(int count); // exactly the first count rows (fewer when the list is shorter)
    QList<int> checkedRows() const;  // list order
    int checkedCount() const;
    QVariantList checkedValues(const QString &field) const;
    // Rows selected with the mouse or keyboard (Ctrl / Shift), list order.
    QList<int> selectedRows() const;
    QVariantList selectedValues(const QString &field) const;

    void setRowNumbers(bool on);
    bool hasRowNumbers() const;

    // ---- search box above the grid: lists the rows whose chosen columns contain the text
    // (any case; Arabic and Persian yeh and kaf alike). Without chosen columns: every visible column.
    void setSearchVisible(bool on);
    bool isSearchVisible() const;
    void setSearchColumns(const QStringList &fields);
    void setSearchText(const QString &text);
    QString searchText() const;
    QLineEdit *searchBox() const { return m_search; }

    // ---- actions
    void addContextAction(QAction *action); // on the right-click menu of the rows
    // Writes the listed rows to a spreadsheet: a row of field names, then every field of each row as
    // text, in list order. Throws AppError when the file cannot be written.
    void exportToExcel(const QString &path) const;

    QTableView *view() const { return m_view; }
    DataGridModel *model() const { return m_model; }

signals:
    void activated(int row);      // double click or Enter on a row
    void currentChanged(int row); // -1 when no row is current
    void checksChanged();
    void refreshed();             // after every load of the query

private:
    void loadQuery(); // runs m_sql into the model
    void readNextPageWhenIdle();
    void applyColumnLayout();
    void fitColumnsToContents();
    void onHeaderClicked(int modelColumn);
    void showSortIndicator();
    void afterLoad(int currentRow);
    void restoreCurrent(int sourceRow);
    void columnsEdited();
    int gridColumn(const QString &field) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    DataGridModel *m_model;
    QTableView *m_view;
    QWidget *m_searchBar;
    QLineEdit *m_search;
    QLabel *m_searchLabel;
    DataGridFooter *m_footer;
    QString m_sql;
    QVariantList m_params;
    bool m_autoColumns = true;
    bool m_incremental = false;
    int m_pageSize = 200;
    bool m_readWhenIdle = true;
    QTimer *m_idleRead;
    std::function<void(const QString &, Qt::SortOrder)> m_querySortHandler;
    QString m_querySortField;
    Qt::SortOrder m_querySortOrder = Qt::AscendingOrder;
    bool m_fitColumns = true;
    bool m_sizingColumns = false;  // widths set by the grid, not by the user
    QSet<QString> m_userSized;     // fields whose width the user set by hand
};
