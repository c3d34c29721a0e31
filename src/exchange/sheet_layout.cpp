/*
 * Builds each layout once, on its first call, as a function-local static, and hands out a
 * reference to it.
 */
#include "exchange/sheet_layout.h"

namespace {

constexpr const char16_t *kTransferHeader[] = {u"转账类型",   u"收款人账号", u"收款人名称", u"收款行号",
                                               u"收款行名称", u"金额",       u"转账方式",   u"付款用途"};

}  // namespace

const SheetLayout &transferSheetLayout()
{
    static const SheetLayout layout{u"kx-tool", 8, kTransferHeader, SheetLayout::ColumnRule::AtLeast,
                                    SheetLayout::Entries::BelowFirstUsedRow};
    return layout;
}

const SheetLayout &payrollSheetLayout()
{
    // An empty header span leaves row 1 empty on export.
    static const SheetLayout layout{
        u"mru-tool", 5, {}, SheetLayout::ColumnRule::Exactly, SheetLayout::Entries::FromRowTwo};
    return layout;
}
