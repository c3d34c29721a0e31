// Text files of both lists: the exact bytes written, round trips, the lines the import
// takes, and why a file is refused.

#include "exchange/text_files.h"
#include "layout_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(ImportFailure)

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

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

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
        const QString path = m_dir.filePath("bytes.txt");
        QCOMPARE(writeListText(path, *listOf(payrollColumns(), rows)), ExportFailure::None);
        QTEST(fileBytes(path), "bytes");
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("transfer list") << true << sampleTransferRows(50);
        QTest::newRow("payroll list, empty last fields")
            << false << Rows{{"E1", "6222", "张三", "1.00", ""}, {"E2", "", "", "", ""}};
    }
    void roundTrip()
    {
        QFETCH(bool, transfer);
        QFETCH(Rows, rows);
        const ListColumns &columns = transfer ? transferColumns() : payrollColumns();
        const QString path = m_dir.filePath("round_trip.txt");
        QCOMPARE(writeListText(path, *listOf(columns, rows)), ExportFailure::None);
        const ImportResult back = readListText(path, columns.count());
        QCOMPARE(back.failure, ImportFailure::None);
        QCOMPARE(rowsOf(back.rows), rows);
    }

    void importTakesLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("expected");
        QTest::newRow("last line without CR LF")
            << QByteArray("a|b|c|d|e|\r\nf|g|h|i|j|") << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        QTest::newRow("blank lines skipped, the rest read")
            << QByteArray("\r\na|b|c|d|e|\r\n\r\n\r\nf|g|h|i|j|\r\n\r\n")
            << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        QTest::newRow("a CR before another byte stays")
            << QByteArray("a\rb|\r|c|d|e|\r\n") << Rows{{"a\rb", "\r", "c", "d", "e"}};
        QTest::newRow("GB18030 text") << QByteArray("\xd5\xc5\xc8\xfd|6222|||\xa2\xe3|\r\n")
                                      << Rows{{"张三", "6222", "", "", "€"}};
        QTest::newRow("longest line: 1023 bytes") << fourByteCharacters(254) + "xx|||||\r\n"
                                                  << Rows{{QString(254, u'Ā') + "xx", "", "", "", ""}};
        QTest::newRow("longest line: 511 characters")
            << QByteArray(506, 'x') + "|||||" << Rows{{QString(506, u'x'), "", "", "", ""}};
        QTest::newRow("empty file: no entries") << QByteArray() << Rows{};
        QTest::newRow("65,535 entries, the most a workbook holds")
            << QByteArray("|||||\r\n").repeated(65535) + "\r\n\r\n"
            << Rows(65535, QStringList(5, QString()));
    }
    void importTakesLines()
    {
        QFETCH(QByteArray, bytes);
        const ImportResult result = readListText(writeFile("in.txt", bytes), payrollColumns().count());
        QCOMPARE(result.failure, ImportFailure::None);
        QTEST(rowsOf(result.rows), "expected");
    }

    // A file that fails anywhere gives no entries at all, and the reason.
    void refusedFilesSayWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        QTest::addColumn<ImportFailure>("failure");
        QTest::newRow("four | in a payroll line, after good lines")
            << QByteArray("a|b|c|d|e|\r\na|b|c|d|\r\n") << ImportFailure::LineLayout;
        QTest::newRow("a cell holding |") << QByteArray("a|b|c|d|e|f|\r\n") << ImportFailure::LineLayout;
        QTest::newRow("LF-only line ends make one line")
            << QByteArray("a|b|c|d|e|\na|b|c|d|e|\n") << ImportFailure::LineLayout;
        QTest::newRow("line of 1024 bytes") << fourByteCharacters(254) + "xxx|||||\r\n" << ImportFailure::LineLayout;
        QTest::newRow("line of 1024 bytes at the end")
            << fourByteCharacters(254) + "xxx|||||" << ImportFailure::LineLayout;
        QTest::newRow("512 characters in fewer bytes") << QByteArray(507, 'x') + "|||||\r\n"
                                                       << ImportFailure::LineLayout;
        QTest::newRow("a NUL inside a cell") << QByteArray("a|b|c\0d|e|f|\r\n", 14) << ImportFailure::LineLayout;
        QTest::newRow("a NUL ending the last line") << QByteArray("a|b|c|d|e|\0", 11) << ImportFailure::LineLayout;
        QTest::newRow("65,536 entries") << QByteArray("|||||\r\n").repeated(65536) << ImportFailure::LineLayout;
        QTest::newRow("no such file") << QByteArray() << ImportFailure::Unreadable;
    }
    void refusedFilesSayWhy()
    {
        QFETCH(QByteArray, bytes);
        const QString path = bytes.isNull() ? m_dir.filePath("no_such_file.txt") : writeFile("bad.txt", bytes);
        const ImportResult result = readListText(path, payrollColumns().count());
        QTEST(result.failure, "failure");
        QVERIFY(result.rows.empty());
    }

    void unwritablePathFails()
    {
        QCOMPARE(writeListText(m_dir.filePath("no_such_folder/batch.txt"),
                               *listOf(transferColumns(), sampleTransferRows(1))),
                 ExportFailure::WriteFailed);
    }
};

QTEST_MAIN(TestTextFiles)
#include "test_text_files.moc"
