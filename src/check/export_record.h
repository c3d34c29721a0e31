#pragma once
// An export that has been written, entered in the export history: the file's SHA-256, the
// list's count and exact total, and each entry's key.

#include "storage/export_history.h"

#include <QString>

#include <optional>
#include <vector>

class BatchListModel;
struct BatchKind;

// An entry's key in the export history: the texts of the kind's key columns.
QString historyKey(const BatchKind &kind, const BatchListModel &list, int row);
// Every entry's key, in list order.
std::vector<QString> historyKeys(const BatchKind &kind, const BatchListModel &list);

// Records the list just written to path. Empty when recorded; otherwise the one line that
// says why it was not, for the user: the export itself stands either way.
QString recordInHistory(const BatchKind &kind, const BatchListModel &list, const QString &path);

// The latest export whose file had the same bytes as the file at path; nothing when none,
// or when the file or the history cannot be read (which then blocks no export).
std::optional<ExportRecord> earlierExportOfFile(const QString &path);
