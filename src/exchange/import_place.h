#pragma once
// Where a refused import went wrong, as the text that follows its message:
// "（第12行 C列：日期）", "（找到7列，至少需要8列）", "（第3行：有7个“|”，应为8个）".

#include "exchange/exchange_result.h"

#include <QString>

struct SheetLayout;

// The sheet column's letters: 1 is "A", 27 is "AA".
QString columnLetters(int column);

// The place of a workbook import refused for its column count or a cell's kind; the
// empty text for any other result.
QString workbookPlaceText(const ImportResult &result, const SheetLayout &layout);

// The place of a text import refused for a line; columns is the list's column count.
QString textPlaceText(const ImportResult &result, int columns);
