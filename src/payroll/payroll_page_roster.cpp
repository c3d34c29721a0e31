// The payroll page's side of the payroll roster: saving the entry as a new roster row,
// filling the entry from the roster by employee id, and the roster page's requests,
// which name rows by rowid and go through the page's 确定 (the take-over itself is the
// list page's).

#include "batch/list_columns.h"
#include "payroll/payroll_page.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/roster_failure.h"
#include "storage/roster_table.h"

namespace {

using RC = PayrollRosterColumn;

// A roster row holds the entry's texts in the list's column order.
static_assert(int(RC::Id) == column(PayrollColumn::EmployeeId) && int(RC::Account) == column(PayrollColumn::Account)
              && int(RC::Name) == column(PayrollColumn::Name) && int(RC::Money) == column(PayrollColumn::Amount)
              && int(RC::Mark) == column(PayrollColumn::Remark));

}  // namespace

// A new roster row; an employee id the roster holds already refuses it, and so does a
// storage failure while testing for it.
void CDlgDaifa::onSaveToRoster()
{
    updateData(true);
    if (const std::optional<QString> missing = firstMissingField(m_entry)) {
        showNotice(this, *missing);
        return;
    }
    RosterTable roster(m_rosterDb, payrollRosterLayout());
    try {
        if (roster.contains({{RC::Id, m_entry.employeeId}})) {
            showWarning(this, QStringLiteral("已存在此员工记录,不可重复添加."));
            return;
        }
        roster.insert(payrollRow(m_entry));
    } catch (const CppSQLite3Exception &e) {
        showWarning(this, rosterFailureMessage(e));
        return;
    }
    showInformation(this, QStringLiteral("添加成功"));
}

// Fills the fields from the first roster row with the typed employee id; the mode stays.
void CDlgDaifa::onQueryRoster()
{
    const QString employeeId = itemText(IDC_EMPLOYEE_ID);
    if (employeeId.isEmpty()) {
        showNotice(this, QStringLiteral("查询前请输入员工编号"));
        return;
    }
    std::optional<QStringList> row;
    try {
        row = RosterTable(m_rosterDb, payrollRosterLayout()).first({{RC::Id, employeeId}});
    } catch (const CppSQLite3Exception &e) {
        showWarning(this, rosterFailureMessage(e));
        return;
    }
    if (!row) {
        showInformation(this, QStringLiteral("没有找到此员工记录"));
        return;
    }
    m_entry = payrollEntryOf(*row);
    updateData(false);
}

const RosterTableLayout &CDlgDaifa::rosterLayout() const
{
    return payrollRosterLayout();
}

std::vector<int> CDlgDaifa::entryKeyColumns() const
{
    return {column(PayrollColumn::EmployeeId)};
}

// Appends the roster row through 确定, whatever the form was doing. A refused row leaves
// the form reset, never holding the row.
void CDlgDaifa::takeRosterRow(const QStringList &cells)
{
    m_editPosition = -1;
    m_entry = payrollEntryOf(cells);
    updateData(false);
    if (!onConfirm())
        formReset();
}

void CDlgDaifa::finishRosterTakeOver()
{
    recountTotals(*payrollList());
    setItemText(IDC_COUNT, m_count);
    setItemText(IDC_TOTAL, m_total);
}

bool CDlgDaifa::employeeListed()
{
    if (takingOverRoster() && m_editPosition < 0)
        return listedDuringTakeOver({m_entry.employeeId});
    return findEmployee(*payrollList()->listModel(), m_entry.employeeId, m_editPosition) >= 0;
}
