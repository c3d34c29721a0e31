/*
 * Fills both sets of wanted numbers with their names from the directory. It first checks that the
 * handle is open and that both tables exist, and it builds or maps the number index only when a
 * number is wanted. Any storage error becomes the failure text, and read stays false.
 */
#include "directory/directory_names.h"

#include "directory/directory_number_index.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"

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
        // A batch that wants no number skips the index and reads no rows.
        if (headOffices.wantedCount() > 0 || branches.wantedCount() > 0) {
            const DirectoryNumberIndex index = DirectoryNumberIndex::of(*directory);
            headOffices.nameEach([&](QStringView number) { return index.nameOf(DirectoryNumberIndex::HeadOffices, number); });
            branches.nameEach([&](QStringView number) { return index.nameOf(DirectoryNumberIndex::Branches, number); });
        }
        names.headOffices = std::move(headOffices);
        names.branches = std::move(branches);
        names.read = true;
    } catch (const CppSQLite3Exception &e) {
        names.failure = e.message();
    }
    return names;
}
