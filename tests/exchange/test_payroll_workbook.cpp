// The payroll workbook through the list control and the scripted file dialogs: round
// trips, the layout as independent readers see it (row 1 empty), workbooks from other
// programs, and every failing import leaving the list as it was.

#include "exchange/payroll_workbook.h"

#include "list_page_fixture.h"
#include "support/scripted_prompts.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds n five-column payroll rows with distinct ids and account numbers; amounts cycle through i
// % 500, so they stay between 1000.00 and 1499.00, and odd rows leave the remark empty. For i = 3
// the row is E3, 6222020000000000003, 员工3, 1003.00 and an empty remark.
Rows samplePayrollRows(int n)
{
    Rows rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("E%1").arg(i), QString::number(6222020000000000000LL + i),
                     QStringLiteral("员工%1").arg(i), QString::number(1000 + i % 500) + ".00",
                     i % 2 ? QString() : QStringLiteral("备注%1").arg(i)});
    return rows;
}
}  // namespace

class TestPayrollWorkbook : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    // Holds the installation of m_prompts made in initTestCase for the life of the test object;
    // every test then checks the dialogs and message boxes that m_prompts recorded.
    std::unique_ptr<PromptsInstaller> m_installer;

    // Queues path as the answer to the next file dialog, then exports a fresh list page holding
    // rows and returns the export's own success flag.
    bool exportRows(const Rows &rows, const QString &path)
    {
        ListPage page(payrollHeaders, rows);
        m_prompts.answerFile(path);
        return exportPayrollWorkbook(&page.page, *page.list);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_installer = std::make_unique<PromptsInstaller>(m_prompts);
        // The fixture script writes the other programs' workbooks and the broken files that the
        // import tests open from m_dir, so it has to run before any of them.
        QVERIFY(runFixtureScript(QStringLiteral("layout_fixtures.py"), {m_dir.path()}));
    }
    // Runs before each test: without it, records and queued file answers from the previous test
    // would leak into the size and content checks.
    void init()
    {
        m_prompts.clearRecords();
        m_prompts.fileAnswers.clear();
    }

    void exportAsksWithTheLayoutsDialog()
    {
        ListPage page(payrollHeaders, samplePayrollRows(1));
        // No file answer is queued, so the save dialog is cancelled; the test then requires that
        // dialog to be the only prompt and checks its proposed name, which carries today's date as
        // yyyyMMdd.
        QVERIFY(!exportPayrollWorkbook(&page.page, *page.list));  // cancelled
        const PromptRecord dialog = m_prompts.recordsOf(PromptKind::SaveFile).at(0);
        QCOMPARE(dialog.file.proposedName, "代发工资-" + QDate::currentDate().toString("yyyyMMdd"));
        QCOMPARE(dialog.file.defaultSuffix, QStringLiteral("xls"));
        QCOMPARE(dialog.file.filter, QStringLiteral("Excel 文件(*.xls)"));
        QCOMPARE(m_prompts.records.size(), size_t(1));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("Chinese text, empty remarks") << samplePayrollRows(5);
        QTest::newRow("the same employee id twice") << Rows{{"1001", "6222", "张三", "1.00", ""}, {"1001", "6223", "张三", "2.00", ""}};
        // 65,535 entries is the most a workbook holds, the same limit the text import enforces.
        QTest::newRow("65,535 entries") << samplePayrollRows(65535);
    }
    void roundTrip()
    {
        QFETCH(Rows, rows);
        const QString path = m_dir.filePath("round_trip.xls");
        QVERIFY(exportRows(rows, path));
        // The list starts with one different row, so equality afterwards shows the import replaced
        // the entries instead of appending to them.
        ListPage back(payrollHeaders, {{"旧", "", "", "1.00", ""}});
        m_prompts.answerFile(path);
        QVERIFY(importPayrollWorkbook(&back.page, *back.list));
        QCOMPARE(back.rows(), rows);
        QCOMPARE(m_prompts.messageTexts(), QStringList());
        QCOMPARE(m_prompts.recordsOf(PromptKind::OpenFile).at(0).file.filter,
                 QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)"));
    }

    void independentReadersSeeTheLayout_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("entries from row 2") << samplePayrollRows(3);
        QTest::newRow("empty list: empty sheet") << Rows{};
    }
    void independentReadersSeeTheLayout()
    {
        QFETCH(Rows, rows);
        const QString path = m_dir.filePath("oracle.xls");
        QVERIFY(exportRows(rows, path));
        OracleView view;
        QVERIFY(readWithOracles(path, &view));
        QCOMPARE(view.sheets, QStringList{"mru-tool"});
        QCOMPARE(view.active, QStringLiteral("mru-tool"));
        QVERIFY(view.allText);
        Rows expected;
        // Row 1 of the exported sheet is empty, so xlrd sees five empty cells before the entries;
        // an empty list gives no rows at all, not even that empty row.
        if (!rows.isEmpty())
            expected = Rows{QStringList(5)} + rows;
        QCOMPARE(view.xlrdRows, expected);
        if (!rows.isEmpty())
            QCOMPARE(view.ssconvertRows, rows);  // its CSV starts at the first row holding cells
    }

    void importsWorkbooksOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("expected");
        // The second row's id comes back as 1001.00: a numeric cell is turned into text with two
        // decimals, while the first row's text cell keeps 1001.
        QTest::newRow("xlwt, second sheet active, numbers get two decimals")
            << "payroll_xlwt.xls"
            << Rows{{"1001", "6222020000000001", "张三", "2500.00", "奖金"}, {"1001.00", "6222020000000002", "张三", "2500.00", ""}};
        QTest::newRow("a header in row 1 is skipped, no empty entry after the last row")
            << "payroll_header_in_row_1.xlsx" << Rows{{"E1", "6222", "李四", "10.00", ""}, {"E2", "6223", "王五", "20.00", "备"}};
        QTest::newRow("used range from row 4: no empty entries before it, last row kept")
            << "payroll_range_from_row_4.xlsx" << Rows{{"E1", "6222", "李四", "10.00", "x"}, {"E2", "6223", "王五", "20.00", "y"}};
    }
    void importsWorkbooksOfOtherPrograms()
    {
        QFETCH(QString, file);
        // Two sample rows are in the list before the import; the expected rows show that both are
        // replaced.
        ListPage page(payrollHeaders, samplePayrollRows(2));
        m_prompts.answerFile(m_dir.filePath(file));
        QVERIFY(importPayrollWorkbook(&page.page, *page.list));
        QTEST(page.rows(), "expected");
        QCOMPARE(m_prompts.messageTexts(), QStringList());
    }

    void failingImportLeavesTheList_data()
    {
        QTest::addColumn<QString>("file");  // empty: the dialog is cancelled
        QTest::addColumn<QString>("message");
        QTest::newRow("dialog cancelled") << "" << "";
        // A file that cannot be read as a workbook fails without any message box, just like a
        // cancelled dialog.
        QTest::newRow("not a workbook") << "not_a_workbook.xls" << "";
        // A wrong column count gives the layout message, while a date cell or an accounting-format
        // amount below gives the cell-format message; each must appear in exactly one warning box.
        QTest::newRow("four columns") << "payroll_four_columns.xlsx" << "excel文件格式不匹配";
        QTest::newRow("six columns") << "payroll_six_columns.xlsx" << "excel文件格式不匹配";
        QTest::newRow("transfer layout, eight columns") << "transfer_xlwt.xls" << "excel文件格式不匹配";
        QTest::newRow("date cell") << "payroll_date.xlsx" << "excel格式错误";
        QTest::newRow("accounting amount") << "payroll_accounting.xlsx" << "excel格式错误";
    }
    void failingImportLeavesTheList()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const Rows before = samplePayrollRows(3);
        ListPage page(payrollHeaders, before);
        // The empty file name of the cancelled case is queued as a null answer.
        m_prompts.answerFile(file.isEmpty() ? QString() : m_dir.filePath(file));
        QVERIFY(!importPayrollWorkbook(&page.page, *page.list));
        // Compared with the rows the page started with, so any partial import would show up here.
        QCOMPARE(page.rows(), before);
        const std::vector<PromptRecord> boxes = m_prompts.recordsOf(PromptKind::MessageBox);
        QCOMPARE(boxes.size(), size_t(message.isEmpty() ? 0 : 1));
        if (!message.isEmpty()) {
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].caption, QStringLiteral("提示"));
            QCOMPARE(boxes[0].icon, MessageIcon::Warning);
        }
    }

    void failedWriteKeepsTheOldFile()
    {
        const QString path = m_dir.filePath("kept.xls");
        QVERIFY(exportRows(samplePayrollRows(2), path));
        const QByteArray oldBytes = fileBytes(path);
        // Drops the records of the first export so that only the failed export's message is
        // compared.
        m_prompts.clearRecords();
        // A name of 40,000 characters makes the export fail after the same path already holds a
        // good file; the test requires those old bytes to be unchanged and a single warning box.
        QVERIFY(!exportRows({{"E1", "6222", QString(40000, u'名'), "1.00", ""}}, path));
        QCOMPARE(fileBytes(path), oldBytes);
        QCOMPARE(m_prompts.messageTexts(), QStringList{"创建文件失败！"});
        QCOMPARE(m_prompts.recordsOf(PromptKind::MessageBox).at(0).icon, MessageIcon::Warning);
    }
};

QTEST_MAIN(TestPayrollWorkbook)
#include "test_payroll_workbook.moc"
