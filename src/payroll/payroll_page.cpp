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
