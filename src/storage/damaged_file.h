#pragma once
// Keeping a damaged file of the data folder without reading it again: it is renamed beside
// itself, never copied or deleted, so that a fresh file can take its name.

#include <QString>

// Where a damaged file went: its new path, or the empty text and the errno of the failed
// rename, the file then staying where it was.
struct DamagedFileAside {
    QString path;
    int error = 0;
};

// Renames `path` to "<path>.damaged-<yyyyMMdd-HHmmss>" (with "-2", "-3", ... after the time
// when that name is taken, even by a dangling link). Whatever entry bears the name is
// renamed itself: a link, never its target; a folder or a FIFO as it is.
DamagedFileAside setDamagedFileAside(const QString &path);
