#pragma once
// One roster table of ROSTER.WDB, its rows named by identity (SQLite's rowid), never by
// their ordinal: a row keeps its rowid while other rows come and go, also through a
// second running copy of the program. Every value is a bound parameter. Full selects
// come in the table's unordered order, the order the roster lists show.
// Every operation raises CppSQLite3Exception on a storage failure, and "Database not
// open" when the handle is null or closed. No operation waits longer than lockWaitMs for
// a lock another program holds, whatever wait the handle was given: it fails as busy then.

#include "storage/roster_layouts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CppSQLite3DB;

struct RosterRow {
    qint64 rowid = 0;
    QStringList cells;  // one per layout column; NULL reads as empty text
};

// A condition "column = value" of a search or an existence test.
struct RosterMatch {
    template <class Column> RosterMatch(Column column, QString value) : column(int(column)), value(std::move(value)) {}
    int column;
    QString value;
};

class RosterTable {
public:
    // The longest an operation waits for another program's lock before it fails as busy.
    static constexpr int lockWaitMs = 2000;

    RosterTable(CppSQLite3DB *db, const RosterTableLayout &layout);

    // Appends every row to `rows`, in table order. On a failure the rows read so far stay.
    void selectAll(std::vector<RosterRow> &rows) const;
    // The row with this rowid; nothing when it is gone.
    std::optional<QStringList> read(qint64 rowid) const;
    // The first row, in table order, that meets every condition; nothing when none does.
    std::optional<QStringList> first(const std::vector<RosterMatch> &where) const;
    // Whether a row meets every condition, leaving out the row `except` when given.
    bool contains(const std::vector<RosterMatch> &where, std::optional<qint64> except = std::nullopt) const;

    // Each answers the number of rows changed: insert 1; update 0 when the row is gone.
    int insert(const QStringList &cells);
    int update(qint64 rowid, const QStringList &cells);
    // Deletes the rows in one transaction: all of them or, on a failure, none.
    int remove(const std::vector<qint64> &rowids);

private:
    CppSQLite3DB &database() const;
    QByteArray selectColumns() const;
    QByteArray whereClause(const std::vector<RosterMatch> &where) const;

    CppSQLite3DB *m_db;
    const RosterTableLayout &m_layout;
};
