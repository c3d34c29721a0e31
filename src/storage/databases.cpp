#include "storage/databases.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage/data_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

// The stored schema text of the roster tables, whitespace included.
const char *const createPayrollTable = "CREATE TABLE VELM_PAYROLL( id TEXT(32), account TEXT(40), \t\t\t\t\t\t\t   "
                                       "name TEXT(10), money TEXT(20), mark TEXT(128));";
const char *const createTransferRosterTable =
    "CREATE TABLE VELM_PAYMENT( account TEXT(40), name TEXT(40), \t\t\t\t\t\t\t"
    "banktype TEXT(4), headofficename TEXT(40), headofficeNO TEXT(30), \t\t\t\t\t\t\t"
    "branchname TEXT(50), branchNO TEXT(30), money TEXT(20),purpose TEXT(10),\t\t\t\t\t\t\t"
    "accounttype TEXT(10));";

void createMissingRosterTables(CppSQLite3DB &db)
{
    // Reading the schema first makes a file that is not a database fail with SQLite's own words.
    db.execute("SELECT count(*) FROM sqlite_master;");
    if (db.hasTable(QStringLiteral("VELM_PAYROLL")) && db.hasTable(QStringLiteral("VELM_PAYMENT")))
        return;
    // Checked again under the write lock: another copy of the program may be creating them.
    CppSQLite3Transaction transaction(db);
    if (!db.hasTable(QStringLiteral("VELM_PAYROLL")))
        db.execute(createPayrollTable);
    if (!db.hasTable(QStringLiteral("VELM_PAYMENT")))
        db.execute(createTransferRosterTable);
    transaction.commit();
}

}  // namespace

bool holdsBankDirectory(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    try {
        CppSQLite3DB probe;
        probe.open(path);
        return probe.hasTable(QStringLiteral("VELM_BANK")) && probe.hasTable(QStringLiteral("VELM_BRANCH"));
    } catch (const CppSQLite3Exception &) {
        return false;
    }
}

void openRosterDatabase(CppSQLite3DB &db)
{
    // Made private before SQLite creates it: SQLite gives its journal the file's permissions.
    const QString path = rosterDatabasePath();
    createPrivateFile(path);
    db.open(path);
    try {
        createMissingRosterTables(db);
    } catch (const CppSQLite3Exception &) {
        db.close();
        throw;
    }
}

void openDirectoryDatabase(CppSQLite3DB &db, const QString &sourcePath)
{
    const QString path = directoryDatabasePath();
    const QFileInfo entry(path);
    // A link, whatever it points at, is replaced by a file of our own: what lies outside the
    // data folder is neither written nor trusted.
    if (entry.isSymLink() || (!entry.isDir() && !holdsBankDirectory(path))) {
        // A failed write leaves the file as it was; the open below meets what is there.
        writeResourceToFile(sourcePath, path);
    }
    db.open(path);
    // Only ever read, and every name search scans a whole table: map the file into
    // memory instead of reading it a page at a time.
    db.execute("PRAGMA mmap_size=268435456;");
}

bool writeResourceToFile(const QString &resourcePath, const QString &path)
{
    QFile source(resourcePath);
    if (!source.open(QIODevice::ReadOnly) || source.size() <= 0)
        return false;
    // Written beside the name itself (never beside a link's target) and renamed onto the name,
    // which replaces whatever entry bears it, a link included, and never writes through it.
    const QFileInfo name(path);
    QTemporaryFile target(name.absolutePath() + u'/' + name.fileName() + QStringLiteral(".XXXXXX"));
    if (!target.open())
        return false;
    constexpr qint64 chunkSize = 1 << 20;
    qint64 copied = 0;
    while (copied < source.size()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;  // the unfinished temporary file is removed with `target`
        copied += chunk.size();
    }
    if (!source.atEnd() || !target.flush() || ::fsync(target.handle()) != 0)
        return false;
    if (std::rename(QFile::encodeName(target.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    target.setAutoRemove(false);
    return true;
}
