#include "storage/export_history.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_query.h"
#include "storage/cpp_sqlite3_statement.h"
#include "storage/data_folder.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Times stored as local "yyyy-MM-dd HH:mm:ss", which sort as they read.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Each export keeps its entries' key hashes as one blob, sorted and without repeats: recording
// writes one row whatever the history's size, and the look-up reads only the window's exports.
void createTables(CppSQLite3DB &db)
{
    db.execute("CREATE TABLE IF NOT EXISTS VELM_EXPORT(id INTEGER PRIMARY KEY, time TEXT NOT NULL, "
               "kind TEXT NOT NULL, file TEXT NOT NULL, sha256 TEXT NOT NULL, count INTEGER NOT NULL, "
               "total TEXT NOT NULL, entry_hashes BLOB NOT NULL);");
    db.execute("CREATE INDEX IF NOT EXISTS VELM_EXPORT_TIME ON VELM_EXPORT(time);");
    db.execute("CREATE INDEX IF NOT EXISTS VELM_EXPORT_SHA256 ON VELM_EXPORT(sha256);");
}

// A year of exports is about a hundred megabytes: read through a mapping, not a read a page.
void setUpLargeFile(CppSQLite3DB &db)
{
    db.execute("PRAGMA mmap_size=2147483648;");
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
    if (!exportHistoryExists())
        return false;
    db.open(historyDatabasePath());
    setUpLargeFile(db);
    return db.hasTable(QStringLiteral("VELM_EXPORT"));
}

// The first eight bytes of SHA-256 over the list kind, a unit separator and an entry's key, as
// the history stores them. OpenSSL hashes with the processor's SHA instructions where it has
// them: a check of 50,000 entries hashes every key. Should OpenSSL offer no SHA-256, Qt's own
// gives the same bytes.
class KeyHasher {
public:
    explicit KeyHasher(const QString &kind)
        : m_prefix(kind.toUtf8() + '\x1f'), m_md(EVP_MD_fetch(nullptr, "SHA256", nullptr)), m_context(EVP_MD_CTX_new())
    {}
    ~KeyHasher()
    {
        EVP_MD_CTX_free(m_context);
        EVP_MD_free(m_md);
    }
    KeyHasher(const KeyHasher &) = delete;
    KeyHasher &operator=(const KeyHasher &) = delete;

    qint64 operator()(const QString &key)
    {
        const QByteArray utf8 = key.toUtf8();
        unsigned char digest[EVP_MAX_MD_SIZE];
        if (!m_md || !m_context || !EVP_DigestInit_ex2(m_context, m_md, nullptr)
            || !EVP_DigestUpdate(m_context, m_prefix.constData(), size_t(m_prefix.size()))
            || !EVP_DigestUpdate(m_context, utf8.constData(), size_t(utf8.size()))
            || !EVP_DigestFinal_ex(m_context, digest, nullptr)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(m_prefix);
            hash.addData(utf8);
            std::memcpy(digest, hash.resultView().data(), sizeof(qint64));
        }
        qint64 value;
        std::memcpy(&value, digest, sizeof value);
        return value;
    }

private:
    QByteArray m_prefix;
    EVP_MD *m_md;
    EVP_MD_CTX *m_context;
};

// The keys' hashes, sorted and without repeats, as the blob stores them.
QByteArray sortedHashes(const QString &kind, const std::vector<QString> &keys)
{
    KeyHasher keyHash(kind);
    std::vector<qint64> hashes;
    hashes.reserve(keys.size());
    for (const QString &key : keys)
        hashes.push_back(keyHash(key));
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    return QByteArray(reinterpret_cast<const char *>(hashes.data()), qsizetype(hashes.size() * sizeof(qint64)));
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

QString exportTimeText(const QDateTime &time)
{
    return time.toString(kTimeFormat);
}

QString historyDatabasePath()
{
    return dataDirectory() + QStringLiteral("/HISTORY.WDB");
}

bool exportHistoryExists()
{
    return QFileInfo::exists(historyDatabasePath());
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
    CppSQLite3Statement exportRow = db.prepare(
        "INSERT INTO VELM_EXPORT(time, kind, file, sha256, count, total, entry_hashes) VALUES(?, ?, ?, ?, ?, ?, ?);");
    exportRow.bindText(1, record.time.toString(kTimeFormat));
    exportRow.bindText(2, record.kind);
    exportRow.bindText(3, record.file);
    exportRow.bindText(4, record.sha256);
    exportRow.bindInteger(5, record.count);
    exportRow.bindText(6, record.total);
    exportRow.bindBlob(7, sortedHashes(record.kind, record.entryKeys));
    exportRow.execute();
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

std::vector<std::optional<ExportRecord>> latestExportsOf(const QString &kind, size_t count,
                                                         const std::function<QString(size_t)> &keyOf,
                                                         const QDateTime &since)
{
    std::vector<std::optional<ExportRecord>> found(count);
    CppSQLite3DB db;
    if (count == 0 || !openForReading(db))
        return found;
    // The list's hashes in order, each with its entry, walked beside each export's sorted hashes.
    std::vector<std::pair<qint64, size_t>> wanted;
    wanted.reserve(count);
    KeyHasher keyHash(kind);
    for (size_t i = 0; i < count; ++i)
        wanted.emplace_back(keyHash(keyOf(i)), i);
    std::sort(wanted.begin(), wanted.end());
    size_t unfound = count;
    CppSQLite3Statement select =
        db.prepare("SELECT time, kind, file, sha256, count, total, entry_hashes FROM VELM_EXPORT "
                   "WHERE time >= ? AND kind = ? ORDER BY time DESC, id DESC;");
    select.bindText(1, since.toString(kTimeFormat));
    select.bindText(2, kind);
    // Newest first: the first export that holds a key is its latest.
    for (CppSQLite3Query q = select.query(); !q.atEnd() && unfound > 0; q.next()) {
        const QByteArray blob = q.blob(6);
        std::vector<qint64> hashes(size_t(blob.size()) / sizeof(qint64));
        std::memcpy(hashes.data(), blob.constData(), hashes.size() * sizeof(qint64));
        const size_t count = hashes.size();
        std::optional<ExportRecord> record;
        size_t at = 0;
        for (const auto &[hash, entry] : wanted) {
            while (at < count && hashes[at] < hash)
                ++at;
            if (at == count)
                break;
            if (hashes[at] != hash || found[entry])
                continue;
            if (!record)
                record = recordOf(q);
            found[entry] = record;
            --unfound;
        }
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
