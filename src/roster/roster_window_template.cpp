/*
 * Dialog 131 holds just the tab control, which fills the 554 by 342 window less a 4-unit margin on
 * each side.
 */
#include "roster/roster_window_template.h"

#include "roster/roster_window.h"

namespace {

DialogTemplate buildTemplate()
{
    DialogTemplate t;
    t.id = 131;
    t.child = true;
    t.cx = 554;
    t.cy = 342;
    t.controls = {
        control(CDlgMingCe::IDC_ROSTER_TABS, ControlKind::TabControl, {}, 4, 4, 546, 334),
    };
    return t;
}

}  // namespace

const DialogTemplate &rosterWindowTemplate()
{
    static const DialogTemplate t = buildTemplate();
    return t;
}
