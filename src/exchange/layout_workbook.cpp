#include "exchange/layout_workbook.h"

#include "exchange/workbook_file.h"

#include <algorithm>
#include <optional>

namespace {

// The texts of sheet rows firstRow to lastRow over every column of the used range, each
// row cut to its first storedColumns texts, with their row numbers; the place of the first
// cell of another kind than text, number or empty when there is one.
struct SheetRows {
    std::vector<QStringList> rows;
    std::vector<int> rowNumbers;
    std::optional<ImportPlace> refused;
};

SheetRows sheetRowTexts(const SheetData &sheet, int firstRow, int lastRow, int storedColumns)
{
    SheetRows result;
    const size_t rows = size_t(std::max(0, lastRow - firstRow + 1));
    result.rows.reserve(rows);
    result.rowNumbers.reserve(rows);
    for (int row = firstRow; row <= lastRow; ++row) {
        QStringList texts;
        texts.reserve(storedColumns);
        for (int c = 0; c < sheet.columnCount; ++c) {
            const SheetCell &cell = sheet.cell(row, sheet.firstColumn + c);
            QString text;
            switch (cell.kind) {
            case CellKind::Text:
                text = cell.text;
                break;
            case CellKind::Number:
                text = QString::asprintf("%.2f", cell.number);
                break;
            case CellKind::Empty:
                break;
            case CellKind::Other:
                result.refused = ImportPlace{row, sheet.firstColumn + c, cell.other, 0};
                return result;
            }
            if (c < storedColumns)
                texts.append(text);
        }
        while (texts.size() < storedColumns)
            texts.append(QString());
        result.rows.push_back(std::move(texts));
        result.rowNumbers.push_back(row);
    }
    return result;
}

bool columnsFit(const SheetLayout &layout, int columns)
{
    return layout.columnRule == SheetLayout::ColumnRule::Exactly ? columns == layout.columns
                                                                 : columns >= layout.columns;
}

}  // namespace

int maxWorkbookEntries()
{
    return int(kMaxWorkbookRows) - 1;
}

ImportResult layoutEntries(const SheetData &sheet, const SheetLayout &layout)
{
    if (!columnsFit(layout, sheet.columnCount))
        return importFailureAt(ImportFailure::ColumnCount, ImportPlace{0, 0, OtherValue::Unknown, sheet.columnCount});
    const bool headerRow = layout.entries == SheetLayout::Entries::BelowFirstUsedRow;
    const int firstRow = headerRow ? sheet.firstRow : std::max(2, sheet.firstRow);
    SheetRows rows = sheetRowTexts(sheet, firstRow, sheet.firstRow + sheet.rowCount - 1, layout.columns);
    if (rows.refused)
        return importFailureAt(ImportFailure::CellKind, *rows.refused);
    if (headerRow && !rows.rows.empty()) {
        rows.rows.erase(rows.rows.begin());
        rows.rowNumbers.erase(rows.rowNumbers.begin());
    }
    ImportResult result;
    result.rows = std::move(rows.rows);
    result.rowNumbers = std::move(rows.rowNumbers);
    result.firstColumn = sheet.firstColumn;
    return result;
}

ImportResult readLayoutWorkbook(const QString &path, const SheetLayout &layout)
{
    const SheetReadResult read = readWorkbookFile(path);
    if (!read.ok)
        return importFailure(ImportFailure::Unreadable, read.failure);
    return layoutEntries(read.sheet, layout);
}
