// The transfer page's file buttons: a batch written to a workbook or a text file and
// read back into another page, failed and cancelled imports, and the messages shown;
// an unreadable workbook says why; an import leaves a result view.

#include "page_driver.h"
#include "support/file_buttons.h"

#include <QDir>
#include <QFile>

using P = CDlgPayment;

namespace {

std::vector<QStringList> batch()
{
    return {cells("行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"),
            cells("跨行转账", "9912300000002", "李四", "102100099996", "中国工商银行", "150.55", "实时", "工资")};
}

}  // namespace

class TestTransferPageFiles : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void roundTrip_data()
    {
        addFileButtonRows(P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL, P::IDC_EXPORT_TEXT, P::IDC_IMPORT_TEXT);
    }

    void roundTrip()
    {
        QFETCH(FileButtons, buttons);
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        const QString path = exportThrough(d, buttons, m_fixture.data());
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(buttons.exported)});
        QVERIFY(QFile::exists(path));

        const TempDataDir elsewhere;  // read in another data folder: no export history there
        PageDriver back;
        importThrough(back, buttons, path);
        QCOMPARE(back.prompts.boxLines(), QStringList{boxLine("导入成功")});
        QCOMPARE(joinedRows(*back.transfers()), joinedRows(batch()));
        QCOMPARE(back.text(P::IDC_COUNT), QStringLiteral("2"));
        QCOMPARE(back.text(P::IDC_TOTAL), QStringLiteral("250.55"));
        QVERIFY(back.enabled(P::IDC_PRINT) && back.enabled(P::IDC_EXPORT_EXCEL));
    }

    // A file that does not pass leaves the batch and its labels as they were.
    void failedImportChangesNothing_data()
    {
        QTest::addColumn<int>("importButton");
        QTest::addColumn<QByteArray>("content");  // empty: the dialog is cancelled
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("workbook cancelled") << int(P::IDC_IMPORT_EXCEL) << QByteArray() << QStringList();
        QTest::newRow("workbook unreadable")
            << int(P::IDC_IMPORT_EXCEL) << QByteArray("not a workbook")
            << QStringList{boxLine("无法读取此文件：不是Excel工作簿", MessageIcon::Warning)};
        QTest::newRow("text cancelled") << int(P::IDC_IMPORT_TEXT) << QByteArray() << QStringList();
        QTest::newRow("text with a short line")
            << int(P::IDC_IMPORT_TEXT) << QByteArray("a|b|c|\r\n")
            << QStringList{boxLine("导入失败（第1行：有3个“|”，应为8个）", MessageIcon::Warning)};
    }

    void failedImportChangesNothing()
    {
        QFETCH(int, importButton);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        PageDriver &d = m_fixture.driver();
        d.add(TypedEntry());
        if (!content.isEmpty()) {
            QFile file(m_fixture.data().filePath(QStringLiteral("input.xls")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            d.prompts.answerFile(file.fileName());
        }
        d.page->enableItem(importButton, true);
        d.click(importButton);
        QCOMPARE(d.prompts.boxLines(), QStringList{replaceQuestionLine(1)} + messages);
        QCOMPARE(d.transfers()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("1"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("100.00"));
    }

    // Over a list with entries the import asks first; 取消 keeps the list and opens no
    // file dialog, 确定 goes on to replace it.
    void importOverEntriesAsks_data()
    {
        QTest::addColumn<int>("importButton");
        QTest::newRow("workbook") << int(P::IDC_IMPORT_EXCEL);
        QTest::newRow("text") << int(P::IDC_IMPORT_TEXT);
    }

    void importOverEntriesAsks()
    {
        QFETCH(int, importButton);
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        d.addRows(batch());
        d.page->enableItem(importButton, true);
        d.prompts.clearRecords();

        d.prompts.answerMessage(IDCANCEL);
        d.click(importButton);
        QCOMPARE(d.prompts.boxLines(), QStringList{replaceQuestionLine(4)});
        QVERIFY(d.prompts.recordsOf(PromptKind::OpenFile).empty());
        QCOMPARE(d.transfers()->itemCount(), 4);

        d.prompts.clearRecords();
        d.prompts.answerMessage(IDOK);
        d.click(importButton);
        QCOMPARE(d.prompts.recordsOf(PromptKind::OpenFile).size(), size_t(1));
    }

    // An import replaces the list: the page leaves the result view for the new list.
    void importLeavesTheResultView()
    {
        const FileButtons workbook{P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL, QStringLiteral("batch.xls"), QString()};
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        const QString path = exportThrough(d, workbook, m_fixture.data());

        PageDriver other;
        other.addRows({cells("行内转账", "5550000000001", "王五", "", "", "7.00", "", "货款")});
        other.click(P::IDC_SEARCH_NAME);
        other.click(P::IDC_MATCH_PARTIAL);
        other.type(P::IDC_SEARCH_TEXT, QStringLiteral("王"));
        other.click(P::IDC_SEARCH);
        QCOMPARE(other.results()->itemCount(), 1);
        importThrough(other, workbook, path);

        QCOMPARE(joinedRows(*other.transfers()), joinedRows(batch()));
        QVERIFY(other.visible(P::IDC_TRANSFER_LIST) && !other.visible(P::IDC_RESULT_LIST));
        QVERIFY(!other.visible(P::IDC_RESULT_NOTE));
        QCOMPARE(other.results()->itemCount(), 0);
        QCOMPARE(other.text(P::IDC_COUNT), QStringLiteral("2"));
        QCOMPARE(other.text(P::IDC_TOTAL), QStringLiteral("250.55"));
    }

    // Imported clearing numbers are checked against the page's own bank directory.
    void importMarksClearingNumbers()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows({cells("跨行转账", "9912300000002", "李四", "102100099996", "中国工商银行", "1.00", "实时", "工资"),
                   cells("跨行转账", "9912300000003", "王五", "102100099997", "中国工商银行", "1.00", "实时", "工资"),
                   cells("跨行转账", "9912300000004", "赵六", "999999999990", "某支行", "1.00", "普通", "工资")});
        const QString path = exportThrough(
            d, FileButtons{P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL, QStringLiteral("marked.xls"), QString()},
            m_fixture.data());
        const TempDataDir elsewhere;  // read in another data folder: no export history there
        PageDriver back;
        back.prompts.answerFile(path);
        back.click(P::IDC_IMPORT_EXCEL);
        QCOMPARE(back.prompts.boxLines(),
                 QStringList{boxLine("导入成功，其中2笔需要核对\n第2笔：收款行行号的校验位不对\n"
                                     "第3笔：收款行行号不在银行目录的网点中")});
        QCOMPARE(back.text(P::IDC_MARKED), QStringLiteral("需核对：2笔"));
        const QAbstractItemModel *model = back.transfers()->model();
        QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("收款行行号的校验位不对"));
        QVERIFY(!model->index(0, 0).data(Qt::ToolTipRole).isValid());
    }

    // Without its bank directory the page checks what it can, marks each other-bank entry as
    // not checked, and its check message says why, once.
    void checkWithoutDirectorySaysSo()
    {
        TempDataDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("VLM.WDB")));  // a folder where the file belongs
        PageDriver d;
        d.addRows(batch());
        d.prompts.clearRecords();
        QTest::keyClick(d.page, Qt::Key_F7);
        const QStringList lines = d.prompts.messageTexts();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("本批次有1笔需要核对\n第2笔：联行号未核对：无法打开银行目录\n"
                                                       "无法打开银行目录，联行号未核对：")),
                 qPrintable(lines.at(0)));
        QCOMPARE(lines.at(0).count(QStringLiteral("无法打开银行目录，")), 1);
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：1笔"));
    }

    void cancelledExportShowsNothing()
    {
        PageDriver &d = m_fixture.driver();
        d.add(TypedEntry());
        d.click(P::IDC_EXPORT_EXCEL);
        QVERIFY(d.prompts.messageTexts().isEmpty());
    }
};

QTEST_MAIN(TestTransferPageFiles)
#include "test_transfer_page_files.moc"
