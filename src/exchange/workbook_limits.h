#pragma once
// What a bank-layout workbook can hold. The writer refuses to write more; the readers refuse
// a file that asks for more (ReadFailure::TooLarge) instead of allocating or parsing it.

#include <QtGlobal>

#include <algorithm>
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
// Texts a reader holds at once, in UTF-16 units, for a workbook file of fileBytes: four units per
// byte, and never less than 65,536 rows of 128 characters. A text takes at least one byte of an
// .xls file per unit, so every .xls file fits, our own export of 65,535 entries of any length
// included; only a compressed .xlsx can ask for more text than it has bytes, and four units
// (eight bytes held) per byte keep its read within ten times its size and a fixed 100 MB.
constexpr qint64 kMinSheetTextLength = qint64(1) << 23;
constexpr qint64 maxSheetTextLength(qint64 fileBytes)
{
    return std::max(kMinSheetTextLength, 4 * fileBytes);
}
// Texts of the entries a workbook gives a list, in UTF-16 units: 65,536 rows of 1,024. A few
// bytes of a file can name one long shared text from every cell, so what the cells repeat is
// bounded too, not only what the file holds.
constexpr qint64 kMaxListTextLength = qint64(1) << 26;
// Bytes of a workbook file, and of all the parts an .xlsx package inflates to.
constexpr qint64 kMaxWorkbookBytes = qint64(128) << 20;
