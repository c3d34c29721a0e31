/*
 * Paints the preview toolbar's eight images with QPainter instead of loading image files.
 * previewIcon renders each image twice: on a 16 x 15 pixmap, and on a 32 x 30 pixmap marked with a
 * device pixel ratio of 2. Both go into one QIcon, so the sharper one can serve high-resolution
 * screens. drawIcon always works in 16 x 15 coordinates because render scales the painter first.
 * The helpers share the arrow colour and the outline pen.
 */
#include "print/preview_toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;

const QColor kArrow(0x2f, 0x55, 0x97);
const QColor kOutline(0x40, 0x40, 0x40);
const QColor kDoor(0x9c, 0x6b, 0x3a);
const QColor kPrinter(0x80, 0x86, 0x8e);
const QColor kPdf(0xc6, 0x28, 0x28);

// A filled triangle in the arrow colour, with no outline.
void triangle(QPainter &p, QPointF a, QPointF b, QPointF c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawPolygon(QPolygonF({a, b, c}));
}

void bar(QPainter &p, double x)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    // A 2-wide bar from y 3 to 12, the same height as the arrow triangles, so the first-page and
    // last-page images read as bar plus arrow.
    p.drawRect(QRectF(x, 3, 2, 9));
}

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void textLines(QPainter &p, double left, double right, std::initializer_list<double> ys)
{
    p.setPen(QPen(kPrinter, 1));
    for (double y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void drawIcon(QPainter &p, PreviewIcon icon)
{
    switch (icon) {
    case PreviewIcon::FirstPage:
        bar(p, 3);
        // The bar on the left with the arrow pointing left toward it.
        triangle(p, {12.5, 3}, {12.5, 12}, {6, 7.5});
        break;
    case PreviewIcon::PreviousPage:
        triangle(p, {11, 3}, {11, 12}, {4.5, 7.5});
        break;
    case PreviewIcon::GotoPage:
        // The back sheet is drawn first so the front sheet covers part of it.
        sheet(p, QRectF(5.5, 1.5, 8, 9));
        sheet(p, QRectF(2.5, 4.5, 8, 9));
        textLines(p, 4.5, 8.5, {7.5, 9.5, 11.5});
        break;
    case PreviewIcon::NextPage:
        triangle(p, {5, 3}, {5, 12}, {11.5, 7.5});
        break;
    case PreviewIcon::LastPage:
        // The arrow points right, toward the bar drawn after it at x 11.
        triangle(p, {3.5, 3}, {3.5, 12}, {10, 7.5});
        bar(p, 11);
        break;
    case PreviewIcon::Close: {
        p.setPen(QPen(kOutline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 7, 12));  // the door frame
        p.setPen(Qt::NoPen);
        p.setBrush(kDoor);
        // The open door leaf, filled and drawn over the frame's left side.
        p.drawPolygon(QPolygonF({{2, 2}, {6, 3.5}, {6, 14.5}, {2, 13}}));  // the open leaf
        p.setPen(QPen(kArrow, 1.6));
        p.drawLine(QPointF(8, 7.5), QPointF(13, 7.5));
        // An arrow leading out of the door to the right.
        triangle(p, {12, 4.5}, {12, 10.5}, {15.5, 7.5});
        break;
    }
    case PreviewIcon::Print:
        sheet(p, QRectF(4.5, 0.5, 7, 5));
        p.setPen(QPen(kOutline, 1));
        p.setBrush(kPrinter);
        // The printer body, drawn between the paper going in and the paper coming out.
        p.drawRoundedRect(QRectF(0.5, 5.5, 15, 6), 1.5, 1.5);
        sheet(p, QRectF(4.5, 9.5, 7, 5));
        textLines(p, 6, 10, {11.5, 13});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4c, 0xaf, 0x50));
        p.drawRect(QRectF(12.5, 7, 1.5, 1.5));
        break;
    case PreviewIcon::ExportPdf: {
        QPainterPath page;
        page.moveTo(3.5, 0.5);
        page.lineTo(10, 0.5);
        page.lineTo(13.5, 4);
        page.lineTo(13.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        p.setPen(QPen(kOutline, 1));
        p.setBrush(Qt::white);
        p.drawPath(page);
        // The folded corner of the page.
        p.drawPolyline(QPolygonF({{10, 0.5}, {10, 4}, {13.5, 4}}));
        p.setPen(Qt::NoPen);
        p.setBrush(kPdf);
        p.drawRect(QRectF(1, 7.5, 11, 5.5));
        p.setPen(Qt::white);
        // A 5-pixel font on the 16 x 15 grid, which becomes 10 pixels on the doubled pixmap.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(5);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(1, 7.5, 11, 5.5), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    }
}

QPixmap render(PreviewIcon icon, int scale)
{
    QPixmap pixmap(kWidth * scale, kHeight * scale);
    // A transparent background lets the toolbar show through around the shapes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling first lets drawIcon use the same coordinates at both sizes.
    p.scale(scale, scale);
    drawIcon(p, icon);
    p.end();
    // A ratio of 2 makes the 32 x 30 pixmap lay out at 16 x 15 logical pixels.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

}  // namespace

QIcon previewIcon(PreviewIcon icon)
{
    QIcon result;
    result.addPixmap(render(icon, 1));
    result.addPixmap(render(icon, 2));
    return result;
}
