#pragma once
// Reader of .xlsx workbooks (Office Open XML): streams the parts out of the zip
// container through an XML parser and gives the active sheet with its used range.

#include "exchange/sheet_cells.h"

#include <QByteArray>
#include <QString>

// Hands the active sheet's cells to cells as they are read.
ReadOutcome readXlsxFile(const QString &path, SheetCellReceiver &cells);

// The whole sheet.
SheetReadResult readXlsxFile(const QString &path);
SheetReadResult readXlsxData(const QByteArray &bytes);
