#pragma once
// The session file: the entries of every batch list, kept between runs so that nothing
// typed or imported is lost on exit, crash or power cut. It is written whole into a
// temporary file that replaces the old one only once it is on disk; a file that does not
// read back exactly (wrong mark, cut short, checksum off) counts as damaged.

#include "batch/report_model.h"

#include <QString>
#include <QStringList>

#include <vector>

// One list as it is written: its key and a frozen copy of its rows.
struct SessionListSnapshot {
    QString key;
    ReportRowsSnapshot rows;
};

// One list as it is read back.
struct SessionList {
    QString key;
    std::vector<QStringList> rows;
};

enum class SessionReadStatus { Missing, Read, Damaged };

struct SessionContents {
    SessionReadStatus status = SessionReadStatus::Missing;
    std::vector<SessionList> lists;
};

// The session file in the data folder.
QString sessionFilePath();

// Writes the lists, replacing the file at path only when the new one is complete and
// synced; false (the old file untouched) when it could not be written.
bool writeSessionFile(const QString &path, const std::vector<SessionListSnapshot> &lists);

SessionContents readSessionFile(const QString &path);

// Renames a damaged session file beside itself so that it is kept but no longer read;
// the new path, or the empty text when it could not be moved.
QString setDamagedSessionAside(const QString &path);
