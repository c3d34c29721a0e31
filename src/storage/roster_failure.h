#pragma once
// The words the user reads when the roster fails: a roster another program keeps locked,
// and a ROSTER.WDB that SQLite cannot read, set aside for a fresh one.

#include <QString>

class CppSQLite3Exception;

// "账户名册正被其他程序使用，请稍后再试。" when another program holds the roster locked,
// else the storage layer's own message.
QString rosterFailureMessage(const CppSQLite3Exception &failure);

// For a roster file at `path` that opened with a damaged-file failure: what SQLite found, and
// `asidePath`, where the file now is beside a fresh roster, or, when `asidePath` is empty,
// that it could not be moved, is left as it was and the roster cannot be used.
QString damagedRosterMessage(const CppSQLite3Exception &failure, const QString &path, const QString &asidePath);
