// The .xls reader against workbooks written by programs we did not write (xlwt, ssconvert
// as BIFF8 and BIFF5): active sheet, used range and every cell's kind as xlrd reads them.
// Encrypted, damaged and oversized files fail cleanly, each with its kind of failure.
#include "exchange/biff8_writer.h"
#include "exchange/biff_record_ids.h"
#include "exchange/biff_records.h"
#include "exchange/byte_order.h"
#include "exchange/compound_file_reader.h"
#include "exchange/compound_file_writer.h"
#include "exchange/oracles.h"
#include "exchange/reader_contract.h"
#include "exchange/workbook_file.h"
#include "exchange/xls_reader.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the .xls reader in two ways. First, on fixture workbooks from other programs, it compares
// every cell's kind and value, the used range and the active sheet with xlrd's dump; kindName
// gives the kind names that dump uses. Second, it builds BIFF streams record by record (record,
// bofRecord, biffStream, sstRecords and the cell helpers), wraps them in a compound file with
// wrapStream, and passes them to readXlsData. Damaged cases patch the stream of a workbook written
// by writeTextWorkbook at offsets found with recordData. Each case expects one ReadFailure.
QString kindName(CellKind kind)
{
    switch (kind) {
    case CellKind::Text:
        return QStringLiteral("text");
    case CellKind::Number:
        return QStringLiteral("number");
    case CellKind::Empty:
        return QStringLiteral("empty");
    case CellKind::Other:
        return QStringLiteral("other");
    }
    return QString();
}

QByteArray workbookStream(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray stream;
    QString error;
    // Errors are ignored, so a file that cannot be read gives an empty stream.
    readCompoundStream(file.readAll(), {QStringLiteral("Workbook")}, stream, error);
    return stream;
}

QByteArray wrapStream(const QByteArray &stream)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCompoundFile(buffer, QStringLiteral("Workbook"), stream);
    return buffer.data();
}

// Offset of the data of the first record with this id, or -1.
qsizetype recordData(const QByteArray &stream, uint16_t id)
{
    // Each record has a 2-byte id and a 2-byte length before its data, so the next record starts 4
    // + length bytes later. A BOF with 16 data bytes, for example, is followed by a record at
    // offset 20.
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + readLe16(stream.constData() + at + 2))
        if (readLe16(stream.constData() + at) == id)
            return at + 4;
    return -1;
}

QByteArray record(uint16_t id, const QByteArray &data)
{
    QByteArray out;
    appendLe16(out, id);
    // The length field is 16 bits, so data must stay within 65,535 bytes. sstRecords keeps it to
    // 8,224.
    appendLe16(out, uint32_t(data.size()));
    return out + data;
}

QByteArray bofRecord(uint16_t substream)
{
    QByteArray data;
    appendLe16(data, 0x0600);
    appendLe16(data, substream);
    // The version and substream type are followed by 12 zero bytes, making 16 data bytes.
    return record(BOF, data + QByteArray(12, '\0'));
}

// A workbook stream record by record: the globals with the given sheets (all pointing at the
// one sheet substream) and extra records, then the sheet with the given cell records.
QByteArray biffStream(const QByteArray &globals, const QByteArray &cells, int sheets = 1)
{
    QByteArray boundSheet;
    appendLe32(boundSheet, 0);            // offset, patched below
    boundSheet.append("\0\0\x01\0s", 5);  // visible worksheet named "s"
    QByteArray out = bofRecord(0x0005);
    QList<qsizetype> offsets;
    for (int i = 0; i < sheets; ++i) {
        // This is the position of the BOUNDSHEET's 32-bit stream offset: past the 4-byte record
        // header, at the start of the data.
        offsets.append(out.size() + 4);
        out += record(BOUNDSHEET, boundSheet);
    }
    out += globals + record(END_OF_FILE, {});
    for (qsizetype at : offsets)
        putLe32(out, at, uint32_t(out.size()));
    return out + bofRecord(0x0010) + cells + record(END_OF_FILE, {});
}

