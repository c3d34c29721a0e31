/*
 * Runs a LIKE search over a name column of the bank directory and returns the matching names with
 * their numbers. The results are reversed, so the row returned last comes first.
 */
#include "directory/bank_directory_queries.h"

#include "storage/cpp_sqlite3_db.h"

#include <algorithm>
#include <utility>

namespace {

DirectoryMatches findNames(CppSQLite3DB &directory, const char *sql, const char *nameColumn, const char *numberColumn,
                           const QString &key)
{
    DirectoryMatches matches;
    try {
        CppSQLite3Statement statement = directory.prepare(sql);
        // The key is wrapped in % so that a name containing it anywhere matches.
        statement.bindText(1, QLatin1Char('%') + key + QLatin1Char('%'));
        CppSQLite3Query rows = statement.query();
        // Columns are found by name because the query selects every column.
        const int name = rows.columnIndex(nameColumn);
        const int number = rows.columnIndex(numberColumn);
        for (; !rows.atEnd(); rows.next()) {
            QString nameText = rows.text(name);
            QString numberText = rows.text(number);
            matches.names.append(std::move(nameText));
            matches.numbers.append(std::move(numberText));
        }
    } catch (const CppSQLite3Exception &e) {
        matches.error = e;
    }
    // The reversal also covers rows read before an error: A, B, C come back as C, B, A.
    std::reverse(matches.names.begin(), matches.names.end());
    std::reverse(matches.numbers.begin(), matches.numbers.end());
    return matches;
}

}  // namespace

DirectoryMatches findHeadOffices(CppSQLite3DB &directory, const QString &key)
{
    return findNames(directory, "SELECT * FROM VELM_BANK WHERE bank_name LIKE ?;", "bank_name", "bank_no", key);
}

DirectoryMatches findBranches(CppSQLite3DB &directory, const QString &key)
{
    return findNames(directory, "SELECT * FROM VELM_BRANCH WHERE branch_name LIKE ?;", "branch_name", "branch_no", key);
}
