/*
 * Keeps two tables of what a workbook reader must give: the active sheet's name and used range for
 * each fixture file, and the kind, text and number of chosen cells. A test's _data slot calls
 * addUsedRangeRows or addCellKindRows with a file suffix; each adds its columns and only the cases
 * whose file ends in that suffix. The test slot then hands what its reader read to checkUsedRange
 * or checkCellKind, which fetch the expected values by column name. The column names the add
 * functions declare and the names the check functions fetch must stay the same, so each pair
 * changes together.
 */
#pragma once
// The contract both workbook readers meet, as one table: each fixture's active sheet with its
// used range, and the kind and value the reader gives a cell. test_xls_reader and
// test_xlsx_reader each take the rows of their own files (xls_fixtures.py, xlsx_fixtures.py).

#include "exchange/sheet_data.h"

#include <QString>
#include <QtTest>

#include <vector>

// A fixture's active sheet: its name and used range (first row and column from 1).
struct UsedRangeCase {
    // Becomes the Qt Test row name, so it appears in a failure report.
    const char *name;
    const char *file;
    const char16_t *sheet;
    // Example: xlwt_kinds.xls has firstRow 3, firstColumn 2, 3 rows and 8 columns, so its used
    // range runs from B3 through I5.
    int firstRow, firstColumn, rowCount, columnCount;
};

// One cell of a fixture: the kind the reader gives it, its text, and its number where it is one.
struct CellKindCase {
    // "boolean" and "error" each appear twice, but under .xls and .xlsx files, which one suffix
    // never puts in the same table.
    const char *name;
    const char *file;
    // Numbered from 1, like the used range; a place outside the range may still be asked, as
    // openpyxl_second_active.xlsx at 1,1 expects Empty.
    int row, column;
    CellKind kind;
    // Compared for every case, so cells that are not text carry an empty string.
    const char16_t *text;
    // Only compared when the kind is Number; the 0.0 of the other cases is never checked.
    double number;
};

// Built once on the first call and returned by reference, so every _data slot reads the same
// vector.
inline const std::vector<UsedRangeCase> &usedRangeCases()
{
    static const std::vector<UsedRangeCase> cases{
        {"xlwt: every kind, second sheet active, range from B3", "xlwt_kinds.xls", u"任意名称", 3, 2, 3, 8},
        {"xlwt: strings across CONTINUE records", "xlwt_long_strings.xls", u"长表", 1, 1, 3000, 3},
        {"ssconvert BIFF8: formulas", "ssconvert_formulas_biff8.xls", u"公式", 1, 1, 2, 6},
        {"ssconvert BIFF5: formulas", "ssconvert_formulas_biff7.xls", u"??", 1, 1, 2, 6},
        {"ssconvert: stream in the mini stream", "ssconvert_tiny.xls", u"tiny.csv", 1, 1, 1, 2},
        {"openpyxl, second sheet active, range from B3", "openpyxl_second_active.xlsx", u"任意名称", 3, 2, 3, 5},
        {"ssconvert", "ssconvert_formulas.xlsx", u"Sheet", 1, 1, 2, 6},
        {"absolute part names, cells without references", "handmade_absolute_names.xlsx", u"kx-tool", 2, 1, 2, 8},
        {"no shared strings, no styles", "no_shared_strings_no_styles.xlsx", u"kx-tool", 1, 1, 1, 1},
    };
    return cases;
}

