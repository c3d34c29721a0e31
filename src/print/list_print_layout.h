#pragma once
// Where each column of a printed list line starts, in printer device units.

#include <QString>

#include <optional>
#include <vector>

class QFontMetrics;
class BatchListModel;

struct PrintColumn {
    int column = 0;   // the model column shown at this display position
    QString header;   // at most 99 characters
    int x = 0;        // left edge of the column's text
    int subItem = 0;  // the model column whose cell text is printed here
};

// Lays out the columns in display order (at most 100) across printableWidth, with the
// printer font's metrics. Where the widest text of every column (header included) fits
// with half an average character between columns and an average character of margin on
// either side, columns take those widths; otherwise each takes its header's characters
// times the average character width. The spare width then spreads the columns evenly.
// Empty when even the header widths do not fit.
std::optional<std::vector<PrintColumn>> layoutPrintColumns(const BatchListModel &model, const std::vector<int> &order,
                                                           const QFontMetrics &metrics, int printableWidth);
