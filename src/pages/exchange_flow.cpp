#include "pages/exchange_flow.h"

#include "batch/report_model.h"
#include "exchange/import_place.h"
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "pages/recent_folders.h"

#include <QCoreApplication>
#include <QDate>

namespace {

const QString kWorkbookFilter = QStringLiteral("Excel 文件(*.xls)");
const QString kWorkbookOpenFilter = QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)");
const QString kTextFilter = QStringLiteral("Text Files (*.txt)");

QString proposedFileName(const ExchangeTable &table)
{
    return ::proposedFileName(QString::fromUtf16(table.baseName));
}

QString chooseSaveFile(QWidget *page, FileKind kind, const QString &filter, const QString &suffix,
                       const ExchangeTable &table)
{
    FileDialogRequest request;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.proposedName = proposedFileName(table);
    request.directory = lastFolder(kind);
    const QString path = prompts().saveFileName(page, request);
    if (!path.isEmpty())
        rememberFolder(kind, path);
    return path;
}

QString chooseOpenFile(QWidget *page, FileKind kind, const QString &filter)
{
    FileDialogRequest request;
    request.filter = filter;
    request.directory = lastFolder(kind);
    const QString path = prompts().openFileName(page, request);
    if (!path.isEmpty())
        rememberFolder(kind, path);
    return path;
}

void show(QWidget *page, const ExchangeMessage &message, const QString &text)
{
    const QString caption = message.caption == ExchangeMessage::Caption::Application
                                ? QCoreApplication::applicationName()
                                : noticeCaption();
    messageBox(page, text, caption, MessageButtons::Ok, message.icon);
}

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
    case ReadFailure::None:
    case ReadFailure::Damaged:
        break;
    }
    return QStringLiteral("文件已损坏");
}

void showTooManyRows(QWidget *page, int entries)
{
    showWarning(page, tooManyRowsText(entries));
}

}  // namespace

QString workbookImportMessage(const ExchangeTable &table, const ImportResult &result)
{
    switch (result.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::Unreadable:
        return QStringLiteral("无法读取此文件：") + unreadableReason(result.readFailure);
    case ImportFailure::ColumnCount:
        return QString::fromUtf16(table.columnCount.text) + workbookPlaceText(result, table.layout);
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
    case ExportFailure::None:
    case ExportFailure::TooManyRows:
    case ExportFailure::WriteFailed:
        break;
    }
    return QStringLiteral("创建文件失败！");
}

QString tooManyRowsText(int entries)
{
    return QStringLiteral("一张工作表最多容纳%1笔记录，本批有%2笔，无法导出Excel。")
        .arg(maxWorkbookEntries())
        .arg(entries);
}

QString proposedFileName(const QString &baseName)
{
    return baseName + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"));
}

void showCreateFileFailed(QWidget *page, ExportFailure failure)
{
    showWarning(page, writeFailureText(failure));
}

const ExchangeTable &transferExchange()
{
    using C = ExchangeMessage::Caption;
    static const ExchangeTable table{
        u"批量转账",
        transferSheetLayout(),
        u"txt",
        {u"excel文件格式不匹配", C::Notice, MessageIcon::Warning},
        {u"excel格式错误，请将单元格设置成文本格式", C::Application, MessageIcon::None},
    };
    return table;
}

const ExchangeTable &payrollExchange()
{
    using C = ExchangeMessage::Caption;
    static const ExchangeTable table{
        u"代发工资",
        payrollSheetLayout(),
        u"",
        {u"excel文件格式不匹配", C::Notice, MessageIcon::Warning},
        {u"excel格式错误", C::Notice, MessageIcon::Warning},
    };
    return table;
}

bool exportWorkbook(QWidget *page, const ExchangeTable &table, const ReportModel &list)
{
    if (list.rowCount() > maxWorkbookEntries()) {
        showTooManyRows(page, list.rowCount());
        return false;
    }
    const QString path = chooseSaveFile(page, FileKind::Workbook, kWorkbookFilter, QStringLiteral("xls"), table);
    if (path.isEmpty())
        return false;
    const ExportFailure written = writeLayoutWorkbook(path, table.layout, list);
    if (written == ExportFailure::None)
        showNotice(page, QStringLiteral("导出Excel成功!"));
    else if (written == ExportFailure::TooManyRows)
        showTooManyRows(page, list.rowCount());
    else
        showCreateFileFailed(page, written);
    return written == ExportFailure::None;
}

bool importWorkbook(QWidget *page, const ExchangeTable &table, const TakeRows &take)
{
    const QString path = chooseOpenFile(page, FileKind::Workbook, kWorkbookOpenFilter);
    if (path.isEmpty())
        return false;
    ImportResult result = readLayoutWorkbook(path, table.layout);
    switch (result.failure) {
    case ImportFailure::None:
        showNotice(page, QStringLiteral("导入成功") + take(std::move(result.rows)));
        return true;
    case ImportFailure::Unreadable:
        showWarning(page, workbookImportMessage(table, result));
        return false;
    case ImportFailure::ColumnCount:
        show(page, table.columnCount, workbookImportMessage(table, result));
        return false;
    case ImportFailure::CellKind:
    case ImportFailure::LineLayout:
        break;
    }
    show(page, table.cellKind, workbookImportMessage(table, result));
    return false;
}

bool exportText(QWidget *page, const ExchangeTable &table, const ReportModel &list)
{
    QString path = chooseSaveFile(page, FileKind::Text, kTextFilter, QString::fromUtf16(table.textSuffix), table);
    if (path.isEmpty())
        return false;
    if (!path.contains(QLatin1String(".txt")))
        path += QLatin1String(".txt");
    const ExportFailure written = writeListText(path, list);
    if (written != ExportFailure::None) {
        showCreateFileFailed(page, written);
        return false;
    }
    showNotice(page, QStringLiteral("导出文本成功!"));
    return true;
}

bool importText(QWidget *page, int columns, const TakeRows &take)
{
    const QString path = chooseOpenFile(page, FileKind::Text, kTextFilter);
    if (path.isEmpty())
        return false;
    ImportResult result = readListText(path, columns);
    if (!result.ok()) {
        showWarning(page, textImportMessage(columns, result));
        return false;
    }
    showNotice(page, QStringLiteral("导入成功") + take(std::move(result.rows)));
    return true;
}