// A string table of narrow texts, cut into CONTINUE records where a record fills.
QByteArray sstRecords(const QList<QByteArray> &texts, uint32_t unique)
{
    constexpr qsizetype maxData = 8224;
    QByteArray out, data;
    // The total and unique counts are written first. The unique count is a separate argument so a
    // case can claim a count without giving the texts.
    appendLe32(data, uint32_t(texts.size()));
    appendLe32(data, unique);
    uint16_t id = SST;
    const auto flush = [&] {
        out += record(id, data);
        id = CONTINUE;
        data.clear();
    };
    for (const QByteArray &text : texts) {
        // A string's 3-byte header plus at least one character must fit in the current record.
        // Otherwise a CONTINUE record is started first.
        if (data.size() + 4 > maxData)
            flush();
        appendLe16(data, uint32_t(text.size()));
        data.append('\0');
        for (qsizetype done = 0; done < text.size();) {
            if (data.size() == maxData) {
                flush();
                // A 32,767-character text, for example, gets 8,213 characters in the SST after the
                // 8 count bytes and 3-byte header. Each CONTINUE after that holds one flag byte
                // and 8,223 characters.
                data.append('\0');  // the characters go on, narrow
            }
            const qsizetype n = std::min(maxData - data.size(), text.size() - done);
            data.append(text.mid(done, n));
            done += n;
        }
    }
    flush();
    return out;
}

QByteArray cellHead(uint16_t id, int row, int column, const QByteArray &value)
{
    QByteArray data;
    appendLe16(data, uint32_t(row));
    appendLe16(data, uint32_t(column));
    // The third field is the cell's format index, which is always 15 here.
    appendLe16(data, 15);
    return record(id, data + value);
}

QByteArray sharedStringCell(int row, int column, uint32_t index)
{
    QByteArray value;
    appendLe32(value, index);
    return cellHead(LABELSST, row, column, value);
}

QByteArray numberCell(int row, int column)
{
    return cellHead(NUMBER, row, column, QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));  // 1.0
}

QByteArray labelCell(int row, int column, const QByteArray &narrowText)
{
    QByteArray value;
    appendLe16(value, uint32_t(narrowText.size()));
    // A zero flag byte means the characters follow as single bytes.
    value.append('\0');
    return cellHead(LABEL, row, column, value + narrowText);
}

}  // namespace

Q_DECLARE_METATYPE(ReadFailure)

class TestXlsReader : public QObject {
    Q_OBJECT

    QTemporaryDir m_fixtures;

    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }

