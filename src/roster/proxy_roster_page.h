#pragma once
// Tab 1 of the roster window: the saved employee accounts of payrolls.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgProxyRoster : public CDialogEx {
    Q_OBJECT
public:
    // Control numbers of dialog 133.
    enum {
        IDC_REFRESH = 1008,
        IDC_MODIFY = 1009,
        IDC_CANCEL = 1010,
        IDC_DELETE = 1011,
        IDC_ADD_PAYROLL = 1012,
        IDC_ROSTER_LIST = 1054,
        IDC_EMPLOYEE_ID = 1078,
        IDC_ACCOUNT = 1079,
        IDC_ACCOUNT_NAME = 1080,
        IDC_AMOUNT = 1081,
        IDC_REMARK = 1082,
    };

    explicit CDlgProxyRoster(QWidget *parent = nullptr);
    ~CDlgProxyRoster() override;

    // The roster window passes on the main window's roster database before creating the page.
    void setRosterDatabase(CppSQLite3DB *db);

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
