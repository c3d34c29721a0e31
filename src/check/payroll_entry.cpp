/*
 * Converts payroll entries to and from list rows and checks them. kRequiredFields names the four
 * required fields with their message and column. firstMissingField and failedChecks both walk that
 * table in its order, so both report failures in the same sequence.
 */
#include "check/payroll_entry.h"

#include "batch/amount_text.h"
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"

QStringList payrollRow(const PayrollEntry &e)
{
    // A positive amount is rewritten with two decimals; any other text is kept as typed, so it
    // reaches the list unchanged.
    const QString amount = isPositiveAmount(e.amount) ? withTwoDecimals(e.amount) : e.amount;
    return {e.employeeId, e.account, e.accountName, amount, e.remark};
}

PayrollEntry payrollEntryOf(const QStringList &cells)
{
    using C = PayrollColumn;
    // QStringList::value gives an empty text for a missing index, so a short row yields empty
    // fields instead of failing.
    return {cells.value(column(C::EmployeeId)), cells.value(column(C::Account)), cells.value(column(C::Name)),
            cells.value(column(C::Amount)), cells.value(column(C::Remark))};
}

namespace {

// The fields an entry needs, in the order they are asked for; the remark may be empty.
struct RequiredField {
    // A pointer to member lets one table drive both functions over the entry's fields.
    QString PayrollEntry::*text;
    const char16_t *message;
    PayrollColumn column;
};
const RequiredField kRequiredFields[] = {
    {&PayrollEntry::employeeId, u"请输入员工编号", PayrollColumn::EmployeeId},
    {&PayrollEntry::account, u"请输入收款账号", PayrollColumn::Account},
    {&PayrollEntry::accountName, u"请输入收款户名", PayrollColumn::Name},
    {&PayrollEntry::amount, u"请输入金额", PayrollColumn::Amount},
};

}  // namespace

std::optional<QString> firstMissingField(const PayrollEntry &e)
{
    // Here the amount is tested only for emptiness, while failedChecks also fails a non-positive
    // amount: "0" passes here but fails there.
    for (const RequiredField &field : kRequiredFields)
        if ((e.*field.text).isEmpty())
            return QString::fromUtf16(field.message);
    return std::nullopt;
}

std::vector<PayrollCheckFailure> failedChecks(const PayrollEntry &e)
{
    std::vector<PayrollCheckFailure> failures;
    for (const RequiredField &field : kRequiredFields) {
        // A pasted amount or one from the roster may be anything; only a positive number is paid.
        const bool fails =
            field.column == PayrollColumn::Amount ? !isPositiveAmount(e.amount) : (e.*field.text).isEmpty();
        // The amount field uses its own test instead of the emptiness test, so an empty or
        // non-positive amount fails with the same message "请输入金额".
        if (fails)
            failures.push_back({QString::fromUtf16(field.message), column(field.column)});
    }
    return failures;
}

std::optional<PayrollCheckFailure> firstFailedCheck(const PayrollEntry &e)
{
    std::vector<PayrollCheckFailure> failures = failedChecks(e);
    if (failures.empty())
        return std::nullopt;
    return std::move(failures.front());
}

int findEmployee(const BatchListModel &list, QStringView employeeId, int ownRow)
{
    return findRowWith(list, {{column(PayrollColumn::EmployeeId), employeeId}}, ownRow);
}
