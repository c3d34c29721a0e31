#pragma once
// Text files of either list: one line per entry, every cell followed by "|", lines ended
// by CR LF, GB18030 text without a byte-order mark.

#include "exchange/exchange_result.h"

#include <QString>

class ReportModel;

// The longest line the import takes, in bytes and in characters.
constexpr int kMaxTextLineBytes = 1023;
constexpr int kMaxTextLineCharacters = 511;

// Writes every entry of the list to path, line feeds removed from its cells, through a
// temporary file renamed over path only when complete.
ExportFailure writeListText(const QString &path, const ReportModel &list);

// Reads the file whole: blank lines are skipped, every other line must hold exactly one
// "|" per column, no NUL and fit the line limits. At most maxWorkbookEntries() entries are
// taken, so that every list read can be written as a workbook again; a file with more fails
// as soon as the reader meets the first line past them.
ImportResult readListText(const QString &path, int columns);
