#pragma once
// What every export and import of a batch list answers: done, or why not; an import's
// entries come with its answer. No message is shown here: the exchange flow shows them.

#include "batch/compact_rows.h"
#include "exchange/sheet_data.h"

#include <QStringList>

#include <vector>

enum class ExportFailure {
    None,
    TooManyRows,  // more entries than one sheet holds
    WriteFailed,  // the file could not be written; an existing file is left as it was
};

enum class ImportFailure {
    None,
    Unreadable,   // the file could not be read; readFailure says why
    ColumnCount,  // the sheet's used range has a column count the layout refuses
    CellKind,     // a cell is neither text, number nor empty
    LineLayout,   // a text line with a wrong number of "|", or longer than a line may be
};

// Where an import stopped, for the message that says so.
struct ImportPlace {
    int row = 0;                             // CellKind: the sheet row; LineLayout: the line of the file (1-based)
    int column = 0;                          // CellKind: the sheet column, 1 for A
    OtherValue value = OtherValue::Unknown;  // CellKind: what the cell held
    // ColumnCount: the columns of the used range; LineLayout: the "|" of the line, or -1
    // when the line is longer than a line may be.
    int found = 0;
};

struct ImportResult {
    ImportFailure failure = ImportFailure::None;
    ReadFailure readFailure = ReadFailure::None;  // with ImportFailure::Unreadable
    ImportPlace place;                            // with ColumnCount, CellKind and LineLayout
    CompactRows rows;                             // the entries, when failure is None
    std::vector<int> rowNumbers;                  // the sheet row or file line of each entry
    int firstColumn = 1;                          // the sheet column of the entries' first text

    bool ok() const { return failure == ImportFailure::None; }
};

inline ImportResult importFailure(ImportFailure failure, ReadFailure readFailure = ReadFailure::None)
{
    ImportResult result;
    result.failure = failure;
    result.readFailure = readFailure;
    return result;
}

inline ImportResult importFailureAt(ImportFailure failure, const ImportPlace &place)
{
    ImportResult result = importFailure(failure);
    result.place = place;
    return result;
}
