#pragma once
// How a page takes more room than its template gives: its lists and tab controls grow by
// the extra width and height, the controls below them move down (those in the right half
// also right, so that the totals stay at the list's end), everything else stays put.

#include "platform/control_builder.h"

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class PageGrowth {
public:
    // Takes the controls at the places they were built at.
    explicit PageGrowth(const BuiltControls &built);
    // Places the controls for extra pixels beyond the base size; negative parts count 0.
    void apply(QSize extra) const;

private:
    enum class Anchor { Grow, Down, DownRight };
    struct Placed {
        QWidget *widget;
        QRect base;
        Anchor anchor;
    };
    std::vector<Placed> m_placed;
};
