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
    static const BatchKind kind{transferColumns(), transferExchange(), checkTransferBatch, true};
    return kind;
}

const BatchKind &payrollKind()
{
    static const BatchKind kind{payrollColumns(), payrollExchange(), checkPayroll, false};
    return kind;
}
