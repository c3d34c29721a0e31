#pragma once
// Keeping a damaged file of the data folder without reading it again: it is renamed beside
// itself, never copied or deleted, so that a fresh file can take its name.

#include <QString>

// Renames `path` to "<path>.damaged-<yyyyMMdd-HHmmss>" (with "-2", "-3", ... after the time
// when that name is taken) and answers the new path; the empty text when the rename failed,
// and the file is then where it was. A link is renamed itself, never its target.
QString setDamagedFileAside(const QString &path);
