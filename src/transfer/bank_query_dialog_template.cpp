/*
 * Builds dialog 135 once, on the first call, as a function-local static, and hands every caller
 * that same template.
 */
#include "transfer/bank_query_dialog_template.h"

#include "platform/prompts.h"
#include "transfer/bank_query_dialog.h"

namespace {

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using Q = CBankQueryDlg;
    constexpr unsigned kList = StyleSorted | StyleVScroll;
    DialogTemplate t;
    t.id = 135;
    t.caption = QStringLiteral("银行信息查询");
    t.child = false;
    t.cx = 264;
    t.cy = 139;
    // The labels end at x 51 (7+44, 15+36, 23+28) and the lists start at 55, each 192 wide, so
    // they reach 247; the lists sit at y 15, 37, 59 and 82. The buttons share y 109: 确定 spans 153
    // to 203 and 取消 207 to 257, which leaves 7 before the width of 264, the same margin as the
    // left button at 7.
    t.controls = {
        control(IDOK, K::DefPushButton, QStringLiteral("确定"), 153, 109, 50, 14),
        control(IDCANCEL, K::PushButton, QStringLiteral("取消"), 207, 109, 50, 14),
        control(Q::IDC_UPDATE_DIRECTORY, K::PushButton, QStringLiteral("更新银行目录…"), 7, 109, 66, 14),
        control(Q::IDC_RESTORE_DIRECTORY, K::PushButton, QStringLiteral("恢复原目录"), 77, 109, 50, 14),
        control(0, K::Label, QStringLiteral("开户行总行:"), 7, 17, 44, 8),
        control(0, K::Label, QStringLiteral("总行行号:"), 15, 39, 36, 8),
        control(0, K::Label, QStringLiteral("开户网点:"), 15, 62, 36, 8),
        control(0, K::Label, QStringLiteral("联行号:"), 23, 84, 28, 8),
        control(Q::IDC_HEADOFFICE_NAMES, K::ComboDropDownList, QString(), 55, 15, 192, 30, kList),
        control(Q::IDC_HEADOFFICE_NOS, K::ComboDropDownList, QString(), 55, 37, 192, 30, kList),
        control(Q::IDC_BRANCH_NAMES, K::ComboDropDownList, QString(), 55, 59, 192, 30, kList),
        control(Q::IDC_BRANCH_NOS, K::ComboDropDownList, QString(), 55, 82, 192, 30, kList),
    };
    return t;
}

}  // namespace

const DialogTemplate &bankQueryDialogTemplate()
{
    static const DialogTemplate t = buildTemplate();
    return t;
}
