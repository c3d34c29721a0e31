#include "payroll/payroll_entry.h"

#include "batch/amount_text.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "batch/report_model.h"

QStringList payrollRow(const PayrollEntry &e)
{
    const QString amount = isPositiveAmount(e.amount) ? withTwoDecimals(e.amount) : e.amount;
    return {e.employeeId, e.account, e.accountName, amount, e.remark};
}

PayrollEntry payrollEntryOf(const QStringList &cells)
{
    using C = PayrollColumn;
    return {cells.value(column(C::EmployeeId)), cells.value(column(C::Account)), cells.value(column(C::Name)),
            cells.value(column(C::Amount)), cells.value(column(C::Remark))};
}

std::optional<PayrollCheckFailure> firstFailedCheck(const PayrollEntry &e)
{
    using C = PayrollColumn;
    if (e.employeeId.isEmpty())
        return PayrollCheckFailure{QStringLiteral("请输入员工编号"), C::EmployeeId};
    if (e.account.isEmpty())
        return PayrollCheckFailure{QStringLiteral("请输入收款账号"), C::Account};
    if (e.accountName.isEmpty())
        return PayrollCheckFailure{QStringLiteral("请输入收款户名"), C::Name};
    // A pasted amount or one from the roster may be anything; only a positive number is paid.
    if (!isPositiveAmount(e.amount))
        return PayrollCheckFailure{QStringLiteral("请输入金额"), C::Amount};
    return std::nullopt;
}

int findEmployee(const ReportModel &list, QStringView employeeId, int ownRow)
{
    return findRowWith(list, {{column(PayrollColumn::EmployeeId), employeeId}}, ownRow);
}
