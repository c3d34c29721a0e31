#pragma once
// Rows of a batch list by their cells: the cells of a row, and finding a row by them.

#include <QStringList>
#include <QStringView>

#include <initializer_list>

class BatchListModel;

// The first count cells of a row; an imported row may hold fewer, the rest read as empty.
QStringList rowCells(const BatchListModel &model, int row, int count);

// A row whose first cells.size() cells equal cells: hint when it holds them, else the
// first such row; -1 when none.
int findRowByCells(const BatchListModel &model, const QStringList &cells, int hint = -1);

struct CellMatch {
    int column;
    QStringView text;
};
// The first row other than skipRow whose cells equal every given text exactly (letter
// case counts, nothing trimmed); -1 when none.
int findRowWith(const BatchListModel &model, std::initializer_list<CellMatch> matches, int skipRow = -1);
