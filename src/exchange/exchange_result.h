#pragma once
// What every export and import of a batch list answers: done, or why not; an import's
// entries come with its answer. No message is shown here: the exchange flow shows them.

#include "batch/compact_rows.h"
#include "exchange/sheet_data.h"
#include "storage/atomic_file.h"

#include <QStringList>

#include <vector>

// An export that fails to write leaves an existing file as it was.
enum class ExportFailure {
    None,
    TooManyRows,     // more entries than one sheet holds
    NotRegularFile,  // the chosen name is a device, a pipe, a folder or a link to one
    DiskFull,        // no room left for the file
    NoPermission,    // the folder or the file may not be written
    WriteFailed,     // the file could not be written for another reason
};

// The export's answer for a file that could not be written.
inline ExportFailure exportFailureOf(FileWriteError error)
{
    switch (error) {
    case FileWriteError::NotRegularFile:
        return ExportFailure::NotRegularFile;
    case FileWriteError::DiskFull:
        return ExportFailure::DiskFull;
    case FileWriteError::NoPermission:
        return ExportFailure::NoPermission;
    case FileWriteError::None:
    case FileWriteError::Other:
        break;
    }
    return ExportFailure::WriteFailed;
}

enum class ImportFailure {
    None,
    Unreadable,   // the file could not be read; readFailure says why
    ColumnCount,  // the sheet's used range has a column count the layout refuses
    CellKind,     // a cell is neither text, number nor empty
    LineLayout,   // a text line the import cannot take; the place says why
};

// Why a text line is refused.
enum class LineFault {
    Bars,               // a number of "|" other than the columns
    TooLong,            // more bytes or characters than a line may hold
    NulCharacter,       // a NUL byte
    UnknownCharacters,  // bytes that are neither GB18030 nor, in a UTF-8 file, UTF-8
    NotGbOrUtf8,        // the file is in another encoding (UTF-16)
    TooManyEntries,     // one entry more than a sheet holds
};

// Where an import stopped, for the message that says so.
struct ImportPlace {
    int row = 0;                             // CellKind: the sheet row; LineLayout: the line of the file (1-based)
    int column = 0;                          // CellKind: the sheet column, 1 for A
    OtherValue value = OtherValue::Unknown;  // CellKind: what the cell held
    // ColumnCount: the columns of the used range; LineLayout with LineFault::Bars: the "|"
    // of the line.
    int found = 0;
    LineFault lineFault = LineFault::Bars;  // LineLayout: what is wrong with the line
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
