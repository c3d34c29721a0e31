/*
 * Hosts the two roster pages on one tab control, both made as children of that control.
 * onInitDialog adds the two tabs, hands each page the borrowed database before creating it, fits
 * the pages to the page area and shows tab 0. Afterwards, user tab changes and selectTab both go
 * through showTabPage.
 */
#include "roster/roster_window.h"

#include "platform/tab_ctrl.h"
#include "roster/roster_window_template.h"

CDlgMingCe::CDlgMingCe(QWidget *parent)
    : CDialogEx(rosterWindowTemplate(), parent), m_tabControl(itemAs<CTabCtrl>(IDC_ROSTER_TABS)),
      m_transferRoster(m_tabControl), m_payrollRoster(m_tabControl)
{}

CDlgMingCe::~CDlgMingCe() = default;

void CDlgMingCe::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}

bool CDlgMingCe::onInitDialog()
{
    CDialogEx::onInitDialog();
    m_tabControl->insertItem(0, QStringLiteral("批量转账账户名册"));
    m_tabControl->insertItem(1, QStringLiteral("代发工资账户名册"));
    m_tabControl->setCurSel(0);

    m_transferRoster.setRosterDatabase(m_rosterDb);
    m_transferRoster.create();
    m_payrollRoster.setRosterDatabase(m_rosterDb);
    m_payrollRoster.create();
    placeTabPages();
    showTabPage(0);

    connect(m_tabControl, &CTabCtrl::selChange, this, &CDlgMingCe::showTabPage);
    return true;
}

// The page area: the control's client area less the tab strip and fixed margins.
void CDlgMingCe::placeTabPages()
{
    const QRect pageArea = m_tabControl->rect().adjusted(1, 22, -4, -4);
    m_transferRoster.moveWindow(pageArea);
    m_payrollRoster.moveWindow(pageArea);
}

void CDlgMingCe::resizeEvent(QResizeEvent *event)
{
    CDialogEx::resizeEvent(event);
    // A resize can come before onInitDialog creates the pages. Both are created together, so
    // checking one covers both.
    if (m_transferRoster.isCreated())
        placeTabPages();
}

void CDlgMingCe::selectTab(int index)
{
    m_tabControl->setCurSel(index);
    showTabPage(index);
}

CTabCtrl &CDlgMingCe::tabControl() const
{
    return *m_tabControl;
}

CDlgPaymentRoster &CDlgMingCe::transferRosterPage()
{
    return m_transferRoster;
}

CDlgProxyRoster &CDlgMingCe::payrollRosterPage()
{
    return m_payrollRoster;
}

void CDlgMingCe::showTabPage(int index)
{
    if (index != 0 && index != 1)
        return;
    m_transferRoster.setVisible(index == 0);
    m_payrollRoster.setVisible(index == 1);
}
