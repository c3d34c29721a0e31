#pragma once
// One compiled SQL statement with bound parameters. It stays compiled between
// executions and keeps its bindings; every execution starts from the top.
// Move-only: a move hands the compiled statement over and leaves the source empty.

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;
class CppSQLite3Query;

class CppSQLite3Statement {
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(CppSQLite3Statement &&other) noexcept;
    CppSQLite3Statement &operator=(CppSQLite3Statement &&other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement &) = delete;
    CppSQLite3Statement &operator=(const CppSQLite3Statement &) = delete;
    ~CppSQLite3Statement();

    // Binding ends a query left on a row; the other bindings stay.
    // Binds parameter `param` (1-based) to the text as it is; a null or empty
    // QString binds the empty text, never NULL.
    void bindText(int param, const QString &text);
    // Binds parameter `param` (1-based) to a 64-bit integer (a rowid).
    void bindInteger(int param, qint64 value);
    // Binds parameter `param` (1-based) to the bytes as a blob, copied.
    void bindBlob(int param, const QByteArray &bytes);
    // Runs the statement to its end and answers the number of rows changed.
    int execute();
    // Runs the statement and returns a cursor on its first row (or at end).
    // The cursor must not outlive this statement.
    CppSQLite3Query query();
    void finalize();

private:
    friend class CppSQLite3DB;
    CppSQLite3Statement(sqlite3 *db, sqlite3_stmt *vm);

    void checkDB() const;
    void checkVM() const;
    [[noreturn]] void raiseAfterFailedStep();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_vm = nullptr;
};
