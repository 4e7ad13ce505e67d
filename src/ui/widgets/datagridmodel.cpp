/*
 * Holds the rows of one SQL query in a flat row-major value vector and presents them to Qt views
 * as a table, through an order vector of source rows built by the search filter and then the sort.
 * Rows come all at once from load, or a page at a time from loadPaged, which keeps the statement
 * in m_pending; readRows and appendPending read further rows when a view or caller asks. Changes
 * to columns, search or sort rebuild the order inside a model reset or layout change, and then
 * recompute footers over the listed rows. Check marks are kept per source row and survive a reload
 * only by the text of the key field, carried in m_pendingCheckedKeys for rows not yet read.
 */
#include "datagridmodel.h"

#include "core/store/validation.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Caption of the row-number column in the horizontal header.
const QString kRowNumberCaption = QStringLiteral("ردیف");

// Types the sort treats as numbers directly; Bool is included, so a false value sorts before a
// true one.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Both an invalid variant and an SQL NULL count as empty: they show as no text, sort first in
// ascending order and add nothing to search texts.
bool isEmptyValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Strings are true only for "1" or "true" in any case after trimming, so text such as "yes" is
// false; other types are true when toLongLong gives a non-zero value.
bool flagOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toLongLong() != 0;
}

// The value as a whole number, when it is one (a double is rounded).
bool wholeNumber(const QVariant &v, qint64 &out)
{
    bool ok = false;
    // Doubles are rounded half away from zero, so 1234.5 gives 1235 and -2.5 gives -3; NaN and
    // infinity are rejected.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        out = qint64(std::llround(d));
        return true;
    }
    // Other types go through their text, so an Int 42 and the text "42" both give 42, while "42.0"
    // or "1,000" fail and the caller keeps the raw text.
    out = v.toString().trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Looks the name up among the loaded query fields, ignoring case, so a computed column can read
// any field, even one without a grid column; an unknown name gives an invalid QVariant.
QVariant DataGridRow::value(const QString &field) const
{
    const int idx = m_model->fieldIndex(field);
    return idx < 0 ? QVariant() : m_model->rawValue(m_row, idx);
}

DataGridModel::DataGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// The pending statement, if any, is finalized with the model.
DataGridModel::~DataGridModel() = default;

// ------------------------------------------------------------------ columns

void DataGridModel::setColumns(const QVector<DataGridColumn> &columns)
{
    // One reset covers the new columns and the rebuilt list, because search texts and sort keys
    // both depend on the columns.
    beginResetModel();
    m_columns = columns;
    resolveColumns();
    // Only a sort index that no longer exists is dropped; an index still in range now sorts by the
    // column at that position.
    if (m_sortColumn >= m_columns.size())
        m_sortColumn = -1;
    m_searchCache.clear();
    // New columns may bring a Count or Sum footer; the remaining rows are read inside the reset
    // through readRows, which sends no row insertions of its own.
    if (needsEveryRow())
        readRows(-1);
    rebuildOrder();
    endResetModel();
    recomputeFooters();
    // Rows read just now may carry checks kept from the previous load.
    emitChecksIfGrew();
}

