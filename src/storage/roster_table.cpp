/*
 * Builds each statement for one roster table from its layout and runs it through the CppSQLite3
 * wrapper. Only table and column names from the layout go into the SQL text; every value is bound,
 * in the same order the placeholders appear. Each operation first gets the handle through
 * database(), which throws when the pointer is null, and then holds a LockWaitBound for its whole
 * run. Rows come back with the rowid from result column 0 and the cells from the columns after it.
 */
#include "storage/roster_table.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_transaction.h"

namespace {

// The rowid and the layout's cells of the cursor's current row.
RosterRow currentRow(const CppSQLite3Query &cursor, int cellCount)
{
    RosterRow row;
    row.rowid = cursor.integer(0);
    row.cells.reserve(cellCount);
    // Cell n is read from result column n + 1, because selectColumns puts the rowid first.
    for (int cell = 0; cell < cellCount; ++cell)
        row.cells.append(cursor.text(cell + 1));
    return row;
}

void bindCells(CppSQLite3Statement &statement, const QStringList &cells, int count)
{
    for (int cell = 0; cell < count; ++cell)
        statement.bindText(cell + 1, cell < cells.size() ? cells[cell] : QString());
}

// Roster operations run on the window's thread, so each bounds its own lock wait instead of
// trusting the handle's (a minute unless set): a roster another program keeps locked fails
// fast as busy, and the caller keeps what the user typed for another try. The handle's wait
// comes back afterwards for whoever else uses it.
class LockWaitBound {
public:
    explicit LockWaitBound(CppSQLite3DB &db) : m_db(db), m_wait(db.busyTimeout())
    {
        // The bound only lowers the wait: a handle whose wait is already at most lockWaitMs keeps
        // it.
        if (m_wait > RosterTable::lockWaitMs)
            m_db.setBusyTimeout(RosterTable::lockWaitMs);
    }
    ~LockWaitBound()
    {
        // The wait is put back only when it differs from the one saved on entry.
        if (m_db.busyTimeout() != m_wait)
            m_db.setBusyTimeout(m_wait);
    }
    LockWaitBound(const LockWaitBound &) = delete;
    LockWaitBound &operator=(const LockWaitBound &) = delete;

private:
    CppSQLite3DB &m_db;
    const int m_wait;
};

}  // namespace

RosterTable::RosterTable(CppSQLite3DB *db, const RosterTableLayout &layout) : m_db(db), m_layout(layout) {}

CppSQLite3DB &RosterTable::database() const
{
    if (!m_db)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Database not open"));
    return *m_db;
}

// "SELECT rowid,<columns> FROM <table>"
QByteArray RosterTable::selectColumns() const
{
    QByteArray sql("SELECT rowid");
    for (const char *column : m_layout.columns)
        sql.append(',').append(column);
    return sql.append(" FROM ").append(m_layout.name);
}

// " WHERE a=? AND b=?" for the conditions' columns, in their order.
QByteArray RosterTable::whereClause(const std::vector<RosterMatch> &where) const
{
    QByteArray sql;
    for (const RosterMatch &match : where)
        sql.append(sql.isEmpty() ? " WHERE " : " AND ").append(m_layout.columns.at(size_t(match.column))).append("=?");
    return sql;
}

void RosterTable::selectAll(std::vector<RosterRow> &rows) const
{
    // The bound is declared first, so it is destroyed after the statement and cursor, and the wait
    // comes back only once they are gone.
    const LockWaitBound bound(database());
    const int cellCount = int(m_layout.columns.size());
    CppSQLite3Statement statement = database().prepare(selectColumns().append(';').constData());
    for (CppSQLite3Query cursor = statement.query(); !cursor.atEnd(); cursor.next())
        rows.push_back(currentRow(cursor, cellCount));
}

std::optional<QStringList> RosterTable::read(qint64 rowid) const
{
    const LockWaitBound bound(database());
    CppSQLite3Statement statement = database().prepare(selectColumns().append(" WHERE rowid=?;").constData());
    statement.bindInteger(1, rowid);
    const CppSQLite3Query cursor = statement.query();
    if (cursor.atEnd())
        return std::nullopt;
    return currentRow(cursor, int(m_layout.columns.size())).cells;
}

std::optional<QStringList> RosterTable::first(const std::vector<RosterMatch> &where) const
{
    const LockWaitBound bound(database());
    CppSQLite3Statement statement =
        database().prepare(selectColumns().append(whereClause(where)).append(';').constData());
    // Parameters are bound from 1, in the order whereClause wrote the columns.
    for (size_t i = 0; i < where.size(); ++i)
        statement.bindText(int(i) + 1, where[i].value);
    const CppSQLite3Query cursor = statement.query();
    if (cursor.atEnd())
        return std::nullopt;
    return currentRow(cursor, int(m_layout.columns.size())).cells;
}

bool RosterTable::contains(const std::vector<RosterMatch> &where, std::optional<qint64> except) const
{
    const LockWaitBound bound(database());
    // Only whether a first row exists matters, so every column is selected.
    QByteArray sql = QByteArray("SELECT * FROM ").append(m_layout.name).append(whereClause(where));
    if (except)
        sql.append(where.empty() ? " WHERE rowid<>?" : " AND rowid<>?");
    CppSQLite3Statement statement = database().prepare(sql.append(';').constData());
    for (size_t i = 0; i < where.size(); ++i)
        statement.bindText(int(i) + 1, where[i].value);
    if (except)
        statement.bindInteger(int(where.size()) + 1, *except);
    return !statement.query().atEnd();
}

int RosterTable::insert(const QStringList &cells)
{
    const LockWaitBound bound(database());
    CppSQLite3Statement statement = database().prepare(m_layout.insertSql);
    bindCells(statement, cells, int(m_layout.columns.size()));
    return statement.execute();
}

int RosterTable::update(qint64 rowid, const QStringList &cells)
{
    const LockWaitBound bound(database());
    QByteArray sql = QByteArray("UPDATE ").append(m_layout.name).append(" SET ");
    for (size_t i = 0; i < m_layout.columns.size(); ++i)
        sql.append(i ? "," : "").append(m_layout.columns[i]).append("=?");
    CppSQLite3Statement statement = database().prepare(sql.append(" WHERE rowid=?;").constData());
    const int cellCount = int(m_layout.columns.size());
    bindCells(statement, cells, cellCount);
    statement.bindInteger(cellCount + 1, rowid);
    return statement.execute();
}

int RosterTable::remove(const std::vector<qint64> &rowids)
{
    CppSQLite3DB &db = database();
    // database() runs before the empty check, so a null handle throws even with nothing to remove.
    if (rowids.empty())
        return 0;
    const LockWaitBound bound(db);
    CppSQLite3Transaction transaction(db);
    int removed = 0;
    {
        // The inner block finalizes the statement before the commit runs.
        CppSQLite3Statement statement =
            db.prepare(QByteArray("DELETE FROM ").append(m_layout.name).append(" WHERE rowid=?;").constData());
        for (qint64 rowid : rowids) {
            statement.bindInteger(1, rowid);
            // A rowid that is already gone, or repeated, deletes nothing and adds 0, so removed
            // can be less than rowids.size().
            removed += statement.execute();
        }
    }
    // The commit is reached only when every delete succeeded; an exception leaves the transaction
    // uncommitted.
    transaction.commit();
    return removed;
}
