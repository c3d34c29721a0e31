/*
 * Keeps the main window's geometry and maximised flag in an INI file in the data folder. On
 * restore, the kept rectangle is clamped into the available area of the screen it overlaps most.
 */
#include "app/window_placement.h"

#include "storage/data_folder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximisedKey = QStringLiteral("window/maximised");

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    // The width and height are multiplied in 64 bits, so large rectangles cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

}  // namespace

QString windowPlacementFile()
{
    return dataDirectory() + QStringLiteral("/window.ini");
}

QRect placedOnScreens(const QRect &rect, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return rect;
    // Ties keep the earlier screen, since only a strictly larger overlap replaces best.
    const QRect *best = &screens.front();
    for (const QRect &screen : screens) {
        if (overlap(rect, screen) > overlap(rect, *best))
            best = &screen;
    }
    QRect placed(rect.topLeft(), rect.size().boundedTo(best->size()));
    // The range is [left, right - width + 1], and bounding the size first keeps it from being
    // empty. Example: on a screen spanning 0..1919, an 800-wide window at x 1500 moves to 1120.
    placed.moveLeft(std::clamp(placed.left(), best->left(), best->right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), best->top(), best->bottom() - placed.height() + 1));
    return placed;
}

void restoreWindowPlacement(QWidget &window, const QString &file)
{
    const QSettings settings(file, QSettings::IniFormat);
    const QRect kept = settings.value(kGeometryKey).toRect();
    if (!kept.isValid())
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    QRect placed = placedOnScreens(kept, screens);
    // The minimum size is applied after fitting, so a screen smaller than the minimum can leave
    // the window past its edge.
    placed.setSize(placed.size().expandedTo(window.minimumSize()));
    window.setGeometry(placed);
    if (settings.value(kMaximisedKey).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void saveWindowPlacement(const QWidget &window, const QString &file)
{
    QSettings settings(file, QSettings::IniFormat);
    const bool maximised = window.isMaximized();
    settings.setValue(kGeometryKey, maximised ? window.normalGeometry() : window.geometry());
    settings.setValue(kMaximisedKey, maximised);
}
