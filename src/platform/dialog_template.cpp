#include "platform/dialog_template.h"

#include "platform/mul_div.h"

#include <cmath>

ControlTemplate control(int id, ControlKind kind, const QString &text, int x, int y, int cx, int cy, unsigned styles,
                        int radioGroup, std::function<QWidget *(QWidget *)> make)
{
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.styles = styles;
    c.radioGroup = radioGroup;
    c.make = std::move(make);
    return c;
}

DialogBaseUnits dialogBaseUnits(const QString &fontFace, int pointSize)
{
    // Fixed units rather than measured averages: CJK fonts would make measured
    // averages (and so every page) far too wide. 8 and 9 point are the measured
    // classic values; other sizes scale from 8 point, whatever the face.
    Q_UNUSED(fontFace);
    if (pointSize == 8)
        return {6, 13};
    if (pointSize == 9)
        return {7, 15};
    const int size = pointSize > 0 ? pointSize : 8;
    return {std::max(1, static_cast<int>(std::lround(6.0 * size / 8))),
            std::max(1, static_cast<int>(std::lround(13.0 * size / 8)))};
}

QRect dialogUnitsToPixels(const QRect &dialogUnits, DialogBaseUnits base)
{
    return QRect(mulDiv(dialogUnits.x(), base.x, 4), mulDiv(dialogUnits.y(), base.y, 8),
                 mulDiv(dialogUnits.width(), base.x, 4), mulDiv(dialogUnits.height(), base.y, 8));
}

QSize dialogUnitsToPixels(const QSize &dialogUnits, DialogBaseUnits base)
{
    return QSize(mulDiv(dialogUnits.width(), base.x, 4), mulDiv(dialogUnits.height(), base.y, 8));
}
