// Entries built as the cells come: whatever order a file gives its cells in, the entries, their
// row numbers and the refusals are those of the whole sheet read first and then cut.
#include "exchange/layout_entry_builder.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_collector.h"

#include <QtTest>

namespace {

// One cell as a reader hands it on: T text, S shared text 0 ("共享"), N number, O other, E empty,
// B blank.
struct Cell {
    char kind;
    int row;
    int column;
    const char16_t *text = u"";
    double number = 0;
};

void handOn(SheetCellReceiver &cells, std::initializer_list<Cell> sequence)
{
    SheetTexts shared;
    shared.add(u"共享");
    cells.takeSharedTexts(std::move(shared));
    for (const Cell &cell : sequence) {
        switch (cell.kind) {
        case 'T':
            cells.textCell(cell.row, cell.column, QStringView(cell.text));
            break;
        case 'S':
            cells.sharedTextCell(cell.row, cell.column, 0);
            break;
        case 'N':
            cells.numberCell(cell.row, cell.column, cell.number);
            break;
        case 'O':
            cells.otherCell(cell.row, cell.column, OtherValue::Boolean);
            break;
        case 'E':
            cells.emptyCell(cell.row, cell.column);
            break;
        default:
            cells.blankPlace(cell.row, cell.column);
        }
    }
}

// The entries as one line each, cells joined by "|"; or the refusal.
QStringList described(const ImportResult &result)
{
    if (!result.ok())
        return {QStringLiteral("refused %1 at %2,%3 found %4")
                    .arg(int(result.failure))
                    .arg(result.place.row)
                    .arg(result.place.column)
                    .arg(result.place.found)};
    QStringList lines{QStringLiteral("from column %1").arg(result.firstColumn)};
    for (size_t i = 0; i < result.rows.size(); ++i)
        lines.append(QString::number(result.rowNumbers[i]) + u':' + result.rows.rowTexts(i).join(u'|'));
    return lines;
}

}  // namespace

class TestLayoutEntryBuilder : public QObject {
    Q_OBJECT

private slots:
    // Each sequence: the entries built straight from it, and the same from the sheet collected
    // whole (cells settled in row-major order, the last at a place winning).
    void streamedLikeCollected()
    {
        const SheetLayout &payroll = payrollSheetLayout();
        struct Case {
            const char *name;
            std::initializer_list<Cell> cells;
            QStringList expected;
        };
        const Case cases[] = {
            {"in order, gaps and numbers",
             {{'T', 2, 1, u"甲"}, {'N', 2, 5, u"", 12.5}, {'S', 4, 2}, {'E', 4, 5}, {'B', 5, 1}},
             {"from column 1", "2:甲||||12.50", "3:||||", "4:|共享|||", "5:||||"}},
            {"rows out of order, a row above the first",
             {{'T', 5, 1, u"e"}, {'T', 3, 1, u"c"}, {'T', 5, 5, u"E"}, {'T', 2, 3, u"b"}, {'T', 4, 2, u"d"}},
             {"from column 1", "2:||b||", "3:c||||", "4:|d|||", "5:e||||E"}},
            {"a later row reaching further left moves the rows before it",
             {{'T', 2, 3, u"a"}, {'T', 3, 4, u"b"}, {'T', 4, 2, u"c"}, {'B', 4, 6}},
             {"from column 2", "2:|a|||", "3:||b||", "4:c||||"}},
            {"a place given twice keeps the last, in the row being read and above it",
             {{'T', 2, 1, u"old"}, {'T', 2, 1, u"new"}, {'T', 3, 1, u"x"}, {'N', 2, 2, u"", 1}, {'E', 3, 1},
              {'T', 3, 5, u"y"}},
             {"from column 1", "2:new|1.00|||", "3:||||y"}},
            {"a cell of the other kind replaced later is no refusal",
             {{'O', 2, 2}, {'T', 3, 1, u"a"}, {'T', 2, 2, u"b"}, {'T', 3, 5, u"c"}},
             {"from column 1", "2:|b|||", "3:a||||c"}},
            {"a text replaced by a cell of the other kind refuses the first such place",
             {{'T', 3, 2, u"a"}, {'T', 2, 4, u"b"}, {'O', 3, 2}, {'O', 3, 1}, {'T', 2, 5, u"c"}, {'T', 2, 1, u"d"}},
             {"refused 3 at 3,1 found 0"}},
            {"row 1 is never read by the payroll layout",
             {{'O', 1, 1}, {'T', 1, 5, u"標"}, {'T', 2, 1, u"a"}, {'N', 2, 5, u"", -3}},
             {"from column 1", "2:a||||-3.00"}},
            {"too few columns",
             {{'T', 2, 1, u"a"}, {'T', 2, 4, u"b"}},
             {"refused 2 at 0,0 found 4"}},
            {"nothing at all", {}, {"refused 2 at 0,0 found 0"}},
        };
        for (const Case &c : cases) {
            LayoutEntryBuilder streamed(payroll);
            handOn(streamed, c.cells);
            SheetCollector collector;
            handOn(collector, c.cells);
            const QStringList fromStream = described(streamed.finish());
            QCOMPARE(fromStream, c.expected);
            QVERIFY2(described(layoutEntries(collector.takeSheet(), payroll)) == fromStream, c.name);
        }
    }

