/*
 * Turns a sheet already held whole, or a workbook file read cell by cell, into a layout's entries
 * through one LayoutEntryBuilder. Both paths end in finish(), which gives the entries or the
 * reason the layout refuses them. The held sheet is replayed as two blank places and then its
 * cells in stored order.
 */
#include "exchange/layout_workbook.h"

#include "exchange/layout_entry_builder.h"
#include "exchange/workbook_file.h"

int maxWorkbookEntries()
{
    return int(kMaxWorkbookRows) - 1;
}

ImportResult layoutEntries(const SheetData &sheet, const SheetLayout &layout)
{
    LayoutEntryBuilder entries(layout);
    entries.takeSharedTexts(SheetTexts(sheet.texts));
    if (sheet.rowCount > 0) {
        // The two corners widen the builder's used range to the sheet's own recorded range first,
        // so empty rows or columns at its edges count just as they did when the sheet was read.
        entries.blankPlace(sheet.firstRow, sheet.firstColumn);
        entries.blankPlace(sheet.firstRow + sheet.rowCount - 1, sheet.firstColumn + sheet.columnCount - 1);
    }
    for (const StoredCell &cell : sheet.cells) {
        switch (cell.kind) {
        case CellKind::Text:
            entries.sharedTextCell(cell.row, cell.column, cell.text);
            break;
        case CellKind::Number:
            entries.numberCell(cell.row, cell.column, cell.number);
            break;
        case CellKind::Other:
            entries.otherCell(cell.row, cell.column, cell.other);
            break;
        case CellKind::Empty:
            entries.emptyCell(cell.row, cell.column);
            break;
        }
    }
    return entries.finish();
}

ImportResult readLayoutWorkbook(const QString &path, const SheetLayout &layout)
{
    LayoutEntryBuilder entries(layout);
    const ReadOutcome read = readWorkbookFile(path, entries);
    // A failed read drops whatever the builder took so far and reports the reader's failure as
    // Unreadable.
    if (!read.ok())
        return importFailure(ImportFailure::Unreadable, read.failure);
    return entries.finish();
}
