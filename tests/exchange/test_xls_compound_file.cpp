// The compound file container: what the writer stores, our reader and xlrd's read back,
// whatever the stream's size; a damaged container fails cleanly.
#include "exchange/byte_order.h"
#include "exchange/compound_file_reader.h"
#include "exchange/compound_file_writer.h"
#include "exchange/oracles.h"
#include "exchange/regular_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the compound file container around a workbook stream. writeCompoundFile builds it in
// memory, and readCompoundStream (the whole stream at once), openCompoundStream (pieces by span)
// and xlrd's compdoc read it back. Damaged and reordered files are made by patching a good file at
// fixed offsets: header fields, FAT entries, or the stream's directory entry. A damaged file must
// make both entry points fail with the same message. In patternStream, the i/251 term keeps
// sectors apart. 7 × 512 is 3,584, a multiple of 256, so without that term every 512-byte sector
// would hold the same bytes. With it, sector 1 starts at byte value 2 rather than 0.
QByteArray patternStream(qsizetype size)
{
    QByteArray stream(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        stream[i] = char((i * 7 + i / 251) & 0xFF);
    return stream;
}

// The whole stream as read in pieces of pieceBytes, each asked for by its own span.
QByteArray readInPieces(StreamBytes &stream, qsizetype pieceBytes)
{
    QByteArray read;
    for (qint64 at = 0; at < stream.size(); at += pieceBytes) {
        const std::optional<QByteArrayView> piece = stream.span(at, pieceBytes);
        // On a failed or empty span, reading stops and returns the bytes read so far. The caller's
        // comparison with the whole stream then fails instead of the loop going on.
        if (!piece || piece->isEmpty())
            return read;
        read.append(*piece);
    }
    return read;
}

QByteArray compoundFile(const QByteArray &stream, const QString &name = QStringLiteral("Workbook"))
{
    // The file is built in an in-memory buffer, and the stream is named "Workbook" unless the
    // caller gives another name.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCompoundFile(buffer, name, stream);
    return buffer.data();
}

// A file of a 10,000-byte stream: sectors 0-19 the stream, 20 the directory, 21 the FAT.
constexpr qsizetype kDirectoryOffset = 512 * 21;
// The 512-byte file header comes before sector 0, so sector n starts at 512 × (n + 1). 10,000
// bytes take sectors 0 to 19, the directory (sector 20) is at 512 × 21, and the FAT (sector 21) is
// at 512 × 22.
constexpr qsizetype kFatOffset = 512 * 22;

}  // namespace

class TestXlsCompoundFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        // The sizes sit around the 4,096-byte mini stream cutoff. 9 MiB + 3 bytes needs 18,433
        // sectors, and at 128 entries per FAT sector that is at least 145 FAT sectors, more than
        // the header's 109.
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("empty") << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1);
        QTest::newRow("just under the mini stream cutoff") << qsizetype(4095);
        QTest::newRow("at the cutoff") << qsizetype(4096);
        QTest::newRow("not a whole sector") << qsizetype(10000);
        QTest::newRow("FAT beyond the header's 109 entries") << qsizetype(9 * 1024 * 1024 + 3);
    }

    void roundTrip()
    {
        QFETCH(qsizetype, size);
        const QByteArray stream = patternStream(size);
        QByteArray expected = stream;
        // The empty stream, for example, reads back as 4,096 zero bytes.
        if (expected.size() < kMiniStreamCutoff)
            expected.append(kMiniStreamCutoff - expected.size(), '\0');  // padded out of the mini stream
        const QByteArray file = compoundFile(stream);
        // The writer always produces whole 512-byte sectors.
        QCOMPARE(file.size() % 512, 0);

        QByteArray read;
        QString error;
        // Neither name in the list is "Workbook" letter for letter, yet the read must succeed, so
        // the lookup has to accept the stored entry under one of these names.
        QVERIFY2(readCompoundStream(file, {QStringLiteral("Book"), QStringLiteral("workbook")}, read, error),
                 qPrintable(error));
        QCOMPARE(read.size(), expected.size());
        QVERIFY(read == expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("container.xls"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        // xlrd opens the same file from disk. Its SHA-1 of the stream is compared, so large
        // streams need not pass through the output.
        const QByteArray digest = runOracle(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import hashlib, sys, xlrd.compdoc\n"
                 "doc = xlrd.compdoc.CompDoc(open(sys.argv[1], 'rb').read(), logfile=open('/dev/null', 'w'))\n"
                 "print(hashlib.sha1(doc.get_named_stream('Workbook')).hexdigest())"),
             path});
        // xlrd must also see the padded stream, not the original shorter one.
        QCOMPARE(digest.trimmed(), QCryptographicHash::hash(expected, QCryptographicHash::Sha1).toHex());
    }

    // A stream whose sectors are not in order reads the same whole and in pieces of any size,
    // in chain order.
    void scatteredSectorsReadInChainOrder()
    {
        const QByteArray stream = patternStream(10000);
        QByteArray file = compoundFile(stream);
        // Parts 3 and 7 of the stream change sectors: the chain runs 0-1-2-7-4-5-6-3-8-...
        const QByteArray part3 = file.mid(512 * 4, 512);
        file.replace(512 * 4, 512, file.mid(512 * 8, 512));
        file.replace(512 * 8, 512, part3);
        // Sector 3 now holds part 7 and sector 8's slot... rather, sector 3 holds part 7 and
        // sector 7 holds part 3. So FAT entry 2 points to 7, 7 to 4, 6 to 3, and 3 to 8.
        putLe32(file, kFatOffset + 4 * 2, 7);
        putLe32(file, kFatOffset + 4 * 7, 4);
        putLe32(file, kFatOffset + 4 * 6, 3);
        putLe32(file, kFatOffset + 4 * 3, 8);

        QByteArray read;
        QString error;
        QVERIFY2(readCompoundStream(file, {QStringLiteral("Workbook")}, read, error), qPrintable(error));
        QVERIFY(read == stream);

        const MemoryBytes bytes(file);
        const std::unique_ptr<StreamBytes> pieces = openCompoundStream(bytes, {QStringLiteral("Workbook")}, error);
        QVERIFY2(pieces, qPrintable(error));
        // The piece sizes are one byte, just under a sector, across sector edges, and larger than
        // the whole stream.
        for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(511), qsizetype(1000), qsizetype(20000)})
            QVERIFY(readInPieces(*pieces, pieceBytes) == stream);
    }

    // A large stream is read from the file in windows, from anywhere in it and in any order;
    // the file cut short after it was opened gives no bytes where they are gone, and no crash.
    void largeStreamReadFromTheFileInPieces()
    {
        const QByteArray stream = patternStream(3 * 1024 * 1024 + 5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.xls"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(compoundFile(stream)) > 0);
        out.close();
        RegularFile file;
        QCOMPARE(file.open(path, kMaxWorkbookBytes), ReadFailure::None);
        QString error;
        const std::unique_ptr<StreamBytes> pieces = openCompoundStream(file, {QStringLiteral("Workbook")}, error);
        QVERIFY2(pieces, qPrintable(error));
        QCOMPARE(pieces->size(), stream.size());
        // The whole stream must read correctly in 8,224-byte pieces before any random access.
        QVERIFY(readInPieces(*pieces, 8224) == stream);
        // These offsets are out of order. The span 3 bytes before the end is cut to those 3 bytes.
        for (const qint64 at : {qint64(2 * 1024 * 1024), qint64(7), stream.size() - 3, qint64(300000)}) {
            const std::optional<QByteArrayView> span = pieces->span(at, 1024 * 1024);
            QVERIFY(span);
            QVERIFY(*span == QByteArrayView(stream).sliced(at, std::min<qint64>(1024 * 1024, stream.size() - at)));
        }
        // A span that starts exactly at the end exists and is empty. One that starts past the end
        // does not exist at all.
        QVERIFY(pieces->span(stream.size(), 10) && pieces->span(stream.size(), 10)->isEmpty());
        QVERIFY(!pieces->span(stream.size() + 1, 10));

        // The file is cut to 512 KiB while the stream is open. The span at 2 MiB then lies past
        // the end and must fail.
        QVERIFY(QFile::resize(path, 512 * 1024));
        QVERIFY(!pieces->span(2 * 1024 * 1024, 100));
    }

    void damagedFilesFail_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = compoundFile(patternStream(10000));
        // Each patch writes a 32-bit little-endian value into a fresh copy of the good file.
        auto patched = [&](qsizetype at, uint32_t value) {
            QByteArray file = good;
            putLe32(file, at, value);
            return file;
        };
        QTest::newRow("not a compound file") << QByteArray("plain text, not a workbook");
        QTest::newRow("header cut short") << good.left(300);
        QTest::newRow("file cut inside the stream") << good.left(512 * 5);
        QTest::newRow("unknown sector size") << [&] {
            QByteArray f = good;
            // Header offset 30 holds the sector size as a power of two: 9 gives 512 bytes, and 10
            // is not accepted here.
            putLe16(f, 30, 10);
            return f;
        }();
        // Header offset 44 is the number of FAT sectors.
        QTest::newRow("FAT count larger than the file") << patched(44, 0xFFFFFFF0);
        // Offset 76 is the first entry in the header's list of FAT sectors.
        QTest::newRow("FAT sector outside the file") << patched(76, 0x00FFFFFF);
        // Offset 48 is the first directory sector.
        QTest::newRow("directory outside the file") << patched(48, 0x7FFFFFFF);
        // FAT entry 5 now points back to sector 2, so the chain 2, 3, 4, 5, 2 never ends.
        QTest::newRow("stream chain loops") << patched(kFatOffset + 4 * 5, 2);
        QTest::newRow("stream chain leaves the file") << patched(kFatOffset + 4 * 5, 0x00FFFFFF);
        // The stream's entry is the second 128-byte directory entry, and byte 120 of an entry
        // holds the stream size.
        QTest::newRow("stream larger than the file") << patched(kDirectoryOffset + 128 + 120, 0x7FFFFFFF);
        // 20 × 512 + 1 = 10,241 bytes, one more than the 20-sector chain holds.
        QTest::newRow("stream larger than its chain") << patched(kDirectoryOffset + 128 + 120, 20 * 512 + 1);
        QTest::newRow("no stream of that name") << compoundFile(patternStream(10000), QStringLiteral("Other"));
    }

    void damagedFilesFail()
    {
        QFETCH(QByteArray, file);
        QByteArray stream;
        QString error;
        // A failed read must give a message and leave the output stream empty.
        QVERIFY(!readCompoundStream(file, {QStringLiteral("Workbook")}, stream, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(stream.isEmpty());

        QString piecesError;
        QVERIFY(!openCompoundStream(MemoryBytes(file), {QStringLiteral("Workbook")}, piecesError));
        // Both entry points must give the same message for the same damage.
        QCOMPARE(piecesError, error);
    }
};

QTEST_GUILESS_MAIN(TestXlsCompoundFile)
#include "test_xls_compound_file.moc"
