#pragma once
// The payroll page (CDlgDaifa): entry form, payroll list and its totals.

#include "check/payroll_entry.h"
#include "pages/batch_page.h"

class CDlgDaifa : public CBatchPage {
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
        IDC_MARKED = 1076,
    };

    explicit CDlgDaifa(QWidget *parent = nullptr);
    ~CDlgDaifa() override;

    CListCtrl *payrollList() const;

    bool onInitDialog() override;
    // Roster rows arrive as UM_ROSTER_ADD_PAYROLL, each naming its row by rowid.
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override;

protected:
    void doDataExchange(bool save) override;
    void afterImport() override;

private:
    void formReset();
    void onNew();
    void onModify();
    void onDelete();
    // False when an input check refused the entry, the form kept for correcting it.
    bool onConfirm();
    void onListClick();
    void onOpenRoster();
    void onPrint();
    void enableFields(bool enable);
    // The form field of a list column.
    static int fieldOf(PayrollColumn column);

    // The payroll roster (payroll_page_roster.cpp): saving the entry to it, filling the
    // entry from it by employee id, and the roster page's rows added to the list.
    void onSaveToRoster();
    void onQueryRoster();
    const RosterTableLayout &rosterLayout() const override;
    std::vector<int> entryKeyColumns() const override;
    void takeRosterRow(const QStringList &cells) override;
    void finishRosterTakeOver() override;
    // Whether another entry of the list has the entry's employee id.
    bool employeeListed();

    // The page's texts, exchanged with the fields and labels.
    PayrollEntry m_entry;
    // -1: "确定" appends; otherwise the list position "确定" overwrites.
    int m_editPosition = -1;
};
