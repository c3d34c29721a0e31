#pragma once
// What both roster pages share: a list filled from one roster table in table order, each
// list row keeping the rowid of its table row; refresh, deleting the selected rows, the
// remembered selection, and posting the selected rows to the main window by identity.

#include "platform/dialog_ex.h"
#include "storage/roster_table.h"

#include <optional>
#include <span>
#include <vector>

class CListCtrl;
class CppSQLite3DB;
struct ListColumn;

class CRosterPage : public CDialogEx {
    Q_OBJECT
public:
    // columns: one per column of the table's layout, in the same order; the last one
    // widens to fill the rest of the list.
    CRosterPage(const DialogTemplate &dialogTemplate, int listId, std::span<const ListColumn> columns,
                const RosterTableLayout &layout, QWidget *parent = nullptr);
    ~CRosterPage() override;

    // The roster window passes on the main window's roster database before creating the page.
    void setRosterDatabase(CppSQLite3DB *db);

    // Sets up the list and loads it.
    bool onInitDialog() override;

    CListCtrl *rosterList() const;
    // The table row that list row `row` shows.
    qint64 rowidAt(int row) const;
    // The list row showing that table row, -1 when it is not listed.
    int rowOf(qint64 rowid) const;
    // The first selected list row as of the last selection change, -1 when none.
    int rememberedRow() const;
    // Forgets the remembered selection, then loads.
    void refresh();

protected:
    RosterTable rosterTable() const;
    // Clears the list and fills it from the table. A storage failure is shown (caption
    // "提示", warning icon); the rows read before it stay, and a roster another program
    // holds locked leaves the list as it was. Without an open database (the roster still
    // waiting for another copy's lock) the list stays empty.
    void load();
    // Deletes the table rows of the selected list rows in one transaction and answers how
    // many went; the list is left as it is. Raises CppSQLite3Exception, nothing deleted then.
    int deleteSelectedRows();
    // Posts `message` to the main window once per selected row, in ascending list order,
    // with wParam 0 and the row's rowid as lParam.
    void postSelectedRows(int message);
    void forgetRememberedRow();

private:
    const int m_listId;
    const std::span<const ListColumn> m_columns;
    const RosterTableLayout &m_layout;
    CppSQLite3DB *m_rosterDb = nullptr;
    std::vector<qint64> m_rowids;  // per list row
    int m_rememberedRow = -1;
};
