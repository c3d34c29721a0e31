/*
 * CListCtrl is a QTableView that creates and owns its own BatchListModel and passes row and column
 * calls straight to it, while the view itself handles selection, tooltips and row height. Rows
 * have a fixed height taken from the font and recomputed when the font changes. Bulk calls such as
 * replaceRows, deleteAllItems and removeRows check whether anything was selected before the model
 * changes, and emit selectionChangedRows themselves afterwards. removeRows also selects again the
 * rows that survive, at their new positions. Callers work with plain row numbers: the
 * QItemSelection ranges are turned into sorted rows here.
 */
#include "platform/list_ctrl.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "platform/column_fit.h"
#include "platform/marked_row_delegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// One text line and a small margin, as a report list's rows are.
int rowHeightFor(const QFontMetrics &metrics)
{
    // Example: a font whose metrics give a height of 12 pixels gives rows 16 pixels high.
    return metrics.height() + 4;
}

// Rows as selection ranges of whole rows: contiguous runs become one range each.
QItemSelection rowSelection(const QAbstractItemModel *model, const std::vector<int> &rows)
{
    // Expects rows sorted ascending. Example: {2, 3, 4, 7} becomes two ranges, rows 2–4 and row 7,
    // each spanning column 0 to the last column.
    QItemSelection selection;
    // Clamped to 0 so that a model with no columns still gives a column number that is not
    // negative.
    const int lastColumn = std::max(0, model->columnCount() - 1);
    size_t i = 0;
    while (i < rows.size()) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model->index(rows[i], 0), model->index(rows[j], lastColumn));
        i = j + 1;
    }
    return selection;
}

}  // namespace

// The model's parent is this view, so it is destroyed with the view. The list starts in single
// selection; selectRow and removeRows work in the other selection modes as well.
CListCtrl::CListCtrl(QWidget *parent) : QTableView(parent)
{
    setModel(new BatchListModel(this));
    setItemDelegate(new MarkedRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the list like any other control
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // uniform rows keep 100,000 rows cheap
    // Fixed sections do not follow the font by themselves, so the height is set here and again in
    // changeEvent.
    verticalHeader()->setDefaultSectionSize(rowHeightFor(fontMetrics()));
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // Fires on every valid click, even when the clicked row was already selected and
    // selectionChanged stays silent.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit itemClicked(index.row());
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CListCtrl::selectionChangedRows);
}

CListCtrl::~CListCtrl() = default;

// The base class handles the event first; only a font change updates the fixed row height.
void CListCtrl::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(rowHeightFor(fontMetrics()));
}

// Only tooltip events are handled here; returning true consumes them, so the base view never shows
// the model's tooltip in place of cellToolTip's.
bool CListCtrl::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = cellToolTip(index);
    // An empty result hides a tip still showing for another cell. A shown tip is tied to the
    // cell's rect, so it goes away once the pointer leaves the cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}

