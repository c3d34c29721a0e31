// Fuzz target: rows written by the .xls writer come back from the .xls reader as they were:
// the sheet name, the used range, every text in its cell and every empty text as an empty cell.
// Texts are runs of characters (Chinese, Latin-1, pairs and lone halves of surrogates), long
// enough to be cut across the records of the string table.
#include "exchange/biff8_writer.h"
#include "exchange/xls_reader.h"
#include "fuzzed_texts.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

[[noreturn]] void differs(const char *what, int row, int column)
{
    std::fprintf(stderr, "read back differs: %s at row %d, column %d\n", what, row, column);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    QString sheetName = input.ConsumeBool() ? QStringLiteral("kx-tool") : fuzzedText(input, workbookPieces(), 5000, 31);
    if (sheetName.isEmpty())
        sheetName = QStringLiteral("mru-tool");
    std::vector<QStringList> rows(input.ConsumeIntegralInRange(0, 40));
    for (QStringList &row : rows) {
        const int columns = input.ConsumeIntegralInRange(0, 12);
        for (int c = 0; c < columns; ++c)
            row.append(fuzzedText(input, workbookPieces(), 5000, kMaxCellTextLength));
    }

    static const QString path = QDir::temp().filePath(QStringLiteral("velmora-round-trip-%1.xls").arg(getpid()));
    QString error;
    if (!writeTextWorkbook(path, sheetName, rows, &error)) {
        std::fprintf(stderr, "write failed: %s\n", qPrintable(error));
        std::abort();
    }
    const SheetReadResult read = readXlsFile(path);
    if (!read.ok) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(read.error));
        std::abort();
    }
    const SheetData &sheet = read.sheet;
    if (sheet.name != sheetName)
        differs("sheet name", 0, 0);
    int firstRow = 0, lastRow = 0, columns = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (rows[r].isEmpty())
            continue;
        if (!firstRow)
            firstRow = r + 1;
        lastRow = r + 1;
        columns = std::max(columns, int(rows[r].size()));
    }
    if (sheet.rowCount != (firstRow ? lastRow - firstRow + 1 : 0) || sheet.columnCount != columns
        || (firstRow && (sheet.firstRow != firstRow || sheet.firstColumn != 1)))
        differs("used range", sheet.rowCount, sheet.columnCount);
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const SheetCell &cell = sheet.cell(r + 1, c + 1);
            const QString &written = rows[r][c];
            if (cell.kind != (written.isEmpty() ? CellKind::Empty : CellKind::Text) || cell.text != written)
                differs("cell", r + 1, c + 1);
        }
    }
    return 0;
}
