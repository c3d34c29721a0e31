/*
 * Implements a table model over packed rows. Each row is one QString that packed_row reads and
 * writes, and columns are header and alignment records. An optional vector of marks runs parallel
 * to the rows, with m_markedRows counting the non-empty ones. Row insertions, cell writes,
 * removals and replacements call beforeChange first, then wrap the edit in Qt's begin/end
 * notifications so views see a consistent model. A single-cell write unpacks the row into views,
 * replaces one and packs it again. Bulk appends move packed rows in whole.
 */
#include "batch/batch_list_model.h"

#include <algorithm>
#include <iterator>

namespace {

// Room for `added` more rows; growing by at least half keeps a run of single appends linear.
void reserveMore(std::vector<QString> &rows, size_t added)
{
    const size_t needed = rows.size() + added;
    // Example: with capacity 100 and 101 rows needed, 150 is reserved, so later single appends do
    // not reallocate each time.
    if (needed > rows.capacity())
        rows.reserve(std::max(needed, rows.capacity() + rows.capacity() / 2));
}

std::vector<QStringView> unpackRow(const QString &row, int minimumCells)
{
    // Sized to at least minimumCells so a caller can write a cell past the cells the row holds;
    // the extra entries stay empty views.
    std::vector<QStringView> cells(std::max(packed_row::cellCount(row), minimumCells));
    packed_row::cells(row, cells);
    return cells;
}

}  // namespace

int ListRowsSnapshot::cellCount(int row) const
{
    return packed_row::cellCount(m_rows[size_t(row)]);
}

QStringView ListRowsSnapshot::cell(int row, int column) const
{
    return packed_row::cell(m_rows[size_t(row)], column);
}

BatchListModel::BatchListModel(QObject *parent) : QAbstractTableModel(parent) {}

int BatchListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int BatchListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant BatchListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return itemText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnFormat(index.column()) | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole || role == MarkRole) {
        const QString mark = rowMark(index.row());
        if (mark.isEmpty())
            return {};
        if (role == Qt::ToolTipRole)
            return mark;
        // MarkRole reads only true or an invalid variant, never false.
        return true;
    }
    return {};
}

QVariant BatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].format | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags BatchListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

int BatchListModel::insertListColumn(int column, const QString &header, Qt::Alignment format)
{
    // Out-of-range positions are clamped, so -1 inserts first and a large number appends; the
    // clamped column is returned.
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns(QModelIndex(), column, column);
    // Only the horizontal bits of format are kept; vertical centring is added when the alignment
    // is read.
    m_columns.insert(m_columns.begin() + column, Column{header, format & Qt::AlignHorizontal_Mask});
    for (QString &row : m_rows) {
        // A row holding no cell at or after the new column needs no repacking, since every shifted
        // cell is empty anyway.
        if (packed_row::cellCount(row) <= column)
            continue;
        auto cells = unpackRow(row, 0);
        cells.insert(cells.begin() + column, QStringView());
        row = packed_row::pack(cells);
    }
    endInsertColumns();
    return column;
}

QString BatchListModel::columnHeader(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[column].header : QString();
}

Qt::Alignment BatchListModel::columnFormat(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[column].format : Qt::Alignment(Qt::AlignLeft);
}

int BatchListModel::insertItem(int row, const QString &firstText)
{
    beforeChange();
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(m_rows.begin() + row, packed_row::pack(std::vector<QStringView>{firstText}));
    // Marks stay empty until some row is marked. Once they exist, each new row needs an entry so
    // that indexes keep lining up with rows.
    if (!m_marks.empty())
        m_marks.insert(m_marks.begin() + row, QString());
    endInsertRows();
    return row;
}

void BatchListModel::setItemText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    beforeChange();
    // Asking for column + 1 cells makes sure cells[column] exists even when the row holds fewer
    // cells.
    auto cells = unpackRow(m_rows[row], column + 1);
    cells[column] = text;
    m_rows[row] = packed_row::pack(cells);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    // The count and the views are updated along with the mark, so markedRowCount and tooltips stay
    // in step.
    if (!rowMark(row).isEmpty()) {
        m_marks[size_t(row)].clear();
        --m_markedRows;
        announceMarks(row, row);
    }
}

QString BatchListModel::itemText(int row, int column) const
{
    return itemTextView(row, column).toString();
}

QStringView BatchListModel::itemTextView(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return packed_row::cell(m_rows[row], column);
}

void BatchListModel::rowTextViews(int row, std::span<QStringView> cells) const
{
    // An out-of-range row fills every requested view with an empty one rather than leaving stale
    // views.
    if (row < 0 || row >= rowCount()) {
        std::fill(cells.begin(), cells.end(), QStringView());
        return;
    }
    packed_row::cells(m_rows[size_t(row)], cells);
}

QStringList BatchListModel::rowTexts(int row) const
{
    QStringList texts;
    texts.reserve(columnCount());
    for (int column = 0; column < columnCount(); ++column)
        texts.append(itemText(row, column));
    return texts;
}

ListRowsSnapshot BatchListModel::snapshot() const
{
    ListRowsSnapshot copy;
    // Only the rows are copied into the snapshot; its marks stay empty.
    copy.m_rows = m_rows;
    return copy;
}

bool BatchListModel::deleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    beforeChange();
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    if (!m_marks.empty()) {
        m_markedRows -= m_marks[size_t(row)].isEmpty() ? 0 : 1;
        m_marks.erase(m_marks.begin() + row);
    }
    endRemoveRows();
    return true;
}

void BatchListModel::deleteAllItems()
{
    beforeChange();
    beginResetModel();
    // Swapping with an empty vector releases the storage, whereas clear would keep the capacity.
    std::vector<QString>().swap(m_rows);
    dropMarks();
    endResetModel();
}

