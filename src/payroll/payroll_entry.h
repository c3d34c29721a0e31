#pragma once
// A payroll entry as the page's form holds it, its list row, the checks it passes
// before it enters the list, and the employee-id test against the list.

#include <QStringList>
#include <QStringView>

#include <optional>

class ReportModel;

struct PayrollEntry {
    QString employeeId;
    QString account;
    QString accountName;
    QString amount;
    QString remark;
};

// The five cells of the entry's list row.
QStringList payrollRow(const PayrollEntry &entry);
// The entry a list row holds; a row with fewer cells reads the rest as empty.
PayrollEntry payrollEntryOf(const QStringList &cells);

// The message of the first empty field of the four an entry needs (the remark may be
// empty), or nothing when none is: what the roster takes, an amount of "0.00" included.
std::optional<QString> firstMissingField(const PayrollEntry &entry);
// The message of the first failing check, or nothing when the entry passes. The
// amount must be a plain number greater than zero: "0", "0.00", "." and "-1" fail.
std::optional<QString> firstFailedCheck(const PayrollEntry &entry);

// The row of an entry other than ownRow whose employee id equals employeeId exactly
// (letter case counts); -1 when none. ownRow -1 tests every row.
int findEmployee(const ReportModel &list, QStringView employeeId, int ownRow);
