/*
 * Clicks the rows of a report list as a user would and reads the texts of one column, all through
 * the list's own model and item accessors.
 */
#include "support/list_rows.h"

#include "platform/list_ctrl.h"

#include <QTest>

void clickRows(CListCtrl *list, const QList<int> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QRect cell = list->visualRect(list->model()->index(rows[i], 0));
        // Only the first click is plain; the later clicks hold Ctrl, so in a multi-selection list
        // they add rows instead of replacing the selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier, cell.center());
    }
}

QStringList listColumn(const CListCtrl *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->itemCount(); ++row)
        texts << list->itemText(row, column);
    return texts;
}
