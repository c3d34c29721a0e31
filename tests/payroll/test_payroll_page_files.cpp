// The payroll page's file buttons: the batch written to a workbook (and, behind the
// disabled text buttons, a text file) and read back into another page; a workbook of
// another layout refused; the batch check's marks, keys and export question.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_layout.h"
#include "payroll_driver.h"
#include "support/file_buttons.h"

#include <QAction>
#include <QFile>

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
        // The export checks the batch first: the second E1 is marked, and the question answered OK.
        QCOMPARE(d.prompts.boxLines(),
                 (QStringList{cancelDefaultQuestionLine(QStringLiteral("本批次有1笔记录未通过检查，仍要导出吗？")),
                              boxLine(buttons.exported)}));
        const std::vector<PromptRecord> saves = d.prompts.recordsOf(PromptKind::SaveFile);
        QCOMPARE(saves.size(), size_t(1));
        QVERIFY(saves[0].file.proposedName.startsWith(QStringLiteral("代发工资-")));

        const TempDataDir elsewhere;  // read in another data folder: no export history there
        PayrollDriver back;
        back.add(employee("OLD"));
        back.clickRow(back.list(), 0);
        QCOMPARE(back.text(P::IDC_EMPLOYEE_ID), QStringLiteral("OLD"));
        importThrough(back, buttons, path);
        // Imports keep duplicate ids; the check marks the second one.
        QCOMPARE(
            back.prompts.boxLines(),
            (QStringList{replaceQuestionLine(1), boxLine("导入成功，其中1笔需要核对\n第3笔：与第1笔员工编号重复")}));
        QCOMPARE(joinedRows(*back.list()), joinedRows(kBatch));
        QCOMPARE(back.text(P::IDC_MARKED), QStringLiteral("需核对：1笔"));
        QCOMPARE(back.list()->model()->index(2, 3).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("与第1笔员工编号重复"));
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
            BatchListModel transfers;
            for (int c = 0; c < transferColumns().count(); ++c)
                transfers.insertListColumn(c, transferColumns().header(c), Qt::AlignHCenter);
            transfers.appendRows({{"行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"}});
            QCOMPARE(writeLayoutWorkbook(path, transferSheetLayout(), transfers), ExportFailure::None);
        }
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "10.00"));
        d.prompts.answerFile(path);
        d.click(P::IDC_IMPORT_EXCEL);
        QCOMPARE(d.prompts.boxLines(),
                 (QStringList{replaceQuestionLine(1),
                              boxLine("excel文件格式不匹配（找到8列，需要5列）", MessageIcon::Warning)}));
        QCOMPARE(d.list()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("1"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("10.00"));
    }

    // A batch with marked entries asks once before it leaves; Cancel, the default, keeps it.
    void exportOfMarkedBatchAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(IDOK);
        QTest::newRow("Cancel") << int(IDCANCEL);
    }
    void exportOfMarkedBatchAsks()
    {
        QFETCH(int, answer);
        PayrollDriver &d = m_fixture.driver();
        d.addRows(kBatch);
        d.add(employee("E9"));  // a typed entry: the page is idle with its list
        QTest::keyClick(d.page, Qt::Key_F7);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine("本批次有1笔需要核对\n第3笔：与第1笔员工编号重复")});
        d.prompts.clearRecords();
        d.prompts.answerMessage(answer);
        const QString path = m_fixture.data().filePath(QStringLiteral("marked.xls"));
        d.prompts.answerFile(path);
        d.click(P::IDC_EXPORT_EXCEL);
        QStringList boxes{cancelDefaultQuestionLine("本批次有1笔记录未通过检查，仍要导出吗？")};
        if (answer == IDOK)
            boxes << boxLine("导出Excel成功!");
        QCOMPARE(d.prompts.boxLines(), boxes);
        QCOMPARE(QFile::exists(path), answer == IDOK);
    }

    // F7 checks and goes to the first marked entry, F8 on to the next, round to the top;
    // the list's menu offers both, and 撤销 and 重做. Changing an entry drops its mark.
    void checkKeysAndMenu()
    {
        PayrollDriver &d = m_fixture.driver();
        d.addRows({{"E1", "6222000011112222", "张三", "1.00", ""},
                   {"E2", "", "李四", "1.00", ""},
                   {"E3", "6222000033334444", "王五", "1.00", ""},
                   {"E4", "6222000055556666", "赵六", "0", ""}});
        d.add(employee("E5"));
        const QList<QAction *> menu = d.list()->actions();
        QCOMPARE(menu.size(), 4);
        QCOMPARE(menu.at(0)->text(), QStringLiteral("检查本批次\tF7"));
        QCOMPARE(menu.at(2)->text(), QStringLiteral("撤销\tCtrl+Z"));
        QCOMPARE(menu.at(3)->text(), QStringLiteral("重做\tCtrl+Y"));
        menu.at(0)->trigger();
        QCOMPARE(d.prompts.boxLines(),
                 QStringList{boxLine("本批次有2笔需要核对\n第2笔：请输入收款账号\n第4笔：请输入金额")});
        QCOMPARE(d.list()->selectedRows(), std::vector<int>{1});
        QTest::keyClick(d.page, Qt::Key_F8);
        QCOMPARE(d.list()->selectedRows(), std::vector<int>{3});
        QTest::keyClick(d.page, Qt::Key_F8);
        QCOMPARE(d.list()->selectedRows(), std::vector<int>{1});
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：2笔"));

        d.clickRow(d.list(), 3);
        d.click(P::IDC_MODIFY);
        d.type(P::IDC_AMOUNT, QStringLiteral("5"));
        d.focus(P::IDC_EMPLOYEE_ID);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：1笔"));
        d.clickRow(d.list(), 1);
        d.click(P::IDC_DELETE);                      // asked, answered OK
        QCOMPARE(d.text(P::IDC_MARKED), QString());  // the mark went with its entry
        d.prompts.clearRecords();
        QTest::keyClick(d.page, Qt::Key_F7);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine("本批次检查通过")});
    }
};

QTEST_MAIN(TestPayrollPageFiles)
#include "test_payroll_page_files.moc"
