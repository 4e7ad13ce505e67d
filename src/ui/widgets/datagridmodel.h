#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <QSet>

#include <functional>
#include <memory>

class QSqlQuery;
class DataGridModel;

// How a grid column shows its values.
enum class GridFormat {
    Text,    // the value as text
    Money,   // whole rials grouped by thousands, "#,##0"
    Integer, // a whole number without grouping
    Date,    // a solar "yyyy/mm/dd" text, shown as stored
    Flag     // 0/1: a check mark, or the texts given with setFlagTexts
};

// What the footer cell under a column shows.
enum class FooterKind {
    None,
    Count, // the number of rows listed, after its prefix text
    Sum,   // the sum of the column over the rows listed (grouped for Money), after its prefix text
    Text   // a fixed text
};

// One loaded row as a computed column sees it.
class DataGridRow {
public:
    QVariant value(const QString &field) const;
    int sourceRow() const { return m_row; }

private:
    friend class DataGridModel;
    DataGridRow(const DataGridModel *model, int row) : m_model(model), m_row(row) {}
    const DataGridModel *m_model;
    int m_row;
};

struct DataGridColumn {
    QString field;   // the query's field, or the name of a computed column
    QString caption;
    int width = 100;
    GridFormat format = GridFormat::Text;
    bool hidden = false;
    bool sortable = true;
    FooterKind footer = FooterKind::None;
    QString footerText; // fixed text (Text) or the prefix of a count or sum
    QString yesText;    // Flag texts; both empty: a check mark
    QString noText;
    std::function<QString(const QVariant &)> display;         // replaces the format's text
    std::function<QVariant(const DataGridRow &)> compute;     // a computed column
    int fieldIndex = -1;                                      // resolved on every load
};

// The rows of one query held in memory, listed through an order vector that the search filter and
// the sort build. Row numbers in this class's public calls are list rows unless named "source".
// Model columns: [check column] [row-number column] then the grid's columns.
//
// Rows come either all at once (load) or a page at a time (loadPaged): the model then keeps the
// executed forward-only statement and reads further pages when a view asks (canFetchMore /
// fetchMore) or a caller does (fetchUpTo, fetchAll). While rows are still unread the list holds the
// rows read so far in the query's own order: whatever needs every row reads the rest first, namely
// sorting, a search text, a Count or Sum footer and checking every row. The statement is finished
// as soon as its last row is read, and released whenever the rows are replaced or cleared and when
// the model is destroyed.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject *parent = nullptr);
    ~DataGridModel() override;

    // Columns
    void setColumns(const QVector<DataGridColumn> &columns);
    const QVector<DataGridColumn> &columns() const { return m_columns; }
    QVector<DataGridColumn> &columnsRef() { return m_columns; }
    int gridColumnIndex(const QString &field) const; // -1 when there is no such column
    int modelColumnOf(int gridColumn) const { return gridColumn + leadingColumns(); }
    int gridColumnOf(int modelColumn) const { return modelColumn - leadingColumns(); }
    void setCheckColumn(bool on);
    bool hasCheckColumn() const { return m_checkColumn; }
    void setRowNumberColumn(bool on);
    bool hasRowNumberColumn() const { return m_rowNumbers; }
    int leadingColumns() const { return (m_checkColumn ? 1 : 0) + (m_rowNumbers ? 1 : 0); }
    int checkModelColumn() const { return m_checkColumn ? 0 : -1; }
    int rowNumberModelColumn() const { return m_rowNumbers ? (m_checkColumn ? 1 : 0) : -1; }
    // The columns changed in place (formats, texts, footers): repaint and recount.
    void columnsEdited();

    // Data: reads every row of an executed query (forward only). Keeps sort and search; checks are
    // kept by the key field when one is set, otherwise cleared.
    void load(QSqlQuery &query);
    // Paged: takes the executed forward-only query and reads its first page (everything when the
    // sort, search or footers need every row). The rest is read by fetchMore, fetchUpTo or fetchAll.
    void loadPaged(std::unique_ptr<QSqlQuery> query, int pageSize);
    bool hasPendingRows() const { return bool(m_pending); }
    // Marks kept by the key field for records of the last load that are not read yet.
    bool hasPendingChecks() const { return !m_pendingCheckedKeys.isEmpty(); }
    // Reads pages until at least listRows rows are listed or the statement has no more rows.
    void fetchUpTo(int listRows);
    void fetchAll();
    // Finishes the statement and keeps only the rows read so far.
    void releasePending();
    void clearRows();
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &field) const;
    int sourceRowCount() const { return m_sourceRows; }
    int listRowCount() const { return int(m_order.size()); }
    int sourceRowOf(int listRow) const;
    int listRowOf(int sourceRow) const; // -1 when filtered out
    QVariant rawValue(int sourceRow, int fieldIdx) const;
    QVariant value(int listRow, const QString &field) const; // a field or a computed column
    QVariant columnValue(int sourceRow, int gridColumn) const;
    QString displayText(int sourceRow, int gridColumn) const;
    void setKeyField(const QString &field) { m_keyField = field; }

    // Sorting (grid column, -1 for none) and search.
    void sortByGridColumn(int gridColumn, Qt::SortOrder order);
    int sortGridColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSearchFields(const QStringList &fields);
    void setSearchText(const QString &text);
    QString searchText() const { return m_searchText; }
    // Persian yeh and kaf in either form, case folded: the form the search compares.
    static QString foldForSearch(const QString &text);

    // Check marks (per loaded row).
    bool isChecked(int listRow) const;
    void setChecked(int listRow, bool on);
    void setAllChecked(bool on);     // every listed row
    void checkFirst(int count);      // exactly the first count listed rows
    QList<int> checkedListRows() const;
    int checkedCount() const;

    QString footerText(int gridColumn) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override; // one page

signals:
    void checksChanged();
    void footersChanged();

private:
    friend class DataGridRow;
    void resolveColumns();
    void rebuildOrder();   // search filter then sort
    void applySort();
    void recomputeFooters();
    const QString &searchTextOf(int sourceRow) const;
    void readFields(const QSqlQuery &query);
    QSet<QString> checkedKeys() const;
    // Reads up to max rows of the pending statement (all for max < 0) into the source rows, without
    // listing them; the statement is released after its last row. Returns the rows read.
    int readRows(int max);
    // Reads as readRows and lists the rows at the end, telling the views.
    void appendPending(int max);
    void emitChecksIfGrew();
    // The sort, the search text or a Count/Sum footer: work that must see every row.
    bool needsEveryRow() const;
    bool hasTotalFooter() const;

    QStringList m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case names
    QVector<QVariant> m_values;       // row-major, m_fields.size() per row
    int m_sourceRows = 0;
    QVector<int> m_order;             // listed source rows in list order
    QVector<char> m_checked;          // per source row
    QVector<DataGridColumn> m_columns;
    bool m_checkColumn = false;
    bool m_rowNumbers = false;
    QString m_keyField;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QStringList m_searchFields;
    QString m_searchText;             // folded
    mutable QVector<QString> m_searchCache;
    QVector<QString> m_footers;
    std::unique_ptr<QSqlQuery> m_pending; // the statement still being read, a page at a time
    int m_pageSize = 200;
    QSet<QString> m_pendingCheckedKeys;   // keys of the checked rows of the previous load
    bool m_inFetch = false;
    bool m_checksGrew = false;            // a pending row read came in checked
};
