#pragma once
// Tab 1 of the roster window: the saved employee accounts of payrolls.

#include "platform/dialog_ex.h"

class CppSQLite3DB;

class CDlgProxyRoster : public CDialogEx {
    Q_OBJECT
public:
    explicit CDlgProxyRoster(QWidget *parent = nullptr);
    ~CDlgProxyRoster() override;

    // The roster window passes on the main window's roster database before creating the page.
    void setRosterDatabase(CppSQLite3DB *db);

private:
    CppSQLite3DB *m_rosterDb = nullptr;
};
