#pragma once
// Prints the rows of a report list as plain text lines on a printer the user picks in the
// print dialog: the column headers on the first line of page 1, then one line per row,
// columns in the list's on-screen order, in the printer's default font ("宋体" 10 point).

class CListCtrl;

// 1 when the job was sent; 0 when the print dialog was cancelled, the headers do not fit
// on a line ("字段太多，无法在一行内打印，请试用较大的纸，或横向打印。"), or the printer
// refused the document or a page ("连接到打印机失败!", "打印失败!").
int PrintListCtrl(CListCtrl &list);
