/*
 * Builds dialog 133, the payroll roster page, as a child template of 554 by 342 units: a bordered
 * multi-select list across the top, and below it a group box holding five labelled edit fields and
 * the refresh, modify, cancel, delete and add-payroll buttons. Each control number comes from the
 * page class's enum, so the page finds its controls by the same numbers. Labels and the group box
 * take 0.
 */
#include "roster/payroll_roster_page_template.h"

#include "controls/edit_field_makers.h"
#include "roster/payroll_roster_page.h"

namespace {

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using P = CDlgProxyRoster;
    DialogTemplate t;
    t.id = 133;
    t.child = true;
    t.cx = 554;
    t.cy = 342;
    // The account and amount fields get their edit widgets from makeAccountEdit and makeAmountEdit
    // rather than a plain edit.
    t.controls = {
        control(P::IDC_ROSTER_LIST, K::ListView, {}, 4, 5, 535, 187, StyleMultiSelect | StyleBorder),
        control(P::IDC_REFRESH, K::PushButton, QStringLiteral("刷新名册"), 464, 209, 53, 18),
        control(0, K::GroupBox, QStringLiteral("代发工资"), 4, 200, 536, 105),
        control(0, K::Label, QStringLiteral("员工编号:"), 25, 214, 36, 8),
        control(0, K::Label, QStringLiteral("收款账号:"), 25, 233, 36, 8),
        control(0, K::Label, QStringLiteral("收款账户:"), 25, 252, 36, 8),
        control(0, K::Label, QStringLiteral("金额:"), 41, 271, 20, 8),
        control(0, K::Label, QStringLiteral("备注:"), 41, 290, 20, 8),
        control(P::IDC_MODIFY, K::PushButton, QStringLiteral("修改"), 402, 209, 53, 18),
        control(P::IDC_EMPLOYEE_ID, K::Edit, {}, 67, 211, 306, 14, StyleAutoHScroll),
        control(P::IDC_ACCOUNT, K::Edit, {}, 67, 229, 306, 14, StyleAutoHScroll, 0, makeAccountEdit),
        control(P::IDC_ACCOUNT_NAME, K::Edit, {}, 67, 249, 306, 14, StyleAutoHScroll),
        control(P::IDC_AMOUNT, K::Edit, {}, 67, 267, 306, 14, StyleAutoHScroll, 0, makeAmountEdit),
        control(P::IDC_REMARK, K::Edit, {}, 67, 288, 306, 14, StyleAutoHScroll),
        control(P::IDC_CANCEL, K::PushButton, QStringLiteral("取消"), 402, 238, 53, 18),
        control(P::IDC_DELETE, K::PushButton, QStringLiteral("删除"), 464, 238, 53, 18),
        control(P::IDC_ADD_PAYROLL, K::PushButton, QStringLiteral("添加代发"), 403, 268, 53, 18),
    };
    return t;
}

}  // namespace

const DialogTemplate &payrollRosterPageTemplate()
{
    // Built on the first call; every later call returns the same template.
    static const DialogTemplate t = buildTemplate();
    return t;
}
