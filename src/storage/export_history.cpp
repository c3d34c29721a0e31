#include "storage/export_history.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_query.h"
#include "storage/cpp_sqlite3_statement.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage/data_folder.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Times stored as local "yyyy-MM-dd HH:mm:ss", which sort as they read.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The entries are kept by key hash and export: one B-tree, looked up by hash and then by the
// first export of the window.
void createTables(CppSQLite3DB &db)
{
    db.execute("CREATE TABLE IF NOT EXISTS VELM_EXPORT(id INTEGER PRIMARY KEY, time TEXT NOT NULL, "
               "kind TEXT NOT NULL, file TEXT NOT NULL, sha256 TEXT NOT NULL, count INTEGER NOT NULL, "
               "total TEXT NOT NULL);");
    db.execute("CREATE INDEX IF NOT EXISTS VELM_EXPORT_TIME ON VELM_EXPORT(time);");
    db.execute("CREATE INDEX IF NOT EXISTS VELM_EXPORT_SHA256 ON VELM_EXPORT(sha256);");
    db.execute("CREATE TABLE IF NOT EXISTS VELM_EXPORT_ENTRY(key_hash INTEGER NOT NULL, export_id INTEGER NOT NULL, "
               "PRIMARY KEY(key_hash, export_id)) WITHOUT ROWID;");
}

// A year of exports is hundreds of megabytes: read through a mapping, not a read a page,
// and keep the pages an export's entries change in memory until they are written.
void setUpLargeFile(CppSQLite3DB &db)
{
    db.execute("PRAGMA mmap_size=2147483648;");
    db.execute("PRAGMA cache_size=-65536;");
}

void openForWriting(CppSQLite3DB &db)
{
    // Made private before SQLite creates it: SQLite gives its journal the file's permissions.
    const QString path = historyDatabasePath();
    createPrivateFile(path);
    db.open(path);
    setUpLargeFile(db);
    createTables(db);
}

// False when no export was ever recorded: no file, or a file without the tables. Reading
// never creates the file, so that a check works in a folder it may not write.
bool openForReading(CppSQLite3DB &db)
{
    const QString path = historyDatabasePath();
    if (!QFileInfo::exists(path))
        return false;
    db.open(path);
    setUpLargeFile(db);
    return db.hasTable(QStringLiteral("VELM_EXPORT")) && db.hasTable(QStringLiteral("VELM_EXPORT_ENTRY"));
}

qint64 keyHash(const QString &kind, const QString &key)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(kind.toUtf8());
    hash.addData(QByteArrayView("\x1f", 1));
    hash.addData(key.toUtf8());
    const QByteArray digest = hash.result();
    qint64 value;
    std::memcpy(&value, digest.constData(), sizeof value);
    return value;
}

ExportRecord recordOf(const CppSQLite3Query &q)
{
    ExportRecord record;
    record.time = QDateTime::fromString(q.text(0), kTimeFormat);
    record.kind = q.text(1);
    record.file = q.text(2);
    record.sha256 = q.text(3);
    record.count = int(q.integer(4));
    record.total = q.text(5);
    return record;
}

const char *const kSelectExport = "SELECT time, kind, file, sha256, count, total FROM VELM_EXPORT ";

}  // namespace

QString historyDatabasePath()
{
    return dataDirectory() + QStringLiteral("/HISTORY.WDB");
}

int duplicatePaymentDays()
{
    const QSettings settings(dataDirectory() + QStringLiteral("/history.ini"), QSettings::IniFormat);
    bool number = false;
    const int days = settings.value(QStringLiteral("duplicateDays")).toInt(&number);
    return number && days >= 0 ? days : 31;
}

