#include "payroll/payroll_entry.h"

#include "platform/report_model.h"
#include "transfer/entry_rules.h"

namespace {

enum { EmployeeIdColumn, AccountColumn, NameColumn, AmountColumn, RemarkColumn, ColumnCount };

} // namespace

QStringList payrollRow(const PayrollEntry &e)
{
    return {e.employeeId, e.account, e.accountName, e.amount, e.remark};
}

PayrollEntry payrollEntryOf(const QStringList &cells)
{
    return {cells.value(EmployeeIdColumn), cells.value(AccountColumn), cells.value(NameColumn),
            cells.value(AmountColumn), cells.value(RemarkColumn)};
}

std::optional<QString> firstFailedCheck(const PayrollEntry &e)
{
    if (e.employeeId.isEmpty())
        return QStringLiteral("请输入员工编号");
    if (e.account.isEmpty())
        return QStringLiteral("请输入收款账号");
    if (e.accountName.isEmpty())
        return QStringLiteral("请输入收款户名");
    // A pasted amount or one from the roster may be anything; only a positive number is paid.
    if (!isPositiveAmount(e.amount))
        return QStringLiteral("请输入金额");
    return std::nullopt;
}

int findEmployee(const ReportModel &list, QStringView employeeId, int ownRow)
{
    const int rows = list.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (row != ownRow && list.itemTextView(row, EmployeeIdColumn) == employeeId)
            return row;
    }
    return -1;
}
