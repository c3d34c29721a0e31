// The payroll page's file buttons: the batch written to a workbook (and, behind the
// disabled text buttons, a text file) and read back into another page; a workbook of
// another layout refused.

#include "payroll_driver.h"

#include "batch/list_columns.h"
#include "batch/report_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_layout.h"

namespace {

const std::vector<QStringList> kBatch = {{"E1", "6222000011112222", "张三", "2500.00", ""},
                                         {"E2", "6222000033334444", "李四", "1999.99", "奖金"},
                                         {"E1", "6222000055556666", "王五", "0.01", "同号"}};

QStringList joined(const std::vector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.join(u'|');
    return out;
}

} // namespace

class TestPayrollPageFiles : public QObject {
    Q_OBJECT
    PayrollFixture m_fixture;

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("exportButton");
        QTest::addColumn<int>("importButton");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("exported");
        QTest::newRow("workbook") << int(P::IDC_EXPORT_EXCEL) << int(P::IDC_IMPORT_EXCEL) << "pay.xls"
                                  << "导出Excel成功!";
        QTest::newRow("text") << int(P::IDC_EXPORT_TEXT) << int(P::IDC_IMPORT_TEXT) << "pay.txt" << "导出文本成功!";
    }

    // The import replaces the list, then the form resets: fields empty, idle mode.
    void roundTrip()
    {
        QFETCH(int, exportButton);
        QFETCH(int, importButton);
        QFETCH(QString, fileName);
        QFETCH(QString, exported);
        const QString path = m_fixture.data().filePath(fileName);
        PayrollDriver &d = m_fixture.driver();
        d.addRows(kBatch);
        d.click(P::IDC_CANCEL);
        d.page->enableItem(exportButton, true);  // the text buttons stay disabled for users
        d.prompts.answerFile(path);
        d.click(exportButton);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(exported)});
        const std::vector<PromptRecord> saves = d.prompts.recordsOf(PromptKind::SaveFile);
        QCOMPARE(saves.size(), size_t(1));
        QVERIFY(saves[0].file.proposedName.startsWith(QStringLiteral("代发工资-")));

        PayrollDriver back;
        back.add(employee("OLD"));
        back.click(P::IDC_NEW);
        back.type(P::IDC_EMPLOYEE_ID, "typed");
        back.click(P::IDC_CANCEL);
        back.page->enableItem(importButton, true);
        back.prompts.answerFile(path);
        back.click(importButton);
        QCOMPARE(back.prompts.boxLines(), QStringList{boxLine("导入成功")});
        QCOMPARE(back.rows(), joined(kBatch));
        QCOMPARE(back.text(P::IDC_COUNT), QStringLiteral("3"));
        QCOMPARE(back.text(P::IDC_TOTAL), QStringLiteral("4500.00"));
        QCOMPARE(back.text(P::IDC_EMPLOYEE_ID), QString());
        QVERIFY(back.enabled(P::IDC_NEW) && back.enabled(P::IDC_PRINT) && back.enabled(P::IDC_EXPORT_EXCEL));
        QVERIFY(!back.enabled(P::IDC_CONFIRM));
    }

    // A transfer workbook has eight columns: refused, and the batch stays as it was.
    void workbookOfAnotherLayoutIsRefused()
    {
        const QString path = m_fixture.data().filePath(QStringLiteral("transfer.xls"));
        {
            ReportModel transfers;
            for (int c = 0; c < transferColumns().count(); ++c)
                transfers.insertReportColumn(c, transferColumns().header(c), Qt::AlignHCenter);
            transfers.appendRows({{"行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"}});
            QCOMPARE(writeLayoutWorkbook(path, transferSheetLayout(), transfers), ExportFailure::None);
        }
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "10.00"));
        d.prompts.answerFile(path);
        d.click(P::IDC_IMPORT_EXCEL);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine("excel文件格式不匹配", MessageIcon::Warning)});
        QCOMPARE(d.list()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("1"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("10.00"));
    }
};

QTEST_MAIN(TestPayrollPageFiles)
#include "test_payroll_page_files.moc"
