#pragma once
// The batch-transfer workbook: one sheet "kx-tool", the eight column headers in row 1,
// one entry per row below, every cell text.

class CListCtrl;
class QWidget;

// Asks for the file ("批量转账-YYYYMMDD.xls") and writes the list. True when written; a
// cancelled dialog returns false quietly, a failed write after "创建文件失败！".
bool exportTransferWorkbook(QWidget *page, const CListCtrl &list);

// Asks for a workbook and reads its active sheet whole; the first row of the used range is
// the header, every further row one entry. Replaces the list only when every check passed;
// on failure the list is untouched ("excel文件格式不匹配" under eight columns,
// "excel格式错误，请将单元格设置成文本格式" for a cell neither text, number nor empty;
// nothing shown for a cancelled dialog or an unreadable file).
bool importTransferWorkbook(QWidget *page, CListCtrl &list);
