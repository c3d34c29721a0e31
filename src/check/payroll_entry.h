#pragma once
// A payroll entry as the page's form holds it, its list row, the checks it passes
// before it enters the list, and the employee-id test against the list.

#include "batch/list_columns.h"

#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

class BatchListModel;

// The employee id and the remark hold at most this many characters.
constexpr int kPayrollTextLimit = 20;

struct PayrollEntry {
    QString employeeId;
    QString account;
    QString accountName;
    QString amount;
    QString remark;
};

// The five cells of the entry's list row; an amount that passes the checks is written
// with two decimals.
QStringList payrollRow(const PayrollEntry &entry);
// The entry a list row holds; a row with fewer cells reads the rest as empty.
PayrollEntry payrollEntryOf(const QStringList &cells);

struct PayrollCheckFailure {
    QString message;
    int column;  // the list column the failing text stands in
};

// The message of the first empty field of the four an entry needs (the remark may be
// empty), or nothing when none is: what the roster takes, an amount of "0.00" included.
std::optional<QString> firstMissingField(const PayrollEntry &entry);
// Every failing check in the order the checks run; empty when the entry passes. The
// amount must be a plain number greater than zero: "0", "0.00", "." and "-1" fail.
std::vector<PayrollCheckFailure> failedChecks(const PayrollEntry &entry);
// The first failing check, or nothing when the entry passes.
std::optional<PayrollCheckFailure> firstFailedCheck(const PayrollEntry &entry);

// The row of an entry other than ownRow whose employee id equals employeeId exactly
// (letter case counts); -1 when none. ownRow -1 tests every row.
int findEmployee(const BatchListModel &list, QStringView employeeId, int ownRow);
