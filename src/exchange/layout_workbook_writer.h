#pragma once
// A batch list written as a workbook of a layout.

#include "exchange/exchange_result.h"
#include "exchange/sheet_layout.h"

#include <QString>

class BatchListModel;

// True when path ends in ".xlsx" (any case): written as .xlsx; any other name as .xls.
bool isXlsxPath(const QString &path);

// Writes every row of the list as a workbook of the layout at path, .xlsx or .xls by its
// name, through a temporary file renamed over path only when complete, every cell text.
// More than maxWorkbookEntries() rows are refused before anything is written.
ExportFailure writeLayoutWorkbook(const QString &path, const SheetLayout &layout, const BatchListModel &list);
