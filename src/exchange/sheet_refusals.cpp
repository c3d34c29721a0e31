// Why a workbook writer refuses a sheet, for the .xls and the .xlsx writer alike.
#include "exchange/sheet_refusals.h"

#include "exchange/workbook_limits.h"

QString sheetNameRefusal(const QString &sheetName)
{
    // Length counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // as two of the 31.
    return sheetName.isEmpty() || sheetName.size() > 31 ? QStringLiteral("工作表名称须为1至31个字符") : QString();
}

QString sheetRowCountRefusal(qsizetype rowCount)
{
    return rowCount > kMaxWorkbookRows
               ? QStringLiteral("工作表最多容纳%1行，数据共%2行").arg(kMaxWorkbookRows).arg(rowCount)
               : QString();
}

QString sheetRowRefusal(std::span<const QStringView> row)
{
    // Width is checked before any text, and only the first overlong cell is reported.
    if (row.size() > size_t(kMaxWorkbookColumns))
        return QStringLiteral("工作表最多容纳%1列").arg(kMaxWorkbookColumns);
    for (const QStringView text : row)
        if (text.size() > kMaxCellTextLength)
            return QStringLiteral("单元格文本超过%1个字符").arg(kMaxCellTextLength);
    return QString();
}
