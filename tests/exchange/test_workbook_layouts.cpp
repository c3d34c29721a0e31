// Both workbook layouts as files, .xls and .xlsx: round trips, the layout as independent
// readers see it, workbooks from other programs, and why a file is refused. One table per test
// holds the cases of both layouts, the written ones in both formats.

#include "exchange/biff8_writer.h"
#include "exchange/import_place.h"
#include "exchange/layout_workbook.h"
#include "layout_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Writes and reads back the transfer and payroll sheet layouts in both .xls and .xlsx, checks the
// written files with outside readers, reads fixture workbooks made by other programs, and checks
// why a file is refused. Each test slot has a _data table, and the test slot fetches its columns
// by name. m_dir is shared by every slot. initTestCase fills it with the fixture workbooks, which
// later slots open by file name. The written cases also write their output files into it. The
// write helper pairs a layout name with that layout's sheet layout and column list, so a table row
// needs only the name.
Q_DECLARE_METATYPE(ImportFailure)
Q_DECLARE_METATYPE(ReadFailure)
Q_DECLARE_METATYPE(ExportFailure)

namespace {

// The layouts by the name the tables use.
const SheetLayout &layoutNamed(const QString &name)
{
    // Any name other than "transfer" picks the payroll layout, so a misspelt name in a table tests
    // payroll.
    return name == u"transfer" ? transferSheetLayout() : payrollSheetLayout();
}

const ListColumns &columnsNamed(const QString &name)
{
    // Uses the same name rule as layoutNamed; write needs both to agree for the same name.
    return name == u"transfer" ? transferColumns() : payrollColumns();
}

// Written cases are added once per suffix in this order, so their row tags begin with "xls, " or
// "xlsx, ".
const char *const kSuffixes[] = {"xls", "xlsx"};

// This is the header the transfer layout puts in row 1, ahead of the entries. The payroll layout
// leaves row 1 empty instead.
const QStringList kTransferHeader{"转账类型",   "收款人账号", "收款人名称", "收款行号",
                                  "收款行名称", "金额",       "转账方式",   "付款用途"};

}  // namespace

// m_dir lives for the whole run, so the fixture files and every written file share one directory.
// The directory is removed when the test object is destroyed.
class TestWorkbookLayouts : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The writer's ExportFailure is returned as is, so callers can compare it with None or with
    // the failure a case expects.
    ExportFailure write(const QString &layout, const Rows &rows, const QString &path)
    {
        return writeLayoutWorkbook(path, layoutNamed(layout), *listOf(columnsNamed(layout), rows));
    }

