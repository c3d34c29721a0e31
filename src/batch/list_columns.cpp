/*
 * Column tables for the transfer and payroll lists, with each entry's header and pixel width in
 * TransferColumn and PayrollColumn order. Each accessor builds its ListColumns on first call over
 * the constexpr array, naming the amount column and how totals read it: the transfer list
 * narrowly, the payroll list wide.
 */
#include "batch/list_columns.h"

#include <array>

namespace {

constexpr std::array<ListColumn, 8> kTransferColumns{{
    centredColumn(u"转账类型", 80),
    centredColumn(u"账号", 120),
    centredColumn(u"账户", 100),
    centredColumn(u"收款行行号", 100),
    centredColumn(u"收款行行名", 120),
    centredColumn(u"金额", 80),
    centredColumn(u"转账方式", 80),
    centredColumn(u"付款用途", 100),
}};

constexpr std::array<ListColumn, 5> kPayrollColumns{{
    centredColumn(u"员工编号", 100),
    centredColumn(u"账号", 240),
    centredColumn(u"账户", 100),
    centredColumn(u"金额", 100),
    centredColumn(u"备注", 120),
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
