// The payroll page's file buttons: the batch written to a workbook (and, behind the
// disabled text buttons, a text file) and read back into another page; a workbook of
// another layout refused.

#include "batch/list_columns.h"
#include "batch/report_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_layout.h"
#include "payroll_driver.h"
#include "support/file_buttons.h"

namespace {

const std::vector<QStringList> kBatch = {{"E1", "6222000011112222", "张三", "2500.00", ""},
                                         {"E2", "6222000033334444", "李四", "1999.99", "奖金"},
                                         {"E1", "6222000055556666", "王五", "0.01", "同号"}};

}  // namespace

class TestPayrollPageFiles : public QObject {
    Q_OBJECT
    PayrollFixture m_fixture;

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void roundTrip_data()
    {
        addFileButtonRows(P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL, P::IDC_EXPORT_TEXT, P::IDC_IMPORT_TEXT);
    }

    // The import replaces the list, then the form resets: the clicked entry leaves the
    // fields and 修改 and 删除 go.
    void roundTrip()
    {
        QFETCH(FileButtons, buttons);
        PayrollDriver &d = m_fixture.driver();
        d.addRows(kBatch);
        d.click(P::IDC_CANCEL);
        const QString path = exportThrough(d, buttons, m_fixture.data());
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(buttons.exported)});
        const std::vector<PromptRecord> saves = d.prompts.recordsOf(PromptKind::SaveFile);
        QCOMPARE(saves.size(), size_t(1));
        QVERIFY(saves[0].file.proposedName.startsWith(QStringLiteral("代发工资-")));

        PayrollDriver back;
        back.add(employee("OLD"));
        back.clickRow(back.list(), 0);
        QCOMPARE(back.text(P::IDC_EMPLOYEE_ID), QStringLiteral("OLD"));
        importThrough(back, buttons, path);
        QCOMPARE(back.prompts.boxLines(), (QStringList{replaceQuestionLine(1), boxLine("导入成功")}));
        QCOMPARE(joinedRows(*back.list()), joinedRows(kBatch));
        QCOMPARE(back.text(P::IDC_COUNT), QStringLiteral("3"));
        QCOMPARE(back.text(P::IDC_TOTAL), QStringLiteral("4500.00"));
        QCOMPARE(back.text(P::IDC_EMPLOYEE_ID), QString());
        QVERIFY(back.enabled(P::IDC_NEW) && back.enabled(P::IDC_PRINT) && back.enabled(P::IDC_EXPORT_EXCEL));
        QVERIFY(!back.enabled(P::IDC_MODIFY) && !back.enabled(P::IDC_DELETE));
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
        QCOMPARE(d.prompts.boxLines(),
                 (QStringList{replaceQuestionLine(1), boxLine("excel文件格式不匹配", MessageIcon::Warning)}));
        QCOMPARE(d.list()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("1"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("10.00"));
    }
};

QTEST_MAIN(TestPayrollPageFiles)
#include "test_payroll_page_files.moc"
