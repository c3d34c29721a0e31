#pragma once
// Tells the number formats whose cells count as a kind of their own (CellKind::Other) from
// those of plain numbers: dates, times and currency amounts are not imported as numbers.

#include <QString>

// Built-in format numbers of dates and times (the Chinese locale's 27-36 and 50-58 included)
// and of currency (5-8, and the accounting formats with a currency symbol, 42 and 44).
bool isOtherKindFormatId(int builtinId);

// A format code shows a date or time when it holds a date or time letter (y m d h s) outside
// quoted text, escaped characters and bracketed sections; elapsed-time brackets ([h], [mm], [ss])
// count. It shows currency when it holds a currency symbol, quoted or escaped too, or names a
// currency in brackets ("[$€-407]", "[$USD]"; a bare locale such as "[$-804]" is none).
bool isOtherKindFormatCode(const QString &code);
