#include "print/payroll_report_page.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "platform/mul_div.h"
#include "print/payroll_report_pages.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 5;  // the payroll list's columns, in list order

// Every conversion to a device coordinate truncates toward zero.
int truncated(double value)
{
    return static_cast<int>(value);
}

// A rectangle by its edges, the right and bottom edges outside it.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

struct Geometry {
    double kx = 0;  // device units per millimetre across
    double ky = 0;  // and down
    int left = 0;   // table
    int right = 0;
    std::array<int, kColumns> columnLeft{};
    std::array<int, kColumns> columnRight{};
    QFont title;
    QFont body;
};

QFont reportFont(const QString &face, int pixelSize)
{
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Geometry geometryOf(const QPaintDevice &device)
{
    Geometry g;
    const int dpiY = device.logicalDpiY();
    g.kx = device.logicalDpiX() * 10.0 / 254;
    g.ky = dpiY * 10.0 / 254;
    g.left = truncated(15 * g.kx);
    g.right = truncated(215 * g.kx);
    int left = g.left;
    for (int c = 0; c < kColumns; ++c) {
        g.columnLeft[size_t(c)] = left;
        g.columnRight[size_t(c)] = c == 0 ? truncated(55 * g.kx) : truncated(left + 40 * g.kx);
        left = g.columnRight[size_t(c)];
    }
    g.title = reportFont(QStringLiteral("黑体"), mulDiv(14, dpiY, 72));
    g.body = reportFont(QStringLiteral("楷书"), mulDiv(7, dpiY - 1, 72));
    return g;
}

// A cell's text laid out once in its column: centred when it fits on one line, else
// left-aligned and broken at words (or anywhere in a word longer than the column).
struct Cell {
    std::unique_ptr<QTextLayout> layout;  // null for an empty cell
    double height = 0;
};

Cell layoutCell(const QString &text, const Geometry &g, QPaintDevice *device, int column)
{
    Cell cell;
    if (text.isEmpty())
        return cell;
    const int width = g.columnRight[size_t(column)] - g.columnLeft[size_t(column)];
    const bool wide = QFontMetricsF(g.body, device).horizontalAdvance(text) > width;
    QTextOption option(wide ? Qt::AlignLeft : Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    cell.layout = std::make_unique<QTextLayout>(text, g.body, device);
    cell.layout->setTextOption(option);
    cell.layout->beginLayout();
    for (QTextLine line = cell.layout->createLine(); line.isValid(); line = cell.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, cell.height));
        cell.height += line.height();
    }
    cell.layout->endLayout();
    return cell;
}

// A table row: its cells start 5 units below the line above it; a one-line row ends 7 mm
// below that line, a taller text pushes its end (and every later row) down.
struct Row {
    double lineAbove = 0;
    double lineBelow = 0;
    int cellTop = 0;
    std::array<Cell, kColumns> cells;
};

std::vector<Row> layoutRows(const BatchListModel *rows, const PageRows &pageRows, double headerBottom,
                            const Geometry &g, QPaintDevice *device)
{
    std::vector<Row> laid(size_t(pageRows.count));
    double lineAbove = headerBottom;
    for (int i = 0; i < pageRows.count; ++i) {
        Row &row = laid[size_t(i)];
        row.lineAbove = lineAbove;
        row.cellTop = truncated(lineAbove + 5);
        double bottom = lineAbove + 7 * g.ky;
        for (int c = 0; c < kColumns; ++c) {
            row.cells[size_t(c)] = layoutCell(rows->itemText(pageRows.first + i, c), g, device, c);
            bottom = std::max(bottom, row.cellTop + row.cells[size_t(c)].height);
        }
        row.lineBelow = bottom;
        lineAbove = bottom;
    }
    return laid;
}

// The white sheet with its 2-unit outline just inside its edges.
void drawSheet(QPainter &painter, const Geometry &g)
{
    const QRect sheet(0, 0, truncated(230 * g.kx), truncated(297 * g.ky));
    painter.fillRect(sheet, Qt::black);
    painter.fillRect(sheet.adjusted(2, 2, -2, -2), Qt::white);
}

