/*
 * Writes a fresh SQLite directory file. buildDirectoryDatabase opens it through Database and sets
 * the page size and encoding while the file is still empty, which is the only time SQLite lets
 * them be set. It turns journalling and syncing off, creates both tables from the stored
 * statements, inserts the head offices and then the branches in one transaction, closes, and
 * finally fsyncs the file itself. Every SQLite failure throws std::runtime_error carrying SQLite's
 * message.
 */
#include "directory/directory_database_writer.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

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
    // After a successful close() m_db is null, and sqlite3_close does nothing with a null handle.
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execute(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    // Inserts the rows; the statement's third parameter, if it has one, is the head office,
    // NULL when empty.
    void insertAll(const char *sql, const std::vector<DirectoryEntry> &rows)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(sql);
        // The VELM_BANK insert has two parameters and the VELM_BRANCH insert has three, so only
        // branches bind a head office.
        const bool headOffice = sqlite3_bind_parameter_count(statement) == 3;
        const auto bind = [statement](int column, const QString &text) {
            // SQLITE_STATIC does not copy the text, so the row must stay alive until the step that
            // uses it. The length is in bytes, two for each UTF-16 unit.
            sqlite3_bind_text16(statement, column, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
        };
        for (const DirectoryEntry &row : rows) {
            bind(1, row.number);
            bind(2, row.name);
            // A parameter that is left unbound is NULL in SQLite, and this is how an empty head
            // office becomes NULL.
            if (headOffice && !row.headOffice.isEmpty())
                bind(3, row.headOffice);
            if (sqlite3_step(statement) != SQLITE_DONE) {
                // The statement is finalized here because fail throws and would otherwise leak it.
                sqlite3_finalize(statement);
                fail(sql);
            }
            sqlite3_reset(statement);
            // Without clearing, a branch with no head office would reuse the previous row's value
            // for parameter 3.
            sqlite3_clear_bindings(statement);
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
        // m_db is null only when sqlite3_open_v2 could not allocate a handle at all.
        throw std::runtime_error(std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    }

    sqlite3 *m_db = nullptr;
};

}  // namespace

void buildDirectoryDatabase(const QString &path, const std::vector<DirectoryEntry> &headOffices,
                            const std::vector<DirectoryEntry> &branches)
{
    Database db(path);
    db.execute("PRAGMA page_size=1024;");
    db.execute("PRAGMA encoding=\"UTF-16le\";");
    // Written once and synced below: no journal, no syncing on the way.
    db.execute("PRAGMA journal_mode=OFF;");
    db.execute("PRAGMA synchronous=OFF;");
    db.execute(kCreateBank);
    db.execute(kCreateBranch);
    db.execute("BEGIN;");
    db.insertAll("INSERT INTO VELM_BANK(bank_no, bank_name) VALUES(?, ?);", headOffices);
    db.insertAll("INSERT INTO VELM_BRANCH(branch_no, branch_name, bank_no) VALUES(?, ?, ?);", branches);
    db.execute("COMMIT;");
    db.close();
    // With synchronous=OFF SQLite never syncs, so the closed file is reopened here only to fsync
    // it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // A file that could not be reopened counts as not synced.
    if (!synced)
        throw std::runtime_error("cannot sync " + path.toStdString());
}
