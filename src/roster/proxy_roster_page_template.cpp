/*
 * Builds dialog 133's template once: a bordered multi-select list at the top and, beneath it,
 * labels, five edit fields and five buttons. Each entry gives number, kind, text, position, size,
 * style, a zero field and an optional maker. The numbers are written as literals, so they must
 * stay equal to CDlgProxyRoster's enum values for the page's lookups to find its controls.
 */
#include "roster/proxy_roster_page_template.h"

#include "controls/account_edit.h"
#include "controls/amount_edit.h"

namespace {

// These two makers put the account and amount edit classes in place of a plain edit for controls
// 1079 and 1081.
QWidget *makeAccountEdit(QWidget *parent) { return new CAccountNOEdit(parent); }
QWidget *makeAmountEdit(QWidget *parent) { return new CAmountEdit(parent); }

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    DialogTemplate t;
    t.id = 133;
    t.child = true;
    t.cx = 554;
    t.cy = 342;
    t.controls = {
        {1054, K::ListView, {}, 4, 5, 535, 187, StyleMultiSelect | StyleBorder, 0, {}},
        {1008, K::PushButton, QStringLiteral("刷新名册"), 464, 209, 53, 18, StyleNone, 0, {}},
        {0, K::GroupBox, QStringLiteral("代发工资"), 4, 200, 536, 105, StyleNone, 0, {}},
        {0, K::Label, QStringLiteral("员工编号:"), 25, 214, 36, 8, StyleNone, 0, {}},
        {0, K::Label, QStringLiteral("收款账号:"), 25, 233, 36, 8, StyleNone, 0, {}},
        {0, K::Label, QStringLiteral("收款账户:"), 25, 252, 36, 8, StyleNone, 0, {}},
        {0, K::Label, QStringLiteral("金额:"), 41, 271, 20, 8, StyleNone, 0, {}},
        {0, K::Label, QStringLiteral("备注:"), 41, 290, 20, 8, StyleNone, 0, {}},
        {1009, K::PushButton, QStringLiteral("修改"), 402, 209, 53, 18, StyleNone, 0, {}},
        {1078, K::Edit, {}, 67, 211, 306, 14, StyleAutoHScroll, 0, {}},
        {1079, K::Edit, {}, 67, 229, 306, 14, StyleAutoHScroll, 0, makeAccountEdit},
        {1080, K::Edit, {}, 67, 249, 306, 14, StyleAutoHScroll, 0, {}},
        {1081, K::Edit, {}, 67, 267, 306, 14, StyleAutoHScroll, 0, makeAmountEdit},
        {1082, K::Edit, {}, 67, 288, 306, 14, StyleAutoHScroll, 0, {}},
        {1010, K::PushButton, QStringLiteral("取消"), 402, 238, 53, 18, StyleNone, 0, {}},
        {1011, K::PushButton, QStringLiteral("删除"), 464, 238, 53, 18, StyleNone, 0, {}},
        {1012, K::PushButton, QStringLiteral("添加代发"), 403, 268, 53, 18, StyleNone, 0, {}},
    };
    return t;
}

} // namespace

const DialogTemplate &proxyRosterPageTemplate()
{
    // Built on the first call and shared by every later call.
    static const DialogTemplate t = buildTemplate();
    return t;
}
