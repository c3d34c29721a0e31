#pragma once
// What a workbook reader gives: the active sheet's used range and its cells,
// each of one of four kinds.

#include "exchange/workbook_limits.h"

#include <QString>

#include <vector>

enum class CellKind {
    Text,    // a string, or a formula whose cached value is a string
    Number,  // a number not formatted as a date or time, or a formula's cached number
    Empty,
    Other,  // date or time (by number format), boolean, error, or a formula caching one of these
};

// What a cell of kind Other holds, so that a refusal can say which value it met.
enum class OtherValue : unsigned char {
    Unknown,
    FormattedNumber,  // a number in a date, time or currency format
    Date,             // a date of its own type (.xlsx "d")
    Boolean,
    Error,
};

struct SheetCell {
    CellKind kind = CellKind::Empty;
    OtherValue other = OtherValue::Unknown;  // for Other
    QString text;                            // for Text
    double number = 0;                       // for Number
};

struct SheetData {
    QString name;      // the active sheet's name
    int firstRow = 1;  // used range, 1-based like the spreadsheet's own numbering
    int firstColumn = 1;
    int rowCount = 0;  // 0 when the sheet is empty
    int columnCount = 0;
    std::vector<SheetCell> cells;  // row-major over the used range: rowCount * columnCount

    // Cell by absolute 1-based row and column; outside the used range gives an empty cell.
    const SheetCell &cell(int row, int column) const
    {
        static const SheetCell empty;
        const int r = row - firstRow;
        const int c = column - firstColumn;
        if (r < 0 || c < 0 || r >= rowCount || c >= columnCount)
            return empty;
        return cells[size_t(r) * size_t(columnCount) + size_t(c)];
    }
};

// Why a workbook could not be read, in the terms a user can act on.
enum class ReadFailure {
    None,
    CannotOpen,   // the file could not be opened or read
    NotWorkbook,  // neither a 97-2003 workbook nor an .xlsx workbook
    Encrypted,    // protected by a password
    TooLarge,     // larger than a bank-layout workbook can be
    Damaged,      // a workbook, but its contents are broken
};

// A reader's answer: the sheet, or why the file could not be read.
struct SheetReadResult {
    bool ok = false;
    ReadFailure failure = ReadFailure::None;  // set whenever ok is false
    QString error;                            // details for the log of tests and fuzzing
    SheetData sheet;
};

// A failed answer of the given kind.
inline SheetReadResult sheetReadFailure(ReadFailure kind, const QString &error)
{
    SheetReadResult result;
    result.failure = kind;
    result.error = error;
    return result;
}