inline const std::vector<CellKindCase> &cellKindCases()
{
    // Cases of one file sit together, ordered by the file's rows and columns only loosely; order
    // matters only for the order of the data rows.
    static const std::vector<CellKindCase> cases{
        {"number", "xlwt_kinds.xls", 3, 3, CellKind::Number, u"", 1234.5},
        {"integer kept as RK", "xlwt_kinds.xls", 3, 7, CellKind::Number, u"", 7.0},
        {"RK in hundredths", "xlwt_kinds.xls", 4, 7, CellKind::Number, u"", -0.01},
        {"built-in date", "xlwt_kinds.xls", 3, 4, CellKind::Other, u"", 0.0},
        {"custom Chinese date", "xlwt_kinds.xls", 4, 6, CellKind::Other, u"", 0.0},
        {"elapsed hours", "xlwt_kinds.xls", 4, 5, CellKind::Other, u"", 0.0},
        {"quoted h is no time", "xlwt_kinds.xls", 4, 4, CellKind::Number, u"", 12.5},
        {"boolean", "xlwt_kinds.xls", 3, 5, CellKind::Other, u"", 0.0},
        {"error", "xlwt_kinds.xls", 3, 6, CellKind::Other, u"", 0.0},
        {"formatted blank", "xlwt_kinds.xls", 3, 8, CellKind::Empty, u"", 0.0},
        {"formula: number", "ssconvert_formulas_biff8.xls", 1, 1, CellKind::Number, u"", 3.0},
        {"formula: text", "ssconvert_formulas_biff8.xls", 1, 2, CellKind::Text, u"xy", 0.0},
        {"formula: error", "ssconvert_formulas_biff8.xls", 1, 3, CellKind::Other, u"", 0.0},
        {"formula: boolean", "ssconvert_formulas_biff8.xls", 1, 4, CellKind::Other, u"", 0.0},
        {"formula: empty text", "ssconvert_formulas_biff8.xls", 1, 6, CellKind::Text, u"", 0.0},
        {"BIFF5 formula: text", "ssconvert_formulas_biff7.xls", 1, 2, CellKind::Text, u"xy", 0.0},
        {"BIFF5: code page text", "ssconvert_formulas_biff7.xls", 2, 6, CellKind::Text, u"café", 0.0},
        {"BIFF5: date", "ssconvert_formulas_biff7.xls", 2, 3, CellKind::Other, u"", 0.0},
        {"currency symbol", "xlwt_currency.xls", 1, 1, CellKind::Other, u"", 0.0},
        {"currency code in brackets", "xlwt_currency.xls", 1, 2, CellKind::Other, u"", 0.0},
        {"thousands, no currency", "xlwt_currency.xls", 1, 3, CellKind::Number, u"", 2.0},
        {"shared string", "openpyxl_second_active.xlsx", 3, 2, CellKind::Text, u"转账类型", 0.0},
        {"number, general", "openpyxl_second_active.xlsx", 3, 3, CellKind::Number, u"", 1234.5},
        {"datetime", "openpyxl_second_active.xlsx", 3, 4, CellKind::Other, u"", 0.0},
        {"boolean", "openpyxl_second_active.xlsx", 3, 5, CellKind::Other, u"", 0.0},
        {"error", "openpyxl_second_active.xlsx", 3, 6, CellKind::Other, u"", 0.0},
        {"number, format 0.00", "openpyxl_second_active.xlsx", 4, 3, CellKind::Number, u"", 7.0},
        {"custom Chinese date format", "openpyxl_second_active.xlsx", 4, 4, CellKind::Other, u"", 0.0},
        {"date letter inside quotes", "openpyxl_second_active.xlsx", 4, 5, CellKind::Number, u"", 12.5},
        {"formula never calculated", "openpyxl_second_active.xlsx", 4, 6, CellKind::Empty, u"", 0.0},
        {"outside the used range", "openpyxl_second_active.xlsx", 1, 1, CellKind::Empty, u"", 0.0},
        {"currency, custom code", "openpyxl_second_active.xlsx", 5, 2, CellKind::Other, u"", 0.0},
        {"currency, built-in 7", "openpyxl_second_active.xlsx", 5, 3, CellKind::Other, u"", 0.0},
        {"accounting with a symbol, built-in 44", "openpyxl_second_active.xlsx", 5, 4, CellKind::Other, u"", 0.0},
        {"accounting without a symbol, built-in 43", "openpyxl_second_active.xlsx", 5, 5, CellKind::Number, u"", 3.0},
        {"formula caching a number", "ssconvert_formulas.xlsx", 1, 1, CellKind::Number, u"", 3.0},
        {"formula caching a string", "ssconvert_formulas.xlsx", 1, 2, CellKind::Text, u"xy", 0.0},
        {"formula caching an error", "ssconvert_formulas.xlsx", 1, 3, CellKind::Other, u"", 0.0},
        {"formula caching a boolean", "ssconvert_formulas.xlsx", 1, 4, CellKind::Other, u"", 0.0},
        {"formula caching a date", "ssconvert_formulas.xlsx", 1, 5, CellKind::Other, u"", 0.0},
        {"error constant", "ssconvert_formulas.xlsx", 1, 6, CellKind::Other, u"", 0.0},
        {"inline string from ssconvert", "ssconvert_formulas.xlsx", 2, 1, CellKind::Text, u"中文", 0.0},
        {"formula caching a fraction", "ssconvert_formulas.xlsx", 2, 2, CellKind::Number, u"", 0.25},
        {"prefixed elements", "handmade_absolute_names.xlsx", 2, 1, CellKind::Text, u"收款人账号", 0.0},
        {"rich text, phonetic run left out", "handmade_absolute_names.xlsx", 2, 2, CellKind::Text, u"富 文本 ", 0.0},
        {"escaped characters", "handmade_absolute_names.xlsx", 2, 3, CellKind::Text, u"a\rb_x0041_", 0.0},
        {"inline rich string", "handmade_absolute_names.xlsx", 2, 4, CellKind::Text, u"内联", 0.0},
        {"text format on a number", "handmade_absolute_names.xlsx", 3, 1, CellKind::Number, u"", 42.0},
        {"elapsed time format", "handmade_absolute_names.xlsx", 3, 2, CellKind::Other, u"", 0.0},
        {"built-in Chinese date format 31", "handmade_absolute_names.xlsx", 3, 3, CellKind::Other, u"", 0.0},
        {"cached formula text", "handmade_absolute_names.xlsx", 3, 4, CellKind::Text, u"公式", 0.0},
        {"style index beyond the formats", "handmade_absolute_names.xlsx", 3, 5, CellKind::Number, u"", -0.5},
        {"cached formula number", "handmade_absolute_names.xlsx", 3, 6, CellKind::Number, u"", 2.0},
        {"ISO date cell", "handmade_absolute_names.xlsx", 3, 7, CellKind::Other, u"", 0.0},
        {"formatted cell without value", "handmade_absolute_names.xlsx", 3, 8, CellKind::Empty, u"", 0.0},
        {"rows out of order", "cells_out_of_order.xlsx", 3, 3, CellKind::Text, u"c3", 0.0},
        {"cells of a row out of order", "cells_out_of_order.xlsx", 3, 1, CellKind::Number, u"", 1.0},
        {"a place given twice holds the last", "cells_out_of_order.xlsx", 1, 2, CellKind::Text, u"later", 0.0},
        {"a place without a cell", "cells_out_of_order.xlsx", 2, 2, CellKind::Empty, u"", 0.0},
        {"date format id without styles part", "no_shared_strings_no_styles.xlsx", 1, 1, CellKind::Number, u"", 1.0},
    };
    return cases;
}

