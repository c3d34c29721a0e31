/*
 * The page is built on dialog 133's template and keeps the database it is handed without opening
 * it.
 */
#include "roster/proxy_roster_page.h"

#include "roster/proxy_roster_page_template.h"

CDlgProxyRoster::CDlgProxyRoster(QWidget *parent)
    : CDialogEx(proxyRosterPageTemplate(), parent)
{
}

CDlgProxyRoster::~CDlgProxyRoster() = default;

void CDlgProxyRoster::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}