void BatchListModel::appendRows(std::vector<QStringList> rows)
{
    appendRows(CompactRows(std::move(rows)));
}

void BatchListModel::appendRows(CompactRows rows)
{
    if (rows.empty())
        return;
    beforeChange();
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    // An empty list takes the incoming vector by swap, with no per-row move.
    if (m_rows.empty()) {
        m_rows.swap(rows.m_rows);
    } else {
        reserveMore(m_rows, rows.size());
        std::move(rows.m_rows.begin(), rows.m_rows.end(), std::back_inserter(m_rows));
    }
    if (!m_marks.empty())
        m_marks.resize(m_rows.size());
    endInsertRows();
}

void BatchListModel::appendRowsOf(const BatchListModel &source, const std::vector<int> &rows)
{
    if (rows.empty())
        return;
    beforeChange();
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    reserveMore(m_rows, rows.size());
    for (int row : rows)
        m_rows.push_back(source.m_rows[size_t(row)]);
    // Marks are built only when the source has marked rows or this list already keeps marks.
    // Resizing to first fills empty marks for the existing rows when this list had none.
    if (source.m_markedRows > 0 || !m_marks.empty()) {
        m_marks.resize(size_t(first));
        for (int row : rows) {
            m_marks.push_back(source.rowMark(row));
            m_markedRows += m_marks.back().isEmpty() ? 0 : 1;
        }
    }
    endInsertRows();
}

void BatchListModel::replaceRows(std::vector<QStringList> rows)
{
    replaceRows(CompactRows(std::move(rows)));
}

void BatchListModel::replaceRows(CompactRows rows)
{
    beforeChange();
    beginResetModel();
    m_rows.swap(rows.m_rows);
    dropMarks();
    endResetModel();
}

bool BatchListModel::removeSortedRows(const std::vector<int> &rows)
{
    if (rows.empty())
        return false;
    beforeChange();
    // Contiguous runs of rows; a few runs are announced one by one (views keep their
    // selection and scroll position), many scattered rows go in one pass and one reset.
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        // Example: rows 2, 3, 4, 9 give the runs (2,4) and (9,9).
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    constexpr size_t maxAnnouncedRuns = 16;
    if (runs.size() <= maxAnnouncedRuns) {
        // Runs are removed from the last one back, so the row numbers of earlier runs stay valid
        // while later rows are erased.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            beginRemoveRows(QModelIndex(), run->first, run->second);
            m_rows.erase(m_rows.begin() + run->first, m_rows.begin() + run->second + 1);
            if (!m_marks.empty()) {
                const auto first = m_marks.begin() + run->first;
                const auto last = m_marks.begin() + run->second + 1;
                m_markedRows -= int(std::count_if(first, last, [](const QString &m) { return !m.isEmpty(); }));
                m_marks.erase(first, last);
            }
            endRemoveRows();
        }
        return false;
    }
    beginResetModel();
    size_t kept = 0;
    auto removed = rows.begin();
    // One forward pass moves the kept rows toward the front, stepping through the sorted removal
    // list alongside. Marks move with their rows and are counted again afterwards.
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (removed != rows.end() && static_cast<size_t>(*removed) == row) {
            ++removed;
            continue;
        }
        if (kept != row) {
            m_rows[kept] = std::move(m_rows[row]);
            if (!m_marks.empty())
                m_marks[kept] = std::move(m_marks[row]);
        }
        ++kept;
    }
    m_rows.resize(kept);
    if (!m_marks.empty()) {
        m_marks.resize(kept);
        m_markedRows =
            int(std::count_if(m_marks.begin(), m_marks.end(), [](const QString &m) { return !m.isEmpty(); }));
    }
    endResetModel();
    return true;
}

void BatchListModel::setRowMarks(std::vector<QString> marks)
{
    beforeChange(false);
    // The given marks are fitted to the row count, padded with empty texts or cut short.
    marks.resize(m_rows.size());
    m_markedRows = int(std::count_if(marks.begin(), marks.end(), [](const QString &m) { return !m.isEmpty(); }));
    // With no mark set, the vector is emptied, so the no-marks state holds and later inserts skip
    // the mark bookkeeping.
    if (m_markedRows == 0)
        marks.clear();
    const bool hadMarks = !m_marks.empty();
    m_marks = std::move(marks);
    // Views are told only when marks existed before or exist now, and the announcement covers
    // every row.
    if (hadMarks || !m_marks.empty())
        announceMarks(0, rowCount() - 1);
}

QString BatchListModel::rowMark(int row) const
{
    return row >= 0 && size_t(row) < m_marks.size() ? m_marks[size_t(row)] : QString();
}

int BatchListModel::nextMarkedRow(int after) const
{
    // A count of zero returns early; a non-zero count means m_marks holds one entry per row, so
    // the indexing below stays in range.
    if (m_markedRows == 0)
        return -1;
    const int rows = rowCount();
    for (int step = 1; step <= rows; ++step) {
        // Starting from -1 when after is negative makes the search begin at row 0. The modulo
        // wraps past the last row, so after itself is checked last. Example: with 5 rows and after
        // 3, the rows checked are 4, 0, 1, 2, 3.
        const int row = ((after < 0 ? -1 : after) + step) % rows;
        if (!m_marks[size_t(row)].isEmpty())
            return row;
    }
    return -1;
}

void BatchListModel::dropMarks()
{
    std::vector<QString>().swap(m_marks);
    m_markedRows = 0;
}

void BatchListModel::announceMarks(int first, int last)
{
    // With no columns there is no valid index to announce, and an empty row range is skipped as
    // well.
    if (first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::ToolTipRole, MarkRole});
}
