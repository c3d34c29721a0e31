#pragma once
// Text files of either list: one line per entry, every cell followed by "|", lines ended
// by CR LF, GB18030 text without a byte-order mark.

#include <QString>

class CListCtrl;
class QWidget;

enum class TextImportResult { Success, Failure, Cancelled };

// The longest line the import takes, in bytes and in characters.
constexpr int kMaxTextLineBytes = 1023;
constexpr int kMaxTextLineCharacters = 511;

// Asks for the file (proposed name: baseName and "-%Y%m%d"; filter "Text Files (*.txt)"),
// appends ".txt" when the chosen path has none, and writes every entry with line feeds
// removed from its cells. True when written; a cancelled dialog returns false quietly, a
// failed write after "创建文件失败！" with any existing file left as it was.
bool exportListText(QWidget *page, const CListCtrl &list, const QString &baseName, const QString &defaultSuffix);

// Asks for a text file and reads it whole: blank lines are skipped, every other line must
// hold exactly one "|" per list column and fit the line limits. The list is replaced only
// when every line passed; otherwise it is untouched. Shows no message: the page reports the result.
TextImportResult importListText(QWidget *page, CListCtrl &list);
