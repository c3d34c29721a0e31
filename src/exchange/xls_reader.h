#pragma once
// Reader of 97-2003 workbooks (.xls): BIFF8, and BIFF5/7 of older programs, inside a
// compound file. Gives the active sheet (the tab selected when the file was saved) with
// its used range and every cell as text, number, empty or other (dates, times and currency
// by their number format, booleans, errors, and formulas caching one of these). Encrypted,
// damaged and oversized files fail cleanly, each with its kind of failure.

#include "exchange/sheet_cells.h"
#include "exchange/stream_bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Hands the active sheet's cells to cells as they are read.
ReadOutcome readXlsFile(const QString &path, SheetCellReceiver &cells);
// The workbook stream already taken out of its compound file.
ReadOutcome readXlsWorkbookStream(StreamBytes &stream, SheetCellReceiver &cells);

// The whole sheet.
SheetReadResult readXlsFile(const QString &path);
SheetReadResult readXlsData(const QByteArray &bytes);
SheetReadResult readXlsWorkbookStream(QByteArrayView stream);
