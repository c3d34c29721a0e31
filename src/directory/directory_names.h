#pragma once
// The names the bank directory VLM.WDB gives to clearing numbers, read for the numbers a
// batch holds: head offices from VELM_BANK, branches from VELM_BRANCH.

#include "directory/clearing_names.h"

#include <QString>

class CppSQLite3DB;

struct DirectoryNames {
    bool read = false;          // false: no directory, or it could not be read
    QString failure;            // why not, when not read
    ClearingNames headOffices;  // the wanted numbers, with the names found
    ClearingNames branches;
};

// Answered from the directory's number index (made first when missing or out of date); a
// batch that wants no number reads nothing. A closed handle, a missing table or a storage
// error gives an answer that was not read. Raises nothing.
DirectoryNames directoryNamesOf(CppSQLite3DB *directory, ClearingNames headOffices, ClearingNames branches);
