#include "storage/cpp_sqlite3_db.h"

#include "storage/cpp_sqlite3_exception.h"

#include <QFile>

#include <climits>
#include <sqlite3.h>

namespace {

// The leading decimal integer of a text (blanks, an optional sign, digits); 0 when none.
int leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    if (negative)
        return int(-value < INT_MIN ? INT_MIN : -value);
    return int(value > INT_MAX ? INT_MAX : value);
}

int scalarInteger(const CppSQLite3Query &cursor)
{
    if (cursor.atEnd() || cursor.columnCount() < 1)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Invalid scalar query"));
    return leadingInteger(cursor.text(0));
}

}  // namespace

CppSQLite3DB::CppSQLite3DB() : m_busyTimeoutMs(60000) {}

CppSQLite3DB::~CppSQLite3DB()
{
    close();
}

void CppSQLite3DB::open(const QString &path, OpenMode mode)
{
    close();
    // A handle serves one thread at a time, so SQLite need not lock it at every call: a pass
    // over a directory of 120,000 branches makes several calls a row.
    const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, access | SQLITE_OPEN_NOMUTEX, nullptr);
    // A file created here keeps its texts in UTF-16, as files made before did; a file that
    // holds anything keeps its own encoding.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "PRAGMA encoding=\"UTF-16\";", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        throw CppSQLite3Exception(rc, detail);
    }
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

QString CppSQLite3DB::fileName() const
{
    const char *name = m_db ? sqlite3_db_filename(m_db, "main") : nullptr;
    return name ? QFile::decodeName(name) : QString();
}

void CppSQLite3DB::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void CppSQLite3DB::close()
{
    if (m_db) {
        // Statements still alive keep the connection until they are finalised.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void CppSQLite3DB::checkDB() const
{
    if (!m_db)
        throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Database not open"));
}

sqlite3_stmt *CppSQLite3DB::compile(const char *sql)
{
    checkDB();
    sqlite3_stmt *vm = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &vm, nullptr);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, QString());
    return vm;
}

int CppSQLite3DB::execute(const char *sql)
{
    checkDB();
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(error);
        sqlite3_free(error);
        throw CppSQLite3Exception(rc, detail);
    }
    return sqlite3_changes(m_db);
}

CppSQLite3Query CppSQLite3DB::query(const char *sql)
{
    sqlite3_stmt *vm = compile(sql);
    if (!vm)  // SQL without a statement (blank or a comment) yields no cursor
        return CppSQLite3Query(m_db, nullptr, true, true);
    const int rc = sqlite3_step(vm);
    if (rc == SQLITE_DONE)
        return CppSQLite3Query(m_db, vm, true, true);
    if (rc == SQLITE_ROW)
        return CppSQLite3Query(m_db, vm, false, true);
    const int finalizeRc = sqlite3_finalize(vm);
    throw CppSQLite3Exception(finalizeRc, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

int CppSQLite3DB::queryInteger(const char *sql)
{
    return scalarInteger(query(sql));
}

CppSQLite3Statement CppSQLite3DB::prepare(const char *sql)
{
    return CppSQLite3Statement(m_db, compile(sql));
}

bool CppSQLite3DB::hasTable(const QString &name)
{
    CppSQLite3Statement statement = prepare("select count(*) from sqlite_master where type='table' and name=?");
    statement.bindText(1, name);
    return scalarInteger(statement.query()) > 0;
}
