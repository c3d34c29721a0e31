#pragma once
// The two name searches of the bank directory VLM.WDB: head offices (VELM_BANK) and
// branches (VELM_BRANCH) whose name contains a key. Qt Core and storage only.

#include "storage/cpp_sqlite3_exception.h"

#include <QStringList>

#include <optional>

class CppSQLite3DB;

// Matching rows in the order the lookup lists show them: the row the query returned
// last comes first. A name and its number stand at the same position; two rows may
// share a name, so only the position pairs them.
struct DirectoryMatches {
    QStringList names;
    QStringList numbers;
    // The storage error that ended the reading; the rows read before it are kept.
    std::optional<CppSQLite3Exception> error;
};

// Names containing `key` anywhere, by SQLite's LIKE: letter case ignored for Latin
// letters only, and "%" and "_" in the key act as wildcards. The key is bound as a
// parameter in full Unicode. Raises nothing: a storage error ends up in `error`.
DirectoryMatches findHeadOffices(CppSQLite3DB &directory, const QString &key);
DirectoryMatches findBranches(CppSQLite3DB &directory, const QString &key);
