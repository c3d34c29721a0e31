#pragma once
// The import steps both workbook layouts share: ask for the workbook, read its active
// sheet, and turn the cells of a block of rows into list texts.

#include "exchange/sheet_data.h"

#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

// Shows the open dialog and reads the chosen workbook's active sheet. Nothing when the
// dialog is cancelled or the file cannot be read; no message either way.
std::optional<SheetData> chooseAndReadWorkbook(QWidget *page);

// The texts of sheet rows firstRow to lastRow over every column of the used range, each
// row cut to its first storedColumns texts: a text cell as it is, a number as "%.2f", an
// empty cell as the empty text. Nothing when a cell of those rows is of another kind.
std::optional<std::vector<QStringList>> sheetRowTexts(const SheetData &sheet, int firstRow, int lastRow,
                                                      int storedColumns);
