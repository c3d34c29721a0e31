#pragma once
// The one way a batch list goes to a file and comes back: the file dialogs and every
// message of the workbook and text exchange, for either list by its table.

#include "batch/compact_rows.h"
#include "exchange/exchange_result.h"
#include "platform/prompts.h"

#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class ReportModel;
struct SheetLayout;

// A message box of a list's exchange.
struct ExchangeMessage {
    enum class Caption { Notice, Application };  // "提示", or the application's name
    const char16_t *text;
    Caption caption;
    MessageIcon icon;
};

// What the exchange of one list needs to know about it.
struct ExchangeTable {
    const char16_t *baseName;     // proposed file names: this and "-%Y%m%d"
    const SheetLayout &layout;    // the workbook layout
    const char16_t *textSuffix;   // default suffix of the text save dialog; empty for none
    ExchangeMessage columnCount;  // a sheet whose column count the layout refuses
    ExchangeMessage cellKind;     // a cell neither text, number nor empty
};

// The base name followed by today's local date as "-%Y%m%d": "批量转账-20240105".
QString proposedFileName(const QString &baseName);
// Why a file could not be written: "创建文件失败！" with the reason where one is known
// ("（磁盘已满）", "（没有写入权限）"), or "无法写入：目标不是普通文件".
QString writeFailureText(ExportFailure failure);
// writeFailureText in a box: caption "提示", warning icon.
void showCreateFileFailed(QWidget *page, ExportFailure failure = ExportFailure::WriteFailed);

const ExchangeTable &transferExchange();
const ExchangeTable &payrollExchange();

// What a refused import says: the reason and, where the file shows one, the place.
QString workbookImportMessage(const ExchangeTable &table, const ImportResult &result);
QString textImportMessage(int columns, const ImportResult &result);
// Why a batch of this many entries cannot be a workbook.
QString tooManyRowsText(int entries);

// Takes the entries of a successful import into the list; answers what the success
// message adds after "导入成功" (empty for nothing).
using TakeRows = std::function<QString(CompactRows &&rows)>;

// Asks for the file and writes the list as a workbook; "导出Excel成功!" when written.
// A batch larger than a sheet is refused before the dialog; a failed write shows why
// (writeFailureText); a cancelled dialog shows nothing. True when written.
bool exportWorkbook(QWidget *page, const ExchangeTable &table, const ReportModel &list);

// Asks for a workbook and reads it whole. On success hands the entries to take, then
// shows "导入成功" and what take added; otherwise take is not called and the reason is shown ("无法读取此文件："
// with what is wrong, or the table's message; nothing for a cancelled dialog).
bool importWorkbook(QWidget *page, const ExchangeTable &table, const TakeRows &take);

// Asks for the file (".txt" appended when the chosen path holds none) and writes the
// list as text; "导出文本成功!" when written, writeFailureText when it could not be.
bool exportText(QWidget *page, const ExchangeTable &table, const ReportModel &list);

// Asks for a text file and reads it whole, one field per column. On success hands the
// entries to take, then shows "导入成功" and what take added; on failure "导入失败" with the
// line and its reason, or "无法读取此文件：" with what is wrong; nothing when cancelled.
bool importText(QWidget *page, int columns, const TakeRows &take);
