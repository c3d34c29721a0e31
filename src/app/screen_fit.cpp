#include "app/screen_fit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void fitToScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    // The frame's share is known once the window manager has framed the window; before, none.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available.size() - frame;
    const QSize fitted = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fitted != window.size())
        window.resize(fitted);

    QRect outer = window.frameGeometry();
    const int left = std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() - outer.width() + 1));
    const int top = std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() - outer.height() + 1));
    if (left != outer.left() || top != outer.top())
        window.move(left, top);
}
