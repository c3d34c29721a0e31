/*
 * Creates the directory as an SQLite file through a small wrapper that owns the connection and
 * turns every SQLite failure into std::runtime_error with SQLite's message. writeDirectoryDatabase
 * flattens banks and branches into number/name pairs and fixes page size and encoding before any
 * table exists. It then inserts all rows in one transaction and closes explicitly, so a close
 * error surfaces before the rename.
 */
#include "directory_database_writer.h"

#include <QFile>

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The creating statements as stored in the directory, seven tabs and three blanks included.
const char *const kCreateBank = "CREATE TABLE VELM_BANK(bank_no TEXT(32), \t\t\t\t\t\t\t   bank_name TEXT(128))";
const char *const kCreateBranch =
    "CREATE TABLE VELM_BRANCH(branch_no TEXT(32), \t\t\t\t\t\t\t   branch_name TEXT(128), bank_no TEXT(32))";

class Database {
public:
    explicit Database(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail("cannot create");
    }
    // After close() this gets a null handle, which sqlite3_close accepts as a no-op.
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execute(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    // Inserts rows of two text values; a third column, if the statement has one, stays NULL.
    void insertAll(const char *sql, const std::vector<std::pair<QString, QString>> &rows)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(sql);
        for (const auto &[first, second] : rows) {
            // The length is in bytes, twice the UTF-16 unit count; SQLITE_TRANSIENT makes SQLite
            // copy the text, so the strings need not outlive the step.
            sqlite3_bind_text16(statement, 1, first.utf16(), int(first.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_text16(statement, 2, second.utf16(), int(second.size() * 2), SQLITE_TRANSIENT);
            // Finalized here because fail never returns; a statement left pending would also make
            // close fail.
            if (sqlite3_step(statement) != SQLITE_DONE) {
                sqlite3_finalize(statement);
                fail(sql);
            }
            // Reset lets the same prepared statement run for the next row, and the next binds
            // replace the old values.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }

    void close()
    {
        if (sqlite3_close(m_db) != SQLITE_OK)
            fail("cannot close");
        m_db = nullptr;
    }

private:
    [[noreturn]] void fail(const char *what)
    {
        throw std::runtime_error(std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    }

    sqlite3 *m_db = nullptr;
};

}  // namespace

void writeDirectoryDatabase(const QString &path, const std::vector<NamedNumber> &banks,
                            const std::vector<DirectoryRow> &branches)
{
    const QString temporary = path + QStringLiteral(".partial");
    // Removes leftovers of an earlier failed run, which would otherwise be opened with its tables
    // already present, making CREATE TABLE fail.
    QFile::remove(temporary);

    std::vector<std::pair<QString, QString>> bankRows;
    for (const NamedNumber &bank : banks)
        bankRows.emplace_back(bank.number, bank.name);
    std::vector<std::pair<QString, QString>> branchRows;
    for (const DirectoryRow &branch : branches)
        branchRows.emplace_back(branch.number, branch.name);

    try {
        Database db(temporary);
        // Page size and encoding take effect only while the database is still empty, so they must
        // precede the CREATE statements.
        db.execute("PRAGMA page_size=1024;");
        db.execute("PRAGMA encoding=\"UTF-16le\";");
        // No journal and no syncing: a crash can only damage the temporary file, which is then
        // never renamed.
        db.execute("PRAGMA journal_mode=OFF;");
        db.execute("PRAGMA synchronous=OFF;");
        db.execute(kCreateBank);
        db.execute(kCreateBranch);
        db.execute("BEGIN;");
        db.insertAll("INSERT INTO VELM_BANK(bank_no, bank_name) VALUES(?, ?);", bankRows);
        db.insertAll("INSERT INTO VELM_BRANCH(branch_no, branch_name, bank_no) VALUES(?, ?, NULL);", branchRows);
        db.execute("COMMIT;");
        db.close();
    } catch (...) {
        // By now db's destructor has already closed the handle, so the file is free to be removed.
        QFile::remove(temporary);
        throw;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw std::runtime_error("cannot rename the directory into place: " + path.toStdString());
    }
}
