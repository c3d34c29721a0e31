#pragma once
// Drives a live payroll page: the entry form typed as a user types it.

#include "payroll/payroll_page.h"
#include "support/dialog_driver.h"
#include "support/driver_fixture.h"

using P = CDlgDaifa;

struct TypedPayroll {
    QString employeeId = QStringLiteral("E001");
    QString account = QStringLiteral("6222000011112222");
    QString name = QStringLiteral("张三");
    QString amount = QStringLiteral("2500");
    QString remark;
};

inline TypedPayroll employee(const QString &id, const QString &amount = QStringLiteral("100.00"))
{
    TypedPayroll e;
    e.employeeId = id;
    e.amount = amount;
    return e;
}

class PayrollDriver : public DialogDriver<CDlgDaifa> {
public:
    using DialogDriver<CDlgDaifa>::DialogDriver;

    CListCtrl *list() const { return page->payrollList(); }

    // Types the entry into the fields, as they stand, without confirming it.
    void typeEntry(const TypedPayroll &e)
    {
        type(P::IDC_EMPLOYEE_ID, e.employeeId);
        type(P::IDC_ACCOUNT, e.account);
        type(P::IDC_ACCOUNT_NAME, e.name);
        type(P::IDC_AMOUNT, e.amount);
        type(P::IDC_REMARK, e.remark);
        focus(P::IDC_EMPLOYEE_ID);  // the amount field rewrites its text when it loses the focus
    }

    void add(const TypedPayroll &e)
    {
        click(P::IDC_NEW);
        typeEntry(e);
        click(P::IDC_CONFIRM);
    }

    // Rows as an import brings them: any text in any column.
    void addRows(const std::vector<QStringList> &rows) { list()->appendRows(rows); }
};

using PayrollFixture = DriverFixture<PayrollDriver>;
