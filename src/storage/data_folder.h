#pragma once
// The folder of the two database files: the --data-dir override, else the
// environment variable VELMORA_DATA_DIR, else the per-user data folder. The folder
// and the files in it are the user's alone (0700 and 0600): it is created so, and an
// existing one is tightened the first time a process uses it.

#include <QString>

// Set from --data-dir; an empty text removes the override.
void setDataDirectoryOverride(const QString &directory);
// The absolute folder, created when missing (a failure shows up when a database opens).
QString dataDirectory();
// Creates `path` as an empty file that only the user may read and write, unless an entry
// (a link included, which is not followed) is there already.
void createPrivateFile(const QString &path);
QString rosterDatabasePath();
QString directoryDatabasePath();
// The settings file that keeps the column widths the user dragged in each list.
QString columnWidthsFile();
// The settings file that keeps the folders the file dialogs last opened.
QString recentFoldersFile();
