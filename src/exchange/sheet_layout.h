#pragma once
// The two workbook layouts as data: the sheet's name, what row 1 holds, how many columns a
// sheet must have to be read, and where its entries begin.

#include <span>

struct SheetLayout {
    enum class ColumnRule {
        AtLeast,  // more columns are read and checked, but not stored
        Exactly,
    };
    enum class Entries {
        BelowFirstUsedRow,  // the first used row is a header: checked like the others, then left out
        FromRowTwo,         // row 1 is the layout's empty row and never read
    };

    const char16_t *sheetName;
    int columns;                              // one per list column
    std::span<const char16_t *const> header;  // row 1 on export; empty: row 1 stays empty
    ColumnRule columnRule;
    Entries entries;
};

// "kx-tool": the eight headers in row 1, entries below; eight or more columns read.
const SheetLayout &transferSheetLayout();
// "mru-tool": row 1 empty, entries from row 2; exactly five columns read.
const SheetLayout &payrollSheetLayout();
