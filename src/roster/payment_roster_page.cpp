/*
 * Builds the page of saved payee accounts from template 132 and stores the database pointer it is
 * handed.
 */
#include "roster/payment_roster_page.h"

#include "roster/payment_roster_page_template.h"

CDlgPaymentRoster::CDlgPaymentRoster(QWidget *parent)
    : CDialogEx(paymentRosterPageTemplate(), parent)
{
}

CDlgPaymentRoster::~CDlgPaymentRoster() = default;

void CDlgPaymentRoster::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}
