#pragma once
// A batch list written as a workbook of a layout.

#include "exchange/exchange_result.h"
#include "exchange/sheet_layout.h"

#include <QString>

class ReportModel;

// Writes every row of the list as a workbook of the layout at path, through a temporary
// file renamed over path only when complete, every cell text. More than
// maxWorkbookEntries() rows are refused before anything is written.
ExportFailure writeLayoutWorkbook(const QString &path, const SheetLayout &layout, const ReportModel &list);
