#include "pages/exchange_flow.h"

#include "batch/batch_list_model.h"
#include "exchange/exchange_messages.h"
#include "exchange/exchange_tables.h"
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "pages/recent_folders.h"
#include "platform/prompts.h"

#include <QCoreApplication>

namespace {

// .xls first and proposed: the bank's layout; .xlsx for spreadsheets and other programs.
const QString kWorkbookFilter = QStringLiteral("Excel 文件(*.xls);;Excel 工作簿(*.xlsx)");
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
    const MessageIcon icon =
        message.severity == ExchangeMessage::Severity::Warning ? MessageIcon::Warning : MessageIcon::None;
    messageBox(page, text, caption, MessageButtons::Ok, icon);
}

void showTooManyRows(QWidget *page, int entries)
{
    showWarning(page, tooManyRowsText(entries));
}

}  // namespace

bool exportWorkbook(QWidget *page, const ExchangeTable &table, const BatchListModel &list)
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
        showCreateFileFailed(page, writeFailureText(written));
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

bool exportText(QWidget *page, const ExchangeTable &table, const BatchListModel &list)
{
    QString path = chooseSaveFile(page, FileKind::Text, kTextFilter, QString::fromUtf16(table.textSuffix), table);
    if (path.isEmpty())
        return false;
    if (!path.contains(QLatin1String(".txt")))
        path += QLatin1String(".txt");
    const ExportFailure written = writeListText(path, list);
    if (written != ExportFailure::None) {
        showCreateFileFailed(page, writeFailureText(written));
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
