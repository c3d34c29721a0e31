/*
 * Counts rows and sums their amount texts, either one row at a time through RowTotals or over a
 * whole model through listTotals.
 */
#include "batch/list_totals.h"

#include "batch/amount_text.h"
#include "batch/batch_list_model.h"

void RowTotals::addRow(const BatchListModel &model, int row)
{
    ++m_count;
    const QStringView amount = model.itemTextView(row, m_columns.amountColumn);
    // Every row counts, but under the narrow reading an amount failing fitsNarrowBuffer adds
    // nothing to the sum.
    if (m_columns.amountReading == AmountReading::Wide || fitsNarrowBuffer(amount))
        m_sum.add(amount);
}

ListTotals RowTotals::totals() const
{
    return ListTotals{QString::number(m_count), m_sum.text()};
}

ListTotals listTotals(const BatchListModel &model, const ListColumns &columns)
{
    RowTotals totals(columns);
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row)
        totals.addRow(model, row);
    return totals.totals();
}
