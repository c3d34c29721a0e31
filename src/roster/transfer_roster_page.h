#pragma once
// Tab 0 of the roster window (CDlgPaymentRoster): the saved payee accounts of batch transfers. The page
// lists and deletes them; new payees, edits and transfers happen on the transfer page,
// which it asks through the main window, naming each row by its rowid.

#include "roster/roster_page.h"

class CDlgPaymentRoster : public CRosterPage {
    Q_OBJECT
public:
    // Control numbers of dialog 132.
    enum {
        IDC_ROSTER_LIST = 1051,
        IDC_REFRESH = 1052,
        IDC_NEW = 1079,
        IDC_MODIFY = 1080,
        IDC_DELETE = 1081,
        IDC_ADD_TRANSFER = 1082,
    };

    explicit CDlgPaymentRoster(QWidget *parent = nullptr);
    ~CDlgPaymentRoster() override;

private:
    void onEditPayee();
    void onDelete();
};
