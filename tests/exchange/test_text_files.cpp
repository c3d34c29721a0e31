// Text files of both lists: the exact bytes written, round trips, the lines the import
// takes, and every failing import leaving the list as it was.

#include "exchange/text_files.h"

#include "list_page_fixture.h"
#include "support/scripted_prompts.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TextImportResult)

namespace {
// "Ā" takes four bytes in GB18030: long lines in bytes that stay short in characters.
QByteArray fourByteCharacters(int n)
{
    return QByteArray("\x81\x30\x8b\x38").repeated(n);
}
}  // namespace

class TestTextFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    std::unique_ptr<PromptsInstaller> m_installer;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_installer = std::make_unique<PromptsInstaller>(m_prompts);
    }
    void init()
    {
        m_prompts.clearRecords();
        m_prompts.fileAnswers.clear();
    }

    void exportDialogAndName_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("transfer, name without .txt") << "批量转账" << "txt" << "batch" << "batch.txt";
        QTest::newRow("payroll, .txt in the middle kept") << "代发工资" << "" << "pay.txt.bak" << "pay.txt.bak";
    }
    void exportDialogAndName()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, suffix);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        ListPage page(payrollHeaders, {{"1", "2", "3", "4.00", ""}});
        m_prompts.answerFile(m_dir.filePath(chosen));
        QVERIFY(exportListText(&page.page, *page.list, baseName, suffix));
        const PromptRecord dialog = m_prompts.recordsOf(PromptKind::SaveFile).at(0);
        QCOMPARE(dialog.file.proposedName, baseName + "-" + QDate::currentDate().toString("yyyyMMdd"));
        QCOMPARE(dialog.file.defaultSuffix, suffix);
        QCOMPARE(dialog.file.filter, QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(fileBytes(m_dir.filePath(written)), QByteArray("1|2|3|4.00||\r\n"));
        QCOMPARE(m_prompts.messageTexts(), QStringList());
    }

    void exportBytes_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty list: empty file") << Rows{} << QByteArray();
        QTest::newRow("GB18030, line feeds dropped, CR and | kept")
            << Rows{{"张", "a\nb", "c\rd", "e|f", ""}, {"", "", "", "", "€"}}
            << QByteArray("\xd5\xc5|ab|c\rd|e|f||\r\n||||\xa2\xe3|\r\n");
    }
    void exportBytes()
    {
        QFETCH(Rows, rows);
        ListPage page(payrollHeaders, rows);
        const QString path = m_dir.filePath("bytes.txt");
        m_prompts.answerFile(path);
        QVERIFY(exportListText(&page.page, *page.list, "代发工资", ""));
        QTEST(fileBytes(path), "bytes");
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("transfer list") << transferHeaders << sampleTransferRows(50);
        QTest::newRow("payroll list, empty last fields")
            << payrollHeaders << Rows{{"E1", "6222", "张三", "1.00", ""}, {"E2", "", "", "", ""}};
    }
    void roundTrip()
    {
        QFETCH(QStringList, headers);
        QFETCH(Rows, rows);
        ListPage page(headers, rows);
        const QString path = m_dir.filePath("round_trip.txt");
        m_prompts.answerFile(path);
        QVERIFY(exportListText(&page.page, *page.list, "批量转账", "txt"));
        ListPage back(headers, {QStringList(headers.size())});
        m_prompts.answerFile(path);
        QCOMPARE(importListText(&back.page, *back.list), TextImportResult::Success);
        QCOMPARE(back.rows(), rows);
        QCOMPARE(m_prompts.recordsOf(PromptKind::OpenFile).at(0).file.filter, QStringLiteral("Text Files (*.txt)"));
    }

    void importTakesLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("expected");
        QTest::newRow("last line without CR LF") << QByteArray("a|b|c|d|e|\r\nf|g|h|i|j|")
                                                 << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        QTest::newRow("blank lines skipped, the rest read")
            << QByteArray("\r\na|b|c|d|e|\r\n\r\n\r\nf|g|h|i|j|\r\n\r\n")
            << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        QTest::newRow("a CR before another byte stays") << QByteArray("a\rb|\r|c|d|e|\r\n")
                                                        << Rows{{"a\rb", "\r", "c", "d", "e"}};
        QTest::newRow("GB18030 text") << QByteArray("\xd5\xc5\xc8\xfd|6222|||\xa2\xe3|\r\n")
                                      << Rows{{"张三", "6222", "", "", "€"}};
        QTest::newRow("longest line: 1023 bytes") << fourByteCharacters(254) + "xx|||||\r\n"
                                                  << Rows{{QString(254, u'Ā') + "xx", "", "", "", ""}};
        QTest::newRow("longest line: 511 characters") << QByteArray(506, 'x') + "|||||"
                                                      << Rows{{QString(506, u'x'), "", "", "", ""}};
        QTest::newRow("empty file: empty list") << QByteArray() << Rows{};
    }
    void importTakesLines()
    {
        QFETCH(QByteArray, bytes);
        ListPage page(payrollHeaders, {{"旧", "", "", "", ""}});
        m_prompts.answerFile(writeFile("in.txt", bytes));
        QCOMPARE(importListText(&page.page, *page.list), TextImportResult::Success);
        QTEST(page.rows(), "expected");
    }

    // Each failing import leaves the list exactly as it was; the import itself shows nothing.
    void failingImportLeavesTheList_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        QTest::addColumn<TextImportResult>("result");
        QTest::newRow("dialog cancelled") << QByteArray() << TextImportResult::Cancelled;
        QTest::newRow("four | in a payroll line, after good lines")
            << QByteArray("a|b|c|d|e|\r\na|b|c|d|\r\n") << TextImportResult::Failure;
        QTest::newRow("a cell holding |") << QByteArray("a|b|c|d|e|f|\r\n") << TextImportResult::Failure;
        QTest::newRow("LF-only line ends make one line") << QByteArray("a|b|c|d|e|\na|b|c|d|e|\n")
                                                         << TextImportResult::Failure;
        QTest::newRow("line of 1024 bytes") << fourByteCharacters(254) + "xxx|||||\r\n" << TextImportResult::Failure;
        QTest::newRow("line of 1024 bytes at the end") << fourByteCharacters(254) + "xxx|||||" << TextImportResult::Failure;
        QTest::newRow("512 characters in fewer bytes") << QByteArray(507, 'x') + "|||||\r\n" << TextImportResult::Failure;
        QTest::newRow("no such file") << QByteArray("missing") << TextImportResult::Failure;
    }
    void failingImportLeavesTheList()
    {
        QFETCH(QByteArray, bytes);
        const Rows before{{"E1", "6222", "张三", "1.00", ""}};
        ListPage page(payrollHeaders, before);
        if (bytes == "missing")
            m_prompts.answerFile(m_dir.filePath("no_such_file.txt"));
        else if (!bytes.isNull())
            m_prompts.answerFile(writeFile("bad.txt", bytes));
        QTEST(importListText(&page.page, *page.list), "result");
        QCOMPARE(page.rows(), before);
        QCOMPARE(m_prompts.messageTexts(), QStringList());
    }

    void failedWriteShowsTheMessage()
    {
        ListPage page(transferHeaders, sampleTransferRows(1));
        m_prompts.answerFile(m_dir.filePath("no_such_folder/batch.txt"));
        QVERIFY(!exportListText(&page.page, *page.list, "批量转账", "txt"));
        const PromptRecord box = m_prompts.recordsOf(PromptKind::MessageBox).at(0);
        QCOMPARE(box.text, QStringLiteral("创建文件失败！"));
        QCOMPARE(box.caption, QStringLiteral("提示"));
        QCOMPARE(box.icon, MessageIcon::Warning);
    }
};

QTEST_MAIN(TestTextFiles)
#include "test_text_files.moc"
