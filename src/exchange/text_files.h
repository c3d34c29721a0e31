#pragma once
// Text files of either list: one line per entry, every cell followed by "|", lines ended
// by CR LF, GB18030 text without a byte-order mark.

#include "exchange/exchange_result.h"

#include <QByteArrayView>
#include <QString>

class BatchListModel;

// The longest line the import takes, in bytes and in characters.
constexpr int kMaxTextLineBytes = 1023;
constexpr int kMaxTextLineCharacters = 511;

// Writes every entry of the list to path in GB18030, line feeds removed from its cells,
// through a temporary file renamed over path only when complete.
ExportFailure writeListText(const QString &path, const BatchListModel &list);

// Reads a regular file of at most kMaxWorkbookBytes whole. A file marked as UTF-8, or valid
// UTF-8 holding more than ASCII, is read as UTF-8, any other as GB18030; UTF-16 is refused.
// Blank lines are skipped; every other line must hold exactly one "|" per column, no NUL, no
// bytes that decode as nothing, and fit the line limits. At most maxWorkbookEntries() entries
// are taken, so that every list read can be written as a workbook again. The first line that
// fails refuses the whole file, with its reason.
ImportResult readListText(const QString &path, int columns);

// A text file's bytes decoded as readListText decodes them: UTF-8 (its mark dropped) when
// marked or valid and not ASCII alone, else GB18030; a null string for UTF-16, which neither
// holds. Bytes that decode as nothing give U+FFFD.
QString decodeListText(QByteArrayView bytes);
