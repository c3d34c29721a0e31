#pragma once
// The session file: the entries of every batch list, kept between runs so that nothing
// typed or imported is lost on exit, crash or power cut. It is written whole into a new
// temporary file beside it that replaces the old one only once it is on disk; a file that
// does not read back exactly (wrong mark, cut short, checksum off), that is no regular file
// or that is larger than any session the lists can give counts as damaged.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"

#include <QString>
#include <QStringList>

#include <vector>

// One list as it is written: its key and a frozen copy of its rows.
struct SessionListSnapshot {
    QString key;
    ListRowsSnapshot rows;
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

// What a list can hold, as far as the session file is concerned: 65,535 entries, what a
// workbook sheet holds below its header and so what one import brings, and cell texts of
// 32,767 UTF-16 units, the longest a workbook cell and an entry field take. The import's
// own limits live with the workbook readers, which this library does not see.
constexpr qint64 kMaxSessionEntries = 65535;
constexpr qint64 kMaxSessionCellText = 32767;
// The keys of the two lists, "批量转账" and "代发工资", are four characters each.
constexpr qint64 kSessionKeyLength = 4;

// The bytes of one list of the given cells per entry with every entry and text at its longest.
constexpr qint64 maxSessionListBytes(qint64 cells)
{
    return 4 + 2 * kSessionKeyLength + 4 + kMaxSessionEntries * (4 + cells * (4 + 2 * kMaxSessionCellText));
}

// The largest session the two lists can give (mark, list count, both lists, checksum): about
// 52 GiB. A larger file is no session and is set aside unread.
constexpr qint64 kMaxSessionFileBytes = 8 + 4 + maxSessionListBytes(column(TransferColumn::Purpose) + 1)
                                        + maxSessionListBytes(column(PayrollColumn::Remark) + 1) + 32;

// The session file in the data folder.
QString sessionFilePath();

// Writes the lists into a new file beside path (0600, never opened through a link) and
// renames it onto path once complete and synced; false (the old file untouched) when it
// could not be written.
bool writeSessionFile(const QString &path, const std::vector<SessionListSnapshot> &lists);

// Reads the file at path. Only a regular file (not a link) no larger than
// kMaxSessionFileBytes is opened, and only one that starts with the mark is read whole.
SessionContents readSessionFile(const QString &path);
