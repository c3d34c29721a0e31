#include "print/list_print_layout.h"

#include "batch/batch_list_model.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kMaxColumns = 100;
constexpr int kMaxHeaderLength = 99;

// Text widths as the sum of their characters' advances, each character measured once,
// which spares shaping every cell of a long list. Kerning and ligatures move a shaped
// width off that sum by a fraction of a character, less than the gap between columns.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics &metrics) : m_metrics(metrics), m_advances(0x10000, -1) {}

    int of(QStringView text)
    {
        int width = 0;
        for (QChar c : text) {
            if (c.isSurrogate())  // characters beyond the basic plane: the text is measured whole
                return m_metrics.horizontalAdvance(QString::fromRawData(text.data(), text.size()));
            int &advance = m_advances[c.unicode()];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

private:
    const QFontMetrics &m_metrics;
    std::vector<int> m_advances;
};

// The widest text of each printed column: its header and every cell.
std::vector<int> widestTexts(const BatchListModel &model, const std::vector<PrintColumn> &columns,
                             const QFontMetrics &metrics)
{
    TextWidths width(metrics);
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const PrintColumn &column : columns) {
        int widest = width.of(column.header);
        for (int row = 0, rows = model.rowCount(); row < rows; ++row)
            widest = std::max(widest, width.of(model.itemTextView(row, column.subItem)));
        widths.push_back(widest);
    }
    return widths;
}

// Places the columns one after the other from start, gap apart; returns where the gap
// after the last column ends.
int placeColumns(std::vector<PrintColumn> &columns, const std::vector<int> &widths, int start, int gap)
{
    int x = start;
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i].x = x;
        x += widths[i] + gap;
    }
    return x;
}

}  // namespace

std::optional<std::vector<PrintColumn>> layoutPrintColumns(const BatchListModel &model, const std::vector<int> &order,
                                                           const QFontMetrics &metrics, int printableWidth)
{
    const int charWidth = metrics.averageCharWidth();
    const int start = charWidth + 2;
    std::vector<PrintColumn> columns;
    std::vector<int> headerWidths;
    for (size_t i = 0; i < order.size() && i < size_t(kMaxColumns); ++i) {
        PrintColumn column;
        column.column = order[i];
        column.subItem = order[i];
        column.header = model.columnHeader(order[i]).left(kMaxHeaderLength);
        headerWidths.push_back(int(column.header.size()) * charWidth + 10);
        columns.push_back(std::move(column));
    }
    // The refusal looks at the header widths only.
    int end = start;
    for (int width : headerWidths) {
        end += width;
        if (end > printableWidth)
            return std::nullopt;
    }

    const int count = int(columns.size());
    const int gap = std::max(1, charWidth / 2);
    const int measuredEnd = placeColumns(columns, widestTexts(model, columns, metrics), start, gap) - gap;
    int step = 0;
    if (measuredEnd <= printableWidth - charWidth) {
        // The widest texts fit: the spare width up to one character from the edge
        // goes between the columns.
        step = count > 1 ? (printableWidth - charWidth - measuredEnd) / (count - 1) : 0;
    } else {
        const int headerEnd = placeColumns(columns, headerWidths, start, 0);
        step = count > 1 ? (printableWidth - 2 * charWidth - headerEnd) / (count - 1) : 0;
    }
    // Display position i moves right by i steps.
    for (int i = 1; i < count; ++i)
        columns[size_t(i)].x += step * i;
    return columns;
}
