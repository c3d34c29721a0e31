#pragma once
// The count and total labels of a batch list: the number of rows and the exact sum of
// their amount column.

#include "batch/amount_sum.h"
#include "batch/list_columns.h"

class BatchListModel;

struct ListTotals {
    QString count;  // "%d"
    QString total;  // cut to two decimals
};

// Count and total gathered one row at a time, for a pass that visits the rows anyway.
class RowTotals {
public:
    explicit RowTotals(const ListColumns &columns) : m_columns(columns) {}
    void addRow(const BatchListModel &model, int row);
    ListTotals totals() const;

private:
    const ListColumns &m_columns;
    AmountSum m_sum;
    int m_count = 0;
};

ListTotals listTotals(const BatchListModel &model, const ListColumns &columns);
