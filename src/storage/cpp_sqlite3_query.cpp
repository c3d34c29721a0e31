/*
 * Reads the rows of one executed statement through SQLite's column calls, raising
 * CppSQLite3Exception on a bad index, name or step. Only an owned statement is finalized, by
 * release, the destructor, move assignment or finalize; once the pointer is cleared, every read
 * raises.
 */
#include "storage/cpp_sqlite3_query.h"

#include "storage/cpp_sqlite3_exception.h"

#include <cstring>
#include <sqlite3.h>
#include <utility>

// The column count is read once here; a null statement gives 0, so every later column check fails.
CppSQLite3Query::CppSQLite3Query(sqlite3 *db, sqlite3_stmt *vm, bool atEnd, bool ownsVM)
    : m_db(db), m_vm(vm), m_atEnd(atEnd), m_columnCount(vm ? sqlite3_column_count(vm) : 0), m_ownsVM(ownsVM)
{}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_vm(std::exchange(other.m_vm, nullptr)),
      m_atEnd(std::exchange(other.m_atEnd, true)), m_columnCount(std::exchange(other.m_columnCount, 0)),
      m_ownsVM(std::exchange(other.m_ownsVM, false))
{}

// The self check keeps release from finalizing the statement about to be taken back; the source is
// left not owning, so its destructor finalizes nothing.
CppSQLite3Query &CppSQLite3Query::operator=(CppSQLite3Query &&other) noexcept
{
    if (this != &other) {
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_vm = std::exchange(other.m_vm, nullptr);
        m_atEnd = std::exchange(other.m_atEnd, true);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_ownsVM = std::exchange(other.m_ownsVM, false);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    release();
}

void CppSQLite3Query::release() noexcept
{
    if (m_vm && m_ownsVM)
        sqlite3_finalize(m_vm);
    m_vm = nullptr;
}

void CppSQLite3Query::checkVM() const
{
    if (!m_vm)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Null Virtual Machine pointer"));
}

void CppSQLite3Query::checkColumn(int column) const
{
    checkVM();
    // Valid indexes run from 0 to the count minus one: with 3 columns, index 3 raises.
    if (column < 0 || column >= m_columnCount)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Invalid field index requested"));
}

bool CppSQLite3Query::atEnd() const
{
    checkVM();
    return m_atEnd;
}

void CppSQLite3Query::next()
{
    checkVM();
    const int rc = sqlite3_step(m_vm);
    if (rc == SQLITE_DONE) {
        m_atEnd = true;
    } else if (rc == SQLITE_ROW) {
        m_atEnd = false;
    } else {
        const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
        release();
        m_atEnd = true;
        throw CppSQLite3Exception(rc, detail);
    }
}

int CppSQLite3Query::columnCount() const
{
    checkVM();
    return m_columnCount;
}

int CppSQLite3Query::columnIndex(const char *name) const
{
    checkVM();
    if (name) {
        // Columns are scanned in order and the first exact match wins; a null name or no match
        // falls through to the raise.
        for (int column = 0; column < m_columnCount; ++column) {
            const char *columnName = sqlite3_column_name(m_vm, column);
            if (columnName && std::strcmp(name, columnName) == 0)
                return column;
        }
    }
    throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Invalid field name requested"));
}

QString CppSQLite3Query::text(const char *name, const QString &nullText) const
{
    return text(columnIndex(name), nullText);
}

QByteArray CppSQLite3Query::blob(int column) const
{
    checkColumn(column);
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_vm, column));
    // The byte count is read after the pointer, as SQLite requires; an empty blob yields a null
    // pointer, hence an empty array.
    return bytes ? QByteArray(bytes, sqlite3_column_bytes(m_vm, column)) : QByteArray();
}

QString CppSQLite3Query::text(int column, const QString &nullText) const
{
    checkColumn(column);
    // Checked first because a NULL column reads as an empty view, which nullText could not
    // otherwise be told apart from.
    if (sqlite3_column_type(m_vm, column) == SQLITE_NULL)
        return nullText;
    return textView(column).toString();
}

QStringView CppSQLite3Query::textView(int column) const
{
    checkColumn(column);
    const auto *units = static_cast<const char16_t *>(sqlite3_column_text16(m_vm, column));
    // The byte count halves to UTF-16 units: 6 bytes for "abc" give a view of 3.
    return units ? QStringView(units, sqlite3_column_bytes16(m_vm, column) / 2) : QStringView();
}

qint64 CppSQLite3Query::integer(int column) const
{
    checkColumn(column);
    return sqlite3_column_int64(m_vm, column);
}

void CppSQLite3Query::finalize()
{
    if (m_vm && m_ownsVM) {
        const int rc = sqlite3_finalize(m_vm);
        m_vm = nullptr;
        // Unlike release, a failing finalize raises; the pointer is cleared first so the
        // destructor does not finalize again.
        if (rc != SQLITE_OK)
            throw CppSQLite3Exception(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    m_vm = nullptr;
}
