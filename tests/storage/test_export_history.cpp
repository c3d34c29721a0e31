// HISTORY.WDB on a real file: exports recorded and listed newest first, the latest export of
// each key within a window, the same bytes found by their hash, and a history never written.

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_query.h"
#include "storage/data_folder.h"
#include "storage/export_history.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 12, 17), QTime(10, 0));

ExportRecord exportAt(const QDateTime &time, const QString &file, std::vector<QString> keys,
                      const QString &kind = QStringLiteral("批量转账"))
{
    ExportRecord record;
    record.time = time;
    record.kind = kind;
    record.file = file;
    record.sha256 = QStringLiteral("sha-") + file;
    record.count = int(keys.size());
    record.total = QStringLiteral("%1.00").arg(keys.size());
    record.entryKeys = std::move(keys);
    return record;
}

// The latest export of each of the keys.
std::vector<std::optional<ExportRecord>> latestExportsOfKeys(const std::vector<QString> &keys, const QDateTime &since)
{
    return latestExportsOf(QStringLiteral("批量转账"), keys.size(), [&keys](size_t i) { return keys[i]; }, since);
}

QString fileOf(const std::optional<ExportRecord> &record)
{
    return record ? record->file : QStringLiteral("-");
}

}  // namespace

class TestExportHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        setDataDirectoryOverride(m_dir->path());
    }
    void cleanup() { setDataDirectoryOverride(QString()); }

    void neverWrittenHoldsNothing()
    {
        QVERIFY(exportsSince(QDateTime()).empty());
        QCOMPARE(fileOf(latestExportsOfKeys({QStringLiteral("a")}, kNow.addDays(-31)).at(0)), QStringLiteral("-"));
        QVERIFY(!exportWithSha256(QStringLiteral("sha-x")));
        QVERIFY(!QFile::exists(historyDatabasePath()));  // reading creates nothing
    }

    // The stored form of an entry: the first eight bytes of SHA-256 over kind, unit separator
    // and key, sorted. Histories written by earlier versions must keep matching.
    void entriesStoredAsTheirKeysSha256()
    {
        const std::vector<QString> keys = {QStringLiteral("6222020200001234\x1f" "100.00\x1f" "货款\x1f" "张三"),
                                           QStringLiteral("b"), QStringLiteral("b")};
        recordExport(exportAt(kNow, QStringLiteral("/a.xls"), keys));
        std::vector<qint64> expected;
        for (const QString &key : {keys[0], keys[1]}) {
            const QByteArray digest = QCryptographicHash::hash(
                QStringLiteral("批量转账\x1f").toUtf8() + key.toUtf8(), QCryptographicHash::Sha256);
            qint64 value;
            std::memcpy(&value, digest.constData(), sizeof value);
            expected.push_back(value);
        }
        std::sort(expected.begin(), expected.end());
        CppSQLite3DB db;
        db.open(historyDatabasePath());
        const QByteArray blob = db.query("SELECT entry_hashes FROM VELM_EXPORT;").blob(0);
        QCOMPARE(blob, QByteArray(reinterpret_cast<const char *>(expected.data()), qsizetype(expected.size() * 8)));
    }

    void recordedAndListedNewestFirst()
    {
        recordExport(exportAt(kNow.addDays(-2), "/a.xls", {"k1", "k2", "k2"}));
        recordExport(exportAt(kNow.addDays(-1), "/b.txt", {"k3"}, QStringLiteral("代发工资")));
        const std::vector<ExportRecord> all = exportsSince(QDateTime());
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all[0].file, QStringLiteral("/b.txt"));
        QCOMPARE(all[0].kind, QStringLiteral("代发工资"));
        QCOMPARE(all[1].time, kNow.addDays(-2));
        QCOMPARE(all[1].count, 3);
        QCOMPARE(all[1].total, QStringLiteral("3.00"));
        QCOMPARE(all[1].sha256, QStringLiteral("sha-/a.xls"));
        QCOMPARE(exportsSince(kNow.addDays(-1)).size(), size_t(1));
        QCOMPARE(fileOf(exportWithSha256(QStringLiteral("sha-/a.xls"))), QStringLiteral("/a.xls"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(historyDatabasePath()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // Each key's latest export within the window, by list kind; the window's first second counts.
    void latestExportOfEachKey()
    {
        const QDateTime since = kNow.addDays(-31);
        recordExport(exportAt(since.addSecs(-1), "/before.xls", {"old", "both"}));
        recordExport(exportAt(since, "/edge.xls", {"edge", "both"}));
        recordExport(exportAt(kNow, "/late.xls", {"both"}));
        recordExport(exportAt(kNow, "/payroll.xls", {"other"}, QStringLiteral("代发工资")));
        const auto found = latestExportsOfKeys({"old", "edge", "both", "other", "none"}, since);
        QStringList files;
        for (const auto &record : found)
            files << fileOf(record);
        QCOMPARE(files, (QStringList{"-", "/edge.xls", "/late.xls", "-", "-"}));
    }

    // A history that is no database raises, for the caller to say so.
    void unreadableHistoryRaises()
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("HISTORY.WDB")));
        QVERIFY_THROWS_EXCEPTION(CppSQLite3Exception, recordExport(exportAt(kNow, "/a.xls", {"k"})));
        QVERIFY_THROWS_EXCEPTION(CppSQLite3Exception, exportsSince(QDateTime()));
    }
};

QTEST_MAIN(TestExportHistory)
#include "test_export_history.moc"