// Linear scan that ignores case; when two columns share a field name, the first one wins.
int DataGridModel::gridColumnIndex(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGridModel::setCheckColumn(bool on)
{
    if (on == m_checkColumn)
        return;
    // Adding or removing a leading column shifts every model column, so the whole model is reset.
    beginResetModel();
    m_checkColumn = on;
    endResetModel();
}

void DataGridModel::setRowNumberColumn(bool on)
{
    if (on == m_rowNumbers)
        return;
    beginResetModel();
    m_rowNumbers = on;
    endResetModel();
}

// For edits made in place through columnsRef, which the model cannot observe itself.
void DataGridModel::columnsEdited()
{
    // Reads through appendPending, so views receive row insertions before anything is rebuilt.
    if (needsEveryRow())
        fetchAll(); // e.g. a Count or Sum footer was just set
    resolveColumns();
    m_searchCache.clear();
    // Without a search text the list is not rebuilt; only the cells and headers are repainted
    // below.
    if (!m_searchText.isEmpty()) {
        // The texts searched may have changed: list the rows again.
        beginResetModel();
        rebuildOrder();
        endResetModel();
    }
    recomputeFooters();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Computed columns get -1 so columnValue never reads a raw field for them; a field missing from
// the current query also gets -1 and shows as empty.
void DataGridModel::resolveColumns()
{
    for (DataGridColumn &c : m_columns)
        c.fieldIndex = c.compute ? -1 : fieldIndex(c.field);
}

// ------------------------------------------------------------------ data

int DataGridModel::fieldIndex(const QString &field) const
{
    // readFields stores names lower-cased, so the lookup ignores case; when two query fields
    // differ only in case, the later field wins because insert overwrites.
    return m_fieldIndex.value(field.toLower(), -1);
}

void DataGridModel::readFields(const QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_fields << rec.fieldName(i);
        m_fieldIndex.insert(rec.fieldName(i).toLower(), i);
    }
}

// Keys are compared as text, so an Int 5 and the text "5" name the same record. With no key field,
// only the pending keys are returned.
QSet<QString> DataGridModel::checkedKeys() const
{
    // Checks survive a reload only through a key field naming the same records: the checked rows
    // read so far and the checked records of the load before that were not read yet.
    QSet<QString> keys = m_pendingCheckedKeys;
    const int key = m_keyField.isEmpty() ? -1 : fieldIndex(m_keyField);
    if (key >= 0)
        for (int r = 0; r < m_sourceRows; ++r)
            if (m_checked.at(r))
                keys.insert(rawValue(r, key).toString());
    return keys;
}

void DataGridModel::load(QSqlQuery &query)
{
    // Collected before releasePending, which clears m_pendingCheckedKeys, so the checks of rows
    // never read in a paged load still carry over.
    const QSet<QString> keys = checkedKeys();
    releasePending();

    beginResetModel();
    readFields(query);
    const int n = int(m_fields.size());
    m_values.clear();
    m_sourceRows = 0;
    // An inactive or non-select query gives zero rows but still sets its field names.
    if (query.isActive() && query.isSelect()) {
        while (query.next()) {
            // Row r field i lands at r * n + i, the layout rawValue reads.
            for (int i = 0; i < n; ++i)
                m_values.append(query.value(i));
            ++m_sourceRows;
        }
    }
    m_values.squeeze();
    m_checked = QVector<char>(m_sourceRows, 0);
    // Keys are matched against the new query's key field; if the new query lacks that field, every
    // check is dropped.
    const int newKey = m_keyField.isEmpty() ? -1 : fieldIndex(m_keyField);
    if (newKey >= 0 && !keys.isEmpty())
        for (int r = 0; r < m_sourceRows; ++r)
            if (keys.contains(rawValue(r, newKey).toString()))
                m_checked[r] = 1;
    resolveColumns();
    m_searchCache.clear();
    rebuildOrder();
    endResetModel();
    recomputeFooters();
    // The checksChanged just below already covers these checks, so a grow flag still set from
    // earlier reads must not fire a second signal.
    m_checksGrew = false;
    emit checksChanged();
}

// The query is moved in; an inactive or non-select query is destroyed when this call ends and
// lists no rows.
void DataGridModel::loadPaged(std::unique_ptr<QSqlQuery> query, int pageSize)
{
    const QSet<QString> keys = checkedKeys();
    releasePending();

    beginResetModel();
    readFields(*query);
    m_values.clear();
    m_sourceRows = 0;
    m_checked.clear();
    // A page size below 1 becomes 1, so every fetchMore reads at least one row.
    m_pageSize = std::max(pageSize, 1);
    if (query->isActive() && query->isSelect()) {
        m_pending = std::move(query);
        // Kept keys are only useful when the new query has the key field; otherwise every check is
        // cleared.
        if (fieldIndex(m_keyField) >= 0)
            m_pendingCheckedKeys = keys;
        // When readRows reaches the last row, it releases the statement and its pending keys in
        // the same call.
        readRows(needsEveryRow() ? -1 : m_pageSize);
    }
    resolveColumns();
    m_searchCache.clear();
    rebuildOrder();
    endResetModel();
    recomputeFooters();
    m_checksGrew = false;
    emit checksChanged();
}

int DataGridModel::readRows(int max)
{
    if (!m_pending)
        return 0;
    const int n = int(m_fields.size());
    // No key lookup is done when no checks are waiting.
    const int key = m_pendingCheckedKeys.isEmpty() ? -1 : fieldIndex(m_keyField);
    int read = 0;
    bool more = true;
    while (max < 0 || read < max) {
        if (!m_pending->next()) {
            more = false; // the last row, or the statement failed (e.g. its connection was closed)
            break;
        }
        for (int i = 0; i < n; ++i)
            m_values.append(m_pending->value(i));
        char checked = 0;
        // remove both tests and consumes the key, so a later row with the same key value comes in
        // unchecked, and the set shrinks as rows match.
        if (key >= 0 && m_pendingCheckedKeys.remove(m_pending->value(key).toString())) {
            checked = 1;
            m_checksGrew = true;
        }
        m_checked.append(checked);
        ++m_sourceRows;
        ++read;
    }
    if (!more)
        releasePending();
    return read;
}

void DataGridModel::appendPending(int max)
{
    // m_inFetch stops a nested call, made while rows are being inserted, from reading again.
    if (!m_pending || m_inFetch)
        return;
    m_inFetch = true;
    // While rows are pending nothing filters or sorts them: the list is every row read, in order.
    const int first = m_sourceRows;
    const int read = readRows(max);
    if (read > 0) {
        // New rows go at the end of the list; this ordering holds because a sort or search reads
        // every row first.
        beginInsertRows({}, int(m_order.size()), int(m_order.size()) + read - 1);
        for (int r = first; r < first + read; ++r)
            m_order.append(r);
        m_searchCache.clear();
        endInsertRows();
        // Footers are recounted only when a Count or Sum depends on the listed rows.
        if (hasTotalFooter())
            recomputeFooters();
    }
    m_inFetch = false;
    emitChecksIfGrew();
}

void DataGridModel::fetchUpTo(int listRows)
{
    // Each round asks for at least one page or for the shortfall, whichever is larger: with a page
    // of 200, 10 rows listed and 500 requested, it reads 490. The loop ends once the statement is
    // released.
    while (m_pending && m_order.size() < listRows)
        appendPending(std::max(m_pageSize, listRows - int(m_order.size())));
}

void DataGridModel::fetchAll()
{
    appendPending(-1);
}

void DataGridModel::releasePending()
{
    if (m_pending) {
        // finish drops the statement's result set; the rows already read stay in m_values.
        m_pending->finish();
        m_pending.reset();
    }
    m_pendingCheckedKeys.clear();
}

bool DataGridModel::needsEveryRow() const
{
    // The sort, a search text and a Count or Sum footer are the cases that read every row.
    return m_sortColumn >= 0 || !m_searchText.isEmpty() || hasTotalFooter();
}

bool DataGridModel::hasTotalFooter() const
{
    for (const DataGridColumn &c : m_columns)
        if (c.footer == FooterKind::Count || c.footer == FooterKind::Sum)
            return true;
    return false;
}

void DataGridModel::emitChecksIfGrew()
{
    if (m_checksGrew) {
        m_checksGrew = false;
        emit checksChanged();
    }
}

void DataGridModel::clearRows()
{
    // Columns, sort, search text and key field stay as they are; only the rows go.
    releasePending();
    beginResetModel();
    m_values.clear();
    m_sourceRows = 0;
    m_checked.clear();
    m_order.clear();
    m_searchCache.clear();
    endResetModel();
    recomputeFooters();
    emit checksChanged();
}

int DataGridModel::sourceRowOf(int listRow) const
{
    // Out-of-range list rows give -1, which every caller treats as no row.
    return listRow >= 0 && listRow < m_order.size() ? m_order.at(listRow) : -1;
}

int DataGridModel::listRowOf(int sourceRow) const
{
    // Linear scan of the list, so each call costs time proportional to the listed rows.
    const auto it = std::find(m_order.cbegin(), m_order.cend(), sourceRow);
    return it == m_order.cend() ? -1 : int(it - m_order.cbegin());
}

QVariant DataGridModel::rawValue(int sourceRow, int fieldIdx) const
{
    const qsizetype n = m_fields.size();
    // Out-of-range rows and fields, including the -1 index of a computed column, give an invalid
    // QVariant.
    if (sourceRow < 0 || sourceRow >= m_sourceRows || fieldIdx < 0 || fieldIdx >= n)
        return {};
    return m_values.at(qsizetype(sourceRow) * n + fieldIdx);
}

QVariant DataGridModel::value(int listRow, const QString &field) const
{
    const int src = sourceRowOf(listRow);
    if (src < 0)
        return {};
    // A query field takes precedence over a grid column with the same name, so the value comes
    // back raw and unformatted.
    const int idx = fieldIndex(field);
    if (idx >= 0)
        return rawValue(src, idx);
    const int col = gridColumnIndex(field);
    return col >= 0 ? columnValue(src, col) : QVariant();
}

QVariant DataGridModel::columnValue(int sourceRow, int gridColumn) const
{
    // Expects a valid grid column index; computed columns receive a DataGridRow pointing back at
    // this model.
    const DataGridColumn &c = m_columns.at(gridColumn);
    if (c.compute)
        return c.compute(DataGridRow(this, sourceRow));
    return rawValue(sourceRow, c.fieldIndex);
}

QString DataGridModel::displayText(int sourceRow, int gridColumn) const
{
    const DataGridColumn &c = m_columns.at(gridColumn);
    const QVariant v = columnValue(sourceRow, gridColumn);
    // A display function also receives empty values and decides how to show them.
    if (c.display)
        return c.display(v);
    if (isEmptyValue(v))
        return {};
    qint64 whole = 0;
    switch (c.format) {
    case GridFormat::Money:
        // A Money value of 1234.6 is shown as formatPrice(1235); a text that is not a whole number
        // is shown as stored.
        return wholeNumber(v, whole) ? Validation::formatPrice(whole) : v.toString();
    case GridFormat::Integer:
        return wholeNumber(v, whole) ? QString::number(whole) : v.toString();
    case GridFormat::Flag:
        // With both texts empty, no text is shown; data() gives the value through CheckStateRole
        // instead.
        if (c.yesText.isEmpty() && c.noText.isEmpty())
            return {}; // drawn as a check mark
        return flagOf(v) ? c.yesText : c.noText;
    case GridFormat::Date:
    case GridFormat::Text:
        break;
    }
    return v.toString();
}

// ------------------------------------------------------------------ sort and search

QString DataGridModel::foldForSearch(const QString &text)
{
    // The search text and every row text are folded the same way, so either form of yeh or kaf
    // matches the other.
    QString out = text.toCaseFolded();
    for (QChar &ch : out) {
        switch (ch.unicode()) {
        case 0x064A: // Arabic yeh
        case 0x0649: // alef maksura
            ch = QChar(0x06CC);
            break;
        case 0x0643: // Arabic kaf
            ch = QChar(0x06A9);
            break;
        default:
            break;
        }
    }
    return out;
}

void DataGridModel::setSearchFields(const QStringList &fields)
{
    // Names may be grid column fields or raw query fields; an empty list searches every visible
    // column.
    m_searchFields = fields;
    m_searchCache.clear();
    if (!m_searchText.isEmpty()) {
        beginResetModel();
        rebuildOrder();
        endResetModel();
        recomputeFooters();
    }
}

void DataGridModel::setSearchText(const QString &text)
{
    const QString folded = foldForSearch(text.trimmed());
    // The comparison uses the folded text, so a change only in case or letter form does nothing; a
    // text that trims to empty removes the filter.
    if (folded == m_searchText)
        return;
    beginResetModel();
    m_searchText = folded;
    if (needsEveryRow())
        readRows(-1);
    rebuildOrder();
    endResetModel();
    recomputeFooters();
    emitChecksIfGrew();
}

const QString &DataGridModel::searchTextOf(int sourceRow) const
{
    // The cache is sized lazily; when its size no longer matches the source rows, every entry is
    // dropped. A null entry means not yet built.
    if (m_searchCache.size() != m_sourceRows)
        m_searchCache = QVector<QString>(m_sourceRows);
    QString &cached = m_searchCache[sourceRow];
    if (cached.isNull()) {
        QString all(QLatin1String("")); // not null even when every value is empty
        auto addColumn = [&](int col) {
            const QVariant v = columnValue(sourceRow, col);
            const QString raw = isEmptyValue(v) ? QString() : v.toString();
            const QString shown = displayText(sourceRow, col);
            // The separator stops a search from matching across the end of one value and the start
            // of the next.
            all += raw + QChar(0x1F);
            // The raw and the shown text are both searchable, so a price matches whether typed
            // with or without grouping.
            if (shown != raw)
                all += shown + QChar(0x1F);
        };
        if (m_searchFields.isEmpty()) {
            for (int c = 0; c < m_columns.size(); ++c)
                if (!m_columns.at(c).hidden)
                    addColumn(c);
        } else {
            for (const QString &f : m_searchFields) {
                const int col = gridColumnIndex(f);
                if (col >= 0) {
                    addColumn(col);
                } else {
                    // A search field with no grid column reads the raw query field; a name found
                    // in neither adds nothing.
                    const QVariant v = rawValue(sourceRow, fieldIndex(f));
                    if (!isEmptyValue(v))
                        all += v.toString() + QChar(0x1F);
                }
            }
        }
        cached = foldForSearch(all);
    }
    return cached;
}

void DataGridModel::rebuildOrder()
{
    m_order.clear();
    m_order.reserve(m_sourceRows);
    // Every source row is filtered, then the survivors are sorted by applySort.
    for (int r = 0; r < m_sourceRows; ++r)
        if (m_searchText.isEmpty() || searchTextOf(r).contains(m_searchText))
            m_order.append(r);
    applySort();
}

void DataGridModel::applySort()
{
    if (m_sortColumn < 0 || m_sortColumn >= m_columns.size() || m_order.size() < 2)
        return;
    const DataGridColumn &col = m_columns.at(m_sortColumn);
    const int n = int(m_order.size());

    // Keys of the listed rows: numbers when every value is one, otherwise collated texts.
    std::vector<QVariant> values(n);
    bool numeric = true;
    for (int i = 0; i < n; ++i) {
        values[i] = columnValue(m_order.at(i), m_sortColumn);
        const QVariant &v = values[i];
        if (isEmptyValue(v) || isNumberType(v))
            continue;
        // In Money and Integer columns, text that parses as a number still counts as numeric.
        if (col.format == GridFormat::Money || col.format == GridFormat::Integer) {
            bool ok = false;
            v.toString().trimmed().toDouble(&ok);
            if (ok)
                continue;
        }
        numeric = false;
    }

    struct Key {
        bool null;
        int pos;
    };
    std::vector<Key> keys(n);
    std::vector<double> numbers;
    std::vector<QCollatorSortKey> texts;
    if (numeric) {
        numbers.resize(n);
        for (int i = 0; i < n; ++i) {
            keys[i] = {isEmptyValue(values[i]), i};
            numbers[i] = keys[i].null ? 0.0 : values[i].toString().trimmed().toDouble();
            if (isNumberType(values[i]))
                numbers[i] = values[i].toDouble();
        }
    } else {
        // Persian collation with numeric mode, so "a2" sorts before "a10", ignoring case.
        QCollator collator{QLocale(QLocale::Persian, QLocale::Iran)};
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        texts.reserve(n);
        for (int i = 0; i < n; ++i) {
            keys[i] = {isEmptyValue(values[i]), i};
            texts.push_back(collator.sortKey(keys[i].null ? QString() : values[i].toString()));
        }
    }
    // Empty values come first in ascending order; ties keep their order.
    auto less = [&](const Key &a, const Key &b) {
        // Two empty values compare as equal, so they keep their list order.
        if (a.null || b.null)
            return a.null && !b.null;
        if (numeric)
            return numbers[a.pos] < numbers[b.pos];
        return texts[a.pos].compare(texts[b.pos]) < 0;
    };
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) { return less(b, a); });
    QVector<int> sorted(n);
    // keys[i].pos indexes the list as it was before sorting.
    for (int i = 0; i < n; ++i)
        sorted[i] = m_order.at(keys[i].pos);
    m_order = std::move(sorted);
}

