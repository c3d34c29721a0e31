/*
 * Describes dialog 129, the transfer page, as data: a child dialog of 554 by 365 whose controls
 * each carry an id, a kind, a caption and a rectangle, and where needed styles, a radio group and
 * a maker for special edit fields. buildTemplate fills in this description, and
 * transferPageTemplate builds it once and hands every caller the same object. Controls with id 0
 * are captions and boxes that the page code never addresses; the others take their ids from
 * CDlgPayment. Some controls share one place on the page, and CDlgPayment's search code chooses
 * which of them shows.
 */
#include "transfer/transfer_page_template.h"

#include "controls/edit_field_makers.h"
#include "transfer/transfer_page.h"

namespace {

// The style of every plain edit is a border with horizontal auto-scroll; the two bank-number edits
// add StyleDigitsOnly to it.
constexpr unsigned kEdit = StyleBorder | StyleAutoHScroll;

// Radio groups of the page: each excludes only its own members.
enum { BankGroup = 1, PayeeKindGroup, ModeGroup, SearchColumnGroup, MatchKindGroup };

DialogTemplate buildTemplate()
{
    using K = ControlKind;
    using P = CDlgPayment;
    // The search row overlays its inputs. The text edit spans x 243 to 433 (243 + 190), and the
    // amount range fills the same span: lower 243 to 326, dash at 336, upper 350 to 433. Whichever
    // set shows sits in one place.
    DialogTemplate t;
    t.id = 129;
    t.child = true;
    // Every control rectangle below lies inside these bounds; the widest reach 547 across and 337
    // down.
    t.cx = 554;
    // IDC_TRANSFER_LIST and IDC_RESULT_LIST both take 7, 244 with a size of 540 by 82. The result
    // note at x 265 to 309 sits just left of the count label at 313.
    t.cy = 365;
    // The order of this list is the tab order, so inserting a control here also moves it in the
    // tab sequence. The two text import and export buttons start disabled, and the payee-kind
    // radios and the result note start hidden.
    t.controls = {
        control(0, K::GroupBox, QStringLiteral("收款账户信息"), 7, 7, 372, 120),
        control(0, K::GroupBox, QString(), 383, 7, 163, 205),
        control(0, K::GroupBox, QStringLiteral("转账信息"), 7, 129, 293, 83),
        control(0, K::GroupBox, QStringLiteral("查询"), 7, 215, 540, 30),
        control(P::IDC_TRANSFER_LIST, K::ListView, QString(), 7, 244, 540, 82, StyleMultiSelect | StyleBorder),
        control(0, K::GroupBox, QStringLiteral("转账方式"), 304, 129, 75, 83),
        control(0, K::Label, QStringLiteral("账号:"), 48, 25, 20, 8),
        control(0, K::Label, QStringLiteral("账户:"), 48, 41, 20, 8),
        control(0, K::Label, QStringLiteral("开户行总行:"), 24, 57, 44, 8),
        control(0, K::Label, QStringLiteral("总行行号:"), 32, 73, 36, 8),
        control(0, K::Label, QStringLiteral("开户网点:"), 32, 89, 36, 8),
        control(0, K::Label, QStringLiteral("联行号:"), 39, 105, 28, 8),
        control(P::IDC_ACCOUNT, K::Edit, QString(), 69, 22, 247, 14, kEdit, 0, makeAccountEdit),
        control(P::IDC_ACCOUNT_NAME, K::Edit, QString(), 69, 38, 247, 14, kEdit),
        control(P::IDC_HEADOFFICE_NAME, K::Edit, QString(), 69, 54, 247, 14, kEdit),
        control(P::IDC_HEADOFFICE_NO, K::Edit, QString(), 69, 70, 247, 14, kEdit | StyleDigitsOnly),
        control(P::IDC_BRANCH_NAME, K::Edit, QString(), 69, 86, 247, 14, kEdit),
        control(P::IDC_BRANCH_NO, K::Edit, QString(), 69, 102, 247, 14, kEdit | StyleDigitsOnly),
        control(P::IDC_NEW, K::PushButton, QStringLiteral("新增"), 407, 20, 54, 22),
        control(P::IDC_MODIFY, K::PushButton, QStringLiteral("修改"), 407, 47, 54, 22),
        control(P::IDC_DELETE, K::PushButton, QStringLiteral("删除"), 407, 74, 54, 22),
        control(P::IDC_IMPORT_TEXT, K::PushButton, QStringLiteral("导入文本"), 407, 101, 54, 22, StyleDisabled),
        control(P::IDC_IMPORT_EXCEL, K::PushButton, QStringLiteral("导入Excel"), 407, 128, 54, 22),
        control(P::IDC_ADD_TO_ROSTER, K::PushButton, QStringLiteral("添加到账户名册"), 407, 155, 115, 19),
        control(P::IDC_OPEN_ROSTER, K::PushButton, QStringLiteral("打开批量转账账户名册"), 407, 179, 115, 19),
        control(P::IDC_CONFIRM, K::PushButton, QStringLiteral("确定"), 468, 20, 54, 22),
        control(P::IDC_CANCEL, K::PushButton, QStringLiteral("取消"), 468, 47, 54, 22),
        control(P::IDC_PRINT, K::PushButton, QStringLiteral("打印"), 468, 74, 54, 22),
        control(P::IDC_EXPORT_TEXT, K::PushButton, QStringLiteral("导出文本"), 468, 101, 54, 22, StyleDisabled),
        control(P::IDC_EXPORT_EXCEL, K::PushButton, QStringLiteral("导出Excel"), 468, 128, 54, 22),
        control(0, K::Label, QStringLiteral("币种:"), 47, 145, 20, 8),
        control(0, K::Label, QStringLiteral("金额:"), 47, 162, 20, 8),
        control(0, K::Label, QStringLiteral("大写金额:"), 31, 179, 36, 8),
        control(0, K::Label, QStringLiteral("付款用途:"), 31, 196, 36, 8),
        control(P::IDC_CURRENCY, K::ComboDropDownList, QString(), 71, 143, 68, 30, StyleSorted | StyleVScroll),
        control(0, K::Label, QStringLiteral("转入银行:"), 155, 145, 36, 8),
        control(P::IDC_BANK_SAME, K::RadioButton, QStringLiteral("本行"), 198, 144, 32, 10, StyleNone, BankGroup),
        control(P::IDC_BANK_OTHER, K::RadioButton, QStringLiteral("他行"), 238, 144, 32, 10, StyleNone, BankGroup),
        control(P::IDC_AMOUNT, K::Edit, QString(), 71, 160, 225, 14, kEdit, 0, makeAmountEdit),
        control(P::IDC_CAPITALS, K::Label, QString(), 71, 179, 225, 8),
        control(P::IDC_PURPOSE, K::ComboDropDown, QString(), 71, 193, 225, 30, StyleSorted | StyleVScroll),
        control(P::IDC_PAYEE_COMPANY, K::RadioButton, QStringLiteral("单位"), 198, 195, 32, 10, StyleHidden,
                PayeeKindGroup),
        control(P::IDC_PAYEE_PERSON, K::RadioButton, QStringLiteral("个人"), 238, 195, 32, 10, StyleHidden,
                PayeeKindGroup),
        control(P::IDC_SEARCH_ACCOUNT, K::RadioButton, QStringLiteral("账号"), 21, 227, 32, 10, StyleNone,
                SearchColumnGroup),
        control(P::IDC_SEARCH_NAME, K::RadioButton, QStringLiteral("账户"), 56, 227, 32, 10, StyleNone,
                SearchColumnGroup),
        control(P::IDC_SEARCH_AMOUNT, K::RadioButton, QStringLiteral("转账金额"), 90, 227, 45, 10, StyleNone,
                SearchColumnGroup),
        control(P::IDC_SEARCH_TEXT, K::Edit, QString(), 243, 226, 190, 14, kEdit),
        control(P::IDC_SEARCH, K::PushButton, QStringLiteral("查询"), 450, 224, 50, 17),
        control(P::IDC_RETURN, K::PushButton, QStringLiteral("返回"), 503, 224, 38, 17),
        control(0, K::Label, QStringLiteral("总笔数:"), 313, 329, 28, 8),
        control(0, K::Label, QStringLiteral("总金额:"), 405, 329, 28, 8),
        control(P::IDC_MARKED, K::Label, QString(), 230, 329, 78, 8),
        control(P::IDC_COUNT, K::Label, QString(), 348, 329, 52, 8),
        control(P::IDC_TOTAL, K::Label, QString(), 436, 329, 111, 8),
        // Says that the count and total are the search result's while the result list is on view.
        control(P::IDC_RESULT_NOTE, K::Label, QStringLiteral("查询结果"), 265, 329, 44, 8, StyleHidden),
        control(P::IDC_MODE_REALTIME, K::RadioButton, QStringLiteral("实时"), 326, 148, 32, 10, StyleNone, ModeGroup),
        control(P::IDC_MODE_NORMAL, K::RadioButton, QStringLiteral("普通"), 326, 169, 32, 10, StyleNone, ModeGroup),
        control(P::IDC_MODE_URGENT, K::RadioButton, QStringLiteral("加急"), 326, 190, 32, 10, StyleNone, ModeGroup),
        control(P::IDC_RESULT_LIST, K::ListView, QString(), 7, 244, 540, 82, StyleMultiSelect | StyleBorder),
        control(P::IDC_MATCH_EXACT, K::RadioButton, QStringLiteral("精准查询"), 140, 227, 48, 10, StyleNone,
                MatchKindGroup),
        control(P::IDC_MATCH_PARTIAL, K::RadioButton, QStringLiteral("模糊查询"), 188, 227, 48, 10, StyleNone,
                MatchKindGroup),
        control(P::IDC_AMOUNT_LOWER, K::Edit, QString(), 243, 226, 83, 14, kEdit, 0, makeAmountEdit),
        control(P::IDC_AMOUNT_DASH, K::Label, QStringLiteral("-"), 336, 228, 8, 8),
        control(P::IDC_AMOUNT_UPPER, K::Edit, QString(), 350, 226, 83, 14, kEdit, 0, makeAmountEdit),
        control(P::IDC_QUERY_ACCOUNT, K::PushButton, QStringLiteral("查询"), 319, 22, 39, 14),
        control(P::IDC_QUERY_HEADOFFICE, K::PushButton, QStringLiteral("查询"), 319, 55, 39, 14),
        control(P::IDC_QUERY_BRANCH, K::PushButton, QStringLiteral("查询"), 319, 87, 39, 14),
    };
    // Returned by value into the static in transferPageTemplate.
    return t;
}

}  // namespace

// Builds on the first call only. The local static is initialised once even if two threads call
// together, and the reference stays valid for the rest of the program.
const DialogTemplate &transferPageTemplate()
{
    static const DialogTemplate t = buildTemplate();
    return t;
}
