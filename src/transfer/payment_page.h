#pragma once
// The batch-transfer page: entry form, transfer list, totals and the search row.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgPayment : public CDialogEx {
    Q_OBJECT
public:
    explicit CDlgPayment(QWidget *parent = nullptr);
    ~CDlgPayment() override;

    // The main window lends its roster database before it creates the page.
    void setRosterDatabase(CppSQLite3DB *db);

    bool onInitDialog() override;
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override;

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
