#pragma once
// The names the bank directory VLM.WDB gives to clearing numbers, read for the numbers a
// batch holds: head offices from VELM_BANK, branches from VELM_BRANCH.

#include <QSet>
#include <QString>

#include <functional>
#include <map>

class CppSQLite3DB;

// Number -> name; found by a view of a number as well (std::less<>).
using ClearingNames = std::map<QString, QString, std::less<>>;

struct DirectoryNames {
    bool read = false;          // false: no directory, or it could not be read
    QString failure;            // why not, when not read
    ClearingNames headOffices;  // the wanted numbers found
    ClearingNames branches;
};

// One pass over each table, keeping the rows whose number is wanted; a table without a
// wanted number is not read. A closed handle, a missing table or a storage error gives
// an answer that was not read. Raises nothing.
DirectoryNames directoryNamesOf(CppSQLite3DB *directory, const QSet<QString> &headOfficeNumbers,
                                const QSet<QString> &branchNumbers);
