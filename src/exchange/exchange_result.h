#pragma once
// What every export and import of a batch list answers: done, or why not; an import's
// entries come with its answer. No message is shown here: the exchange flow shows them.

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

struct ImportResult {
    ImportFailure failure = ImportFailure::None;
    ReadFailure readFailure = ReadFailure::None;  // with ImportFailure::Unreadable
    std::vector<QStringList> rows;                // the entries, when failure is None

    bool ok() const { return failure == ImportFailure::None; }
};

inline ImportResult importFailure(ImportFailure failure, ReadFailure readFailure = ReadFailure::None)
{
    ImportResult result;
    result.failure = failure;
    result.readFailure = readFailure;
    return result;
}
