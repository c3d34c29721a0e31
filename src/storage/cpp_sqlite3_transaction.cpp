/*
 * Brackets a write transaction with SQL sent through CppSQLite3DB::execute: BEGIN IMMEDIATE at
 * construction, ROLLBACK at destruction while m_open holds.
 */
#include "storage/cpp_sqlite3_transaction.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"

CppSQLite3Transaction::CppSQLite3Transaction(CppSQLite3DB &db) : m_db(db)
{
    m_db.execute("BEGIN IMMEDIATE;");
}

CppSQLite3Transaction::~CppSQLite3Transaction()
{
    if (!m_open)
        return;
    try {
        m_db.execute("ROLLBACK;");
    } catch (const CppSQLite3Exception &) {
        // Nothing to undo when SQLite already ended the transaction itself.
    }
}

void CppSQLite3Transaction::commit()
{
    m_db.execute("COMMIT;");
    // Cleared only after COMMIT succeeds, so a failed commit still rolls back.
    m_open = false;
}
