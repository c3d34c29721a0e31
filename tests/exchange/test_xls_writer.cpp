// The text workbook writer, checked by our own reader and by readers we did not write:
// xlrd (texts, the "@" format on every cell and column, sheet name, active sheet),
// gnumeric's ssconvert and, where a case calls for it, LibreOffice. Refusals and failed
// writes leave the target as it was.
#include "exchange/biff8_writer.h"
#include "exchange/biff_records.h"
#include "exchange/byte_order.h"
#include "exchange/compound_file_reader.h"
#include "exchange/oracles.h"
#include "exchange/xls_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using Rows = QList<QStringList>;

namespace {

// writeTextWorkbook is called here with a std::vector of rows, so the list's rows are copied into
// one, keeping their order.
std::vector<QStringList> toVector(const Rows &rows)
{
    return std::vector<QStringList>(rows.begin(), rows.end());
}

// These are the eight column headers of a transfer batch. transferEntry builds rows with the same
// eight columns, so a header followed by entries forms a rectangular sheet.
QStringList transferHeaders()
{
    return {QStringLiteral("转账类型"), QStringLiteral("收款人账号"), QStringLiteral("收款人名称"),
            QStringLiteral("收款行号"), QStringLiteral("收款行名称"), QStringLiteral("金额"),
            QStringLiteral("转账方式"), QStringLiteral("付款用途")};
}

// Builds a fixed row for index i. For example, i = 7 gives "他行" (odd), account "62220212" +
// "0000000007", payee "收款人7", bank code "1021000" + "00007", branch "…第7支行", amount "7.50", "普通"
// and remark "货款" (7 % 5 is 2). When i is a multiple of 5 the remark is a null QString, so every
// fifth row ends in an empty cell.
QStringList transferEntry(int i)
{
    return {i % 2 ? QStringLiteral("他行") : QStringLiteral("本行"),
            QStringLiteral("62220212%1").arg(i, 10, 10, QChar(u'0')),
            QStringLiteral("收款人%1").arg(i),
            QStringLiteral("1021000%1").arg(i % 1000, 5, 10, QChar(u'0')),
            QStringLiteral("中国某某银行第%1支行").arg(i % 300),
            QStringLiteral("%1.50").arg(i),
            QStringLiteral("普通"),
            i % 5 ? QStringLiteral("货款") : QString()};
}

// Used range of what was written: the rows from the first non-empty one, the widest row.
struct Extent {
    // The row is 1-based. It stays 0 until a row with any cells is seen, so 0 means there is no
    // used range.
    int firstRow = 0;
    // Counts from firstRow through the last row with cells, inclusive. Rows with no cells in
    // between are still counted.
    int rowCount = 0;
    // The size of the longest row. Trailing empty strings count, since only rows with no entries
    // at all are skipped.
    int columnCount = 0;
};

// Example: rows {{}, {5 cells}, {5 cells}} give firstRow 2. At r = 2, rowCount = 2 + 2 - 2 = 2,
// and columnCount is 5. With no rows, or only rows with no entries, all three fields stay 0.
Extent extentOf(const Rows &rows)
{
    Extent e;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].isEmpty())
            continue;
        // Only the first row with cells sets firstRow. Because r + 1 is never 0, a set value is
        // never mistaken for unset.
        if (!e.firstRow)
            e.firstRow = r + 1;
        // This is the 1-based last row (r + 1) minus firstRow plus one. It is rewritten at each
        // row with cells, so the last such row wins.
        e.rowCount = r + 2 - e.firstRow;
        e.columnCount = std::max(e.columnCount, int(rows[r].size()));
    }
    return e;
}

