/*
 * Prints a list control: the print dialog picks the printer, layoutPrintColumns places the columns
 * with the printer font's metrics, and printRows paints the header and then one line per row,
 * starting new pages as lines run out. The outcome goes to reportPrintOutcome, whose result
 * becomes 1 or 0.
 */
#include "print/list_printing.h"

#include "batch/batch_list_model.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "print/list_print_layout.h"
#include "print/print_outcome.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Draws one line of texts, each at its column's left edge, on the given baseline.
template <class TextOf>
void drawLine(QPainter &painter, const std::vector<PrintColumn> &columns, int baseline, TextOf textOf)
{
    for (const PrintColumn &column : columns) {
        const QStringView text = textOf(column);
        // Empty cells draw nothing.
        if (!text.isEmpty())
            painter.drawText(QPoint(column.x, baseline), QString::fromRawData(text.data(), text.size()));
    }
}

// Lines are numbered from 0 at the header: page 1 holds the header and rows on lines 1
// to L, every later page rows on lines 1 to L again.
PrintOutcome printRows(QPrinter &printer, const QFont &font, const BatchListModel &model,
                       const std::vector<PrintColumn> &columns)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::DocumentRefused;
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // The floor of 1 keeps the line arithmetic from dividing by zero with a degenerate font.
    const int lineHeight = std::max(1, metrics.height());
    const int ascent = metrics.ascent();
    // A page too short for the header and three lines still takes one row.
    const int linesPerPage = std::max(1, printer.height() / lineHeight - 3);

    drawLine(painter, columns, 2 + ascent, [](const PrintColumn &column) { return QStringView(column.header); });
    if (!columns.empty()) {
        int page = 1;
        for (int row = 0, rows = model.rowCount(); row < rows; ++row) {
            int line = row + 1 - (page - 1) * linesPerPage;
            if (line > linesPerPage) {
                if (!printer.newPage()) {
                    // The printer job is aborted before the painter ends, so a refused page does
                    // not finish the document.
                    printer.abort();
                    painter.end();
                    return PrintOutcome::PageRefused;
                }
                ++page;
                line -= linesPerPage;
            }
            drawLine(painter, columns, line * lineHeight + 2 + ascent,
                     [&model, row](const PrintColumn &column) { return model.itemTextView(row, column.subItem); });
        }
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::PageRefused;
}

}  // namespace

int PrintListCtrl(CListCtrl &list)
{
    QWidget *owner = list.window();
    // With high resolution the device units are those of the printer, which the layout and the
    // line heights both use.
    QPrinter printer(QPrinter::HighResolution);
    if (!prompts().printDialog(owner, printer))
        return 0;

    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    const BatchListModel &model = *list.listModel();
    const std::optional<std::vector<PrintColumn>> columns =
        layoutPrintColumns(model, list.columnOrder(), QFontMetrics(font, &printer), printer.width());
    if (!columns) {
        messageBox(owner, QStringLiteral("字段太多，无法在一行内打印，请试用较大的纸，或横向打印。"),
                   QCoreApplication::applicationName(), MessageButtons::Ok, MessageIcon::None);
        return 0;
    }
    printer.setDocName(QStringLiteral("ListCtrl Data Printing"));
    return reportPrintOutcome(owner, printRows(printer, font, model, *columns)) ? 1 : 0;
}
