#pragma once
// A forward cursor over the rows of one executed statement. It owns the compiled
// statement when CppSQLite3DB::query made it; a cursor made by
// CppSQLite3Statement::query leaves the statement to it and must not outlive it.
// Move-only: a move hands the compiled statement over and leaves the source empty.

#include <QByteArray>
#include <QString>
#include <QStringView>

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3Query {
public:
    CppSQLite3Query() = default;
    CppSQLite3Query(CppSQLite3Query &&other) noexcept;
    CppSQLite3Query &operator=(CppSQLite3Query &&other) noexcept;
    CppSQLite3Query(const CppSQLite3Query &) = delete;
    CppSQLite3Query &operator=(const CppSQLite3Query &) = delete;
    ~CppSQLite3Query();

    // True when there is no current row.
    bool atEnd() const;
    // Moves to the next row; a failed step ends the cursor and raises.
    void next();
    int columnCount() const;
    // Index of the first result column named exactly `name` (letter case counts).
    int columnIndex(const char *name) const;
    // The column's text in full Unicode; `nullText` when the column holds NULL.
    QString text(const char *name, const QString &nullText = {}) const;
    QString text(int column, const QString &nullText = {}) const;
    // The column's text in place, valid until the cursor moves; NULL reads as empty. For
    // passes over many rows that keep few of them: a database kept in UTF-16 converts nothing.
    QStringView textView(int column) const;
    // The column as a 64-bit integer (a rowid); NULL reads as 0.
    qint64 integer(int column) const;
    // The column's bytes as a blob; NULL reads as empty.
    QByteArray blob(int column) const;
    void finalize();

private:
    friend class CppSQLite3DB;
    friend class CppSQLite3Statement;
    CppSQLite3Query(sqlite3 *db, sqlite3_stmt *vm, bool atEnd, bool ownsVM);

    void checkVM() const;
    void checkColumn(int column) const;
    void release() noexcept;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_vm = nullptr;
    bool m_atEnd = true;
    int m_columnCount = 0;
    bool m_ownsVM = false;
};
