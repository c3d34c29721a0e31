/*
 * Paints the program's artwork with QPainter at run time. The icon painter draws a rounded
 * gradient tile and the emblem on a transparent square image; every measure is a fraction of the
 * side, so any size gives the same picture. The icon engine calls that painter again at the side
 * each request needs, so the QIcon holds no fixed bitmaps. The background tile is painted into a
 * fixed-size image in layers: hatching, then a gradient band with a gold edge, then the icon and
 * two centred lines of text.
 */
#include "app/app_artwork.h"

#include <QFont>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// These colours are shared by the icon tile, the emblem and the background band, so the icon and
// the window use one palette.
const QColor kDeepBlue(0x12, 0x3c, 0x73);
const QColor kBlue(0x2a, 0x6f, 0xbf);
const QColor kGold(0xf2, 0xb8, 0x3a);

// The emblem inside a square of side s at the origin: a white V whose right arm
// rises to a gold coin, over three faint list rows.
void paintEmblem(QPainter &p, qreal s)
{
    // Saving here lets the emblem change pen and brush freely; the restore at the end gives the
    // caller back its painter state unchanged.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // The rows are 0.13 s apart: at s = 100 they start at y 22, 35 and 48, each 6 high, spanning x
    // 18 to 56.
    for (int row = 0; row < 3; ++row)
        p.drawRoundedRect(QRectF(0.18 * s, (0.22 + 0.13 * row) * s, 0.38 * s, 0.06 * s), 0.03 * s, 0.03 * s);

    // The V is stroked, not filled: its three points give two arms meeting at (0.46 s, 0.78 s),
    // and the round cap and join soften the ends and the point.
    QPainterPath v;
    v.moveTo(0.22 * s, 0.36 * s);
    v.lineTo(0.46 * s, 0.78 * s);
    v.lineTo(0.70 * s, 0.36 * s);
    QPen stroke(Qt::white, 0.13 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(v, stroke);

    // The right arm ends at (0.70 s, 0.36 s), about 0.1 s from this centre and so inside the
    // coin's 0.12 s radius; the coin is drawn afterwards and covers the arm's tip.
    const QPointF coin(0.74 * s, 0.27 * s);
    p.setBrush(kGold);
    p.setPen(QPen(QColor(255, 255, 255, 230), 0.03 * s));
    p.drawEllipse(coin, 0.12 * s, 0.12 * s);
    // A vertical stroke 0.12 s long across the coin's centre, in a darker shade of the gold.
    p.setPen(QPen(QColor(0x9a, 0x62, 0x08), 0.025 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(coin.x(), coin.y() - 0.06 * s), QPointF(coin.x(), coin.y() + 0.06 * s));
    p.restore();
}

}  // namespace

// The tile leaves a transparent margin of 0.04 s on every side, which is 4 pixels at size 100.
QImage paintVelmoraIcon(int size)
{
    // A premultiplied ARGB image filled with transparency keeps the margin and the rounded corners
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The gradient runs vertically, from the lighter blue at the top to the deep blue at the
    // bottom.
    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, kBlue);
    tile.setColorAt(1, kDeepBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s), 0.2 * s, 0.2 * s);
    // The emblem is painted last so that it lies over the tile.
    paintEmblem(p, s);
    return image;
}

namespace {

// Draws the icon at whatever size is asked for, and only when it is asked for.
class VelmoraIconEngine : public QIconEngine {
public:
    // This draws a square of the shorter side, centred in rect: a 100 x 60 rect gets a 60-pixel
    // icon placed 20 pixels in from the left.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        painter->drawImage(QPoint(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2),
                           paintVelmoraIcon(side));
    }

    // This paints through paint() into a transparent pixmap of the asked size, so a non-square
    // size also gets a centred square icon.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The engine holds no state, so a fresh engine is a complete copy.
    QIconEngine *clone() const override { return new VelmoraIconEngine; }
};

}  // namespace

// The QIcon owns the engine, and each size is painted only when it is asked for.
QIcon velmoraIcon()
{
    return QIcon(new VelmoraIconEngine);
}

QPixmap backgroundTile()
{
    constexpr int width = 931;
    constexpr int height = 559;  // 13 x 43: the hatching repeats without a seam
    constexpr int hatchPeriod = 43;
    constexpr int bandWidth = 100;  // the strip under the navigation buttons

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xee, 0xf3, 0xf9));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(0xe1, 0xe9, 0xf4), 1));
    // The lines rise to the right at 45 degrees, one every 43 pixels. The first starts at 100 -
    // 559 = -459 on the bottom edge and reaches the top exactly at x 100, the band's edge; lines
    // further left would be hidden under the band.
    for (int x = bandWidth - height; x < width; x += hatchPeriod)
        p.drawLine(x, height, x + height, 0);

    // The band is painted after the hatching so that it covers the lines beneath it; the gold
    // strip is its right edge, at x 98 and 99.
    QLinearGradient band(0, 0, bandWidth, 0);
    band.setColorAt(0, kDeepBlue);
    band.setColorAt(1, kBlue.darker(130));
    p.fillRect(0, 0, bandWidth, height, band);
    p.fillRect(bandWidth - 2, 0, 2, height, kGold);

    // The product's mark in the middle of the page area, seen before a page is chosen.
    constexpr int iconSize = 150;
    // centreX = 100 + 831 / 2 = 515, so the 150-pixel icon spans x 440 to 590 and y 120 to 270,
    // just above the title row that starts at y 290.
    const int centreX = bandWidth + (width - bandWidth) / 2;
    p.drawImage(centreX - iconSize / 2, 120, paintVelmoraIcon(iconSize));
    p.setPen(kDeepBlue);
    // Fonts are requested by family name. Both text rows span the page area to the right of the
    // band, at y 290 to 340 and 345 to 375.
    QFont title(QStringLiteral("黑体"));
    title.setPixelSize(36);
    p.setFont(title);
    p.drawText(QRectF(bandWidth, 290, width - bandWidth, 50), Qt::AlignCenter, QStringLiteral("Velmora 企业批量支付"));
    QFont subtitle(QStringLiteral("MS Shell Dlg"));
    subtitle.setPixelSize(16);
    p.setFont(subtitle);
    p.setPen(QColor(0x4a, 0x5d, 0x78));
    p.drawText(QRectF(bandWidth, 345, width - bandWidth, 30), Qt::AlignCenter,
               QStringLiteral("批量转账 · 代发工资 · 账户名册"));
    return QPixmap::fromImage(image);
}
