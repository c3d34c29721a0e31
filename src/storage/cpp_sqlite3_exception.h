#pragma once
// The one error type of the storage layer: an SQLite result code (or 1000 for the
// layer's own checks) and the message "NAME[code]: detail" built when it is made.

#include <QString>

class CppSQLite3Exception {
public:
    // Code of the errors that the storage layer detects itself.
    static constexpr int layerError = 1000;

    CppSQLite3Exception(int code, const QString &detail);

    int code() const { return m_code; }
    const QString &message() const { return m_message; }
    // Whether a lock another connection holds refused the operation (SQLITE_BUSY, SQLITE_LOCKED).
    bool busy() const;
    // Whether SQLite found the file not a database or damaged (SQLITE_NOTADB, SQLITE_CORRUPT).
    bool damagedFile() const;

private:
    int m_code;
    QString m_message;
};
