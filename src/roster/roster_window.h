#pragma once
// The roster window (CDlgMingCe): a tab control whose two tabs hold the transfer-account roster
// and the payroll roster.

#include "platform/dialog_ex.h"
#include "roster/payroll_roster_page.h"
#include "roster/transfer_roster_page.h"

class CppSQLite3DB;
class CTabCtrl;

class CDlgMingCe : public CDialogEx {
    Q_OBJECT
public:
    // Control numbers of dialog 131.
    enum {
        IDC_ROSTER_TABS = 1050,
    };

    explicit CDlgMingCe(QWidget *parent = nullptr);
    ~CDlgMingCe() override;

    // The main window lends its roster database before it creates the window;
    // the window passes it on to both roster pages.
    void setRosterDatabase(CppSQLite3DB *db);

    bool onInitDialog() override;

    // Selects a tab from outside, which raises no selection change, and shows that tab's page.
    void selectTab(int index);

    CTabCtrl &tabControl() const;
    CDlgPaymentRoster &transferRosterPage();
    CDlgProxyRoster &payrollRosterPage();

protected:
    // The tab control grows with the window; the roster pages follow it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTabPages();
    // Shows the page of the given tab and hides the other; any other index changes nothing.
    void showTabPage(int index);

    CTabCtrl *m_tabControl;
    CDlgPaymentRoster m_transferRoster;
    CDlgProxyRoster m_payrollRoster;
    CppSQLite3DB *m_rosterDb = nullptr;
};