QString CListCtrl::cellToolTip(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    // The cell's own tooltip comes first, then the tooltip of its row's first cell, which acts as
    // a tooltip for the whole row.
    for (const QModelIndex &source : {index, index.siblingAtColumn(0)}) {
        const QString modelTip = source.data(Qt::ToolTipRole).toString();
        if (!modelTip.isEmpty())
            return modelTip;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // The item's text margins, as the style draws them on either side.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // Example: text 130 pixels wide, a cell 120 wide and a margin metric of 2 give margins of 6;
    // since 130 > 114, the text is cut off and becomes the tip.
    if (fontMetrics().horizontalAdvance(text) <= visualRect(index).width() - margins)
        return {};
    return text;
}

// Relies on the constructor's BatchListModel; if another model were set on this view, this cast
// would be invalid.
BatchListModel *CListCtrl::listModel() const
{
    return static_cast<BatchListModel *>(model());
}

// The width goes to the index the model returns, which need not be the column asked for.
int CListCtrl::insertColumn(int column, const QString &header, Qt::Alignment format, int width)
{
    const int inserted = listModel()->insertListColumn(column, header, format);
    setColumnWidth(inserted, width);
    return inserted;
}

int CListCtrl::columnCount() const
{
    return listModel()->columnCount();
}

QString CListCtrl::columnHeader(int column) const
{
    return listModel()->columnHeader(column);
}

// Maps each visual position to its logical column. Example: after the user drags column 2 to the
// front of three columns, the result is {2, 0, 1}.
std::vector<int> CListCtrl::columnOrder() const
{
    std::vector<int> order;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    return order;
}

void CListCtrl::autoSizeLastColumn()
{
    ColumnFit::install(*this);  // before the stretch, so that the last column's width is its own
    horizontalHeader()->setStretchLastSection(true);
}

void CListCtrl::insertColumns(const ListColumns &columns)
{
    insertColumns(columns.columns);
}

// Each column is inserted at its index in the span, and its header text is converted from UTF-16.
// The stretch of the last column is set up only after all columns exist.
void CListCtrl::insertColumns(std::span<const ListColumn> columns)
{
    for (size_t column = 0; column < columns.size(); ++column) {
        const ListColumn &c = columns[column];
        insertColumn(int(column), QString::fromUtf16(c.header), c.alignment, startingColumnWidth(c, *this));
    }
    autoSizeLastColumn();
}

int CListCtrl::itemCount() const
{
    return listModel()->rowCount();
}

int CListCtrl::insertItem(int row, const QString &text)
{
    return listModel()->insertItem(row, text);
}

void CListCtrl::setItemText(int row, int column, const QString &text)
{
    listModel()->setItemText(row, column, text);
}

QString CListCtrl::itemText(int row, int column) const
{
    return listModel()->itemText(row, column);
}

QStringList CListCtrl::rowTexts(int row) const
{
    return listModel()->rowTexts(row);
}

bool CListCtrl::deleteItem(int row)
{
    return listModel()->deleteItem(row);
}

void CListCtrl::deleteAllItems()
{
    // Checked before the model change, because the selection is gone afterwards.
    const bool hadSelection = selectionModel()->hasSelection();
    listModel()->deleteAllItems();
    if (hadSelection)
        emit selectionChangedRows();
}

void CListCtrl::appendRowsOf(const CListCtrl &source, const std::vector<int> &rows)
{
    listModel()->appendRowsOf(*source.listModel(), rows);
}

void CListCtrl::appendRows(std::vector<QStringList> rows)
{
    listModel()->appendRows(std::move(rows));
}

void CListCtrl::replaceRows(std::vector<QStringList> rows)
{
    replaceRows(CompactRows(std::move(rows)));
}

void CListCtrl::replaceRows(CompactRows rows)
{
    const bool hadSelection = selectionModel()->hasSelection();
    listModel()->replaceRows(std::move(rows));
    if (hadSelection)
        emit selectionChangedRows();
}

// Example: rows {5, -1, 2, 5, 9} with 8 items become {2, 5}: out-of-range entries are dropped, and
// the rest are sorted and deduplicated.
void CListCtrl::removeRows(std::vector<int> rows)
{
    const int count = itemCount();
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;

    // Captured before removal, because after a reset the selection model no longer holds these
    // rows.
    const std::vector<int> selected = selectedRows();
    if (!listModel()->removeSortedRows(rows))
        return;  // announced as removals: the selection model followed by itself
    // After a reset, select again the selected rows that survived, at their new positions.
    std::vector<int> survivors;
    // Both lists are ascending, so a single pass over the removed rows counts how many lie before
    // each selected row.
    auto removed = rows.begin();
    for (int row : selected) {
        while (removed != rows.end() && *removed < row)
            ++removed;
        if (removed != rows.end() && *removed == row)
            continue;
        // Example: removing {2, 5} with {1, 3, 5, 6} selected keeps row 1, moves row 3 to 2 and
        // row 6 to 4, and drops row 5.
        survivors.push_back(row - static_cast<int>(removed - rows.begin()));
    }
    {
        // Signals are blocked so that restoring the selection sends no selectionChanged of its
        // own; one selectionChangedRows follows in its place.
        const QSignalBlocker blocker(selectionModel());
        selectionModel()->select(rowSelection(model(), survivors), QItemSelectionModel::Select);
    }
    if (!selected.empty())
        emit selectionChangedRows();
}

void CListCtrl::removeSelectedRows()
{
    removeRows(selectedRows());
}

// Ranges can come in any order and can overlap, hence the sort and the deduplication.
std::vector<int> CListCtrl::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Builds the full row list just to count it.
int CListCtrl::selectedCount() const
{
    return static_cast<int>(selectedRows().size());
}

// Rows that are out of range are ignored. The Rows flag extends the selection over the whole row,
// and ClearAndSelect in single selection drops the row selected before.
void CListCtrl::selectRow(int row, bool select)
{
    if (row < 0 || row >= itemCount())
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    if (!select)
        flags |= QItemSelectionModel::Deselect;
    else if (selectionMode() == QAbstractItemView::SingleSelection)
        flags |= QItemSelectionModel::ClearAndSelect;
    else
        flags |= QItemSelectionModel::Select;
    selectionModel()->select(model()->index(row, 0), flags);
}

void CListCtrl::clearSelection()
{
    selectionModel()->clearSelection();
}

// Takes the smallest row after 'after' across all ranges. Example: with ranges 2–4 and 8–9, after
// -1 gives 2, after 3 gives 4, after 4 gives 8, and after 9 gives -1.
int CListCtrl::nextSelected(int after) const
{
    int next = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        const int candidate = std::max(range.top(), after + 1);
        if (candidate <= range.bottom() && (next < 0 || candidate < next))
            next = candidate;
    }
    return next;
}
