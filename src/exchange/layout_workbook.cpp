#include "exchange/layout_workbook.h"

#include "exchange/workbook_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// "%.2f" of a number, into text.
void setNumberText(double number, QString &text)
{
    char digits[400];  // the longest "%.2f" of a double is 312 characters
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 2);
    const qsizetype length = ec == std::errc() ? end - digits : 0;
    text.resize(length);
    std::copy(digits, digits + length, text.data());
}

// The entries of sheet rows firstEntry to lastRow, each cut or filled to storedColumns texts;
// nothing when their texts pass kMaxListTextLength.
std::optional<CompactRows> entryRows(const SheetData &sheet, int firstEntry, int lastRow, int storedColumns)
{
    CompactRows rows;
    qint64 units = 0;
    rows.reserve(size_t(std::max(0, lastRow - firstEntry + 1)));
    std::vector<QStringView> texts(static_cast<size_t>(storedColumns));
    std::vector<QString> numberTexts(static_cast<size_t>(storedColumns));
    auto cell = sheet.cellFrom(firstEntry, 0);
    for (int row = firstEntry; row <= lastRow; ++row) {
        std::fill(texts.begin(), texts.end(), QStringView());
        for (; cell != sheet.cells.end() && cell->row == row; ++cell) {
            const size_t column = size_t(cell->column - sheet.firstColumn);
            if (column >= texts.size())
                continue;
            if (cell->kind == CellKind::Text) {
                texts[column] = sheet.texts.at(cell->text);
            } else if (cell->kind == CellKind::Number) {
                setNumberText(cell->number, numberTexts[column]);
                texts[column] = numberTexts[column];
            }
        }
        for (QStringView text : texts)
            units += text.size();
        if (units > kMaxListTextLength)
            return std::nullopt;
        rows.append(texts);
    }
    return rows;
}

// The first cell of another kind than text, number or empty from the row on, in row-major order.
std::optional<ImportPlace> refusedCell(const SheetData &sheet, int firstRow)
{
    for (auto cell = sheet.cellFrom(firstRow, 0); cell != sheet.cells.end(); ++cell) {
        if (cell->kind == CellKind::Other)
            return ImportPlace{cell->row, cell->column, cell->other, 0};
    }
    return std::nullopt;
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
    if (const std::optional<ImportPlace> refused = refusedCell(sheet, firstRow))
        return importFailureAt(ImportFailure::CellKind, *refused);
    // The header row is checked like the others, then left out.
    const int firstEntry = headerRow ? firstRow + 1 : firstRow;
    const int lastRow = sheet.firstRow + sheet.rowCount - 1;
    std::optional<CompactRows> rows = entryRows(sheet, firstEntry, lastRow, layout.columns);
    if (!rows)
        return importFailure(ImportFailure::Unreadable, ReadFailure::TooLarge);
    ImportResult result;
    result.rows = std::move(*rows);
    result.rowNumbers.reserve(result.rows.size());
    for (int row = firstEntry; row <= lastRow; ++row)
        result.rowNumbers.push_back(row);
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