private slots:
    // runPython gives a null result when the fixture script fails, which stops the run.
    void initTestCase() { QVERIFY(!runPython(QStringLiteral("xls_fixtures.py"), {m_fixtures.path()}).isNull()); }

    void readsAsXlrdDoes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("activeSheet");
        QTest::newRow("xlwt: every kind, second sheet active") << "xlwt_kinds.xls" << QStringLiteral("任意名称");
        QTest::newRow("xlwt: strings across CONTINUE records") << "xlwt_long_strings.xls" << QStringLiteral("长表");
        QTest::newRow("ssconvert BIFF8: formulas") << "ssconvert_formulas_biff8.xls" << QStringLiteral("公式");
        QTest::newRow("ssconvert BIFF5: formulas") << "ssconvert_formulas_biff7.xls" << QStringLiteral("??");
        QTest::newRow("ssconvert: stream in the mini stream") << "ssconvert_tiny.xls" << QStringLiteral("tiny.csv");
    }

    // Each xlrd cell is [row, column, kind, value]. The used range is rebuilt from xlrd's cells
    // and must equal ours. Equal non-empty counts show that our sheet has no cells xlrd lacks.
    void readsAsXlrdDoes()
    {
        QFETCH(QString, file);
        QFETCH(QString, activeSheet);
        const SheetReadResult ours = readXlsFile(fixture(file));
        QVERIFY2(ours.ok, qPrintable(ours.error));
        QCOMPARE(ours.sheet.name, activeSheet);

        QJsonArray cells;
        for (const QJsonValue &sheet : xlrdDump(fixture(file)).value(QStringLiteral("sheets")).toArray())
            if (sheet.toObject().value(QStringLiteral("name")).toString() == activeSheet)
                cells = sheet.toObject().value(QStringLiteral("cells")).toArray();
        QVERIFY(!cells.isEmpty());
        // Starting at INT_MAX and 0 means the first cell sets both bounds.
        int firstRow = INT_MAX, lastRow = 0, firstColumn = INT_MAX, lastColumn = 0;
        for (const QJsonValue &value : cells) {
            const QJsonArray cell = value.toArray();
            const int row = cell[0].toInt(), column = cell[1].toInt();
            firstRow = std::min(firstRow, row);
            lastRow = std::max(lastRow, row);
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
            const SheetCell &mine = ours.sheet.cell(row, column);
            QCOMPARE(kindName(mine.kind), cell[2].toString());
            if (mine.kind == CellKind::Text)
                QCOMPARE(mine.text, cell[3].toString());
            if (mine.kind == CellKind::Number)
                QCOMPARE(mine.number, cell[3].toDouble());
        }
        QCOMPARE(ours.sheet.firstRow, firstRow);
        // Rows 2 to 5, for example, give a row count of 4.
        QCOMPARE(ours.sheet.rowCount, lastRow - firstRow + 1);
        QCOMPARE(ours.sheet.firstColumn, firstColumn);
        QCOMPARE(ours.sheet.columnCount, lastColumn - firstColumn + 1);
        int nonEmpty = 0;
        for (const StoredCell &cell : ours.sheet.cells)
            nonEmpty += cell.kind != CellKind::Empty;
        int xlrdNonEmpty = 0;
        for (const QJsonValue &value : cells)
            xlrdNonEmpty += value.toArray()[2].toString() != QStringLiteral("empty");
        QCOMPARE(nonEmpty, xlrdNonEmpty);
    }

    // What the import rules rest on, stated without the oracle.
    void usedRangeAndActiveSheet_data() { addUsedRangeRows(QStringLiteral(".xls")); }
    void usedRangeAndActiveSheet()
    {
        QFETCH(QString, file);
        checkUsedRange(readXlsFile(fixture(file)));
    }

    void cellKinds_data() { addCellKindRows(QStringLiteral(".xls")); }
    void cellKinds()
    {
        QFETCH(QString, file);
        checkCellKind(readXlsFile(fixture(file)));
    }

    void damagedFilesFail_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ReadFailure>("failure");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("good.xls"));
        QVERIFY(
            writeTextWorkbook(path, QStringLiteral("kx-tool"), {{QStringLiteral("转账类型"), QStringLiteral("账号")}}));
        const QByteArray stream = workbookStream(path);
        QVERIFY(readXlsData(wrapStream(stream)).ok);

        QByteArray encrypted = stream;
        // Offset 20 is just past the BOF, whose 4-byte header and 16 data bytes end there. The
        // inserted record is id 0x2F with 6 data bytes.
        encrypted.insert(20, QByteArray("\x2F\x00\x06\x00\x00\x00\x00\x00\x00\x00", 10));  // FILEPASS after BOF
        QTest::newRow("encrypted") << wrapStream(encrypted) << ReadFailure::Encrypted;
        QByteArray badString = stream;
        // The string index sits at byte 6 of a 0x00FD cell's data, after the row, column and
        // format fields.
        putLe32(badString, recordData(stream, 0x00FD) + 6, 0x00FFFFFF);
        QTest::newRow("shared string out of range") << wrapStream(badString) << ReadFailure::Damaged;
        QByteArray badSheet = stream;
        // The first 4 data bytes of a 0x0085 record are the sheet's offset in the stream.
        putLe32(badSheet, recordData(stream, 0x0085), 0x7FFFFFF0);
        QTest::newRow("sheet offset outside the stream") << wrapStream(badSheet) << ReadFailure::Damaged;
        QTest::newRow("stream cut inside the sheet")
            << wrapStream(stream.left(recordData(stream, 0x023E) + 6)) << ReadFailure::Damaged;
        QTest::newRow("stream cut inside the globals") << wrapStream(stream.left(200)) << ReadFailure::Damaged;
        QByteArray notBiff = stream;
        // Offset 4 is the BOF's version field, and 0x0200 replaces the 0x0600 written by
        // bofRecord.
        putLe16(notBiff, 4, 0x0200);
        QTest::newRow("unknown BIFF version") << wrapStream(notBiff) << ReadFailure::NotWorkbook;
        QTest::newRow("text file") << QByteArray("转账类型,账号\n") << ReadFailure::NotWorkbook;
        QTest::newRow("empty file") << QByteArray() << ReadFailure::NotWorkbook;

        // Legal, but a used range from A1 to IV65536 is more cells than a reader fills in.
        const QString huge = dir.filePath(QStringLiteral("huge.xls"));
        // Row 1 holds one cell and row 65,536 holds 256, so the used range is 65,536 × 256 =
        // 16,777,216 cells. The file is legal but is refused.
        std::vector<QStringList> rows(65536);
        rows.front() = {QStringLiteral("a")};
        rows.back() = QStringList(256, QStringLiteral("z"));
        QVERIFY(writeTextWorkbook(huge, QStringLiteral("kx-tool"), rows));
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::ReadOnly));
        QTest::newRow("used range too large") << hugeFile.readAll() << ReadFailure::TooLarge;
    }

    void damagedFilesFail()
    {
        QFETCH(QByteArray, file);
        const SheetReadResult result = readXlsData(file);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QTEST(result.failure, "failure");
    }

    // Streams at the bounds of what the reader takes in are read; past them they fail as too
    // large before their contents are held. NULs in texts and numbers that are not finite are damage.
    void boundedInputs_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<ReadFailure>("failure");  // None: read
        const QByteArray a1 = sharedStringCell(0, 0, 0);
        const QByteArray longest(32767, 'x');
        QTest::newRow("text of 32,767 characters") << biffStream(sstRecords({longest}, 1), a1) << ReadFailure::None;
        QTest::newRow("text of 32,768 characters")
            << biffStream(sstRecords({longest + 'x'}, 1), a1) << ReadFailure::TooLarge;
        // A unit of text takes a byte of the file at least: no .xls file within the size bound holds too much.
        QTest::newRow("texts of 8.4 million characters in all")
            << biffStream(sstRecords(QList<QByteArray>(257, longest), 257), a1) << ReadFailure::None;
        QTest::newRow("shared string count past the bound")
            << biffStream(sstRecords({}, (1u << 19) + 1), numberCell(0, 0)) << ReadFailure::TooLarge;
        QTest::newRow("shared string with a NUL")
            << biffStream(sstRecords({QByteArray("a\0b", 3)}, 1), a1) << ReadFailure::Damaged;
        QTest::newRow("text cell with a NUL")
            << biffStream({}, labelCell(0, 0, QByteArray("a\0b", 3))) << ReadFailure::Damaged;
        QTest::newRow("number cell holding infinity")
            << biffStream({}, cellHead(NUMBER, 0, 0, QByteArray("\0\0\0\0\0\0\xF0\x7F", 8))) << ReadFailure::Damaged;
        QTest::newRow("RK cell holding NaN")
            << biffStream({}, cellHead(RK, 0, 0, QByteArray("\0\0\xF8\x7F", 4))) << ReadFailure::Damaged;
        // Row index 65,535 and column index 255 is IV65536, the last cell a sheet can hold.
        QTest::newRow("last cell IV65536") << biffStream({}, numberCell(65535, 255)) << ReadFailure::None;
        QTest::newRow("column 257") << biffStream({}, numberCell(0, 256)) << ReadFailure::TooLarge;
        // 65,536 rows × 8 columns = 524,288 cells is read, while 9 columns (589,824 cells) is
        // refused, so the cell bound lies between the two.
        QTest::newRow("range of 65,536 rows by 8 columns")
            << biffStream({}, numberCell(0, 0) + numberCell(65535, 7)) << ReadFailure::None;
        QTest::newRow("range of 65,536 rows by 9 columns")
            << biffStream({}, numberCell(0, 0) + numberCell(65535, 8)) << ReadFailure::TooLarge;
        // All 4,097 BOUNDSHEET records point at the same sheet substream.
        QTest::newRow("4,097 sheets") << biffStream({}, numberCell(0, 0), 4097) << ReadFailure::TooLarge;
        QByteArray nested;
        // Each BOF opens a substream, and no END_OF_FILE ever closes any of them.
        for (int i = 0; i < 100000; ++i)
            nested += bofRecord(0x0020);
        QTest::newRow("100,000 nested substreams never closed") << biffStream({}, nested) << ReadFailure::Damaged;
    }

    void boundedInputs()
    {
        QFETCH(QByteArray, stream);
        QFETCH(ReadFailure, failure);
        // Each stream is wrapped in a compound file, and the read must succeed exactly when no
        // failure is expected.
        const SheetReadResult result = readXlsData(wrapStream(stream));
        QVERIFY2(result.failure == failure, qPrintable(result.error));
        QCOMPARE(result.ok, failure == ReadFailure::None);
    }

    // A file larger than any workbook the layouts need is refused before it is read.
    void oversizedFileIsNotRead()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("huge.xls")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeCompoundFile(file, QStringLiteral("Workbook"), biffStream({}, numberCell(0, 0))));
        QVERIFY(file.resize(kMaxWorkbookBytes + 1));  // sparse: nothing is written
        file.close();
        // The file is more than kMaxWorkbookBytes, so it must be refused as TooLarge by its size
        // alone.
        QCOMPARE(readWorkbookFile(file.fileName()).failure, ReadFailure::TooLarge);
    }

    // A path that does not exist must give a result that is not ok.
    void missingFileFails() { QVERIFY(!readXlsFile(m_fixtures.filePath(QStringLiteral("missing.xls"))).ok); }
};

QTEST_GUILESS_MAIN(TestXlsReader)
#include "test_xls_reader.moc"
