// Fuzz target: a workbook file read from its path, the reader picked by the file's signature, and
// the sheet it gives mapped to the entries of both layouts. A sheet read keeps the bounds: its used
// range inside the sheet, its cells inside it one per place in row-major order, texts without NUL
// and numbers finite. The entries built as the file is read are those of the sheet read whole.
#include "exchange/workbook_file.h"

#include "exchange/layout_workbook.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

[[noreturn]] void differs(const char *what)
{
    std::fprintf(stderr, "entries built as read differ from the whole sheet's: %s\n", what);
    std::abort();
}

void checkStreamedEntries(const QString &path, const SheetReadResult &read, const SheetLayout &layout)
{
    const ImportResult streamed = readLayoutWorkbook(path, layout);
    if (!read.ok) {
        if (streamed.failure != ImportFailure::Unreadable || streamed.readFailure != read.failure)
            differs("the failure");
        return;
    }
    const ImportResult whole = layoutEntries(read.sheet, layout);
    if (streamed.failure != whole.failure || streamed.readFailure != whole.readFailure
        || streamed.place.row != whole.place.row || streamed.place.column != whole.place.column
        || streamed.place.found != whole.place.found)
        differs("the outcome");
    if (streamed.ok() && (!(streamed.rows == whole.rows) || streamed.rowNumbers != whole.rowNumbers
                          || streamed.firstColumn != whole.firstColumn))
        differs("the entries");
}

[[noreturn]] void outOfBounds(const char *what)
{
    std::fprintf(stderr, "sheet read out of bounds: %s\n", what);
    std::abort();
}

void checkSheet(const SheetData &sheet)
{
    if (sheet.rowCount < 0 || sheet.columnCount < 0 || (sheet.rowCount == 0) != (sheet.columnCount == 0))
        outOfBounds("used range");
    if (sheet.rowCount
        && (sheet.firstRow < 1 || sheet.firstColumn < 1 || sheet.firstRow + sheet.rowCount - 1 > kMaxWorkbookRows
            || sheet.firstColumn + sheet.columnCount - 1 > kMaxWorkbookColumns))
        outOfBounds("used range");
    if (sheet.cells.size() > size_t(sheet.rowCount) * size_t(sheet.columnCount) || sheet.cells.size() > kMaxSheetCells)
        outOfBounds("cell count");
    const StoredCell *previous = nullptr;
    for (const StoredCell &cell : sheet.cells) {
        if (cell.row < sheet.firstRow || cell.row >= sheet.firstRow + sheet.rowCount || cell.column < sheet.firstColumn
            || cell.column >= sheet.firstColumn + sheet.columnCount)
            outOfBounds("cell outside the used range");
        if (previous && (cell.row < previous->row || (cell.row == previous->row && cell.column <= previous->column)))
            outOfBounds("cell order");
        previous = &cell;
        if (cell.kind == CellKind::Text) {
            if (cell.text >= sheet.texts.size())
                outOfBounds("text index");
            const QString text = sheet.texts.text(cell.text);
            if (text.size() > kMaxCellTextLength || text.contains(QChar(0)))
                outOfBounds("text");
        }
        if (cell.kind == CellKind::Number && !std::isfinite(cell.number))
            outOfBounds("number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("velmora-fuzz-%1").arg(getpid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    const SheetReadResult read = readWorkbookFile(path);
    if (read.ok)
        checkSheet(read.sheet);
    checkStreamedEntries(path, read, transferSheetLayout());
    checkStreamedEntries(path, read, payrollSheetLayout());
    return 0;
}
