#include "platform/dialog_template.h"

#include "platform/mul_div.h"

#include <cmath>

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
