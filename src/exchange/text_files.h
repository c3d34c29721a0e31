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
// "|" per column and fit the line limits.
ImportResult readListText(const QString &path, int columns);
