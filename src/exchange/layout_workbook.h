#pragma once
// Batch lists as workbooks of a layout: rows in, file out; file in, entries or the
// reason they could not be taken out.

#include "exchange/exchange_result.h"
#include "exchange/sheet_layout.h"

#include <QString>

class ReportModel;

// The most entries one workbook holds: a sheet's rows less the layout's row 1.
int maxWorkbookEntries();

// Writes every row of the list as a workbook of the layout at path, through a temporary
// file renamed over path only when complete, every cell text. More than
// maxWorkbookEntries() rows are refused before anything is written.
ExportFailure writeLayoutWorkbook(const QString &path, const SheetLayout &layout, const ReportModel &list);

// The entries a sheet gives under the layout: a text cell gives its text, a number "%.2f", an
// empty cell the empty text, and a cell of any other kind fails. Entries are the used rows the
// layout takes, cut to its columns.
ImportResult layoutEntries(const SheetData &sheet, const SheetLayout &layout);

// Reads the active sheet of the workbook at path whole, whatever its name, and gives its
// layoutEntries().
ImportResult readLayoutWorkbook(const QString &path, const SheetLayout &layout);
