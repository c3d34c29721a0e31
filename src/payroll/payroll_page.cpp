#include "payroll/payroll_page.h"

#include "payroll/payroll_page_template.h"

CDlgDaifa::CDlgDaifa(QWidget *parent)
    : CDialogEx(payrollPageTemplate(), parent)
{
}

CDlgDaifa::~CDlgDaifa() = default;

void CDlgDaifa::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}

bool CDlgDaifa::onInitDialog()
{
    CDialogEx::onInitDialog();
    updateData(false);
    return true;
}

void CDlgDaifa::doDataExchange(bool save)
{
    ddxText(save, IDC_EMPLOYEE_ID, m_entry.employeeId, kTextLimit);
    ddxText(save, IDC_ACCOUNT, m_entry.account);
    ddxText(save, IDC_ACCOUNT_NAME, m_entry.accountName);
    ddxText(save, IDC_AMOUNT, m_entry.amount);
    ddxText(save, IDC_REMARK, m_entry.remark, kTextLimit);
    ddxText(save, IDC_COUNT, m_count);
    ddxText(save, IDC_TOTAL, m_total);
}
