/*
 * Dialog 132: a bordered multi-select list over most of the page and a row of five buttons beneath
 * it, numbered from the page's enum. It is built once on first use and then shared.
 */
#include "roster/transfer_roster_page_template.h"

#include "roster/transfer_roster_page.h"

namespace {

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using P = CDlgPaymentRoster;
    DialogTemplate t;
    t.id = 132;
    t.child = true;
    t.cx = 554;
    t.cy = 342;
    t.controls = {
        control(P::IDC_ROSTER_LIST, K::ListView, {}, 19, 15, 501, 265, StyleMultiSelect | StyleBorder),
        control(P::IDC_REFRESH, K::PushButton, QStringLiteral("刷新"), 415, 285, 50, 14),
        control(P::IDC_NEW, K::PushButton, QStringLiteral("新增"), 245, 285, 50, 14),
        control(P::IDC_MODIFY, K::PushButton, QStringLiteral("修改"), 303, 285, 50, 14),
        control(P::IDC_DELETE, K::PushButton, QStringLiteral("删除"), 360, 285, 50, 14),
        control(P::IDC_ADD_TRANSFER, K::PushButton, QStringLiteral("添加转账"), 472, 285, 50, 14),
    };
    return t;
}

}  // namespace

const DialogTemplate &transferRosterPageTemplate()
{
    static const DialogTemplate t = buildTemplate();
    return t;
}
