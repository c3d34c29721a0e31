#pragma once
// The payroll page: entry form, payroll list and its totals.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgDaifa : public CDialogEx {
    Q_OBJECT
public:
    // Control numbers of dialog 130.
    enum {
        IDC_EMPLOYEE_ID = 1055,
        IDC_ACCOUNT = 1056,
        IDC_ACCOUNT_NAME = 1057,
        IDC_AMOUNT = 1058,
        IDC_REMARK = 1059,
        IDC_NEW = 1060,
        IDC_MODIFY = 1061,
        IDC_DELETE = 1062,
        IDC_IMPORT_TEXT = 1063,
        IDC_IMPORT_EXCEL = 1064,
        IDC_CONFIRM = 1065,
        IDC_CANCEL = 1066,
        IDC_EXPORT_TEXT = 1067,
        IDC_PRINT = 1068,
        IDC_EXPORT_EXCEL = 1069,
        IDC_PAYROLL_LIST = 1070,
        IDC_COUNT = 1071,
        IDC_TOTAL = 1072,
        IDC_OPEN_ROSTER = 1073,
        IDC_ADD_TO_ROSTER = 1074,
        IDC_QUERY_ROSTER = 1075,
    };

    explicit CDlgDaifa(QWidget *parent = nullptr);
    ~CDlgDaifa() override;

    // The main window lends its roster database before it creates the page.
    void setRosterDatabase(CppSQLite3DB *db);

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
