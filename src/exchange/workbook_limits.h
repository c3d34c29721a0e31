#pragma once
// What a bank-layout workbook can hold. The writer refuses to write more; the readers refuse
// a file that asks for more (ReadFailure::TooLarge) instead of allocating or parsing it.

#include <QtGlobal>

#include <cstddef>

// A sheet: a header row and 65,535 entries, in at most 256 columns.
constexpr qsizetype kMaxWorkbookRows = 65536;
constexpr qsizetype kMaxWorkbookColumns = 256;
constexpr qsizetype kMaxWorkbookSheets = 4096;
// One cell's text, in UTF-16 units.
constexpr qsizetype kMaxCellTextLength = 32767;

// The largest used range a reader fills in (rows times columns): 65,536 rows of 8 columns, the
// transfer layout's widest. A few bytes of a file can name a far corner cell, so the area is
// bounded, not only the cells; with the texts below, a read stays within 100 MB.
constexpr size_t kMaxSheetCells = size_t(1) << 19;
// Texts a reader holds at once, in UTF-16 units: 65,536 rows of 128 characters.
constexpr qint64 kMaxSheetTextLength = qint64(1) << 23;
// Bytes of a workbook file, and of all the parts an .xlsx package inflates to.
constexpr qint64 kMaxWorkbookBytes = qint64(128) << 20;
