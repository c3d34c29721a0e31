/*
 * Builds the transfer page from its template and keeps the lent roster database pointer; the init
 * and window-procedure overrides pass straight on to CDialogEx.
 */
#include "transfer/payment_page.h"

#include "transfer/payment_page_template.h"

CDlgPayment::CDlgPayment(QWidget *parent)
    : CDialogEx(paymentPageTemplate(), parent)
{
}

CDlgPayment::~CDlgPayment() = default;

void CDlgPayment::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}

bool CDlgPayment::onInitDialog()
{
    CDialogEx::onInitDialog();
    return true;
}

bool CDlgPayment::defWindowProc(int message, quintptr wParam, qintptr lParam)
{
    return CDialogEx::defWindowProc(message, wParam, lParam);
}
