#pragma once
// Writes a one-sheet .xlsx workbook through libxlsxwriter in its constant-memory mode: the
// same sheet the .xls writer makes, every cell, written or empty, and every column carrying
// the text number format "@", columns at the standard width.

#include "exchange/biff8_writer.h"
#include "storage/atomic_file.h"

#include <QString>

// The sheet is the only and active one. The library writes by name into the temporary file
// an AtomicFile made beside path (a target that is not a regular file is refused, an existing
// file's mode kept), renamed over path only when the library wrote it whole. What the .xls
// writer refuses is refused alike, and leaves path as it was. False with a reason in error
// on any failure, and in fileError why the file could not be written (None when refused).
bool writeTextXlsxWorkbook(const QString &path, const QString &sheetName, SheetRowSource &rows,
                           QString *error = nullptr, FileWriteError *fileError = nullptr);
