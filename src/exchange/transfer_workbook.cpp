/*
 * Builds the transfer list's sheet rows for export and reads them back on import, both through the
 * shared sheet steps. Export puts the eight headers before the list's row texts. Import reads the
 * chosen workbook, checks its width, converts every used row to eight texts, and replaces the list
 * only at the end.
 */
#include "transfer_workbook.h"

#include "exchange/sheet_export.h"
#include "exchange/sheet_import.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"

#include <QCoreApplication>

namespace {
constexpr int transferColumns = 8;
}

bool exportTransferWorkbook(QWidget *page, const CListCtrl &list)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(list.itemCount()) + 1);
    rows.push_back({QStringLiteral("转账类型"), QStringLiteral("收款人账号"), QStringLiteral("收款人名称"),
                    QStringLiteral("收款行号"), QStringLiteral("收款行名称"), QStringLiteral("金额"),
                    QStringLiteral("转账方式"), QStringLiteral("付款用途")});
    for (int i = 0; i < list.itemCount(); ++i)
        rows.push_back(list.rowTexts(i));
    return exportSheet(page, QStringLiteral("批量转账"), QStringLiteral("kx-tool"), rows);
}

bool importTransferWorkbook(QWidget *page, CListCtrl &list)
{
    std::optional<SheetData> sheet = chooseAndReadWorkbook(page);
    if (!sheet)
        return false;
    // A sheet with no used cells has columnCount 0, so it is refused here too.
    if (sheet->columnCount < transferColumns) {
        messageBox(page, QStringLiteral("excel文件格式不匹配"), QStringLiteral("提示"), MessageButtons::Ok,
                   MessageIcon::Warning);
        return false;
    }
    // The header row is checked like every other row, then left out.
    std::optional<std::vector<QStringList>> rows =
        sheetRowTexts(*sheet, sheet->firstRow, sheet->firstRow + sheet->rowCount - 1, transferColumns);
    if (!rows) {
        messageBox(page, QStringLiteral("excel格式错误，请将单元格设置成文本格式"),
                   QCoreApplication::applicationName(), MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    // Drops the first used row, the header, after it has passed the same cell checks as the
    // entries.
    rows->erase(rows->begin());
    sheet.reset();  // the cells go before the list fills: the texts live on in rows
    list.replaceRows(std::move(*rows));
    return true;
}
