#pragma once
// The texts of the exchange: why an import was refused and where, why a write failed, and
// why a batch cannot be a workbook. The pages show them in boxes, the command line prints them.

#include "exchange/exchange_result.h"

#include <QString>

struct ExchangeTable;

// Why a file could not be read, as "无法读取此文件：" goes on: "无法打开文件", "不是Excel工作簿", ...
QString unreadableReason(ReadFailure failure);
// What a refused workbook import says: "无法读取此文件：" with what is wrong, or the table's
// message followed by the place; the empty text for a successful import.
QString workbookImportMessage(const ExchangeTable &table, const ImportResult &result);
// What a refused text import says: "无法读取此文件：" with what is wrong, or "导入失败" followed
// by the line and its reason; the empty text for a successful import.
QString textImportMessage(int columns, const ImportResult &result);
// Why a file could not be written: "创建文件失败！" with the reason where one is known
// ("（磁盘已满）", "（没有写入权限）"), or "无法写入：目标不是普通文件".
QString writeFailureText(ExportFailure failure);
// Why a batch of this many entries cannot be a workbook.
QString tooManyRowsText(int entries);
