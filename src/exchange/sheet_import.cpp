/*
 * Opens a workbook through the file dialog into SheetData, then turns a block of its rows into
 * padded text lists, refusing the whole block when any cell is of kind Other.
 */
#include "sheet_import.h"

#include "exchange/workbook_file.h"
#include "platform/prompts.h"

std::optional<SheetData> chooseAndReadWorkbook(QWidget *page)
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)");
    const QString path = prompts().openFileName(page, request);
    if (path.isEmpty())
        return std::nullopt;
    SheetReadResult result = readWorkbookFile(path);
    if (!result.ok)
        return std::nullopt;
    return std::move(result.sheet);
}

std::optional<std::vector<QStringList>> sheetRowTexts(const SheetData &sheet, int firstRow, int lastRow,
                                                      int storedColumns)
{
    std::vector<QStringList> rows;
    // std::max keeps the reservation at zero when lastRow is below firstRow, where the loop runs
    // no row.
    rows.reserve(size_t(std::max(0, lastRow - firstRow + 1)));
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
                // Always two decimals: 1234.5 becomes "1234.50" and 3 becomes "3.00".
                text = QString::asprintf("%.2f", cell.number);
                break;
            case CellKind::Empty:
                break;
            // Checked on every column of the used range, including those beyond storedColumns, so
            // an extra column can still refuse the rows.
            case CellKind::Other:
                return std::nullopt;
            }
            if (c < storedColumns)
                texts.append(text);
        }
        while (texts.size() < storedColumns)
            texts.append(QString());
        rows.push_back(std::move(texts));
    }
    return rows;
}
