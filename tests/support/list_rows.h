#pragma once
// A user's clicks on the rows of a report list, and reading a list column.

#include <QList>
#include <QStringList>

class CListCtrl;

// Clicks the rows in the given order: the first plainly, the others with Ctrl held.
void clickRows(CListCtrl *list, const QList<int> &rows);
// The texts of one column, top to bottom.
QStringList listColumn(const CListCtrl *list, int column);
