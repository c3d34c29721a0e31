// The .xlsx reader against workbooks written by openpyxl, by gnumeric's ssconvert and by hand,
// and against broken packages that must be refused cleanly.

#include "exchange/compound_file_writer.h"
#include "exchange/oracles.h"
#include "exchange/reader_contract.h"
#include "exchange/workbook_file.h"
#include "exchange/xlsx_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// This registers ReadFailure with Qt's metatype system so it can be a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(ReadFailure)

class TestXlsxReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Fixtures live in m_dir, which initTestCase fills once and which lasts as long as the test
    // object.
    QString fixture(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The Python script writes the fixture workbooks into the directory. A null result from
        // runPython fails the whole test case.
        QVERIFY(!runPython(QStringLiteral("xlsx_fixtures.py"), {m_dir.path()}).isNull());
    }

    // The rows and the check come from the reader contract, applied here to files with the ".xlsx"
    // suffix.
    void usedRangeAndActiveSheet_data() { addUsedRangeRows(QStringLiteral(".xlsx")); }
    void usedRangeAndActiveSheet()
    {
        QFETCH(QString, file);
        checkUsedRange(readXlsxFile(fixture(file)));
    }

    void cellKinds_data() { addCellKindRows(QStringLiteral(".xlsx")); }
    void cellKinds()
    {
        QFETCH(QString, file);
        checkCellKind(readXlsxFile(fixture(file)));
    }

    // Parts in UTF-16, or in UTF-8 with its mark and CR LF line ends, give the very same sheet.
    void partEncodingsReadAlike_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("UTF-16") << QStringLiteral("handmade_utf16_parts.xlsx");
        QTest::newRow("UTF-8 marked, CR LF") << QStringLiteral("handmade_marked_crlf_parts.xlsx");
    }
    // Each variant is compared against handmade_absolute_names.xlsx: name, bounds, and the kind,
    // other, text and number of every cell in the used range.
    void partEncodingsReadAlike()
    {
        QFETCH(QString, file);
        const SheetReadResult plain = readXlsxFile(fixture(QStringLiteral("handmade_absolute_names.xlsx")));
        const SheetReadResult other = readXlsxFile(fixture(file));
        // Only the variant's error is printed if either read fails.
        QVERIFY2(plain.ok && other.ok, qPrintable(other.error));
        const SheetData &a = plain.sheet, &b = other.sheet;
        QCOMPARE(b.name, a.name);
        // The four bounds are compared as one list, so a mismatch shows them all together.
        QCOMPARE(QList<int>({b.firstRow, b.firstColumn, b.rowCount, b.columnCount}),
                 QList<int>({a.firstRow, a.firstColumn, a.rowCount, a.columnCount}));
        for (int row = a.firstRow; row < a.firstRow + a.rowCount; ++row) {
            for (int column = a.firstColumn; column < a.firstColumn + a.columnCount; ++column) {
                const SheetCell x = a.cell(row, column), y = b.cell(row, column);
                QCOMPARE(y.kind, x.kind);
                QCOMPARE(y.other, x.other);
                QCOMPARE(y.text, x.text);
                QCOMPARE(y.number, x.number);
            }
        }
    }

    // Every broken package fails with a reason, both from a file and from memory.
    void brokenPackagesFailCleanly_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name :
             {"not_a_zip.xlsx", "empty_file.xlsx", "encrypted_compound_file.xlsx", "missing_workbook.xlsx",
              "missing_sheet_part.xlsx", "truncated_sheet_xml.xlsx", "entity_expansion.xlsx",
              "used_range_too_large.xlsx", "row_beyond_limit.xlsx", "bad_cell_reference.xlsx",
              "shared_string_index_out_of_range.xlsx", "bad_number.xlsx", "no_sheets.xlsx", "no_such_file.xlsx"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Each package is read from its path and then from its bytes through readXlsxData. The
    // in-memory read is skipped when the file cannot be opened, as with no_such_file.xlsx.
    void brokenPackagesFailCleanly()
    {
        QFETCH(QString, file);
        const SheetReadResult fromFile = readXlsxFile(fixture(file));
        QVERIFY(!fromFile.ok);
        QVERIFY(!fromFile.error.isEmpty());
        QFile f(fixture(file));
        if (f.open(QIODevice::ReadOnly)) {
            const SheetReadResult fromMemory = readXlsxData(f.readAll());
            QVERIFY(!fromMemory.ok);
            QVERIFY(!fromMemory.error.isEmpty());
        }
    }

    // Packages at the bounds of what the reader takes in are read; past them they fail as too
    // large before their contents are held, whatever part they are in. NULs in texts are damage.
    void boundedInputs_data()
    {
        QTest::addColumn<QString>("file");
        // Each row pairs a fixture with the failure readWorkbookFile must report. Files named
        // bound_ are expected to read, and those named past_ to fail.
        QTest::addColumn<ReadFailure>("failure");  // None: read
        const struct {
            const char *file;
            ReadFailure failure;
        } cases[] = {
            {"bound_depth_32.xlsx", ReadFailure::None},
            {"past_depth_33.xlsx", ReadFailure::TooLarge},
            {"past_depth_100000.xlsx", ReadFailure::TooLarge},
            {"past_depth_in_shared_strings.xlsx", ReadFailure::TooLarge},
            {"bound_text_32767.xlsx", ReadFailure::None},
            {"bound_text_32767_escaped.xlsx", ReadFailure::None},
            {"past_text_32768_shared.xlsx", ReadFailure::TooLarge},
            {"past_text_32768_inline.xlsx", ReadFailure::TooLarge},
            {"past_text_32768_formula.xlsx", ReadFailure::TooLarge},
            {"past_text_raw_bytes.xlsx", ReadFailure::TooLarge},
            {"past_texts_in_all.xlsx", ReadFailure::TooLarge},
            {"past_shared_string_count.xlsx", ReadFailure::TooLarge},
            {"past_cell_count.xlsx", ReadFailure::TooLarge},
            {"bound_last_cell.xlsx", ReadFailure::None},
            {"past_row_65537.xlsx", ReadFailure::TooLarge},
            {"past_column_257.xlsx", ReadFailure::TooLarge},
            {"past_column_257_by_position.xlsx", ReadFailure::TooLarge},
            {"bound_range_8_columns.xlsx", ReadFailure::None},
            {"past_range_9_columns.xlsx", ReadFailure::TooLarge},
            {"past_sheet_count.xlsx", ReadFailure::TooLarge},
            {"past_comment_2mb.xlsx", ReadFailure::TooLarge},
            {"past_attribute_2mb.xlsx", ReadFailure::TooLarge},
            {"bound_whitespace_2mb.xlsx", ReadFailure::None},
            {"past_inflated_bytes.xlsx", ReadFailure::TooLarge},
            {"nul_in_shared_string.xlsx", ReadFailure::Damaged},
            {"nul_in_inline_string.xlsx", ReadFailure::Damaged},
            {"nul_byte_in_xml.xlsx", ReadFailure::Damaged},
            {"encrypted_entry.xlsx", ReadFailure::Encrypted},
        };
        for (const auto &c : cases)
            QTest::newRow(c.file) << QString::fromLatin1(c.file) << c.failure;
    }
    void boundedInputs()
    {
        QFETCH(QString, file);
        QFETCH(ReadFailure, failure);
        // The file is opened through readWorkbookFile rather than readXlsxFile, so the failure
        // kind comes from the same path the signature tests use.
        const SheetReadResult result = readWorkbookFile(fixture(file));
        // QVERIFY2 is used so that the reader's own message shows when the failure kind differs.
        QVERIFY2(result.failure == failure, qPrintable(result.error));
        QCOMPARE(result.ok, failure == ReadFailure::None);
        // On success, the cell at the start of the used range must hold something, so the reported
        // range begins at a real cell.
        if (result.ok)
            QVERIFY(result.sheet.cell(result.sheet.firstRow, result.sheet.firstColumn).kind != CellKind::Empty);
    }

    // Opened by signature, a password-protected package is named as such, a text file as no workbook.
    void workbookFileNamesTheFailure()
    {
        // A compound file holding a single "EncryptedPackage" stream of 5,000 bytes must read as
        // Encrypted. The encrypted_compound_file.xlsx fixture must read as Damaged instead.
        QTemporaryDir dir;
        QFile encrypted(dir.filePath(QStringLiteral("protected.xlsx")));
        QVERIFY(encrypted.open(QIODevice::WriteOnly));
        QVERIFY(writeCompoundFile(encrypted, QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x5A')));
        encrypted.close();
        QCOMPARE(readWorkbookFile(encrypted.fileName()).failure, ReadFailure::Encrypted);
        QCOMPARE(readWorkbookFile(fixture(QStringLiteral("encrypted_compound_file.xlsx"))).failure,
                 ReadFailure::Damaged);
        // Bytes that are neither a package nor a compound file count as no workbook. A missing
        // path is CannotOpen, and a package with a cut sheet part is Damaged.
        QCOMPARE(readWorkbookFile(fixture(QStringLiteral("not_a_zip.xlsx"))).failure, ReadFailure::NotWorkbook);
        QCOMPARE(readWorkbookFile(fixture(QStringLiteral("no_such_file.xlsx"))).failure, ReadFailure::CannotOpen);
        QCOMPARE(readWorkbookFile(fixture(QStringLiteral("truncated_sheet_xml.xlsx"))).failure, ReadFailure::Damaged);
    }

    // A workbook is read through a link; a path that does not end at a regular file fails at once.
    void workbookPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ReadFailure>("failure");
        QTest::newRow("link to a workbook") << "link_to_workbook.xlsx" << ReadFailure::None;
        QTest::newRow("dangling link") << "dangling.xlsx" << ReadFailure::CannotOpen;
        QTest::newRow("link to itself") << "loop.xlsx" << ReadFailure::CannotOpen;
        QTest::newRow("folder") << "folder.xlsx" << ReadFailure::NotRegularFile;
        QTest::newRow("named pipe without a writer") << "pipe.xlsx" << ReadFailure::NotRegularFile;
        QTest::newRow("link to an endless device") << "zero.xls" << ReadFailure::NotRegularFile;
    }
    void workbookPaths()
    {
        // Every run builds all six entries in a fresh directory and reads only the one named in
        // the row.
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QFile::link(fixture(QStringLiteral("handmade_absolute_names.xlsx")),
                            dir.filePath(QStringLiteral("link_to_workbook.xlsx"))));
        QVERIFY(
            QFile::link(dir.filePath(QStringLiteral("missing.xlsx")), dir.filePath(QStringLiteral("dangling.xlsx"))));
        // The link names itself, so resolving it loops and the path cannot be opened.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("loop.xlsx")), dir.filePath(QStringLiteral("loop.xlsx"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
        // Opening a FIFO for reading blocks until a writer appears. The test can only finish if
        // the path is refused by its file type rather than opened.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.xlsx"))).constData(), 0600), 0);
        // /dev/zero yields endless bytes. Reached through a link with a workbook suffix, it must
        // still be refused as not a regular file.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.xls"))));
        const SheetReadResult result = readWorkbookFile(dir.filePath(name));
        // QTEST compares the result against the row's "failure" column.
        QTEST(result.failure, "failure");
    }
};

QTEST_GUILESS_MAIN(TestXlsxReader)
#include "test_xlsx_reader.moc"
