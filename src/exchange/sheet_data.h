#pragma once
// What a workbook reader gives: the active sheet's used range and its cells,
// each of one of four kinds.

#include "exchange/workbook_limits.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

enum class CellKind : unsigned char {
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

// One cell as read, for whoever looks at a single place of the sheet.
struct SheetCell {
    CellKind kind = CellKind::Empty;
    OtherValue other = OtherValue::Unknown;  // for Other
    QString text;                            // for Text
    double number = 0;                       // for Number
};

// A cell the sheet holds, kept small (16 bytes): a sheet may hold hundreds of thousands.
// Its text is an index into the sheet's texts.
struct StoredCell {
    qint32 row;  // 1-based
    quint16 column;
    CellKind kind;
    OtherValue other;  // for Other
    union {
        quint32 text;   // for Text
        double number;  // for Number
    };
};
static_assert(sizeof(StoredCell) == 16);

// Texts in one buffer, each found by its index: no allocation per text. A text of Latin-1
// characters alone (digits, accounts, amounts) is kept at a byte a character, any other at two.
class SheetTexts {
public:
    quint32 add(QStringView text);
    quint32 addLatin1(QLatin1String text);
    // The text: a view of it where it is kept at two bytes a character, else of its characters
    // widened into scratch, whose room is used again.
    QStringView at(quint32 index, std::u16string &scratch) const;
    QString text(quint32 index) const;
    // Room for texts of bytes bytes in all (a character of a table that stores them at one or two
    // bytes each takes no more here) and for count texts more.
    void reserve(qsizetype bytes, size_t count);
    size_t size() const { return m_ends.size(); }

private:
    static constexpr quint32 kNarrow = 0x80000000;  // in m_ends: the text is kept at a byte a character

    std::vector<char> m_bytes;
    std::vector<quint32> m_ends;  // where each text ends in m_bytes, and whether it is narrow
};

struct SheetData {
    QString name;      // the active sheet's name
    int firstRow = 1;  // used range, 1-based like the spreadsheet's own numbering
    int firstColumn = 1;
    int rowCount = 0;  // 0 when the sheet is empty
    int columnCount = 0;
    // The cells held, in row-major order, one per place; places of the used range not among
    // them are empty. Texts index into texts.
    std::vector<StoredCell> cells;
    SheetTexts texts;

    // Cell by absolute 1-based row and column; a place without a cell gives an empty cell.
    SheetCell cell(int row, int column) const;
    // The first cell at or after the place, in row-major order.
    std::vector<StoredCell>::const_iterator cellFrom(int row, int column) const;
};

// Row-major order of cells: anything with a row and a column.
template <typename Cell> bool placedBefore(const Cell &a, const Cell &b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// Puts cells read in file order into row-major order, keeping the last one read at a place
// that was given twice.
template <typename Cell> void settleCells(std::vector<Cell> &cells)
{
    if (std::adjacent_find(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
            return !placedBefore(a, b);
        }) == cells.end())
        return;  // one a place, in order already
    std::stable_sort(cells.begin(), cells.end(), placedBefore<Cell>);
    // Of the cells at one place, the last read wins: it is the last of its run.
    auto kept = cells.begin();
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        const auto next = cell + 1;
        if (next == cells.end() || placedBefore(*cell, *next))
            *kept++ = *cell;
    }
    cells.erase(kept, cells.end());
}

// Why a workbook could not be read, in the terms a user can act on.
enum class ReadFailure {
    None,
    CannotOpen,      // the file could not be opened or read
    NotRegularFile,  // a pipe, a device or a folder, here or at the end of a link
    NotWorkbook,     // neither a 97-2003 workbook nor an .xlsx workbook
    Encrypted,       // protected by a password
    TooLarge,        // larger than a bank-layout workbook can be
    Damaged,         // a workbook, but its contents are broken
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
