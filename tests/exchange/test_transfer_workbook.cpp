// The batch-transfer workbook through the list control and the scripted file dialogs:
// round trips, the layout as independent readers see it, workbooks from other programs,
// and every failing import leaving the list as it was.

#include "exchange/transfer_workbook.h"

#include "list_page_fixture.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

class TestTransferWorkbook : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    std::unique_ptr<PromptsInstaller> m_installer;

    // Queues path for the next save dialog, then exports a fresh transfer list page holding rows
    // and returns the export's success flag.
    bool exportRows(const Rows &rows, const QString &path)
    {
        ListPage page(transferHeaders, rows);
        m_prompts.answerFile(path);
        return exportTransferWorkbook(&page.page, *page.list);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_installer = std::make_unique<PromptsInstaller>(m_prompts);
        // The script writes the other programs' workbooks and the broken files opened from m_dir
        // by the import tests.
        QVERIFY(runFixtureScript(QStringLiteral("layout_fixtures.py"), {m_dir.path()}));
    }
    void init()
    {
        m_prompts.clearRecords();
        m_prompts.fileAnswers.clear();
    }

    void exportAsksWithTheLayoutsDialog()
    {
        ListPage page(transferHeaders, sampleTransferRows(1));
        // No answer is queued, so the dialog is cancelled and must be the only prompt; its
        // proposed name carries today's date as yyyyMMdd.
        QVERIFY(!exportTransferWorkbook(&page.page, *page.list));  // cancelled
        QCOMPARE(m_prompts.records.size(), size_t(1));
        const PromptRecord &dialog = m_prompts.records[0];
        QCOMPARE(dialog.kind, PromptKind::SaveFile);
        QCOMPARE(dialog.file.proposedName, "批量转账-" + QDate::currentDate().toString("yyyyMMdd"));
        QCOMPARE(dialog.file.defaultSuffix, QStringLiteral("xls"));
        QCOMPARE(dialog.file.filter, QStringLiteral("Excel 文件(*.xls)"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Rows>("rows");
        // An empty list still round-trips: the sheet holds the header row only and reads back as
        // no entries.
        QTest::newRow("empty list: header row only") << Rows{};
        QTest::newRow("Chinese text, empty cells, amounts stay text") << sampleTransferRows(7);
        // Leading zeros, surrounding spaces, empty cells and a | inside a cell must all come back
        // unchanged.
        QTest::newRow("imported words and odd texts")
            << Rows{{"澄禾跨省转账", "007", " 前后空格 ", "", "", "1234.50", "异地卡", "含|竖线"}};
        QTest::newRow("65,535 entries, the most a sheet holds") << sampleTransferRows(65535);
    }
    void roundTrip()
    {
        QFETCH(Rows, rows);
        const QString path = m_dir.filePath("round_trip.xls");
        QVERIFY(exportRows(rows, path));
        // The single different row shows that the import replaces the list instead of appending to
        // it.
        ListPage back(transferHeaders, {{"旧", "", "", "", "", "1.00", "", ""}});
        m_prompts.answerFile(path);
        QVERIFY(importTransferWorkbook(&back.page, *back.list));
        QCOMPARE(back.rows(), rows);
        QCOMPARE(m_prompts.messageTexts(), QStringList());
        QCOMPARE(m_prompts.recordsOf(PromptKind::OpenFile).at(0).file.filter,
                 QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)"));
    }

    // xlrd and ssconvert read the exported file: sheet name, header row, cells, text format.
    void independentReadersSeeTheLayout()
    {
        const Rows rows = sampleTransferRows(3);
        const QString path = m_dir.filePath("oracle.xls");
        QVERIFY(exportRows(rows, path));
        OracleView view;
        QVERIFY(readWithOracles(path, &view));
        QCOMPARE(view.sheets, QStringList{"kx-tool"});
        QCOMPARE(view.active, QStringLiteral("kx-tool"));
        QVERIFY(view.allText);
        Rows expected{{"转账类型", "收款人账号", "收款人名称", "收款行号", "收款行名称", "金额", "转账方式", "付款用途"}};
        expected += rows;
        QCOMPARE(view.xlrdRows, expected);
        // Unlike the payroll layout, row 1 holds the header, so ssconvert's CSV starts there too
        // and matches xlrd's rows.
        QCOMPARE(view.ssconvertRows, expected);
    }

    void importsWorkbooksOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("expected");
        // Numeric cells come back with two decimals, so an account entered as the number 7 reads
        // as 7.00, and the ninth column is left out of the entries.
        QTest::newRow("xlwt, second sheet active, ninth column, numbers")
            << "transfer_xlwt.xls"
            << Rows{{"跨行转账", "7.00", "张三", "102100099996", "中国某某银行", "1234.50", "普通", "货款"},
                    {"行内转账", "6222020000000001", "李四", "", "", "88.00", "", "工资"}};
        // Where the used range starts at row 3, that first row is taken as the header and skipped.
        QTest::newRow("used range from row 3: its first row is the header")
            << "transfer_range_from_row_3.xlsx"
            << Rows{{"跨行转账", "6222", "王五", "1021", "某行", "5.00", "实时", "货款"},
                    {"行内转账", "6223", "赵六", "", "", "3.00", "", "还款"}};
        QTest::newRow("ssconvert reads the amount as a number")
            << "transfer_ssconvert.xls" << Rows{{"跨行转账", "A6222", "孙七", "A102", "某行", "1234.50", "加急", "货款"}};
    }
    void importsWorkbooksOfOtherPrograms()
    {
        QFETCH(QString, file);
        // The list holds two sample rows that the expected rows replace.
        ListPage page(transferHeaders, sampleTransferRows(2));
        m_prompts.answerFile(m_dir.filePath(file));
        QVERIFY(importTransferWorkbook(&page.page, *page.list));
        QTEST(page.rows(), "expected");
        QCOMPARE(m_prompts.messageTexts(), QStringList());
    }

    // Each failing import leaves the list exactly as it was and shows the layout's own message.
    void failingImportLeavesTheList_data()
    {
        QTest::addColumn<QString>("file");  // empty: the dialog is cancelled
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<MessageIcon>("icon");
        const QString format = QStringLiteral("excel格式错误，请将单元格设置成文本格式");
        // A cancelled dialog, a missing file and a file that is no workbook all fail without any
        // message box.
        QTest::newRow("dialog cancelled") << "" << "" << "" << MessageIcon::None;
        QTest::newRow("file missing") << "no_such_file.xls" << "" << "" << MessageIcon::None;
        QTest::newRow("not a workbook") << "not_a_workbook.xls" << "" << "" << MessageIcon::None;
        // A wrong column count warns with the caption 提示, while the cell-kind cases below use the
        // application name as caption and no icon.
        QTest::newRow("seven columns") << "transfer_seven_columns.xlsx" << "excel文件格式不匹配" << "提示"
                                       << MessageIcon::Warning;
        // A date refuses the file even in the ninth column, which is otherwise left out of the
        // entries.
        QTest::newRow("date in the ninth column") << "transfer_date_in_ninth_column.xls" << format
                                                  << QCoreApplication::applicationName() << MessageIcon::None;
        QTest::newRow("boolean") << "transfer_boolean.xlsx" << format << QCoreApplication::applicationName()
                                 << MessageIcon::None;
        QTest::newRow("currency amount") << "transfer_currency.xlsx" << format << QCoreApplication::applicationName()
                                         << MessageIcon::None;
    }
    void failingImportLeavesTheList()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const Rows before = sampleTransferRows(3);
        ListPage page(transferHeaders, before);
        // The empty file name of the cancelled case is queued as a null answer.
        m_prompts.answerFile(file.isEmpty() ? QString() : m_dir.filePath(file));
        QVERIFY(!importTransferWorkbook(&page.page, *page.list));
        QCOMPARE(page.rows(), before);
        const std::vector<PromptRecord> boxes = m_prompts.recordsOf(PromptKind::MessageBox);
        QCOMPARE(boxes.size(), size_t(message.isEmpty() ? 0 : 1));
        if (!message.isEmpty()) {
            QCOMPARE(boxes[0].text, message);
            QTEST(boxes[0].caption, "caption");
            QTEST(boxes[0].icon, "icon");
            // The box must offer a single OK button.
            QCOMPARE(boxes[0].buttons, MessageButtons::Ok);
        }
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("dialogs");
        // 40,000 digits are too long for the cell format, so writing fails after the save dialog
        // was answered.
        QTest::newRow("cell too long for the format")
            << Rows{{"行内转账", QString(40000, u'9'), "", "", "", "1.00", "", ""}} << "创建文件失败！" << 1;
        // A sheet holds at most 65,535 entries, so 65,536 are refused before any dialog: no
        // SaveFile record, and the queued answer stays unused.
        QTest::newRow("65,536 entries refused before the dialog")
            << sampleTransferRows(65536) << "一张工作表最多容纳65535笔记录，本批有65536笔，无法导出Excel。" << 0;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, message);
        QFETCH(int, dialogs);
        const QString path = m_dir.filePath("kept.xls");
        QVERIFY(exportRows(sampleTransferRows(2), path));
        const QByteArray oldBytes = fileBytes(path);
        // Records and answers from the first export are dropped so the counts below reflect only
        // the failing export.
        m_prompts.clearRecords();
        m_prompts.fileAnswers.clear();

        QVERIFY(!exportRows(rows, path));
        // Both failures must leave the earlier file at the same path unchanged byte for byte.
        QCOMPARE(fileBytes(path), oldBytes);
        QCOMPARE(m_prompts.messageTexts(), QStringList{message});
        QCOMPARE(int(m_prompts.recordsOf(PromptKind::SaveFile).size()), dialogs);
        const PromptRecord box = m_prompts.recordsOf(PromptKind::MessageBox).at(0);
        QCOMPARE(box.caption, QStringLiteral("提示"));
        QCOMPARE(box.icon, MessageIcon::Warning);
    }
};

QTEST_MAIN(TestTransferWorkbook)
#include "test_transfer_workbook.moc"
