#include "batch/list_columns.h"

#include <array>

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

constexpr std::array<ListColumn, 8> kTransferColumns{{
    {u"转账类型", 80, kCentre},
    {u"账号", 120, kCentre},
    {u"账户", 100, kCentre},
    {u"收款行行号", 100, kCentre},
    {u"收款行行名", 120, kCentre},
    {u"金额", 80, kCentre},
    {u"转账方式", 80, kCentre},
    {u"付款用途", 100, kCentre},
}};

constexpr std::array<ListColumn, 5> kPayrollColumns{{
    {u"员工编号", 100, kCentre},
    {u"账号", 240, kCentre},
    {u"账户", 100, kCentre},
    {u"金额", 100, kCentre},
    {u"备注", 120, kCentre},
}};

}  // namespace

const ListColumns &transferColumns()
{
    static const ListColumns columns{kTransferColumns, column(TransferColumn::Amount), AmountReading::NarrowBuffer};
    return columns;
}

const ListColumns &payrollColumns()
{
    static const ListColumns columns{kPayrollColumns, column(PayrollColumn::Amount), AmountReading::Wide};
    return columns;
}
