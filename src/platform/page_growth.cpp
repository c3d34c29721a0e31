/*
 * Records, once and at build time, how each control reacts when the page gets extra room, then
 * places the controls from those recorded base rects. List views and tab controls grow. A control
 * that lies below a growing control and overlaps it horizontally moves down, and also right if its
 * centre lies right of the grower's centre. Controls that match nothing are never recorded, so
 * apply never touches them.
 */
#include "platform/page_growth.h"

#include <QWidget>

#include <algorithm>

namespace {

bool grows(ControlKind kind)
{
    return kind == ControlKind::ListView || kind == ControlKind::TabControl;
}

}  // namespace

PageGrowth::PageGrowth(const BuiltControls &built)
{
    std::vector<QRect> growing;
    // Growing controls are collected in a first pass, so the second pass can test every other
    // control against all of them, whatever the build order.
    for (const auto &[control, widget] : built) {
        if (grows(control->kind)) {
            growing.push_back(widget->geometry());
            m_placed.push_back({widget, widget->geometry(), Anchor::Grow});
        }
    }
    for (const auto &[control, widget] : built) {
        if (grows(control->kind))
            continue;
        const QRect base = widget->geometry();
        // Below a growing control and within its width: moves with its bottom edge.
        for (const QRect &grower : growing) {
            // The control's top is at or below the grower's bottom, and the two overlap
            // horizontally. The first grower that matches decides the anchor, and the loop stops
            // there.
            if (base.top() >= grower.bottom() && base.left() < grower.right() && base.right() > grower.left()) {
                const bool rightHalf = base.center().x() > grower.center().x();
                m_placed.push_back({widget, base, rightHalf ? Anchor::DownRight : Anchor::Down});
                break;
            }
        }
    }
}

// Always starts from the base rects, so calling this repeatedly with new sizes does not add up the
// moves.
void PageGrowth::apply(QSize extra) const
{
    const int dx = std::max(0, extra.width());
    const int dy = std::max(0, extra.height());
    for (const Placed &placed : m_placed) {
        switch (placed.anchor) {
        case Anchor::Grow:
            placed.widget->setGeometry(placed.base.adjusted(0, 0, dx, dy));
            break;
        case Anchor::Down:
            placed.widget->setGeometry(placed.base.translated(0, dy));
            break;
        case Anchor::DownRight:
            placed.widget->setGeometry(placed.base.translated(dx, dy));
            break;
        }
    }
}