    // The transfer layout leaves out the first used row, wherever it turns out to be.
    void headerRowIsTheFirstUsedRow()
    {
        LayoutEntryBuilder entries(transferSheetLayout());
        handOn(entries, {{'T', 4, 1, u"a"}, {'T', 4, 8, u"h"}, {'T', 5, 1, u"b"}, {'T', 3, 1, u"标题"}});
        QCOMPARE(described(entries.finish()), (QStringList{"from column 1", "4:a|||||||h", "5:b|||||||"}));
    }

    // A place given again and again above the row being read (a file may repeat a record without
    // end) is kept aside once, and the last one given counts.
    void repeatedLateCellKeepsTheLast()
    {
        LayoutEntryBuilder entries(payrollSheetLayout());
        entries.textCell(3, 5, u"z");
        const int repeats = int(2 * kMaxSheetCells) + 5;
        for (int i = 0; i < repeats; ++i)
            entries.numberCell(2, 1, i);
        QCOMPARE(described(entries.finish()),
                 (QStringList{"from column 1", QStringLiteral("2:%1.00||||").arg(repeats - 1), "3:||||z"}));
    }

    // A place outside a sheet's rows and columns refuses the sheet, whoever hands it on.
    void placeBeyondTheSheetIsRefused()
    {
        for (const auto &[row, column] : {std::pair{0, 1}, {2, 0}, {int(kMaxWorkbookRows) + 1, 1},
                                          {2, int(kMaxWorkbookColumns) + 1}}) {
            LayoutEntryBuilder entries(payrollSheetLayout());
            entries.textCell(2, 1, u"a");
            entries.textCell(row, column, u"b");
            QVERIFY(entries.refused());
            const ImportResult result = entries.finish();
            QCOMPARE(result.failure, ImportFailure::Unreadable);
            QCOMPARE(result.readFailure, ReadFailure::TooLarge);
        }
    }

    // A shared text named by every cell is counted each time it is used: the list's bound holds
    // however the cells come.
    void repeatedSharedTextIsBounded()
    {
        for (const bool inOrder : {true, false}) {
            LayoutEntryBuilder entries(payrollSheetLayout());
            SheetTexts shared;
            shared.add(QString(kMaxCellTextLength, u'长'));
            entries.takeSharedTexts(std::move(shared));
            const int rows = int(kMaxListTextLength / kMaxCellTextLength / 5) + 2;
            for (int i = 0; i < rows; ++i) {
                const int row = inOrder ? 2 + i : 1 + rows - i;
                for (int column = 1; column <= 5; ++column)
                    entries.sharedTextCell(row, column, 0);
            }
            const ImportResult result = entries.finish();
            QCOMPARE(result.failure, ImportFailure::Unreadable);
            QCOMPARE(result.readFailure, ReadFailure::TooLarge);
        }
    }
};

QTEST_GUILESS_MAIN(TestLayoutEntryBuilder)
#include "test_layout_entry_builder.moc"