// Adds the used ranges of the fixtures whose name ends in suffix as rows of a _data table.
inline void addUsedRangeRows(const QString &suffix)
{
    // "file" is added but never fetched by checkUsedRange; it is there for the test slot to pick
    // the file to read.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("columnCount");
    // Matching by suffix keeps the two kinds apart: ".xls" keeps xlwt_kinds.xls but not
    // ssconvert_formulas.xlsx, since that name ends in "xlsx".
    for (const UsedRangeCase &c : usedRangeCases())
        if (QString::fromLatin1(c.file).endsWith(suffix))
            QTest::newRow(c.name) << QString::fromLatin1(c.file) << QString::fromUtf16(c.sheet) << c.firstRow
                                  << c.firstColumn << c.rowCount << c.columnCount;
}

// Checks what the reader read against the current row of addUsedRangeRows.
inline void checkUsedRange(const SheetReadResult &result)
{
    // On a failed read this returns at once with the reader's error, so no field of an unread
    // sheet is compared.
    QVERIFY2(result.ok, qPrintable(result.error));
    QTEST(result.sheet.name, "sheetName");
    QTEST(result.sheet.firstRow, "firstRow");
    QTEST(result.sheet.firstColumn, "firstColumn");
    QTEST(result.sheet.rowCount, "rowCount");
    QTEST(result.sheet.columnCount, "columnCount");
    // Each place of the range holds at most one stored cell; the counts are multiplied as size_t,
    // so the product cannot overflow int, and for xlwt_long_strings.xls the bound is 3000 × 3 =
    // 9000.
    QVERIFY(result.sheet.cells.size() <= size_t(result.sheet.rowCount) * size_t(result.sheet.columnCount));
}

// Adds the cells of the fixtures whose name ends in suffix as rows of a _data table.
inline void addCellKindRows(const QString &suffix)
{
    // "file" is again left for the test slot; row and column are fetched here to pick the cell,
    // the other three compared with QTEST.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // The row goes in with its own name whatever the kind, so a case whose number is unchecked
    // still has the column filled.
    for (const CellKindCase &c : cellKindCases())
        if (QString::fromLatin1(c.file).endsWith(suffix))
            QTest::newRow(c.name) << QString::fromLatin1(c.file) << c.row << c.column << c.kind
                                  << QString::fromUtf16(c.text) << c.number;
}

// Checks the cell the reader read against the current row of addCellKindRows.
inline void checkCellKind(const SheetReadResult &result)
{
    // Fetched first because the cell to compare depends on them, before the read result is even
    // checked.
    QFETCH(int, row);
    QFETCH(int, column);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Asked by the fixture's own numbering from 1; a place with no stored cell is expected to come
    // back Empty, as "a place without a cell" in cells_out_of_order.xlsx shows.
    const SheetCell &cell = result.sheet.cell(row, column);
    QTEST(cell.kind, "kind");
    QTEST(cell.text, "text");
    // For example "formula: text" is Text with "xy", and its number is skipped, while "RK in
    // hundredths" is Number and must read -0.01.
    if (cell.kind == CellKind::Number)
        QTEST(cell.number, "number");
}
