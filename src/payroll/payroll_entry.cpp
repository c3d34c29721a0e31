/*
 * Converts between a payroll entry and its list row, checks an entry before it may enter the list,
 * and finds another row with the same employee id.
 */
#include "payroll/payroll_entry.h"

#include "batch/amount_text.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "batch/report_model.h"

QStringList payrollRow(const PayrollEntry &e)
{
    // Positional: this order must match the column() positions that payrollEntryOf reads, or a row
    // written here reads back with its fields swapped.
    return {e.employeeId, e.account, e.accountName, e.amount, e.remark};
}

PayrollEntry payrollEntryOf(const QStringList &cells)
{
    using C = PayrollColumn;
    return {cells.value(column(C::EmployeeId)), cells.value(column(C::Account)), cells.value(column(C::Name)),
            cells.value(column(C::Amount)), cells.value(column(C::Remark))};
}

std::optional<QString> firstMissingField(const PayrollEntry &e)
{
    if (e.employeeId.isEmpty())
        return QStringLiteral("请输入员工编号");
    if (e.account.isEmpty())
        return QStringLiteral("请输入收款账号");
    if (e.accountName.isEmpty())
        return QStringLiteral("请输入收款户名");
    if (e.amount.isEmpty())
        return QStringLiteral("请输入金额");
    return std::nullopt;
}

std::optional<QString> firstFailedCheck(const PayrollEntry &e)
{
    // Missing fields are checked first, so an empty amount gets its message there and the number
    // test only ever sees a non-empty amount.
    if (std::optional<QString> missing = firstMissingField(e))
        return missing;
    // A pasted amount or one from the roster may be anything; only a positive number is paid.
    if (!isPositiveAmount(e.amount))
        return QStringLiteral("请输入金额");
    return std::nullopt;
}

int findEmployee(const ReportModel &list, QStringView employeeId, int ownRow)
{
    return findRowWith(list, {{column(PayrollColumn::EmployeeId), employeeId}}, ownRow);
}
