/*
 * Collects every cell handed on into one SheetData, widening the used range with each. takeSheet
 * stamps the range on the sheet, hands the cells to settleCells, and moves the sheet out.
 * collectSheet runs a reader against a fresh collector and turns a failed outcome into a failure
 * result.
 */
#include "exchange/sheet_collector.h"

#include <algorithm>
#include <utility>

void SheetCollector::expectCells(size_t cells)
{
    // Capped at kMaxSheetCells, so a file's announced count cannot reserve more than a sheet may
    // hold.
    m_sheet.cells.reserve(std::min(cells, kMaxSheetCells));
}

StoredCell &SheetCollector::add(int row, int column, CellKind kind)
{
    widen(row, column);
    // Cells are appended in arrival order; their order is left to settleCells in takeSheet.
    return m_sheet.cells.emplace_back(StoredCell{row, quint16(column), kind, OtherValue::Unknown, {0}});
}

void SheetCollector::textCell(int row, int column, QStringView text)
{
    // A text of the cell's own is copied into the sheet's texts, so the view need not outlive the
    // call.
    add(row, column, CellKind::Text).text = m_sheet.texts.add(text);
}

void SheetCollector::sharedTextCell(int row, int column, quint32 index)
{
    add(row, column, CellKind::Text).text = index;
}

void SheetCollector::numberCell(int row, int column, double value)
{
    add(row, column, CellKind::Number).number = value;
}

void SheetCollector::otherCell(int row, int column, OtherValue value)
{
    add(row, column, CellKind::Other).other = value;
}

void SheetCollector::emptyCell(int row, int column)
{
    add(row, column, CellKind::Empty);
}

SheetData SheetCollector::takeSheet()
{
    m_sheet.firstRow = range().firstRow();
    m_sheet.firstColumn = range().firstColumn();
    m_sheet.rowCount = range().rowCount();
    m_sheet.columnCount = range().columnCount();
    settleCells(m_sheet.cells);
    // std::exchange hands the sheet out and leaves a fresh empty one behind.
    return std::exchange(m_sheet, SheetData());
}

SheetReadResult collectSheet(const std::function<ReadOutcome(SheetCellReceiver &)> &read)
{
    SheetCollector collector;
    const ReadOutcome outcome = read(collector);
    if (!outcome.ok())
        return sheetReadFailure(outcome.failure, outcome.error);
    SheetReadResult result;
    result.ok = true;
    result.sheet = collector.takeSheet();
    return result;
}
