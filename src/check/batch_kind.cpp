/*
 * Builds each of the two kind tables once, on first call, as a function-local static, and hands
 * out references to it. The payroll check is wrapped so that both kinds fit the one check
 * signature that BatchKind holds.
 */
#include "check/batch_kind.h"

#include "batch/list_columns.h"
#include "check/batch_check.h"
#include "exchange/exchange_tables.h"

namespace {

// The payroll check reads no directory.
BatchCheckResult checkPayroll(const BatchListModel &list, CppSQLite3DB *, const QString &)
{
    return checkPayrollBatch(list);
}

}  // namespace

const BatchKind &transferKind()
{
    using C = TransferColumn;
    // Fields follow BatchKind's order: columns, exchange table, check, readsDirectory, and the
    // history key columns (account, amount, purpose and name).
    static const BatchKind kind{transferColumns(),
                                transferExchange(),
                                checkTransferBatch,
                                true,
                                {column(C::Account), column(C::Amount), column(C::Purpose), column(C::Name)}};
    return kind;
}

const BatchKind &payrollKind()
{
    using C = PayrollColumn;
    static const BatchKind kind{payrollColumns(),
                                payrollExchange(),
                                checkPayroll,
                                false,
                                {column(C::EmployeeId), column(C::Account), column(C::Amount)}};
    return kind;
}