private slots:
    void initTestCase()
    {
        // If the temporary directory could not be made, every path below would be meaningless, so
        // the run stops here.
        QVERIFY(m_dir.isValid());
        // The Python fixture script writes the other programs' workbooks into m_dir.
        // readsWorkbooksOfOtherPrograms and refusedFilesSayWhy then open them by name.
        QVERIFY(runFixtureScript(QStringLiteral("layout_fixtures.py"), {m_dir.path()}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Rows>("rows");
        // Each call adds the case once per suffix, so a single list covers both formats.
        const auto add = [](const char *tag, const char *layout, const Rows &rows) {
            for (const char *suffix : kSuffixes)
                QTest::addRow("%s, %s", suffix, tag) << QString::fromLatin1(suffix) << layout << rows;
        };
        add("transfer, empty list: header row only", "transfer", Rows{});
        add("transfer, Chinese text, empty cells, amounts stay text", "transfer", sampleTransferRows(7));
        // The texts must come back unchanged. They include leading zeros, surrounding spaces, text
        // shaped like an xlsx character escape, characters outside the BMP, XML special
        // characters, a tab and a bar.
        add("transfer, imported words and odd texts", "transfer",
            Rows{{"澄禾跨省转账", "007", " 前后空格 ", "", "", "1234.50", "异地卡", "含|竖线"},
                 {"跨行转账", "_x0041_ 原样", "𠮷田 🀄", "000102", "<&>\"'", "0012.50", "", "a\tb"}});
        // The header in row 1 plus 65,535 entries makes 65,536 rows, which fills an .xls sheet.
        add("transfer, 65,535 entries, the most a sheet holds", "transfer", sampleTransferRows(65535));
        Rows longRows;  // 16.8 million characters in all
        for (int i = 0; i < 65535; ++i) {
            // Each cell is its running number padded on the left with x to 32 characters, so row
            // 0, column 3 is 31 x's and then "3". An entry is 8 × 32 = 256 characters, and 65,535
            // entries make 16,776,960 characters.
            QStringList row;
            for (int c = 0; c < 8; ++c)
                row.append(QString::number(i * 8 + c).rightJustified(32, u'x'));
            longRows.append(row);
        }
        // An .xlsx of these compresses to far fewer bytes than it has characters: the reader's
        // bound on the text a small file may ask for refuses it (workbook_limits.h).
        QTest::newRow("xls, transfer, 65,535 entries of 256 characters") << "xls"
                                                                         << "transfer" << longRows;
        add("payroll, Chinese text, empty remarks", "payroll", samplePayrollRows(5));
        // Both entries must survive, because the list keeps rows as given and does not merge them
        // by employee id.
        add("payroll, the same employee id twice", "payroll",
            Rows{{"1001", "6222", "张三", "1.00", ""}, {"1001", "6223", "张三", "2.00", ""}});
        // Payroll leaves row 1 empty, so these entries fill rows 2 to 65,536.
        add("payroll, 65,535 entries", "payroll", samplePayrollRows(65535));
    }
    // Every case writes to the same round_trip.<suffix> path, replacing the previous file.
    void roundTrip()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, layout);
        QFETCH(Rows, rows);
        const QString path = m_dir.filePath("round_trip." + suffix);
        QCOMPARE(write(layout, rows, path), ExportFailure::None);
        const ImportResult back = readLayoutWorkbook(path, layoutNamed(layout));
        QCOMPARE(back.failure, ImportFailure::None);
        // rowsOf turns the imported list back into plain rows. The comparison is exact, so amounts
        // such as "0012.50" must keep their text as written.
        QCOMPARE(rowsOf(back.rows), rows);
    }

    // xlrd (.xls) or openpyxl (.xlsx) and ssconvert read the exported file: sheet name, row 1,
    // cells, all text cells formatted "@"; LibreOffice too where a case asks for it.
    void independentReadersSeeTheLayout_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Rows>("xlrd");
        QTest::addColumn<Rows>("ssconvert");  // its CSV starts at the first row holding cells
        QTest::addColumn<bool>("libreOffice");
        const Rows transfer = sampleTransferRows(3);
        const Rows payroll = samplePayrollRows(3);
        const Rows odd{{"跨行转账", "007", "𠮷田 🀄", "000102", "", "0012.50", "普通", ""}};
        const Rows largest = sampleTransferRows(65535);
        for (const char *suffix : kSuffixes) {
            // LibreOffice is checked only for .xlsx, and only in the two cases that pass this
            // flag.
            const bool xlsx = suffix == QLatin1String("xlsx");
            // Both xlrd and ssconvert see the header row and then the entries.
            QTest::addRow("%s, transfer: headers in row 1", suffix)
                << suffix << "transfer" << transfer << "kx-tool" << Rows{kTransferHeader} + transfer
                << Rows{kTransferHeader} + transfer << false;
            QTest::addRow("%s, transfer: leading zeros, characters outside the BMP", suffix)
                << suffix << "transfer" << odd << "kx-tool" << Rows{kTransferHeader} + odd
                << Rows{kTransferHeader} + odd << xlsx;
            // xlrd shows the empty row 1 as five empty cells. ssconvert's CSV starts at row 2, so
            // it holds only the entries.
            QTest::addRow("%s, payroll: row 1 empty, entries from row 2", suffix)
                << suffix << "payroll" << payroll << "mru-tool" << Rows{QStringList(5)} + payroll << payroll << xlsx;
            QTest::addRow("%s, payroll, empty list: empty sheet", suffix)  // ssconvert's CSV: one empty line
                << suffix << "payroll" << Rows{} << "mru-tool" << Rows{} << Rows{QStringList()} << false;
        }
        // This case is added once, for .xlsx only, outside the loop.
        QTest::newRow("xlsx, transfer: 65,535 entries")
            << "xlsx"
            << "transfer" << largest << "kx-tool" << Rows{kTransferHeader} + largest << Rows{kTransferHeader} + largest
            << false;
    }
    // The file is written as oracle.<suffix>. readWithOracles fills view from the outside readers,
    // and the sheet list must be exactly the one expected sheet, which must also be the active
    // one.
    void independentReadersSeeTheLayout()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, layout);
        QFETCH(Rows, rows);
        QFETCH(QString, sheet);
        QFETCH(Rows, xlrd);
        QFETCH(bool, libreOffice);
        const QString path = m_dir.filePath("oracle." + suffix);
        QCOMPARE(write(layout, rows, path), ExportFailure::None);
        OracleView view;
        QVERIFY(readWithOracles(path, &view, libreOffice));
        QCOMPARE(view.sheets, QStringList{sheet});
        QCOMPARE(view.active, sheet);
        QVERIFY(view.allText);
        QCOMPARE(view.xlrdRows, xlrd);
        QTEST(view.ssconvertRows, "ssconvert");
        // The LibreOffice rows are compared with the xlrd rows after dropping every row whose
        // cells are all empty. For payroll, this removes the empty row 1 and leaves the entries.
        if (libreOffice) {
            Rows withText;
            for (const QStringList &row : xlrd)
                if (!row.join(QString()).isEmpty())
                    withText.append(row);
            QCOMPARE(view.libreOfficeRows, withText);
        }
    }

    void readsWorkbooksOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("expected");
        // The fixture has nine columns, but only eight come back, so the transfer layout ignores a
        // ninth column. The number 7 in the account column comes back as "7.00".
        QTest::newRow("transfer: xlwt, second sheet active, ninth column, numbers")
            << "transfer"
            << "transfer_xlwt.xls"
            << Rows{{"跨行转账", "7.00", "张三", "102100099996", "中国某某银行", "1234.50", "普通", "货款"},
                    {"行内转账", "6222020000000001", "李四", "", "", "88.00", "", "工资"}};
        QTest::newRow("transfer: used range from row 3, its first row is the header")
            << "transfer"
            << "transfer_range_from_row_3.xlsx"
            << Rows{{"跨行转账", "6222", "王五", "1021", "某行", "5.00", "实时", "货款"},
                    {"行内转账", "6223", "赵六", "", "", "3.00", "", "还款"}};
        // The amount, stored as a number, comes back as the text "1234.50".
        QTest::newRow("transfer: ssconvert reads the amount as a number")
            << "transfer"
            << "transfer_ssconvert.xls"
            << Rows{{"跨行转账", "A6222", "孙七", "A102", "某行", "1234.50", "加急", "货款"}};
        // The first id is stored as text and keeps "1001". The second is a number and becomes
        // "1001.00".
        QTest::newRow("payroll: xlwt, second sheet active, numbers get two decimals")
            << "payroll"
            << "payroll_xlwt.xls"
            << Rows{{"1001", "6222020000000001", "张三", "2500.00", "奖金"},
                    {"1001.00", "6222020000000002", "张三", "2500.00", ""}};
        QTest::newRow("payroll: a header in row 1 is skipped, no empty entry after the last row")
            << "payroll"
            << "payroll_header_in_row_1.xlsx"
            << Rows{{"E1", "6222", "李四", "10.00", ""}, {"E2", "6223", "王五", "20.00", "备"}};
        // Rows above the used range give no entries, and the range's last row is still read.
        QTest::newRow("payroll: used range from row 4, no empty entries before it, last row kept")
            << "payroll"
            << "payroll_range_from_row_4.xlsx"
            << Rows{{"E1", "6222", "李四", "10.00", "x"}, {"E2", "6223", "王五", "20.00", "y"}};
    }
    // The fixtures come from initTestCase. Each one must import without failure and give exactly
    // the expected rows.
    void readsWorkbooksOfOtherPrograms()
    {
        QFETCH(QString, layout);
        QFETCH(QString, file);
        const ImportResult result = readLayoutWorkbook(m_dir.filePath(file), layoutNamed(layout));
        QCOMPARE(result.failure, ImportFailure::None);
        QTEST(rowsOf(result.rows), "expected");
    }

    // A refused file gives no entries, and the reason and place.
    void refusedFilesSayWhy_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportFailure>("failure");
        QTest::addColumn<ReadFailure>("readFailure");
        QTest::addColumn<QString>("place");
        using I = ImportFailure;
        using R = ReadFailure;
        // A missing file is Unreadable with CannotOpen, and it has no place to report.
        QTest::newRow("file missing") << "transfer"
                                      << "no_such_file.xls" << I::Unreadable << R::CannotOpen << "";
        QTest::newRow("not a workbook") << "payroll"
                                        << "not_a_workbook.xls" << I::Unreadable << R::NotWorkbook << "";
        // This failure comes from the reader's bound on the used range, before any layout rule is
        // applied.
        QTest::newRow("transfer: used range past the bound")
            << "transfer"
            << "transfer_range_too_large.xlsx" << I::Unreadable << R::TooLarge << "";
        // The transfer text says "at least 8 columns", while the payroll rows below say exactly 5
        // are needed. So the transfer layout accepts extra columns and payroll accepts none.
        QTest::newRow("transfer: seven columns")
            << "transfer"
            << "transfer_seven_columns.xlsx" << I::ColumnCount << R::None << "（找到7列，至少需要8列）";
        // A refused cell is named by its row and column letter with its kind, here row 2, column
        // I, date, time or currency. The ninth column is checked even though transfer ignores its
        // value.
        QTest::newRow("transfer: date in the ninth column")
            << "transfer"
            << "transfer_date_in_ninth_column.xls" << I::CellKind << R::None << "（第2行 I列：日期、时间或货币）";
        QTest::newRow("transfer: boolean")
            << "transfer"
            << "transfer_boolean.xlsx" << I::CellKind << R::None << "（第2行 F列：逻辑值）";
        QTest::newRow("transfer: currency amount")
            << "transfer"
            << "transfer_currency.xlsx" << I::CellKind << R::None << "（第2行 F列：日期、时间或货币）";
        QTest::newRow("payroll: four columns")
            << "payroll"
            << "payroll_four_columns.xlsx" << I::ColumnCount << R::None << "（找到4列，需要5列）";
        QTest::newRow("payroll: six columns")
            << "payroll"
            << "payroll_six_columns.xlsx" << I::ColumnCount << R::None << "（找到6列，需要5列）";
        // The nine-column transfer fixture, read with the payroll layout, is refused by its column
        // count.
        QTest::newRow("payroll: transfer layout, eight columns")
            << "payroll"
            << "transfer_xlwt.xls" << I::ColumnCount << R::None << "（找到9列，需要5列）";
        QTest::newRow("payroll: date cell")
            << "payroll"
            << "payroll_date.xlsx" << I::CellKind << R::None << "（第2行 D列：日期、时间或货币）";
        QTest::newRow("payroll: accounting amount")
            << "payroll"
            << "payroll_accounting.xlsx" << I::CellKind << R::None << "（第2行 D列：日期、时间或货币）";
    }
    // workbookPlaceText builds the place from the result and the layout. It is compared as text,
    // including the Chinese wording and full-width brackets.
    void refusedFilesSayWhy()
    {
        QFETCH(QString, layout);
        QFETCH(QString, file);
        const ImportResult result = readLayoutWorkbook(m_dir.filePath(file), layoutNamed(layout));
        QTEST(result.failure, "failure");
        QTEST(result.readFailure, "readFailure");
        QTEST(workbookPlaceText(result, layoutNamed(layout)), "place");
        QVERIFY(result.rows.empty());
    }

    // A small file can name one long shared text from every cell: what the list would hold is
    // bounded too, not only what the file holds.
    void repeatedLongTextIsBounded()
    {
        // Every cell holds kMaxCellTextLength characters, so each one is at the per-cell bound.
        const QString longText(kMaxCellTextLength, u'长');
        // 300 entries of 8 cells give 2,400 cells, which together ask for 2,400 ×
        // kMaxCellTextLength characters.
        std::vector<QStringList> rows(300, QStringList(8, longText));
        // A header row goes first, as in the transfer layout, so the entries start in row 2.
        rows.insert(rows.begin(), QStringList(8, QStringLiteral("头")));
        const QString path = m_dir.filePath("repeated_long_text.xls");
        QVERIFY(writeTextWorkbook(path, QStringLiteral("kx-tool"), rows));
        // This pins the case the test is about: the file is under 200 KiB, yet the text it asks
        // for is far larger.
        QVERIFY(QFileInfo(path).size() < 200 * 1024);
        const ImportResult result = readLayoutWorkbook(path, transferSheetLayout());
        // The file must be refused as too large, rather than read into a list of that size.
        QCOMPARE(result.failure, ImportFailure::Unreadable);
        QCOMPARE(result.readFailure, ReadFailure::TooLarge);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<ExportFailure>("failure");
        for (const char *suffix : kSuffixes) {
            // 40,000 characters is more than the 32,767 a cell holds in either format.
            QTest::addRow("%s, transfer: cell too long for the format", suffix)
                << suffix << "transfer" << Rows{{"行内转账", QString(40000, u'9'), "", "", "", "1.00", "", ""}}
                << ExportFailure::WriteFailed;
            // 65,536 entries plus the header row would need 65,537 rows, and the writer refuses
            // this for both suffixes.
            QTest::addRow("%s, transfer: 65,536 entries", suffix)
                << suffix << "transfer" << sampleTransferRows(65536) << ExportFailure::TooManyRows;
            // The failing cell comes after 1,000 good entries, so the write is already under way
            // when it fails.
            QTest::addRow("%s, payroll: cell too long for the format after 1,000 entries", suffix)
                << suffix << "payroll"
                << samplePayrollRows(1000) + Rows{{"E1", "6222", QString(40000, u'名'), "1.00", ""}}
                << ExportFailure::WriteFailed;
        }
    }
    // A one-entry file is written first and its bytes are kept. The failing write must then return
    // the expected failure and leave those bytes untouched.
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, layout);
        QFETCH(Rows, rows);
        const QString path = m_dir.filePath("kept." + suffix);
        // The entry has one "x" for each of the layout's columns.
        QCOMPARE(write(layout, Rows{QStringList(columnsNamed(layout).count(), "x")}, path), ExportFailure::None);
        const QByteArray oldBytes = fileBytes(path);
        QTEST(write(layout, rows, path), "failure");
        QCOMPARE(fileBytes(path), oldBytes);
        // After the failure, no file matching *.tmp, hidden ones included, may remain in the
        // directory.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestWorkbookLayouts)
#include "test_workbook_layouts.moc"
