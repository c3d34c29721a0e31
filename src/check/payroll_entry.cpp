#include "check/payroll_entry.h"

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

std::vector<PayrollCheckFailure> failedChecks(const PayrollEntry &e)
{
    using C = PayrollColumn;
    std::vector<PayrollCheckFailure> failures;
    if (e.employeeId.isEmpty())
        failures.push_back({QStringLiteral("请输入员工编号"), column(C::EmployeeId)});
    if (e.account.isEmpty())
        failures.push_back({QStringLiteral("请输入收款账号"), column(C::Account)});
    if (e.accountName.isEmpty())
        failures.push_back({QStringLiteral("请输入收款户名"), column(C::Name)});
    // A pasted amount or one from the roster may be anything; only a positive number is paid.
    if (!isPositiveAmount(e.amount))
        failures.push_back({QStringLiteral("请输入金额"), column(C::Amount)});
    return failures;
}

std::optional<PayrollCheckFailure> firstFailedCheck(const PayrollEntry &e)
{
    std::vector<PayrollCheckFailure> failures = failedChecks(e);
    if (failures.empty())
        return std::nullopt;
    return std::move(failures.front());
}

int findEmployee(const ReportModel &list, QStringView employeeId, int ownRow)
{
    return findRowWith(list, {{column(PayrollColumn::EmployeeId), employeeId}}, ownRow);
}