// Scales the page about the table's centre line so that its bottom ends within the
// height available (the sheet on the screen, the printable height on a printer), and on a
// printer centres the table in the printable width, smaller when that is under 200 mm.
void fitPage(QPainter &painter, const Geometry &g, const ReportPageRequest &request, int bottom)
{
    const double centre = (g.left + g.right) / 2.0;
    double available = 0;
    double targetCentre = centre;
    double scale = 1;
    if (request.surface == ReportSurface::Screen) {
        available = truncated(287 * g.ky);  // 10 mm clear of the sheet's bottom, as the title is of its top
    } else {
        available = request.printable.height();
        targetCentre = request.printable.width() / 2;
        scale = std::min(1.0, request.printable.width() / (g.right - g.left));
    }
    if (bottom > available)
        scale = std::min(scale, available / bottom);
    painter.translate(targetCentre, 0);
    painter.scale(scale, scale);
    painter.translate(-centre, 0);
}

}  // namespace

void drawPayrollPage(QPainter &painter, const BatchListModel *rows, const ReportPageRequest &request)
{
    QPaintDevice *device = painter.device();
    const Geometry g = geometryOf(*device);
    const bool screen = request.surface == ReportSurface::Screen;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    if (screen)
        drawSheet(painter, g);

    const double tableTop = request.page == 1 ? 25 * g.ky : 25 * g.ky - 7 * g.ky;
    const int headerTop = truncated(tableTop);
    const int headerBottom = truncated(tableTop + 7 * g.ky);
    const PageRows pageRows = rows ? payrollPageRows(request.page, rows->rowCount()) : PageRows{};
    const std::vector<Row> laid = layoutRows(rows, pageRows, tableTop + 7 * g.ky, g, device);
    const double lastLine = laid.empty() ? tableTop + 7 * g.ky : laid.back().lineBelow;
    const int next = truncated(lastLine + 7 * g.ky);  // where the next row would start
    fitPage(painter, g, request, screen ? next + 5 : next + truncated(7 * g.ky));

    if (request.page == 1) {
        painter.setFont(g.title);
        const QRect band = edges(0, truncated(10 * g.ky), truncated(230 * g.kx), truncated(20 * g.ky));
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("代发工资清单"));
    }

    painter.setFont(g.body);
    painter.drawLine(g.left, headerTop, g.right, headerTop);
    for (int c = 0; c < kColumns; ++c) {
        const QRect cell = edges(g.columnLeft[size_t(c)], headerTop, g.columnRight[size_t(c)], headerBottom);
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, payrollColumns().header(c));
    }
    painter.drawLine(g.left, headerBottom, g.right, headerBottom);

    for (const Row &row : laid) {
        for (int c = 0; c < kColumns; ++c) {
            if (const Cell &cell = row.cells[size_t(c)]; cell.layout)
                cell.layout->draw(&painter, QPointF(g.columnLeft[size_t(c)], row.cellTop));
        }
        const int top = truncated(row.lineAbove);
        const int bottom = truncated(row.lineBelow);
        painter.drawLine(g.left, bottom, g.right, bottom);
        for (int c = 0; c < kColumns; ++c)
            painter.drawLine(g.columnRight[size_t(c)], top, g.columnRight[size_t(c)], bottom);
    }

    const QString dateLine = QStringLiteral("报表日期:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString footer = QStringLiteral("第 %1 页/共 %2 页").arg(request.page).arg(request.pageCount);
    QRect textBand;
    int borderEnd = next;
    if (screen) {
        borderEnd = next + 4;
        painter.drawLine(g.left, borderEnd, g.right, borderEnd);
        textBand = edges(g.left + 5, next - 5, g.right - 5, next + 4);
    } else {
        textBand = edges(g.left, next, g.right, next + truncated(7 * g.ky));
    }
    painter.drawLine(g.left, headerTop, g.left, borderEnd);
    painter.drawLine(g.right, headerTop, g.right, borderEnd);
    painter.drawText(textBand, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, dateLine);
    painter.drawText(textBand, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, footer);
    painter.restore();
}
