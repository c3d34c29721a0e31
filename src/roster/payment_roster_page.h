#pragma once
// Tab 0 of the roster window: the saved payee accounts of batch transfers.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgPaymentRoster : public CDialogEx {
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

    // The roster window passes on the main window's roster database before creating the page.
    void setRosterDatabase(CppSQLite3DB *db);

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
