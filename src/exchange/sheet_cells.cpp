/*
 * Tracks the used range as places arrive and refuses the sheet once a place lies outside a sheet's
 * rows and columns or the range's area passes kMaxSheetCells. The first refusal is stored and
 * kept.
 */
#include "exchange/sheet_cells.h"

#include <algorithm>

bool UsedRange::take(int row, int column)
{
    if (empty()) {
        m_firstRow = m_lastRow = row;
        m_firstColumn = m_lastColumn = column;
    } else {
        m_firstRow = std::min(m_firstRow, row);
        m_lastRow = std::max(m_lastRow, row);
        m_firstColumn = std::min(m_firstColumn, column);
        m_lastColumn = std::max(m_lastColumn, column);
    }
    // Multiplied in size_t, so a tall and wide range cannot overflow int.
    return size_t(rowCount()) * size_t(columnCount()) <= kMaxSheetCells;
}

bool SheetCellReceiver::widenSlowly(int row, int column)
{
    // Once refused, later places neither widen the range nor replace the first failure.
    if (refused())
        return false;
    if (row < 1 || row > kMaxWorkbookRows || column < 1 || column > kMaxWorkbookColumns)
        m_refusal = {ReadFailure::TooLarge, QStringLiteral("a cell beyond the sheet")};
    else if (!m_range.take(row, column))
        m_refusal = {ReadFailure::TooLarge, QStringLiteral("used range too large")};
    return !refused();
}
