#pragma once
// The folder of the two database files: the --data-dir override, else the
// environment variable VELMORA_DATA_DIR, else the per-user data folder.

#include <QString>

// Set from --data-dir; an empty text removes the override.
void setDataDirectoryOverride(const QString &directory);
// The absolute folder, created when missing (a failure shows up when a database opens).
QString dataDirectory();
QString rosterDatabasePath();
QString directoryDatabasePath();
// The settings file that keeps the column widths the user dragged in each list.
QString columnWidthsFile();
