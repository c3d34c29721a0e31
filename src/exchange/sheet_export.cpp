/*
 * Refuses an oversized batch before any dialog, asks for an .xls path, then writes the rows
 * through writeTextWorkbook; each refusal or failure stops the steps after it.
 */
#include "sheet_export.h"

#include "exchange/biff8_writer.h"
#include "exchange/exchange_prompts.h"
#include "platform/prompts.h"

bool exportSheet(QWidget *page, const QString &baseName, const QString &sheetName,
                 const std::vector<QStringList> &rows)
{
    // rows[0] is the header row, so the message counts the entries and their limit as one below
    // the row counts.
    if (qsizetype(rows.size()) > kMaxWorkbookRows) {
        messageBox(page,
                   QStringLiteral("一张工作表最多容纳%1笔记录，本批有%2笔，无法导出Excel。")
                       .arg(kMaxWorkbookRows - 1)
                       .arg(rows.size() - 1),
                   QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    FileDialogRequest request;
    request.filter = QStringLiteral("Excel 文件(*.xls)");
    request.defaultSuffix = QStringLiteral("xls");
    request.proposedName = proposedFileName(baseName);
    const QString path = prompts().saveFileName(page, request);
    if (path.isEmpty())
        return false;
    if (!writeTextWorkbook(path, sheetName, rows)) {
        showCreateFileFailed(page);
        return false;
    }
    return true;
}
