/*
 * Reads a row's cells through the model and searches rows by the text of their cells. Both
 * searches walk rows from the top and return the first match, or -1.
 */
#include "batch/list_rows.h"

#include "batch/batch_list_model.h"

#include <algorithm>

namespace {

bool rowHoldsCells(const BatchListModel &model, int row, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        // Only the first cells.size() columns are compared, so later columns may hold anything.
        if (model.itemTextView(row, column) != cells[column])
            return false;
    }
    return true;
}

}  // namespace

QStringList rowCells(const BatchListModel &model, int row, int count)
{
    QStringList cells;
    cells.reserve(count);
    for (int column = 0; column < count; ++column)
        cells.append(model.itemText(row, column));
    return cells;
}

int findRowByCells(const BatchListModel &model, const QStringList &cells, int hint)
{
    const int rows = model.rowCount();
    // The hint is checked before any scan, so a row that has not moved is found at once; a hint
    // out of range is ignored.
    if (hint >= 0 && hint < rows && rowHoldsCells(model, hint, cells))
        return hint;
    for (int row = 0; row < rows; ++row) {
        if (rowHoldsCells(model, row, cells))
            return row;
    }
    return -1;
}

int findRowWith(const BatchListModel &model, std::initializer_list<CellMatch> matches, int skipRow)
{
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        // With an empty matches list, all_of is true, so the first row other than skipRow is
        // returned.
        if (row == skipRow)
            continue;
        const bool equal = std::all_of(matches.begin(), matches.end(), [&](const CellMatch &match) {
            return model.itemTextView(row, match.column) == match.text;
        });
        if (equal)
            return row;
    }
    return -1;
}
