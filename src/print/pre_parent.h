#pragma once
// The print preview frame (dialog 227): a modal, maximised window with the toolbar of
// page commands above the page view. It is handed the payroll report's print job, keeps
// the current page and the toolbar's button states.

#include "platform/dialog_ex.h"
#include "print/print_job.h"

#include <QHash>

class CPreView;
class QAction;
class QToolBar;

class CPreParent : public CDialogEx {
    Q_OBJECT
public:
    // Toolbar commands.
    enum {
        ID_FIRST_PAGE = 32811,
        ID_PREVIOUS_PAGE = 32812,
        ID_GOTO_PAGE = 32814,
        ID_NEXT_PAGE = 32815,
        ID_LAST_PAGE = 32816,
        ID_CLOSE = 32818,
        ID_PRINT = 32819,
        ID_EXPORT_PDF = 32820,
    };
    enum { IDC_TOP_LINE = 1115, IDC_TOOLBAR_LINE = 1116 };

    explicit CPreParent(QWidget *parent = nullptr);
    ~CPreParent() override;

    // Hand-over before the frame is shown: copies the job, counts its pages and sets the
    // painter of the payroll report.
    void setPrintJob(const PrintJob &job);

    // Ends at once with result 0 when the job has no entries.
    bool onInitDialog() override;

    void onCommand(int id);

    QToolBar *toolBar() const { return m_toolBar; }
    QAction *commandAction(int id) const { return m_actions.value(id); }
    CPreView *view() const { return m_view; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolBar();
    void layOut();
    void enableCommands(std::initializer_list<int> ids, bool enable);
    void showPage(int page);
    void afterFirstPage();
    void afterLastPage();
    void gotoPage();

    ReportPainter m_painter = nullptr;
    PrintJob m_job;
    int m_entryCount = 0;
    int m_currentPage = 1;
    int m_pageCount = 0;
    CPreView *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QHash<int, QAction *> m_actions;
};

// Opens the print preview of the payroll rows (five columns) modally over page.
void openPayrollPreview(QWidget *page, const BatchListModel &payrollRows);
