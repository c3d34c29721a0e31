// The bank directory travels inside the program: a consumer that links only
// velmora_bankdir finds it at ":/bankdir/VLM.WDB", compressed, and identical to
// the file the build generated.

#include "bank_directory_resource.h"

#include <QFile>
#include <QResource>
#include <QtTest>

class TestBankDirectoryResource : public QObject {
    Q_OBJECT

private slots:
    void resourceIsTheGeneratedDatabase();
    void resourceIsCompressed();
};

void TestBankDirectoryResource::resourceIsTheGeneratedDatabase()
{
    // The path the library reports must be the path opened below.
    QCOMPARE(bankDirectoryResourcePath(), QStringLiteral(":/bankdir/VLM.WDB"));
    QFile embedded(QStringLiteral(":/bankdir/VLM.WDB"));
    QVERIFY2(embedded.open(QIODevice::ReadOnly), "the directory resource is not linked in");
    const QByteArray bytes = embedded.readAll();
    // The first 16 bytes, including the final NUL, are the SQLite file header.
    QVERIFY(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));

    QFile generated(qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/resources/VLM.WDB"));
    QVERIFY2(generated.open(QIODevice::ReadOnly), qPrintable(generated.fileName()));
    // The sizes are compared first, which gives a clearer failure than a mismatch between two
    // large byte arrays.
    QCOMPARE(bytes.size(), generated.size());
    QVERIFY(bytes == generated.readAll());
}

void TestBankDirectoryResource::resourceIsCompressed()
{
    const QResource resource(QStringLiteral(":/bankdir/VLM.WDB"));
    QVERIFY(resource.isValid());
    QVERIFY(resource.compressionAlgorithm() != QResource::NoCompression);
    // size() is the stored, compressed size, so the resource must compress to less than half its
    // original size.
    QVERIFY(resource.size() < resource.uncompressedSize() / 2);
}

QTEST_GUILESS_MAIN(TestBankDirectoryResource)
#include "test_bank_directory_resource.moc"
