#pragma once
// Replaces the bank directory VLM.WDB of the data folder by the bank's published list, and
// brings the directory before the last update back. The new file is built beside the old one
// under a name of its own and renamed over it only when complete and synced, so a failure or
// a kill at any moment leaves the old directory whole; the old file is kept as
// VLM.WDB.previous. Nothing is ever written through a link.

#include "directory/bank_list.h"

#include <QString>
#include <QStringList>

class CppSQLite3DB;

// The changes of one table: counts, and the first names of each kind.
struct TableChanges {
    int added = 0;
    int removed = 0;
    int renamed = 0;
    QStringList addedNames;    // the first few
    QStringList removedNames;  // the first few
    QStringList renamedNames;  // the first few, as "旧名 → 新名"
};

// What replacing the directory by a list changes, head offices and branches.
struct DirectoryChanges {
    TableChanges headOffices;
    TableChanges branches;
};

// Compares the open directory with a valid list, by number. Raises CppSQLite3Exception.
DirectoryChanges directoryChangesOf(CppSQLite3DB &directory, const BankList &list);
// The summary shown before an update: "新增N家，撤销N家，更名N家" for head offices and for
// branches, each followed by its first names.
QString directoryChangesText(const DirectoryChanges &changes);

// The path of the directory kept by the last update.
QString previousDirectoryPath();
// Replaces VLM.WDB by the valid list, keeping the old file as VLM.WDB.previous. Empty when
// done, else why not (VLM.WDB then as it was).
QString replaceDirectory(const BankList &list);
// Swaps VLM.WDB.previous in for VLM.WDB (the replaced directory becomes the previous one, so
// restoring again undoes the restore). Empty when done, else why not.
QString restorePreviousDirectory();
