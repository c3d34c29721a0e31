/*
 * Builds dialog 102, the sizable top-level main window with its three navigation buttons. It is
 * built once and the same object is handed out on every call.
 */
#include "app/main_window_template.h"

#include "app/main_window.h"

namespace {

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using W = CVelmoraDlg;
    DialogTemplate t;
    t.id = 102;
    t.caption = QStringLiteral("Velmora 企业批量支付");
    t.pointSize = 9;
    t.cx = 531;
    t.cy = 318;
    t.child = false;
    t.sizable = true;  // maximised or made larger, the extra room goes to the pages' lists
    // The buttons share x 2, width 50 and height 39, stacked at tops 35, 92 and 149, which is 57
    // apart.
    t.controls = {
        control(W::IDC_SHOW_TRANSFER, K::PushButton, QStringLiteral("批量转账"), 2, 35, 50, 39),
        control(W::IDC_SHOW_PAYROLL, K::PushButton, QStringLiteral("代发工资"), 2, 92, 50, 39),
        control(W::IDC_SHOW_ROSTERS, K::PushButton, QStringLiteral("账户名册"), 2, 149, 50, 39),
    };
    return t;
}

}  // namespace

const DialogTemplate &mainWindowTemplate()
{
    // The function-local static is built on the first call. The language guarantees it is
    // initialised only once.
    static const DialogTemplate t = buildTemplate();
    return t;
}
