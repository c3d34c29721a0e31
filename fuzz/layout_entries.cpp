// Fuzz target: a sheet as a reader gives it (used range anywhere, cells of every kind, numbers of
// every size and sign) mapped to the entries of either layout. The outcome is checked against
// the layout's rules: the column count it takes, the rows it skips, the cells that stop it, and
// every number written with two decimals that read back within half a cent.
#include "exchange/layout_workbook.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

[[noreturn]] void wrong(const char *what)
{
    std::fprintf(stderr, "layout entries: %s\n", what);
    std::abort();
}

double fuzzedNumber(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return double(input.ConsumeIntegralInRange(-1000000, 1000000)) / 100;
    case 1:
        return input.ConsumeProbability<double>() * 1e9;
    default: {
        const double value = input.ConsumeFloatingPoint<double>();  // the whole finite range
        return std::isfinite(value) ? value : 0;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const SheetLayout &layout = input.ConsumeBool() ? transferSheetLayout() : payrollSheetLayout();
    SheetData sheet;
    sheet.rowCount = input.ConsumeIntegralInRange(0, 30);
    sheet.columnCount = sheet.rowCount ? input.ConsumeIntegralInRange(1, 12) : 0;
    sheet.firstRow = input.ConsumeIntegralInRange(1, int(kMaxWorkbookRows) - std::max(0, sheet.rowCount - 1));
    sheet.firstColumn = input.ConsumeIntegralInRange(1, int(kMaxWorkbookColumns) - std::max(0, sheet.columnCount - 1));
    // A cell at every place, some of them empty, or no cell at an empty place.
    for (int r = 0; r < sheet.rowCount; ++r) {
        for (int c = 0; c < sheet.columnCount; ++c) {
            StoredCell cell{
                sheet.firstRow + r, quint16(sheet.firstColumn + c), CellKind::Empty, OtherValue::Unknown, {0}};
            cell.kind = CellKind(input.ConsumeIntegralInRange(0, 3));
            if (cell.kind == CellKind::Text)
                cell.text =
                    sheet.texts.add(QString::fromUtf8(input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 8))));
            else if (cell.kind == CellKind::Number)
                cell.number = fuzzedNumber(input);
            else if (cell.kind == CellKind::Other && input.ConsumeBool())
                cell.kind = CellKind::Empty;  // keep sheets without an Other cell common
            if (cell.kind != CellKind::Empty || input.ConsumeBool())
                sheet.cells.push_back(cell);
        }
    }

    const ImportResult result = layoutEntries(sheet, layout);
    const bool fits = layout.columnRule == SheetLayout::ColumnRule::Exactly ? sheet.columnCount == layout.columns
                                                                            : sheet.columnCount >= layout.columns;
    if (!fits) {
        if (result.failure != ImportFailure::ColumnCount)
            wrong("a column count the layout refuses was taken");
        return 0;
    }
    // The rows the layout reads: from the header row, or from row 2 at the earliest.
    const bool header = layout.entries == SheetLayout::Entries::BelowFirstUsedRow;
    const int firstRead = header ? sheet.firstRow : std::max(2, sheet.firstRow);
    const int lastRow = sheet.firstRow + sheet.rowCount - 1;
    bool stopped = false;
    for (int row = firstRead; row <= lastRow; ++row)
        for (int c = 0; c < sheet.columnCount; ++c)
            stopped = stopped || sheet.cell(row, sheet.firstColumn + c).kind == CellKind::Other;
    if (stopped) {
        if (result.failure != ImportFailure::CellKind)
            wrong("a cell of another kind was taken");
        return 0;
    }
    if (!result.ok())
        wrong("a sheet the layout takes was refused");
    const int firstEntry = header ? sheet.firstRow + 1 : firstRead;
    if (result.rows.size() != size_t(std::max(0, lastRow - firstEntry + 1)))
        wrong("entry count");
    for (size_t i = 0; i < result.rows.size(); ++i) {
        const QStringList entry = result.rows.rowTexts(i);
        if (entry.size() != layout.columns)
            wrong("entry width");
        for (int c = 0; c < layout.columns; ++c) {
            const SheetCell &cell = sheet.cell(firstEntry + int(i), sheet.firstColumn + c);
            const QString &text = entry[c];
            if (cell.kind == CellKind::Number) {
                const qsizetype point = text.indexOf(u'.');
                bool read = false;
                const double back = text.toDouble(&read);
                if (!read || point < 0 || point != text.size() - 3
                    || std::abs(back - cell.number) > 0.005 + std::abs(cell.number) * 1e-15)
                    wrong("number text");
            } else if (text != (cell.kind == CellKind::Text ? cell.text : QString())) {
                wrong("cell text");
            }
        }
    }
    return 0;
}
