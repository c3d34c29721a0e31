#pragma once
// Reads a workbook file of either kind, picking the reader by the file's signature
// (a compound file is a 97-2003 workbook, a zip container an .xlsx), not by its name.

#include "exchange/sheet_cells.h"

#include <QString>

// Hands the active sheet's cells to cells as they are read.
ReadOutcome readWorkbookFile(const QString &path, SheetCellReceiver &cells);
// The whole sheet.
SheetReadResult readWorkbookFile(const QString &path);
