/*
 * Keeps a window within its screen's available area. fitToScreen shrinks the window to fit, but
 * never below its minimum size, and then moves the frame inside the area. fitToScreenWhenFramed
 * fits at once and again on each show, move or resize until the window manager has framed the
 * window. It then drops its filter.
 */
#include "app/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

bool framed(const QWidget &window)
{
    // The window counts as framed once the frame's size differs from the client geometry's size.
    return window.frameGeometry().size() != window.geometry().size();
}

// Fits the window at each show, move or resize until the frame is known, then goes.
class FramedFit : public QObject {
public:
    explicit FramedFit(QWidget &window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Events are only watched and never consumed, so the window still handles every show, move
        // and resize.
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        fitToScreen(m_window);
        if (framed(m_window)) {
            m_window.removeEventFilter(this);
            // deleteLater is used because the filter is running inside its own eventFilter.
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
};

}  // namespace

void fitToScreenWhenFramed(QWidget &window)
{
    fitToScreen(window);
    // The filter is parented to the window, so it also goes when the window does.
    new FramedFit(window);
}

void fitToScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    // Without a screen, or when maximised or full screen, the window is left as it is.
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    // The frame's share is known once the window manager has framed the window; before, none.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available.size() - frame;
    // The minimum wins over the screen. With an available height of 720 and a frame of 30, the
    // room is 690, so a window 900 high becomes 690, or 700 if its minimum height is 700.
    const QSize fitted = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fitted != window.size())
        window.resize(fitted);

    QRect outer = window.frameGeometry();
    // The upper bound is the last left edge that still fits. The max keeps it at least
    // available.left, so a frame wider than the area is pinned to the area's left edge: width 1300
    // in 0..1279 gives left 0.
    const int left =
        std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() - outer.width() + 1));
    const int top =
        std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() - outer.height() + 1));
    if (left != outer.left() || top != outer.top())
        window.move(left, top);
}
