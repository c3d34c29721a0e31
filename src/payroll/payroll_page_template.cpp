/*
 * Builds the layout of dialog 130 once. The layout has a group of five labelled edit fields, a
 * group of command buttons, the multi-select payroll list, and the marked, count and total labels
 * beneath it. Each control is placed in the template's units and tied to a CDlgDaifa control
 * number. payrollPageTemplate keeps the result in a function-local static, so every page shares
 * the one template, built on first use.
 */
#include "payroll/payroll_page_template.h"

#include "controls/edit_field_makers.h"
#include "payroll/payroll_page.h"

namespace {

// Every edit field gets a border and horizontal auto-scrolling.
constexpr unsigned kEdit = StyleBorder | StyleAutoHScroll;

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using P = CDlgDaifa;
    DialogTemplate t;
    t.id = 130;
    t.child = true;
    // cx and cy use the same units as each control's x, y, width and height. For example, the list
    // at x 7 with width 540 ends at 547, inside the page's 554.
    t.cx = 554;
    t.cy = 342;
    // Controls numbered 0 are labels and group boxes the page never addresses. Only the account
    // and amount fields get their own edit makers, and the two text import and export buttons
    // start disabled. 查询 starts at x 329, just right of the employee id field, which ends at 71 +
    // 253 = 324.
    t.controls = {
        control(0, K::GroupBox, QStringLiteral("收款账户信息"), 7, 7, 371, 141),
        control(0, K::Label, QStringLiteral("员工编号:"), 32, 25, 36, 8),
        control(0, K::Label, QStringLiteral("账号:"), 48, 50, 20, 8),
        control(0, K::Label, QStringLiteral("账户:"), 48, 75, 20, 8),
        control(0, K::Label, QStringLiteral("金额:"), 48, 100, 20, 8),
        control(0, K::Label, QStringLiteral("备注:"), 48, 124, 20, 8),
        control(P::IDC_EMPLOYEE_ID, K::Edit, QString(), 71, 23, 253, 14, kEdit),
        control(P::IDC_ACCOUNT, K::Edit, QString(), 71, 48, 253, 14, kEdit, 0, makeAccountEdit),
        control(P::IDC_ACCOUNT_NAME, K::Edit, QString(), 71, 73, 253, 14, kEdit),
        control(P::IDC_AMOUNT, K::Edit, QString(), 71, 98, 253, 14, kEdit, 0, makeAmountEdit),
        control(P::IDC_REMARK, K::Edit, QString(), 71, 123, 253, 14, kEdit),
        control(0, K::GroupBox, QString(), 381, 7, 166, 141),
        control(P::IDC_NEW, K::PushButton, QStringLiteral("新增"), 407, 14, 50, 14),
        control(P::IDC_MODIFY, K::PushButton, QStringLiteral("修改"), 407, 33, 50, 14),
        control(P::IDC_DELETE, K::PushButton, QStringLiteral("删除"), 407, 52, 50, 14),
        control(P::IDC_IMPORT_TEXT, K::PushButton, QStringLiteral("导入文本"), 407, 71, 50, 14, StyleDisabled),
        control(P::IDC_IMPORT_EXCEL, K::PushButton, QStringLiteral("导入Excel"), 407, 90, 50, 14),
        control(P::IDC_CONFIRM, K::PushButton, QStringLiteral("确定"), 472, 14, 50, 14),
        control(P::IDC_CANCEL, K::PushButton, QStringLiteral("取消"), 472, 33, 50, 14),
        control(P::IDC_EXPORT_TEXT, K::PushButton, QStringLiteral("导出文本"), 473, 71, 50, 14, StyleDisabled),
        control(P::IDC_PRINT, K::PushButton, QStringLiteral("打印"), 473, 52, 50, 14),
        control(P::IDC_EXPORT_EXCEL, K::PushButton, QStringLiteral("导出Excel"), 472, 90, 50, 14),
        control(P::IDC_PAYROLL_LIST, K::ListView, QString(), 7, 151, 540, 166, StyleMultiSelect | StyleBorder),
        control(0, K::Label, QStringLiteral("总笔数:"), 332, 323, 28, 8),
        control(0, K::Label, QStringLiteral("总金额:"), 426, 323, 28, 8),
        control(P::IDC_MARKED, K::Label, QString(), 250, 323, 78, 8),
        control(P::IDC_COUNT, K::Label, QStringLiteral("Static"), 367, 323, 46, 8),
        control(P::IDC_TOTAL, K::Label, QStringLiteral("Static"), 457, 323, 81, 8),
        control(P::IDC_OPEN_ROSTER, K::PushButton, QStringLiteral("打开代发工资账户名册"), 408, 128, 113, 14),
        control(P::IDC_ADD_TO_ROSTER, K::PushButton, QStringLiteral("添加到代发工资账户名册"), 408, 109, 113, 14),
        control(P::IDC_QUERY_ROSTER, K::PushButton, QStringLiteral("查询"), 329, 23, 40, 14),
    };
    return t;
}

}  // namespace

const DialogTemplate &payrollPageTemplate()
{
    // The static is initialised on the first call only, and C++ makes that initialisation happen
    // once even with concurrent callers.
    static const DialogTemplate t = buildTemplate();
    return t;
}
