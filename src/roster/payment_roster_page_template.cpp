/*
 * Describes dialog 132, the child page of saved payee accounts: a bordered multi-select list above
 * a row of five buttons. It is built once on first call and kept in a static.
 */
#include "roster/payment_roster_page_template.h"

namespace {

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    DialogTemplate t;
    t.id = 132;
    t.child = true;
    t.cx = 554;
    t.cy = 342;
    // The ids match CDlgPaymentRoster's enum. By x, the buttons run 新增, 修改, 删除, 刷新, 添加转账 from left
    // to right, which is not id order.
    t.controls = {
        {1051, K::ListView, {}, 19, 15, 501, 265, StyleMultiSelect | StyleBorder, 0, {}},
        {1052, K::PushButton, QStringLiteral("刷新"), 415, 285, 50, 14, StyleNone, 0, {}},
        {1079, K::PushButton, QStringLiteral("新增"), 245, 285, 50, 14, StyleNone, 0, {}},
        {1080, K::PushButton, QStringLiteral("修改"), 303, 285, 50, 14, StyleNone, 0, {}},
        {1081, K::PushButton, QStringLiteral("删除"), 360, 285, 50, 14, StyleNone, 0, {}},
        {1082, K::PushButton, QStringLiteral("添加转账"), 472, 285, 50, 14, StyleNone, 0, {}},
    };
    return t;
}

} // namespace

const DialogTemplate &paymentRosterPageTemplate()
{
    static const DialogTemplate t = buildTemplate();
    return t;
}
