#pragma once
// Reads a workbook file of either kind, picking the reader by the file's signature
// (a compound file is a 97-2003 workbook, a zip container an .xlsx), not by its name.

#include "exchange/sheet_data.h"

#include <QString>

SheetReadResult readWorkbookFile(const QString &path);
