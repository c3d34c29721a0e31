// Text files of both lists: the exact bytes written, round trips, the lines the import
// takes, and why a file is refused.

#include "exchange/import_place.h"
#include "exchange/text_files.h"
#include "exchange/workbook_limits.h"
#include "layout_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Registered so ImportFailure and ReadFailure can serve as data columns and be compared by QTEST.
Q_DECLARE_METATYPE(ImportFailure)
Q_DECLARE_METATYPE(ReadFailure)

namespace {
// "Ā" takes four bytes in GB18030: long lines in bytes that stay short in characters.
QByteArray fourByteCharacters(int n)
{
    // Each repetition adds four bytes but one character: 254 repetitions are 1016 bytes, and the
    // callers add ASCII to reach exactly 1023 or 1024 bytes.
    return QByteArray("\x81\x30\x8b\x38").repeated(n);
}
}  // namespace

class TestTextFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns an empty string rather than failing when the file cannot be opened or fully written;
    // callers hand the result straight to readListText.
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
        // Line feeds are removed from cells while carriage returns and | stay; every cell, the
        // last one included, is followed by |, and every row ends with CR LF.
        QTest::newRow("GB18030, line feeds dropped, CR and | kept")
            << Rows{{"张", "\na\n\nb\n", "c\rd", "e|f", ""}, {"", "", "", "", "€"}}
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
        // Empty cells at the end of a row, and a row holding only an id, must come back as empty
        // strings rather than be dropped.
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
        // The column count passed in decides how many | each line must have: five for the payroll
        // list, as the refusal messages show.
        const ImportResult back = readListText(path, columns.count());
        QCOMPARE(back.failure, ImportFailure::None);
        QCOMPARE(rowsOf(back.rows), rows);
    }

    void importTakesLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("expected");
        // The final line may lack CR LF and is still taken as an entry.
        QTest::newRow("last line without CR LF")
            << QByteArray("a|b|c|d|e|\r\nf|g|h|i|j|") << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        // Blank lines before, between and after entries are skipped and give no entries.
        QTest::newRow("blank lines skipped, the rest read")
            << QByteArray("\r\na|b|c|d|e|\r\n\r\n\r\nf|g|h|i|j|\r\n\r\n")
            << Rows{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}};
        // Only CR LF ends a line: a lone CR stays inside its cell, even when it is the whole cell.
        QTest::newRow("a CR before another byte stays")
            << QByteArray("a\rb|\r|c|d|e|\r\n") << Rows{{"a\rb", "\r", "c", "d", "e"}};
        QTest::newRow("GB18030 text") << QByteArray("\xd5\xc5\xc8\xfd|6222|||\xa2\xe3|\r\n")
                                      << Rows{{"张三", "6222", "", "", "€"}};
        // 1016 bytes of four-byte characters, plus xx and five | make 1016 + 2 + 5 = 1023 bytes,
        // the longest line taken; the CR LF is not counted.
        QTest::newRow("longest line: 1023 bytes") << fourByteCharacters(254) + "xx|||||\r\n"
                                                  << Rows{{QString(254, u'Ā') + "xx", "", "", "", ""}};
        // 506 x and five | are 511 characters, the most a line may hold, and this one has no CR LF
        // at all.
        QTest::newRow("longest line: 511 characters")
            << QByteArray(506, 'x') + "|||||" << Rows{{QString(506, u'x'), "", "", "", ""}};
        QTest::newRow("empty file: no entries") << QByteArray() << Rows{};
        // 65,535 lines of empty cells followed by two blank lines are accepted: trailing blank
        // lines do not count against the limit.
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

    // UTF-8 files, as modern editors and other programs save them, read as UTF-8; GB18030
    // stays the reading of every file that is not plainly UTF-8.
    void importReadsEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("expected");
        QTest::newRow("UTF-8 with non-ASCII text") << QByteArray("E0|6222|\xe5\x91\x98\xe5\xb7\xa5"
                                                                 "0|1.00||\r\n")
                                                   << Rows{{"E0", "6222", "员工0", "1.00", ""}};
        // A byte-order mark selects UTF-8 even for ASCII-only text and does not end up in the
        // first cell.
        QTest::newRow("UTF-8 byte-order mark, ASCII only") << QByteArray("\xEF\xBB\xBF"
                                                                         "E0|6222|x|1.00||\r\n")
                                                           << Rows{{"E0", "6222", "x", "1.00", ""}};
        // The mark is set aside before blank lines are detected, so a mark followed by CR LF is
        // still a skipped blank line.
        QTest::newRow("UTF-8 byte-order mark before a blank line")
            << QByteArray("\xEF\xBB\xBF\r\nE0|6222|x|1.00||\r\n") << Rows{{"E0", "6222", "x", "1.00", ""}};
        // 谢学 in GB18030 is "лѧ" in UTF-8: the reading without stray characters wins.
        QTest::newRow("GB18030 that is valid UTF-8 by chance")
            << QByteArray("E0|6222|\xd0\xbb\xd1\xa7|1.00||\r\n") << Rows{{"E0", "6222", "谢学", "1.00", ""}};
        QTest::newRow("UTF-8 of a Latin name")
            << QByteArray("E0|6222|Jos\xc3\xa9|1.00||\r\n") << Rows{{"E0", "6222", "José", "1.00", ""}};
        QTest::newRow("GB18030 that is not valid UTF-8") << QByteArray("E0|6222|\xd4\xb1\xb9\xa4"
                                                                       "0|1.00||\r\n")
                                                         << Rows{{"E0", "6222", "员工0", "1.00", ""}};
        // 511 characters of three UTF-8 bytes each are 1,022 bytes in GB18030.
        QTest::newRow("UTF-8 line of 1523 bytes that fits GB18030") << QString(506, u'员').toUtf8() + "|||||\r\n"
                                                                    << Rows{{QString(506, u'员'), "", "", "", ""}};
    }
    void importReadsEncodings()
    {
        QFETCH(QByteArray, bytes);
        const ImportResult result = readListText(writeFile("encoded.txt", bytes), payrollColumns().count());
        QCOMPARE(result.failure, ImportFailure::None);
        QTEST(rowsOf(result.rows), "expected");
    }

    // A file that fails anywhere gives no entries at all, and the reason with its line.
    void refusedFilesSayWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        QTest::addColumn<ImportFailure>("failure");
        QTest::addColumn<QString>("place");
        // Every refusal of a line's content is reported as LineLayout; only the place text tells
        // the cases apart.
        const ImportFailure line = ImportFailure::LineLayout;
        // A bad second line after a good first one still refuses the whole file, and the place
        // names the second line.
        QTest::newRow("four | in a payroll line, after good lines")
            << QByteArray("a|b|c|d|e|\r\na|b|c|d|\r\n") << line << "（第2行：有4个“|”，应为5个）";
        QTest::newRow("a cell holding |") << QByteArray("a|b|c|d|e|f|\r\n") << line << "（第1行：有6个“|”，应为5个）";
        // A lone LF does not end a line, so both lines merge into the first one with ten |.
        QTest::newRow("LF-only line ends make one line")
            << QByteArray("a|b|c|d|e|\na|b|c|d|e|\n") << line << "（第1行：有10个“|”，应为5个）";
        const QString tooLong = "（第1行：超过1023字节或511个字符）";
        // 1016 + 3 + 5 = 1024 bytes, one over the limit; the next row shows it is refused with or
        // without a closing CR LF.
        QTest::newRow("line of 1024 bytes") << fourByteCharacters(254) + "xxx|||||\r\n" << line << tooLong;
        QTest::newRow("line of 1024 bytes at the end") << fourByteCharacters(254) + "xxx|||||" << line << tooLong;
        // 507 + 5 = 512 characters in only 512 bytes: the character limit refuses it though it is
        // far below 1023 bytes.
        QTest::newRow("512 characters in fewer bytes") << QByteArray(507, 'x') + "|||||\r\n" << line << tooLong;
        // U+3400 takes three bytes in UTF-8 and four in GB18030.
        QTest::newRow("UTF-8 line over 1023 bytes in GB18030") << QString(255, u'\u3400').toUtf8() + "xxxx|||||\r\n"
                                                               << line << tooLong;
        // The explicit length 26 keeps the NUL and the bytes after it, which the C-string
        // constructor would cut off; the line also has six |, yet the NUL is what is reported.
        QTest::newRow("a NUL inside a cell")
            << QByteArray("a|b|c|d|e|\r\na|b|c\0d|e|f|\r\n", 26) << line << "（第2行：含有空字符）";
        QTest::newRow("a NUL ending the last line")
            << QByteArray("a|b|c|d|e|\0", 11) << line << "（第1行：含有空字符）";
        // The place is the third line: the blank second line still counts in line numbers although
        // it gives no entry.
        QTest::newRow("bytes neither GB18030 nor UTF-8")
            << QByteArray("a|b|c|d|e|\r\n\r\nE0|6222|\xd5\xc5\xe5\xbc\xa0\x81\xff\x80|1.00||\r\n") << line
            << "（第3行：含有无法识别的字符）";
        // Once the mark has chosen UTF-8, the invalid bytes on the second line refuse the file
        // instead of a reading as GB18030.
        QTest::newRow("invalid UTF-8 after its byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                                               "a|b|c|d|e|\r\n\xe5\x91|b|c|d|e|\r\n")
                                                                 << line << "（第2行：含有无法识别的字符）";
        // Explicit lengths keep the zero bytes of UTF-16; with or without a mark the file is
        // refused as the wrong encoding at the first line, not as a NUL.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE"
                                                            "a\0|\0\r\0\n\0",
                                                            10)
                                              << line << "（第1行：文件编码不是GB18030或UTF-8）";
        QTest::newRow("UTF-16 without a mark") << QByteArray("a\0|\0b\0|\0c\0|\0d\0|\0e\0|\0\r\0\n\0", 24) << line
                                               << "（第1行：文件编码不是GB18030或UTF-8）";
        // One entry over 65,535; the place names the line that crossed the limit.
        QTest::newRow("65,536 entries") << QByteArray("|||||\r\n").repeated(65536) << line
                                        << "（第65536行：超过65535笔）";
        // A null byte array means no file is written; the failure is Unreadable and its place text
        // is empty.
        QTest::newRow("no such file") << QByteArray() << ImportFailure::Unreadable << QString();
    }
    void refusedFilesSayWhy()
    {
        QFETCH(QByteArray, bytes);
        // isNull, not isEmpty, picks the missing-file case, so only a default-constructed
        // QByteArray skips writing the file.
        const QString path = bytes.isNull() ? m_dir.filePath("no_such_file.txt") : writeFile("bad.txt", bytes);
        const ImportResult result = readListText(path, payrollColumns().count());
        QTEST(result.failure, "failure");
        QTEST(textPlaceText(result, payrollColumns().count()), "place");
        // No failure leaves partial entries behind.
        QVERIFY(result.rows.empty());
    }

    // Only a regular file is read, and only up to the size a workbook may have: a pipe or a
    // device would block or never end.
    void readsOnlyBoundedRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ReadFailure>("failure");
        QTest::newRow("FIFO") << "fifo" << ReadFailure::NotRegularFile;
        QTest::newRow("link to a device") << "device" << ReadFailure::NotRegularFile;
        QTest::newRow("folder") << "folder" << ReadFailure::NotRegularFile;
        QTest::newRow("larger than a workbook may be") << "large" << ReadFailure::TooLarge;
    }
    void readsOnlyBoundedRegularFiles()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind + ".txt");
        // Removes anything already at the path, since mkfifo and creating a link both fail when
        // the name exists.
        QFile::remove(path);
        // Each kind builds one bad input: a FIFO, whose open for reading would wait for a writer,
        // a link to a device that never ends, a folder, and a one-byte file that truncate extends
        // to one byte past kMaxWorkbookBytes.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "folder")
            QVERIFY(QDir(m_dir.path()).mkpath(kind + ".txt"));
        else
            QCOMPARE(::truncate(QFile::encodeName(writeFile(kind + ".txt", "x")).constData(), kMaxWorkbookBytes + 1),
                     0);
        // Every case fails as Unreadable at the import level; readFailure tells a non-regular file
        // from one too large.
        const ImportResult result = readListText(path, payrollColumns().count());
        QCOMPARE(result.failure, ImportFailure::Unreadable);
        QTEST(result.readFailure, "failure");
    }

    // A path inside a folder that does not exist cannot be created, so the export reports
    // WriteFailed.
    void unwritablePathFails()
    {
        QCOMPARE(writeListText(m_dir.filePath("no_such_folder/batch.txt"),
                               *listOf(transferColumns(), sampleTransferRows(1))),
                 ExportFailure::WriteFailed);
    }
};

QTEST_MAIN(TestTextFiles)
#include "test_text_files.moc"
