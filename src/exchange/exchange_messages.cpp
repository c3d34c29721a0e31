/*
 * Turns the failure codes of imports and exports into the Chinese texts the pages and command line
 * show. Both import messages begin with "无法读取此文件：" and the read reason when the file could not be
 * read. Otherwise a workbook import takes its list table's column-count or cell-kind text, and a
 * text import takes "导入失败". Either one then appends the place built in import_place. A write
 * failure adds its reason where one is known, and tooManyRowsText puts the sheet's limit beside
 * the batch's size.
 */
#include "exchange/exchange_messages.h"

#include "exchange/exchange_tables.h"
#include "exchange/import_place.h"
#include "exchange/layout_workbook.h"

QString unreadableReason(ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::CannotOpen:
        return QStringLiteral("无法打开文件");
    case ReadFailure::NotRegularFile:
        return QStringLiteral("不是普通文件");
    case ReadFailure::NotWorkbook:
        return QStringLiteral("不是Excel工作簿");
    case ReadFailure::Encrypted:
        return QStringLiteral("文件已加密");
    case ReadFailure::TooLarge:
        return QStringLiteral("文件过大");
    // None, Damaged and any other value all fall through to the damaged text.
    case ReadFailure::None:
    case ReadFailure::Damaged:
        break;
    }
    return QStringLiteral("文件已损坏");
}

QString workbookImportMessage(const ExchangeTable &table, const ImportResult &result)
{
    switch (result.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::Unreadable:
        return QStringLiteral("无法读取此文件：") + unreadableReason(result.readFailure);
    case ImportFailure::ColumnCount:
        return QString::fromUtf16(table.columnCount.text) + workbookPlaceText(result, table.layout);
    // LineLayout shares the cell-kind box; workbookPlaceText gives no place for it, so the table's
    // text stands alone.
    case ImportFailure::CellKind:
    case ImportFailure::LineLayout:
        break;
    }
    return QString::fromUtf16(table.cellKind.text) + workbookPlaceText(result, table.layout);
}

QString textImportMessage(int columns, const ImportResult &result)
{
    if (result.failure == ImportFailure::Unreadable)
        return QStringLiteral("无法读取此文件：") + unreadableReason(result.readFailure);
    // ColumnCount and CellKind also get "导入失败", but textPlaceText adds a place only for
    // LineLayout, so for them the text is bare.
    return result.ok() ? QString() : QStringLiteral("导入失败") + textPlaceText(result, columns);
}

QString writeFailureText(ExportFailure failure)
{
    switch (failure) {
    case ExportFailure::NotRegularFile:
        return QStringLiteral("无法写入：目标不是普通文件");
    case ExportFailure::DiskFull:
        return QStringLiteral("创建文件失败！（磁盘已满）");
    case ExportFailure::NoPermission:
        return QStringLiteral("创建文件失败！（没有写入权限）");
    // TooManyRows, WriteFailed and None get the bare "创建文件失败！"; tooManyRowsText carries the row
    // limit's own message.
    case ExportFailure::None:
    case ExportFailure::TooManyRows:
    case ExportFailure::WriteFailed:
        break;
    }
    return QStringLiteral("创建文件失败！");
}

QString tooManyRowsText(int entries)
{
    // %1 takes the sheet's limit and %2 the batch's count, in that order of the two arg calls.
    return QStringLiteral("一张工作表最多容纳%1笔记录，本批有%2笔，无法导出Excel。")
        .arg(maxWorkbookEntries())
        .arg(entries);
}
