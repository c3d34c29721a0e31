#pragma once
// Another running program holding ROSTER.WDB locked, through a connection of its own,
// while the object lives (or until release()); its transaction is never committed.

#include "storage/cpp_sqlite3_db.h"
#include "storage/data_folder.h"

class RosterLock {
public:
    // "BEGIN IMMEDIATE;" takes the write lock (others still read), "BEGIN EXCLUSIVE;" every lock.
    explicit RosterLock(const char *begin = "BEGIN IMMEDIATE;")
    {
        m_db.open(rosterDatabasePath());
        m_db.execute(begin);
    }
    // Closing the connection ends the transaction, and the lock with it.
    void release() { m_db.close(); }

private:
    CppSQLite3DB m_db;
};
