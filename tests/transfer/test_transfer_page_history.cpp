// The export history from the transfer page, driven as a user: an export is recorded with
// its entries and marks them as possibly paid twice in the next check; a file whose bytes
// went out before is asked about (Cancel the default); a history that cannot be written
// keeps the export; an export not written records nothing.

#include "page_driver.h"
#include "storage/export_history.h"
#include "support/file_buttons.h"

#include <QDate>
#include <QDir>
#include <QFile>

using P = CDlgPayment;

namespace {

std::vector<QStringList> batch()
{
    return {cells("行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"),
            cells("行内转账", "1230000000002", "李四", "", "", "150.55", "", "货款")};
}

const FileButtons kWorkbook{P::IDC_EXPORT_EXCEL, P::IDC_IMPORT_EXCEL, QStringLiteral("batch.xls"),
                            QStringLiteral("导出Excel成功!")};

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

class TestTransferPageHistory : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

    QString exportAs(const QString &name)
    {
        return exportThrough(m_fixture.driver(), FileButtons{kWorkbook.exportButton, kWorkbook.importButton, name, {}},
                             m_fixture.data());
    }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void exportRecordedAndMarkedNextTime()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        const QString path = exportAs(QStringLiteral("batch.xls"));
        const std::vector<ExportRecord> exports = exportsSince(QDateTime());
        QCOMPARE(exports.size(), size_t(1));
        QCOMPARE(exports[0].file, path);
        QCOMPARE(exports[0].kind, QStringLiteral("批量转账"));
        QCOMPARE(exports[0].count, 2);
        QCOMPARE(exports[0].total, QStringLiteral("250.55"));

        d.prompts.clearRecords();
        QTest::keyClick(d.page, Qt::Key_F7);
        const QString mark = QStringLiteral("可能重复付款：%1 已导出（batch.xls）").arg(today());
        QCOMPARE(d.prompts.messageTexts(),
                 QStringList{QStringLiteral("本批次有2笔需要核对\n第1笔：%1\n第2笔：%1").arg(mark)});
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：2笔"));
        QCOMPARE(d.transfers()->model()->index(0, 0).data(Qt::ToolTipRole).toString(), mark);
    }

    // The same entries again: the export's own check marks them, and once that question is
    // answered, the same bytes are asked about: Cancel (the default) writes nothing under the
    // new name; OK does.
    void sameFileAskedFirst()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        exportAs(QStringLiteral("first.xls"));
        d.prompts.clearRecords();
        d.prompts.answerMessage(IDOK);
        d.prompts.answerMessage(IDCANCEL);
        const QString again = exportAs(QStringLiteral("again.xls"));
        QCOMPARE(d.prompts.boxLines(),
                 (QStringList{cancelDefaultQuestionLine(QStringLiteral("本批次有2笔记录未通过检查，仍要导出吗？")),
                              cancelDefaultQuestionLine(
                                  QStringLiteral("此文件与%1导出的文件内容相同，仍要导出吗？").arg(today()))}));
        QVERIFY(!QFile::exists(again));
        QCOMPARE(QDir(m_fixture.data().path()).entryList({QStringLiteral(".again*")}, QDir::Hidden | QDir::Files),
                 QStringList());
        QCOMPARE(exportsSince(QDateTime()).size(), size_t(1));

        d.prompts.answerMessage(IDOK);
        exportAs(QStringLiteral("again.xls"));
        QVERIFY(QFile::exists(again));
        QCOMPARE(exportsSince(QDateTime()).size(), size_t(2));
    }

    void historyThatCannotBeWrittenKeepsTheExport()
    {
        PageDriver &d = m_fixture.driver();
        QVERIFY(QDir(m_fixture.data().path()).mkpath(QStringLiteral("HISTORY.WDB")));
        d.addRows(batch());
        const QString path = exportAs(QStringLiteral("batch.xls"));
        QVERIFY(QFile::exists(path));
        const QStringList messages = d.prompts.messageTexts();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], kWorkbook.exported);
        QVERIFY2(messages[1].startsWith(QStringLiteral("导出记录未保存：")), qPrintable(messages[1]));
    }

    // A cancelled dialog, and a write refused (a folder at the chosen name), record nothing.
    void noExportNoRecord()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        d.click(P::IDC_EXPORT_EXCEL);  // the dialog is cancelled
        QVERIFY(QDir(m_fixture.data().path()).mkpath(QStringLiteral("folder.xls")));
        exportAs(QStringLiteral("folder.xls"));
        QCOMPARE(d.prompts.messageTexts().size(), 1);  // why it was not written
        QVERIFY(!QFile::exists(historyDatabasePath()));
    }
};

QTEST_MAIN(TestTransferPageHistory)
#include "test_transfer_page_history.moc"
