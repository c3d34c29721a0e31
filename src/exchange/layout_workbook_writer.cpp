/*
 * Writes a batch list as a layout's workbook. ListSheet presents row 0 as the layout's header and
 * each later row as the list's row texts, viewed where the list holds them. The writer picked by
 * the path's extension pulls rows through it, and the row count is checked before any file is
 * made.
 */
#include "exchange/layout_workbook_writer.h"

#include "batch/batch_list_model.h"
#include "exchange/biff8_writer.h"
#include "exchange/layout_workbook.h"
#include "exchange/xlsx_writer.h"

namespace {

// The layout's row 1, then the list's rows over all its columns, viewed where the list holds
// them.
class ListSheet : public SheetRowSource {
public:
    ListSheet(const SheetLayout &layout, const BatchListModel &list)
        : m_list(list), m_header(layout.header.begin(), layout.header.end()), m_cells(size_t(list.columnCount()))
    {}
    // One more than the list, because the header row comes first.
    qsizetype rowCount() const override { return 1 + m_list.rowCount(); }
    std::span<const QStringView> row(qsizetype row) override
    {
        if (row == 0)
            return m_header;
        m_list.rowTextViews(int(row - 1), m_cells);
        return m_cells;
    }

private:
    const BatchListModel &m_list;
    std::vector<QStringView> m_header;
    std::vector<QStringView> m_cells;
};

}  // namespace

bool isXlsxPath(const QString &path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

ExportFailure writeLayoutWorkbook(const QString &path, const SheetLayout &layout, const BatchListModel &list)
{
    // Row 1 of the sheet is the header, so with kMaxWorkbookRows rows a sheet the list may hold
    // one fewer.
    if (list.rowCount() > maxWorkbookEntries())
        return ExportFailure::TooManyRows;
    ListSheet sheet(layout, list);
    FileWriteError error = FileWriteError::None;
    const QString sheetName = QString::fromUtf16(layout.sheetName);
    const bool written = isXlsxPath(path) ? writeTextXlsxWorkbook(path, sheetName, sheet, nullptr, &error)
                                          : writeTextWorkbook(path, sheetName, sheet, nullptr, &error);
    // error is filled by the writer when it fails and turned into an ExportFailure.
    if (!written)
        return exportFailureOf(error);
    return ExportFailure::None;
}
