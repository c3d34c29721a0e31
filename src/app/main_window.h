#pragma once
// The main window (CVelmoraDlg): three navigation buttons, the three pages beside them, the shared
// roster database, and the routing of the pages' application messages.

#include "app/roster_opening.h"
#include "pages/batch_session.h"
#include "payroll/payroll_page.h"
#include "platform/dialog_ex.h"
#include "roster/roster_window.h"
#include "storage/cpp_sqlite3_db.h"
#include "transfer/transfer_page.h"

#include <QIcon>

class PageArea;

class CVelmoraDlg : public CDialogEx {
    Q_OBJECT
public:
    // Control numbers of dialog 102: the navigation buttons.
    enum {
        IDC_SHOW_TRANSFER = 1000,
        IDC_SHOW_PAYROLL = 1001,
        IDC_SHOW_ROSTERS = 1002,
    };

    enum class Page { None, Transfer, Payroll, Roster };

    explicit CVelmoraDlg(QWidget *parent = nullptr);
    // Closes the roster database, then destroys the pages.
    ~CVelmoraDlg() override;

    // Opens ROSTER.WDB (or starts waiting for its lock), lends it to the pages, creates them
    // hidden beside the buttons and brings back the lists of the last session.
    bool onInitDialog() override;
    // Routes the pages' requests: switches the visible page and re-posts to the page that does the work.
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override;

    // Shows one page and hides the others, as the navigation buttons do.
    void showPage(Page page);
    Page visiblePage() const;

    CDlgPayment &transferPage();
    CDlgDaifa &payrollPage();
    CDlgMingCe &rosterWindow();
    CppSQLite3DB &rosterDatabase();

public slots:
    // Every way of closing (OK, Cancel, Esc, the close box) asks "确定要退出？" first.
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool confirmExit();
    // Opens a page's window; a storage failure there is shown and the window goes on.
    void createPage(CDialogEx &page);
    void showRosterTab(int tab);

    QIcon m_icon;
    // Holds the pages right of the navigation buttons; owned by the window as its child.
    PageArea *m_pageArea;
    // Declared before the pages that borrow it, so that it outlives them.
    CppSQLite3DB m_rosterDb;
    CDlgPayment m_transferPage;
    CDlgDaifa m_payrollPage;
    CDlgMingCe m_mingCe;
    RosterOpening m_rosterOpening{m_rosterDb, *this};
    QPixmap m_background;
    // Declared after the pages: it writes their lists one last time before they go.
    BatchSession m_session;
};