void DataGridModel::sortByGridColumn(int gridColumn, Qt::SortOrder order)
{
    // Fetched before layoutAboutToBeChanged, because fetchAll sends row insertions of its own.
    if (gridColumn >= 0)
        fetchAll(); // a sort orders every row
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are remembered by source row, so selections follow their records through
    // the reorder.
    const QModelIndexList before = persistentIndexList();
    QVector<int> sourceOf;
    sourceOf.reserve(before.size());
    for (const QModelIndex &i : before)
        sourceOf.append(sourceRowOf(i.row()));

    m_sortColumn = gridColumn;
    m_sortOrder = order;
    if (gridColumn < 0)
        rebuildOrder(); // back to the query's own order
    else
        applySort();

    if (!before.isEmpty()) {
        // Inverse map from source row to list row; rows not listed stay -1, and their persistent
        // indexes become invalid.
        QVector<int> listOf(m_sourceRows, -1);
        for (int i = 0; i < m_order.size(); ++i)
            listOf[m_order.at(i)] = i;
        QModelIndexList after;
        after.reserve(before.size());
        for (int k = 0; k < before.size(); ++k) {
            const int src = sourceOf.at(k);
            const int row = src >= 0 ? listOf.at(src) : -1;
            after.append(row >= 0 ? index(row, before.at(k).column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ------------------------------------------------------------------ checks

bool DataGridModel::isChecked(int listRow) const
{
    const int src = sourceRowOf(listRow);
    // Source rows come from m_order, so m_checked covers them.
    return src >= 0 && m_checked.at(src);
}

void DataGridModel::setChecked(int listRow, bool on)
{
    const int src = sourceRowOf(listRow);
    if (src < 0 || bool(m_checked.at(src)) == on)
        return;
    m_checked[src] = on ? 1 : 0;
    // Only the check cell is repainted; checksChanged fires even when there is no check column.
    if (m_checkColumn) {
        const QModelIndex i = index(listRow, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }
    emit checksChanged();
}

void DataGridModel::setAllChecked(bool on)
{
    // Checking first reads every row. Unchecking clears every loaded row, including rows hidden by
    // the search, while checking marks only listed rows.
    if (on)
        fetchAll();
    if (!on) {
        m_checked.fill(0);
    } else {
        for (int src : std::as_const(m_order))
            m_checked[src] = 1;
    }
    if (m_checkColumn && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

void DataGridModel::checkFirst(int count)
{
    // Rows are read until count rows are listed; every other check is cleared, including hidden
    // rows, and a negative count checks nothing.
    fetchUpTo(count);
    m_checked.fill(0);
    const int n = std::min<int>(std::max(count, 0), int(m_order.size()));
    for (int i = 0; i < n; ++i)
        m_checked[m_order.at(i)] = 1;
    if (m_checkColumn && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

QList<int> DataGridModel::checkedListRows() const
{
    QList<int> rows;
    // Returns list rows, so checked rows hidden by the search are left out, and checkedCount
    // leaves them out too.
    for (int i = 0; i < m_order.size(); ++i)
        if (m_checked.at(m_order.at(i)))
            rows.append(i);
    return rows;
}

int DataGridModel::checkedCount() const
{
    return int(checkedListRows().size());
}

// ------------------------------------------------------------------ footer

void DataGridModel::recomputeFooters()
{
    // Every footer is built over m_order, so it reflects the search filter. A Sum adds only whole
    // numbers: 10, 2.6 and "abc" sum to 13.
    m_footers = QVector<QString>(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const DataGridColumn &col = m_columns.at(c);
        switch (col.footer) {
        case FooterKind::None:
            break;
        case FooterKind::Text:
            m_footers[c] = col.footerText;
            break;
        case FooterKind::Count:
            m_footers[c] = col.footerText + QString::number(m_order.size());
            break;
        case FooterKind::Sum: {
            qint64 sum = 0;
            for (int src : std::as_const(m_order)) {
                qint64 v = 0;
                if (wholeNumber(columnValue(src, c), v))
                    sum += v;
            }
            m_footers[c] = col.footerText
                           + (col.format == GridFormat::Money ? Validation::formatPrice(sum) : QString::number(sum));
            break;
        }
        }
    }
    emit footersChanged();
}

QString DataGridModel::footerText(int gridColumn) const
{
    return gridColumn >= 0 && gridColumn < m_footers.size() ? m_footers.at(gridColumn) : QString();
}

// ------------------------------------------------------------------ QAbstractItemModel

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_order.size());
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + leadingColumns();
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    // An out-of-range row gives nothing instead of reading m_order.
    if (!index.isValid() || index.row() >= m_order.size())
        return {};
    const int src = m_order.at(index.row());
    const int mc = index.column();
    if (mc == checkModelColumn()) {
        if (role == Qt::CheckStateRole)
            return m_checked.at(src) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (mc == rowNumberModelColumn()) {
        if (role == Qt::DisplayRole)
            return index.row() + 1;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    const int gc = gridColumnOf(mc);
    if (gc < 0 || gc >= m_columns.size())
        return {};
    const DataGridColumn &col = m_columns.at(gc);
    // The same rule displayText uses for an empty text on a Flag column, with the display function
    // checked as well.
    const bool checkMark = col.format == GridFormat::Flag && !col.display && col.yesText.isEmpty()
                           && col.noText.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        return checkMark ? QVariant() : QVariant(displayText(src, gc));
    case Qt::CheckStateRole:
        if (checkMark) {
            const QVariant v = columnValue(src, gc);
            if (!isEmptyValue(v))
                return flagOf(v) ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (col.format == GridFormat::Text)
            return int(Qt::AlignVCenter | Qt::AlignLeading);
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (col.format == GridFormat::Text) {
            const QString t = displayText(src, gc);
            // Only texts longer than 40 characters get a tooltip.
            if (t.size() > 40)
                return t;
        }
        return {};
    default:
        return {};
    }
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check column's check state can be edited.
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != checkModelColumn())
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == checkModelColumn())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DataGridModel::canFetchMore(const QModelIndex &parent) const
{
    // True while a statement is pending; Qt views call fetchMore as they need more rows.
    return !parent.isValid() && m_pending;
}

void DataGridModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        appendPending(m_pageSize);
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The vertical header numbers list rows from 1, like the row-number column.
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The check column has an empty caption.
    if (section == checkModelColumn())
        return QString();
    if (section == rowNumberModelColumn())
        return kRowNumberCaption;
    const int gc = gridColumnOf(section);
    return gc >= 0 && gc < m_columns.size() ? QVariant(m_columns.at(gc).caption) : QVariant();
}
