/*
 * Runs the four file exchanges of a batch list, from the file dialog to the closing message box.
 * Each dialog opens in the folder last used for its kind and remembers the chosen one. Exports go
 * through writeKept, which stages the file under a hidden name so the keep check sees it before it
 * takes the chosen name. Imports read the whole file and call take only on success.
 */
#include "pages/exchange_flow.h"

#include "batch/batch_list_model.h"
#include "exchange/exchange_messages.h"
#include "exchange/exchange_tables.h"
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "pages/recent_folders.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// .xls first and proposed: the bank's layout; .xlsx for spreadsheets and other programs.
const QString kWorkbookFilter = QStringLiteral("Excel 文件(*.xls);;Excel 工作簿(*.xlsx)");
const QString kWorkbookOpenFilter = QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)");
const QString kTextFilter = QStringLiteral("Text Files (*.txt)");

QString proposedFileName(const ExchangeTable &table)
{
    // The table's base name is held as UTF-16 data and is converted before the shared
    // proposedFileName builds the suggested name.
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
    // Only a chosen path is remembered; a cancelled dialog returns empty and leaves the last
    // folder as it was.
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
    // The table's message decides both the caption (the application's name or the notice caption)
    // and whether the box carries a warning icon.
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

// How a written export ended: written under its name, dropped by keep, or failed.
struct KeptWrite {
    ExportFailure failure = ExportFailure::None;
    bool dropped = false;
};

// Writes with write(name). With keep, the file is first written under a hidden name beside
// path, with path's suffix, and renamed onto path once keep takes it. A path that holds
// anything but a plain file is written as it is, so that the writer refuses it as ever.
KeptWrite writeKept(const QString &path, const std::function<ExportFailure(const QString &)> &write,
                    const KeepWritten &keep)
{
    const QFileInfo target(path);
    // Without keep there is nothing to stage. A link or an existing non-file at path is also
    // written directly, so the writer meets it as it stands instead of having a staged file
    // renamed over it.
    if (!keep || target.isSymLink() || (target.exists() && !target.isFile()))
        return {write(path), false};
    // For /out/pay.xls the staged file is /out/.pay.<pid>.xls. It sits in the same folder, so the
    // rename stays on one file system, and the process id keeps two running copies apart.
    const QString staged = target.dir().filePath(QStringLiteral(".%1.%2.%3")
                                                     .arg(target.completeBaseName())
                                                     .arg(QCoreApplication::applicationPid())
                                                     .arg(target.suffix()));
    const ExportFailure failure = write(staged);
    if (failure != ExportFailure::None)
        return {failure, false};
    // A dropped file is deleted and reported as no failure with dropped set, so the caller shows
    // nothing and the file at path stays as it was.
    if (!keep(staged)) {
        QFile::remove(staged);
        return {ExportFailure::None, true};
    }
    // The staged file reaches path only after it has been written in full. If the rename fails,
    // the staged file is removed and the export counts as a failed write.
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(staged);
        return {ExportFailure::WriteFailed, false};
    }
    return {};
}

}  // namespace

QString exportWorkbook(QWidget *page, const ExchangeTable &table, const BatchListModel &list, const KeepWritten &keep)
{
    // Checked before the dialog, so the user is never asked to name a file that cannot hold the
    // batch.
    if (list.rowCount() > maxWorkbookEntries()) {
        showTooManyRows(page, list.rowCount());
        return {};
    }
    const QString path = chooseSaveFile(page, FileKind::Workbook, kWorkbookFilter, QStringLiteral("xls"), table);
    if (path.isEmpty())
        return {};
    const KeptWrite kept = writeKept(
        path, [&](const QString &name) { return writeLayoutWorkbook(name, table.layout, list); }, keep);
    if (kept.dropped)
        return {};
    const ExportFailure written = kept.failure;
    if (written == ExportFailure::None)
        showNotice(page, QStringLiteral("导出Excel成功!"));
    else if (written == ExportFailure::TooManyRows)
        showTooManyRows(page, list.rowCount());
    else
        showCreateFileFailed(page, writeFailureText(written));
    return written == ExportFailure::None ? path : QString();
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
    // Cell-kind and line-layout failures fall through to the table's cell-kind message after the
    // switch, as does any failure value the switch does not list.
    case ImportFailure::CellKind:
    case ImportFailure::LineLayout:
        break;
    }
    show(page, table.cellKind, workbookImportMessage(table, result));
    return false;
}

QString exportText(QWidget *page, const ExchangeTable &table, const BatchListModel &list, const KeepWritten &keep)
{
    QString path = chooseSaveFile(page, FileKind::Text, kTextFilter, QString::fromUtf16(table.textSuffix), table);
    if (path.isEmpty())
        return {};
    // The test looks for .txt anywhere in the path: pay.txt.old is kept as chosen, while pay.dat
    // becomes pay.dat.txt.
    if (!path.contains(QLatin1String(".txt")))
        path += QLatin1String(".txt");
    const KeptWrite kept = writeKept(
        path, [&](const QString &name) { return writeListText(name, list); }, keep);
    if (kept.dropped)
        return {};
    const ExportFailure written = kept.failure;
    if (written != ExportFailure::None) {
        showCreateFileFailed(page, writeFailureText(written));
        return {};
    }
    showNotice(page, QStringLiteral("导出文本成功!"));
    return path;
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
