/*
 * Exports a list control as the payroll workbook and imports one back into it. Export puts an
 * empty row ahead of the list's rows. Import reads a whole sheet, requires its used range to be
 * five columns wide, then takes the texts of row 2, or of the range's first row when later, to its
 * last row.
 */
#include "payroll_workbook.h"

#include "exchange/sheet_export.h"
#include "exchange/sheet_import.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"

#include <algorithm>

namespace {
constexpr int payrollColumns = 5;
constexpr int firstEntryRow = 2;
}

bool exportPayrollWorkbook(QWidget *page, const CListCtrl &list)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(list.itemCount()) + 1);
    rows.emplace_back();  // row 1 stays empty
    for (int i = 0; i < list.itemCount(); ++i)
        rows.push_back(list.rowTexts(i));
    return exportSheet(page, QStringLiteral("代发工资"), QStringLiteral("mru-tool"), rows);
}

bool importPayrollWorkbook(QWidget *page, CListCtrl &list)
{
    std::optional<SheetData> sheet = chooseAndReadWorkbook(page);
    if (!sheet)
        return false;
    // An empty sheet has zero columns and stops here, so the rows asked for below are never an
    // empty span.
    if (sheet->columnCount != payrollColumns) {
        messageBox(page, QStringLiteral("excel文件格式不匹配"), QStringLiteral("提示"), MessageButtons::Ok,
                   MessageIcon::Warning);
        return false;
    }
    std::optional<std::vector<QStringList>> rows =
        sheetRowTexts(*sheet, std::max(firstEntryRow, sheet->firstRow), sheet->firstRow + sheet->rowCount - 1,
                      payrollColumns);
    if (!rows) {
        messageBox(page, QStringLiteral("excel格式错误"), QStringLiteral("提示"), MessageButtons::Ok,
                   MessageIcon::Warning);
        return false;
    }
    sheet.reset();  // the cells go before the list fills: the texts live on in rows
    // Reached only after both checks passed, so a refused workbook leaves the list as it was.
    list.replaceRows(std::move(*rows));
    return true;
}
