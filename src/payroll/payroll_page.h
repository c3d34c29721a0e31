#pragma once
// The payroll page: entry form, payroll list and its totals.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgDaifa : public CDialogEx {
    Q_OBJECT
public:
    explicit CDlgDaifa(QWidget *parent = nullptr);
    ~CDlgDaifa() override;

    // The main window lends its roster database before it creates the page.
    void setRosterDatabase(CppSQLite3DB *db);

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
