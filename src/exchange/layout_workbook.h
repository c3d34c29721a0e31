#pragma once
// Batch lists as workbooks of a layout: rows in, file out; file in, entries or the
// reason they could not be taken out.

#include "exchange/exchange_result.h"
#include "exchange/layout_workbook_writer.h"
#include "exchange/sheet_layout.h"

#include <QString>

// The most entries one workbook holds: a sheet's rows less the layout's row 1.
int maxWorkbookEntries();

// The entries a sheet gives under the layout: a text cell gives its text, a number "%.2f", an
// empty cell the empty text, and a cell of any other kind fails. Entries are the used rows the
// layout takes, cut to its columns.
ImportResult layoutEntries(const SheetData &sheet, const SheetLayout &layout);

// Reads the active sheet of the workbook at path, whatever its name, and gives its
// layoutEntries(), built as the cells are read.
ImportResult readLayoutWorkbook(const QString &path, const SheetLayout &layout);
