#include "directory/directory_names.h"

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_query.h"

namespace {

// Walks the table once, comparing each row's number in place: cheaper than asking SQLite to
// match a set of numbers, and no row that is not wanted becomes a string.
void readNames(CppSQLite3DB &directory, const char *sql, ClearingNames &names)
{
    if (names.wantedCount() == 0)
        return;
    for (CppSQLite3Query rows = directory.query(sql); !rows.atEnd() && !names.allFound(); rows.next()) {
        if (QString *name = names.nameToFill(rows.textView(0)))
            *name = rows.textView(1).toString();
    }
}

}  // namespace

DirectoryNames directoryNamesOf(CppSQLite3DB *directory, ClearingNames headOffices, ClearingNames branches)
{
    DirectoryNames names;
    if (!directory || !directory->isOpen()) {
        names.failure = QStringLiteral("银行目录未打开");
        return names;
    }
    try {
        if (!directory->hasTable(QStringLiteral("VELM_BANK")) || !directory->hasTable(QStringLiteral("VELM_BRANCH"))) {
            names.failure = QStringLiteral("银行目录中没有VELM_BANK或VELM_BRANCH表");
            return names;
        }
        readNames(*directory, "SELECT bank_no, bank_name FROM VELM_BANK;", headOffices);
        readNames(*directory, "SELECT branch_no, branch_name FROM VELM_BRANCH;", branches);
        names.headOffices = std::move(headOffices);
        names.branches = std::move(branches);
        names.read = true;
    } catch (const CppSQLite3Exception &e) {
        names.failure = e.message();
    }
    return names;
}
