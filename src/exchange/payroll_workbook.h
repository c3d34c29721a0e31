#pragma once
// The payroll workbook: one sheet "mru-tool", row 1 empty, one entry per row from row 2
// in five columns, every cell text.

class CListCtrl;
class QWidget;

// Asks for the file ("代发工资-YYYYMMDD.xls") and writes the list. True when written; a
// cancelled dialog returns false quietly, a failed write after "创建文件失败！".
bool exportPayrollWorkbook(QWidget *page, const CListCtrl &list);

// Asks for a workbook and reads its active sheet whole: rows 2 to the last used row, each
// an entry (row 1 is the layout's empty row and never read). Replaces the list only when
// every check passed; on failure the list is untouched ("excel文件格式不匹配" unless the
// used range has exactly five columns, "excel格式错误" for a cell neither text, number nor
// empty; nothing shown for a cancelled dialog or an unreadable file).
bool importPayrollWorkbook(QWidget *page, CListCtrl &list);
