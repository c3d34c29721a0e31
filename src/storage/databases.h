#pragma once
// The two database files of the data folder: ROSTER.WDB (the user's rosters) and
// VLM.WDB (the bank directory, written from the copy compiled into the program).
// The open functions raise CppSQLite3Exception and leave the handle closed on failure.

#include <QString>

class CppSQLite3DB;

// Opens ROSTER.WDB, creating the file (readable by the user alone) and whichever of its two
// tables is missing.
void openRosterDatabase(CppSQLite3DB &db);

// Opens VLM.WDB. A missing file, a symbolic link (whatever it points at), or a file that is
// not a database holding VELM_BANK and VELM_BRANCH is first written from `sourcePath`; a
// valid file is kept as it is, and a directory at the path is left alone (the open then fails).
// The open file is read through a memory mapping.
void openDirectoryDatabase(CppSQLite3DB &db, const QString &sourcePath = QStringLiteral(":/bankdir/VLM.WDB"));

// Whether the file at `path` (a link followed) is an SQLite database holding both directory
// tables, VELM_BANK and VELM_BRANCH.
bool holdsBankDirectory(const QString &path);

// Copies the file or resource at `resourcePath` to `path` under a temporary name in the
// same folder, synced to disk and renamed over `path` only when complete. A link at `path`
// is replaced itself; its target is never written. On failure (empty or unreadable source,
// any failed write) `path` is untouched and nothing is left behind.
bool writeResourceToFile(const QString &resourcePath, const QString &path);
