#pragma once
// One database file. Closed from construction until open() succeeds; every
// operation on a closed handle raises "Database not open". Unless told otherwise, each
// operation waits up to one minute for a lock held by another process (a second running copy).

#include "storage/cpp_sqlite3_query.h"
#include "storage/cpp_sqlite3_statement.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3DB {
public:
    CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB &) = delete;
    CppSQLite3DB &operator=(const CppSQLite3DB &) = delete;
    ~CppSQLite3DB();

    enum class OpenMode { ReadWriteCreate, ReadOnly };
    // Opens (unless only read, creating when missing, as UTF-16) the file; a handle that was
    // open is closed first. On failure the handle is left closed and the error raised.
    void open(const QString &path, OpenMode mode = OpenMode::ReadWriteCreate);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // The file the handle has open; empty when closed or for a database in memory.
    QString fileName() const;
    // How long an operation waits for a lock held elsewhere, from now on and at later opens.
    void setBusyTimeout(int milliseconds);
    // The wait setBusyTimeout set last (one minute unless set).
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Runs SQL without parameters and answers the number of rows changed.
    int execute(const char *sql);
    // Runs a query and returns a cursor (owning its statement) on the first row or at end.
    CppSQLite3Query query(const char *sql);
    // The leading integer of column 0 of the first row.
    int queryInteger(const char *sql);
    CppSQLite3Statement prepare(const char *sql);
    // Whether a table of exactly this name (letter case counts) exists.
    bool hasTable(const QString &name);

private:
    void checkDB() const;
    sqlite3_stmt *compile(const char *sql);

    sqlite3 *m_db = nullptr;
    int m_busyTimeoutMs;
};