void recordExport(const ExportRecord &record)
{
    CppSQLite3DB db;
    openForWriting(db);
    CppSQLite3Transaction transaction(db);
    CppSQLite3Statement exportRow =
        db.prepare("INSERT INTO VELM_EXPORT(time, kind, file, sha256, count, total) VALUES(?, ?, ?, ?, ?, ?);");
    exportRow.bindText(1, record.time.toString(kTimeFormat));
    exportRow.bindText(2, record.kind);
    exportRow.bindText(3, record.file);
    exportRow.bindText(4, record.sha256);
    exportRow.bindInteger(5, record.count);
    exportRow.bindText(6, record.total);
    exportRow.execute();
    const qint64 id = db.queryInteger("SELECT last_insert_rowid();");
    // In the order of the entries' B-tree, each page is changed once; an entry listed twice
    // in one export is one key of it.
    std::vector<qint64> hashes;
    hashes.reserve(record.entryKeys.size());
    for (const QString &key : record.entryKeys)
        hashes.push_back(keyHash(record.kind, key));
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    CppSQLite3Statement entryRow = db.prepare("INSERT INTO VELM_EXPORT_ENTRY(key_hash, export_id) VALUES(?, ?);");
    entryRow.bindInteger(2, id);
    for (qint64 hash : hashes) {
        entryRow.bindInteger(1, hash);
        entryRow.execute();
    }
    transaction.commit();
}

std::vector<ExportRecord> exportsSince(const QDateTime &since)
{
    std::vector<ExportRecord> exports;
    CppSQLite3DB db;
    if (!openForReading(db))
        return exports;
    CppSQLite3Statement select =
        db.prepare((QByteArray(kSelectExport) + "WHERE time >= ? ORDER BY time DESC, id DESC;").constData());
    select.bindText(1, since.isValid() ? since.toString(kTimeFormat) : QString());
    for (CppSQLite3Query q = select.query(); !q.atEnd(); q.next())
        exports.push_back(recordOf(q));
    return exports;
}

std::vector<std::optional<ExportRecord>> latestExportsOf(const QString &kind, const std::vector<QString> &keys,
                                                         const QDateTime &since)
{
    std::vector<std::optional<ExportRecord>> found(keys.size());
    CppSQLite3DB db;
    if (keys.empty() || !openForReading(db))
        return found;
    CppSQLite3Statement first = db.prepare("SELECT min(id) FROM VELM_EXPORT WHERE time >= ?;");
    first.bindText(1, since.toString(kTimeFormat));
    const qint64 firstId = first.query().integer(0);
    if (firstId == 0)
        return found;
    CppSQLite3Statement latest =
        db.prepare("SELECT max(export_id) FROM VELM_EXPORT_ENTRY WHERE key_hash = ? AND export_id >= ?;");
    latest.bindInteger(2, firstId);
    CppSQLite3Statement exportOf = db.prepare((QByteArray(kSelectExport) + "WHERE id = ?;").constData());
    // Looked up in the order of their hashes, which is the order of the entries' B-tree.
    std::vector<std::pair<qint64, size_t>> hashes;
    hashes.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        hashes.emplace_back(keyHash(kind, keys[i]), i);
    std::sort(hashes.begin(), hashes.end());
    QHash<qint64, ExportRecord> exports;
    for (const auto &[hash, i] : hashes) {
        latest.bindInteger(1, hash);
        const qint64 id = latest.query().integer(0);
        if (id == 0)
            continue;
        auto known = exports.constFind(id);
        if (known == exports.cend()) {
            exportOf.bindInteger(1, id);
            known = exports.insert(id, recordOf(exportOf.query()));
        }
        found[i] = *known;
    }
    return found;
}

std::optional<ExportRecord> exportWithSha256(const QString &sha256)
{
    CppSQLite3DB db;
    if (!openForReading(db))
        return std::nullopt;
    CppSQLite3Statement select =
        db.prepare((QByteArray(kSelectExport) + "WHERE sha256 = ? ORDER BY id DESC LIMIT 1;").constData());
    select.bindText(1, sha256);
    CppSQLite3Query q = select.query();
    if (q.atEnd())
        return std::nullopt;
    return recordOf(q);
}
