#pragma once
// The one way a batch list goes to a file and comes back: the file dialogs and the boxes
// of the workbook and text exchange, for either list by its table.

#include "batch/compact_rows.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;
class BatchListModel;
struct ExchangeTable;

// Takes the entries of a successful import into the list; answers what the success
// message adds after "导入成功" (empty for nothing).
using TakeRows = std::function<QString(CompactRows &&rows)>;

// Sees a written export under a name of its own beside the chosen one before it takes that
// name; false drops it, and whatever file had the name stays as it was.
using KeepWritten = std::function<bool(const QString &written)>;

// Asks for the file and writes the list as a workbook; "导出Excel成功!" when written.
// A batch larger than a sheet is refused before the dialog; a failed write shows why
// (writeFailureText); a cancelled dialog or a file keep dropped shows nothing. The path
// written; empty when none.
QString exportWorkbook(QWidget *page, const ExchangeTable &table, const BatchListModel &list,
                       const KeepWritten &keep = {});

// Asks for a workbook and reads it whole. On success hands the entries to take, then
// shows "导入成功" and what take added; otherwise take is not called and the reason is shown ("无法读取此文件："
// with what is wrong, or the table's message; nothing for a cancelled dialog).
bool importWorkbook(QWidget *page, const ExchangeTable &table, const TakeRows &take);

// Asks for the file (".txt" appended when the chosen path holds none) and writes the
// list as text; "导出文本成功!" when written, writeFailureText when it could not be.
// The path written; empty when none.
QString exportText(QWidget *page, const ExchangeTable &table, const BatchListModel &list, const KeepWritten &keep = {});

// Asks for a text file and reads it whole, one field per column. On success hands the
// entries to take, then shows "导入成功" and what take added; on failure "导入失败" with the
// line and its reason, or "无法读取此文件：" with what is wrong; nothing when cancelled.
bool importText(QWidget *page, int columns, const TakeRows &take);