// The lines of a CSV file written with "|" between cells and no quoting, without trailing
// empty cells and without empty lines: how the readers' exports are compared with the rows.
QStringList csvLines(const QString &path)
{
    // An unopenable export yields one sentinel line rather than an empty list. That way an export
    // that never appeared cannot match the empty expected lines of an empty sheet.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        QString trimmed = line;
        // Separators for trailing empty cells are dropped. The expected lines in readersAgree drop
        // trailing empty cells the same way, so both sides compare alike.
        while (trimmed.endsWith(u'|'))
            trimmed.chop(1);
        // Lines left empty are dropped. This covers the one after the final newline and those of
        // rows that had only empty cells.
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

// Cells are joined with 0x1F and rows with 0x1E, then a hex SHA-1 is taken of the UTF-8 bytes. The
// Python script in largestBatch joins xlrd's row values with the same two characters, so equal
// texts give equal digests.
QString digestOf(const Rows &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(QChar(0x1F)));
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(QChar(0x1E)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The string table's counts in the workbook at path: text cells, distinct strings.
std::pair<uint32_t, uint32_t> stringTableCounts(const QString &path)
{
    // Returns {0, 0} if the file cannot be opened, has no "Workbook" stream, or holds no record
    // 0x00FC with at least eight bytes. The callers compare against non-zero counts in most cases.
    QFile file(path);
    QByteArray stream;
    QString error;
    if (!file.open(QIODevice::ReadOnly)
        || !readCompoundStream(file.readAll(), {QStringLiteral("Workbook")}, stream, error))
        return {0, 0};
    MemoryStreamBytes bytes(stream);
    BiffRecordReader records(bytes);
    BiffRecord record;
    // The record reader walks the stream record by record. The first 0x00FC record found supplies
    // both counts, read as little-endian 32-bit values at offsets 0 and 4.
    while (records.next(record))
        if (record.id == 0x00FC && record.data.size() >= 8)
            return {readLe32(record.data.data()), readLe32(record.data.data() + 4)};
    return {0, 0};
}

// A copy of text in storage of its own, as the rows of a list hold equal texts.
QString ownCopy(const QString &text)
{
    // Building a QString from the characters gives it new storage of its own rather than sharing
    // the literal's data. The writer must therefore match equal texts by content, not by identity.
    return QString(text.constData(), text.size());
}

}  // namespace

// These Qt Test slots cover the text workbook writer. Each _data slot fills the table that the
// slot of the same name runs once per row.
class TestXlsWriter : public QObject {
    Q_OBJECT

private slots:
    void readersAgree_data()
    {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<Rows>("rows");
        // Rows marked true are also converted by soffice after ssconvert.
        QTest::addColumn<bool>("libreOffice");  // also read by LibreOffice (slow to start)
        // A header, three generated entries and one hand-written row.
        Rows transfer{transferHeaders()};
        for (int i = 0; i < 3; ++i)
            transfer.append(transferEntry(i));
        // Leading zeros must stay text. Quotes and an apostrophe pass through the unquoted CSV
        // export. Two empty middle cells sit between filled ones, and the remark ends with a
        // character outside the BMP and a euro sign.
        transfer.append({QStringLiteral("本行"), QStringLiteral("00012"), QStringLiteral("O'Brien \"Ltd\""), QString(),
                         QString(), QStringLiteral("1234.50"), QStringLiteral("实时"), QStringLiteral("🀄 €")});
        QTest::newRow("transfer batch") << QStringLiteral("kx-tool") << transfer << false;
        // The first row has no cells, so firstRow is 2. Each row ends in an empty string, so
        // columnCount is 5 while the CSV lines carry only four cells.
        QTest::newRow("payroll, row 1 empty, no remarks")
            << QStringLiteral("mru-tool")
            << Rows{{},
                    {QStringLiteral("1001"), QStringLiteral("6222"), QStringLiteral("张三"), QStringLiteral("2500.00"),
                     QString()},
                    {QStringLiteral("1002"), QStringLiteral("6223"), QStringLiteral("李四"), QStringLiteral("0.00"),
                     QString()}}
            << false;
        QTest::newRow("header only") << QStringLiteral("kx-tool") << Rows{transferHeaders()} << false;
        // No rows at all: the extent is all zeros, and the firstRow comparison below is skipped.
        QTest::newRow("empty sheet") << QStringLiteral("mru-tool") << Rows{} << false;
        // There are 1,500 rows whose lengths grow with i. One column is CJK only after its prefix,
        // one is ASCII, and one mixes é with 金. Together the string table far outgrows a single
        // record.
        Rows longTexts;
        for (int i = 0; i < 1500; ++i)
            longTexts.append({QStringLiteral("%1-").arg(i) + QStringLiteral("账户名称").repeated(i % 70),
                              QStringLiteral("latin-%1-").arg(i) + QString(i % 300, QChar(u'x')),
                              QString(i % 7, QChar(0xE9)) + QStringLiteral("金").repeated(i % 3)});
        QTest::newRow("strings cut across CONTINUE records") << QStringLiteral("长表") << longTexts << false;
        // The first record of the string table has room for 4,106 wide units after the counts and
        // the string's header; the 4,106th unit of this text is the first half of a pair.
        QTest::newRow("a character outside the BMP where a record fills")
            << QStringLiteral("kx-tool") << Rows{{QStringLiteral("中") + QStringLiteral("𠮷").repeated(3000)}} << true;
        // After 8,208 narrow characters the record has room for a string's header and one wide unit.
        QTest::newRow("a character outside the BMP first in a string where a record fills")
            << QStringLiteral("kx-tool") << Rows{{QString(8208, u'x'), QStringLiteral("𬌗名")}} << true;
    }

    // One workbook is written, then read by our reader, by xlrd through xlrdDump and by ssconvert,
    // with LibreOffice added for the marked rows. Every reader must return each written text
    // unchanged.
    void readersAgree()
    {
        QFETCH(QString, sheetName);
        QFETCH(Rows, rows);
        QFETCH(bool, libreOffice);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xls"));
        QString error;
        QVERIFY2(writeTextWorkbook(path, sheetName, toVector(rows), &error), qPrintable(error));
        const Extent extent = extentOf(rows);

        // Our reader.
        const SheetReadResult ours = readXlsFile(path);
        QVERIFY2(ours.ok, qPrintable(ours.error));
        QCOMPARE(ours.sheet.name, sheetName);
        QCOMPARE(ours.sheet.rowCount, extent.rowCount);
        QCOMPARE(ours.sheet.columnCount, extent.columnCount);
        // For an empty sheet the extent's firstRow is 0, and whatever first row the reader reports
        // is not checked.
        if (extent.rowCount)
            QCOMPARE(ours.sheet.firstRow, extent.firstRow);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                // Sheet cells are addressed 1-based, hence r + 1 and c + 1.
                const SheetCell &cell = ours.sheet.cell(r + 1, c + 1);
                // An empty string must read back as an Empty cell, not as Text of length zero.
                QCOMPARE(cell.kind, rows[r][c].isEmpty() ? CellKind::Empty : CellKind::Text);
                QCOMPARE(cell.text, rows[r][c]);
            }
        }

        // xlrd: one sheet, shown and selected, every cell and every column text-formatted.
        const QJsonArray sheets = xlrdDump(path).value(QStringLiteral("sheets")).toArray();
        QCOMPARE(sheets.size(), 1);
        const QJsonObject sheet = sheets[0].toObject();
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), sheetName);
        QVERIFY(sheet.value(QStringLiteral("selected")).toBool());
        QVERIFY(sheet.value(QStringLiteral("shown")).toBool());
        const QJsonObject columnFormats = sheet.value(QStringLiteral("columnFormats")).toObject();
        // All 256 columns of the sheet, the width past which writes are refused, must carry the
        // "@" format.
        QCOMPARE(columnFormats.size(), 256);
        for (const QJsonValue &format : columnFormats)
            QCOMPARE(format.toString(), QStringLiteral("@"));
        const QJsonArray cells = sheet.value(QStringLiteral("cells")).toArray();
        // Each entry in the rows is counted, including empty strings. xlrd must therefore list
        // every written position, with empty strings as cells of kind "empty" that still carry
        // "@".
        int written = 0;
        for (const QStringList &row : rows)
            written += int(row.size());
        QCOMPARE(cells.size(), written);
        for (const QJsonValue &value : cells) {
            const QJsonArray cell = value.toArray();
            // The dump's row and column are 1-based, so one is subtracted to index the written
            // rows.
            const QString expected = rows[cell[0].toInt() - 1][cell[1].toInt() - 1];
            QCOMPARE(cell[2].toString(), expected.isEmpty() ? QStringLiteral("empty") : QStringLiteral("text"));
            QCOMPARE(cell[3].toString(), expected);
            QCOMPARE(cell[4].toString(), QStringLiteral("@"));
        }

        // ssconvert and LibreOffice: the same texts, row by row.
        const QString csv = dir.filePath(QStringLiteral("book.csv"));
        // Exports with "|" between cells and no quoting. A null result from runOracle is treated
        // as the tool having failed.
        QVERIFY(!runOracle(QStringLiteral("ssconvert"),
                           {QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
                            QStringLiteral("separator=| quoting-mode=never"), path, csv})
                     .isNull());
        // Built the way csvLines reads an export: trailing empty cells are cut and rows left empty
        // are dropped. For example, payroll row 2 becomes "1001|6222|张三|2500.00". No test text
        // contains "|" or a line break, so the lines are unambiguous.
        QStringList expectedLines;
        for (const QStringList &row : rows) {
            QStringList cells = row;
            while (!cells.isEmpty() && cells.constLast().isEmpty())
                cells.removeLast();
            if (!cells.isEmpty())
                expectedLines.append(cells.join(u'|'));
        }
        QCOMPARE(csvLines(csv), expectedLines);
        if (libreOffice) {
            const QString out = dir.filePath(QStringLiteral("libreoffice"));
            // The user profile is placed inside the temporary directory, so the conversion neither
            // reads nor changes any existing profile. It is removed with the directory.
            QVERIFY(!runOracle(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://")
                                                               + dir.filePath(QStringLiteral("profile")),
                                                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                                           QStringLiteral("csv:Text - txt - csv (StarCalc):124,0,76"),
                                                           QStringLiteral("--outdir"), out, path})
                         .isNull());
            // LibreOffice names its output after the input file, so book.xls becomes book.csv in
            // the output directory.
            QCOMPARE(csvLines(out + QStringLiteral("/book.csv")), expectedLines);
        }
    }

    // The largest batch: a header and 65,535 entries, read back whole by our reader and xlrd.
    void largestBatch()
    {
        // The header plus 65,535 entries makes 65,536 rows. One row more is refused in
        // refusedBeforeWriting.
        Rows rows{transferHeaders()};
        for (int i = 0; i < 65535; ++i)
            rows.append(transferEntry(i));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("largest.xls"));
        QString error;
        QVERIFY2(writeTextWorkbook(path, QStringLiteral("kx-tool"), toVector(rows), &error), qPrintable(error));

        const SheetReadResult ours = readXlsFile(path);
        QVERIFY2(ours.ok, qPrintable(ours.error));
        QCOMPARE(ours.sheet.rowCount, 65536);
        Rows readBack;
        // Reads back every row and column of the used range. Entries with no remark come back as
        // empty texts, which compare equal to the null QStrings written.
        for (int r = 1; r <= ours.sheet.rowCount; ++r) {
            QStringList row;
            for (int c = 1; c <= ours.sheet.columnCount; ++c)
                row.append(ours.sheet.cell(r, c).text);
            readBack.append(row);
        }
        // Compares the whole list at once instead of each cell with QCOMPARE, which keeps a
        // 524,288-cell check from logging per cell.
        QVERIFY(readBack == rows);

        // The script prints xlrd's row count and a SHA-1 of the rows, joined exactly as digestOf
        // joins them. Only the two short values cross the process boundary.
        const QByteArray xlrdDigest =
            runOracle(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import hashlib, sys, xlrd\n"
                                      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                      "rows = ['\\x1f'.join(s.row_values(r)) for r in range(s.nrows)]\n"
                                      "print(s.nrows, hashlib.sha1('\\x1e'.join(rows).encode()).hexdigest())"),
                       path});
        QCOMPARE(QString::fromLatin1(xlrdDigest.trimmed()), QStringLiteral("65536 ") + digestOf(rows));
    }

    // Equal texts are one entry of the string table however they are stored; texts that differ
    // anywhere are entries of their own; empty cells are none. (That every cell reads back its
    // own text, the cases above check.)
    void equalTextsShareOneString_data()
    {
        QTest::addColumn<Rows>("rows");
        // Three separately stored copies of one text must give three text cells but one string
        // table entry.
        QTest::newRow("one text in three strings") << Rows{
            {ownCopy(QStringLiteral("本行"))}, {ownCopy(QStringLiteral("本行"))}, {ownCopy(QStringLiteral("本行"))}};
        // "收款人1" appears twice, and its neighbours differ only in the last character or are one
        // character shorter. That gives four text cells and three distinct strings.
        QTest::newRow("texts differing in the last character or the length")
            << Rows{{QStringLiteral("收款人1"), QStringLiteral("收款人2"), QStringLiteral("收款人"),
                     QStringLiteral("收款人1")}};
        // Empty strings and rows with no entries add nothing to either count, so this case expects
        // one cell and one distinct string.
        QTest::newRow("empty cells") << Rows{{QString(), QStringLiteral("a"), QString()}, {}, {QString()}};
        Rows many;  // enough distinct texts for the index to grow several times
        // Each row holds a repeating number, a fresh copy of "同名" and a unique number. The first
        // column's texts also occur in the third column, and the QSet in the test counts them
        // once.
        for (int i = 0; i < 20000; ++i)
            many.append({QString::number(i % 7000), ownCopy(QStringLiteral("同名")), QString::number(i)});
        QTest::newRow("20,000 rows of 27,000 distinct texts") << many;
    }

    void equalTextsShareOneString()
    {
        QFETCH(Rows, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xls"));
        QVERIFY(writeTextWorkbook(path, QStringLiteral("kx-tool"), toVector(rows)));
        // The expected counts are computed from the rows: every non-empty text counts as a cell,
        // and equal texts count once in the set.
        uint32_t textCells = 0;
        QSet<QString> distinct;
        for (const QStringList &row : rows)
            for (const QString &text : row)
                if (!text.isEmpty()) {
                    ++textCells;
                    distinct.insert(text);
                }
        // The pair is compared in the table's order: text cells first, then distinct strings.
        QCOMPARE(stringTableCounts(path), std::make_pair(textCells, uint32_t(distinct.size())));
    }

    void refusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("65,536 entries under a header")
            << QStringLiteral("kx-tool") << Rows(65537, QStringList{QStringLiteral("x")});
        // 257 columns, one past the 256 whose format xlrd checks.
        QTest::newRow("257 columns") << QStringLiteral("kx-tool") << Rows{QStringList(257, QStringLiteral("x"))};
        // One character more than 32,767.
        QTest::newRow("cell over 32,767 characters") << QStringLiteral("kx-tool") << Rows{{QString(32768, u'x')}};
        QTest::newRow("empty sheet name") << QString() << Rows{{QStringLiteral("x")}};
        // 32 characters, one past 31.
        QTest::newRow("sheet name over 31 characters") << QString(32, u'n') << Rows{{QStringLiteral("x")}};
    }

    // A refused write must report an error, leave the existing file byte for byte as it was, and
    // leave no other file in the directory.
    void refusedBeforeWriting()
    {
        QFETCH(QString, sheetName);
        QFETCH(Rows, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.xls"));
        // The old file is written with a valid name, independent of the row's sheet name, so that
        // only the second write is refused.
        QVERIFY(writeTextWorkbook(path, QStringLiteral("kx-tool"), {{QStringLiteral("旧文件")}}));
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        QString error;
        QVERIFY(!writeTextWorkbook(path, sheetName, toVector(rows), &error));
        QVERIFY(!error.isEmpty());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        // Exactly one file remains, so no temporary or partial file was left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.xls")});
    }

    // A write that fails part-way (here: the file size limit) reports failure and leaves
    // the old file and no temporary file behind.
    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.xls"));
        QVERIFY(writeTextWorkbook(path, QStringLiteral("kx-tool"), {{QStringLiteral("旧文件")}}));
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // These 2,000 entries are expected to make a workbook larger than the 64 KiB limit set
        // below.
        std::vector<QStringList> big;
        for (int i = 0; i < 2000; ++i)
            big.push_back(transferEntry(i));

        // RLIMIT_FSIZE caps how large this process may make a file. Writing past the soft limit
        // raises SIGXFSZ, which terminates the process by default. Ignoring the signal makes the
        // write fail with an error instead.
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        const bool written = writeTextWorkbook(path, QStringLiteral("kx-tool"), big, &error);
        // Limit and handler are restored right after the call and before any QVERIFY. A failing
        // QVERIFY returns from the slot, and leaving the limit in place would break every later
        // test in the process.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.xls")});
    }

    // The target is an existing directory, then a file in a subdirectory that does not exist. Both
    // writes must fail, and the error text is checked after the second.
    void unwritableTargetFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!writeTextWorkbook(dir.path(), QStringLiteral("kx-tool"), {{QStringLiteral("x")}}, &error));
        QVERIFY(!writeTextWorkbook(dir.filePath(QStringLiteral("missing/book.xls")), QStringLiteral("kx-tool"),
                                   {{QStringLiteral("x")}}, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "test_xls_writer.moc"
