/*
 * Holds one compiled statement that it finalizes at destruction, move assignment or finalize. Each
 * bind, execute and query resets it first, so a cursor it handed out, which shares the statement
 * without owning it, is ended by any of them; bindings persist across resets.
 */
#include "storage/cpp_sqlite3_statement.h"

#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_query.h"

#include <sqlite3.h>
#include <utility>

CppSQLite3Statement::CppSQLite3Statement(sqlite3 *db, sqlite3_stmt *vm) : m_db(db), m_vm(vm) {}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_vm(std::exchange(other.m_vm, nullptr))
{}

CppSQLite3Statement &CppSQLite3Statement::operator=(CppSQLite3Statement &&other) noexcept
{
    if (this != &other) {
        if (m_vm)
            sqlite3_finalize(m_vm);
        m_db = std::exchange(other.m_db, nullptr);
        m_vm = std::exchange(other.m_vm, nullptr);
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    if (m_vm)
        sqlite3_finalize(m_vm);
}

void CppSQLite3Statement::checkDB() const
{
    if (!m_db)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Database not open"));
}

void CppSQLite3Statement::checkVM() const
{
    if (!m_vm)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Null Virtual Machine pointer"));
}

void CppSQLite3Statement::bindText(int param, const QString &text)
{
    checkVM();
    sqlite3_reset(m_vm);  // a query left on a row holds the statement; bindings survive a reset
    static const char16_t emptyText[] = u"";
    // A null pointer would bind NULL, so empty text points at a static empty array instead; the
    // length is in bytes, 4 for "ab".
    const void *units = text.isEmpty() ? static_cast<const void *>(emptyText) : static_cast<const void *>(text.utf16());
    // SQLITE_TRANSIENT makes SQLite copy the text, so the QString may change or go away after the
    // call.
    const int rc = sqlite3_bind_text16(m_vm, param, units, int(text.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, QStringLiteral("Error binding string param"));
}

void CppSQLite3Statement::bindInteger(int param, qint64 value)
{
    checkVM();
    sqlite3_reset(m_vm);
    const int rc = sqlite3_bind_int64(m_vm, param, value);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, QStringLiteral("Error binding integer param"));
}

void CppSQLite3Statement::raiseAfterFailedStep()
{
    // After a failed step, reset answers that step's error code; the message comes from the
    // connection.
    const int rc = sqlite3_reset(m_vm);
    throw CppSQLite3Exception(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void CppSQLite3Statement::bindBlob(int param, const QByteArray &bytes)
{
    checkVM();
    sqlite3_reset(m_vm);
    const int rc = sqlite3_bind_blob(m_vm, param, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, QStringLiteral("Error binding blob param"));
}

int CppSQLite3Statement::execute()
{
    checkDB();
    checkVM();
    // A cursor abandoned half-way leaves the statement mid-result; start from the top.
    sqlite3_reset(m_vm);
    const int rc = sqlite3_step(m_vm);
    if (rc != SQLITE_DONE)
        raiseAfterFailedStep();
    // The count is read before the closing reset, whose own failure is raised too.
    const int changes = sqlite3_changes(m_db);
    const int resetRc = sqlite3_reset(m_vm);
    if (resetRc != SQLITE_OK)
        throw CppSQLite3Exception(resetRc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    return changes;
}

CppSQLite3Query CppSQLite3Statement::query()
{
    checkDB();
    checkVM();
    sqlite3_reset(m_vm);
    const int rc = sqlite3_step(m_vm);
    // The cursor does not own the statement (last argument false): it stays with this object, and
    // binding or running it again resets the cursor along with it.
    if (rc == SQLITE_DONE)
        return CppSQLite3Query(m_db, m_vm, true, false);
    if (rc == SQLITE_ROW)
        return CppSQLite3Query(m_db, m_vm, false, false);
    raiseAfterFailedStep();
}

void CppSQLite3Statement::finalize()
{
    if (m_vm) {
        const int rc = sqlite3_finalize(m_vm);
        // The pointer is cleared before raising so the destructor does not finalize the statement
        // twice.
        m_vm = nullptr;
        if (rc != SQLITE_OK)
            throw CppSQLite3Exception(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
}
