#include "platform/dialog_template.h"

#include <cmath>

namespace {

// Windows-style MulDiv: value * numerator / denominator, rounded half away from zero.
int mulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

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
