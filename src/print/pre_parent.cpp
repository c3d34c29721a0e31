/*
 * Runs the modal print preview frame. openPayrollPreview builds a print job from the payroll rows,
 * setPrintJob copies it and counts its pages, and onInitDialog then creates the toolbar and the
 * page view. Each toolbar action calls onCommand with its command id. onCommand moves the current
 * page through showPage and then sets which of the first, previous, next and last buttons are
 * enabled. The frame and the view each keep their own copy of the job, so showPage pushes the page
 * count and the current page into the view before repainting it.
 */
#include "print/pre_parent.h"

#include "batch/batch_list_model.h"
#include "platform/prompts.h"
#include "print/payroll_report_pages.h"
#include "print/payroll_report_painter.h"
#include "print/pre_goto.h"
#include "print/pre_view.h"
#include "print/preview_templates.h"
#include "print/preview_toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QPainter>
#include <QToolBar>

namespace {

// One toolbar button: the id passed to onCommand, its drawn image, its tooltip text, and whether a
// separator goes in front of it.
struct Command {
    int id;
    PreviewIcon icon;
    const char16_t *tip;
    bool separatorBefore;
};

// The buttons in order from left to right, as createToolBar adds them; an id with no case in
// onCommand does nothing when clicked.
const Command kCommands[] = {
    {CPreParent::ID_FIRST_PAGE, PreviewIcon::FirstPage, u"首页", false},
    {CPreParent::ID_PREVIOUS_PAGE, PreviewIcon::PreviousPage, u"上一页", false},
    {CPreParent::ID_GOTO_PAGE, PreviewIcon::GotoPage, u"转到页", true},
    {CPreParent::ID_NEXT_PAGE, PreviewIcon::NextPage, u"下一页", true},
    {CPreParent::ID_LAST_PAGE, PreviewIcon::LastPage, u"末页", false},
    {CPreParent::ID_CLOSE, PreviewIcon::Close, u"关闭", true},
    {CPreParent::ID_PRINT, PreviewIcon::Print, u"打印", true},
    {CPreParent::ID_EXPORT_PDF, PreviewIcon::ExportPdf, u"导出PDF", false},
};

const QColor kFrameBackground(60, 70, 120);

}  // namespace

// Enter and Esc do nothing: the frame closes only by its close box or command.
CPreParent::CPreParent(QWidget *parent) : CDialogEx(previewFrameTemplate(), parent)
{
    ignoreEnterAndEscape();
}

CPreParent::~CPreParent() = default;

void CPreParent::setPrintJob(const PrintJob &job)
{
    m_job = job;
    m_entryCount = job.entryCount;
    // The page count depends only on the entry count. It is written back into the copied job so
    // that the view, which reads pageCount from the job in setReport, gets the same number.
    m_pageCount = payrollPageCount(m_entryCount);
    m_job.pageCount = m_pageCount;
    m_painter = PaintPayrollReport;
}

bool CPreParent::onInitDialog()
{
    // No toolbar or view is created in this case; the null checks in layOut cover a frame without
    // them.
    if (m_entryCount <= 0) {
        endDialog(0);
        return false;
    }
    setWindowState(Qt::WindowMaximized);
    createToolBar();

    m_view = new CPreView(this);
    m_view->create();
    m_view->setReport(m_painter, m_job);
    // The frame starts on the job's page, which is 1 when openPayrollPreview opens it; the view
    // took the same page in setReport.
    m_currentPage = m_job.currentPage;
    layOut();
    m_view->show();

    // The preview opens on the first page, so first and previous start disabled. The others are
    // enabled only when the entries overflow the first page: with kFirstPageRows entries or fewer
    // the report has one page and no paging button is enabled.
    enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE}, false);
    enableCommands({ID_GOTO_PAGE, ID_NEXT_PAGE, ID_LAST_PAGE}, m_entryCount > kFirstPageRows);
    return true;
}

void CPreParent::createToolBar()
{
    m_toolBar = new QToolBar(this);
    // 16 x 15 matches the grid the toolbar images are drawn on.
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(false);
    m_toolBar->setContentsMargins(4, 4, 0, 0);
    m_toolBar->setAutoFillBackground(true);
    for (const Command &command : kCommands) {
        if (command.separatorBefore)
            m_toolBar->addSeparator();
        const QString tip = QString::fromUtf16(command.tip);
        QAction *action = m_toolBar->addAction(previewIcon(command.icon), tip);
        action->setToolTip(tip);
        // Each action is named after its id, for example command32811 for 首页.
        action->setObjectName(QStringLiteral("command%1").arg(command.id));
        const int id = command.id;
        // The id is captured by value, so each action calls onCommand with its own id.
        connect(action, &QAction::triggered, this, [this, id] { onCommand(id); });
        // enableCommands and commandAction find the actions through this map.
        m_actions.insert(id, action);
    }
    m_toolBar->show();
}

// The toolbar across the top, a line above and below it, the view filling the rest.
void CPreParent::layOut()
{
    // resizeEvent can call this before onInitDialog has made the toolbar; until then the call does
    // nothing.
    if (!m_toolBar)
        return;
    const QRect client = rect();
    const int toolBarHeight = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, 0, client.width(), toolBarHeight);
    // Each line is 2 pixels high: one on the top edge, one just under the toolbar.
    item(IDC_TOP_LINE)->setGeometry(0, 0, client.width(), 2);
    item(IDC_TOOLBAR_LINE)->setGeometry(0, toolBarHeight, client.width(), 2);
    if (m_view)
        m_view->moveWindow(QRect(QPoint(client.left(), toolBarHeight + 2), client.bottomRight()));
}

void CPreParent::resizeEvent(QResizeEvent *event)
{
    CDialogEx::resizeEvent(event);
    layOut();
}

void CPreParent::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kFrameBackground);
}

void CPreParent::enableCommands(std::initializer_list<int> ids, bool enable)
{
    // Every id passed must be one that createToolBar added, because the action is used without a
    // null check.
    for (int id : ids)
        m_actions.value(id)->setEnabled(enable);
}

void CPreParent::showPage(int page)
{
    // The page is not checked against the page count. It stays in range only through the buttons
    // the callers leave enabled and the go-to dialog's limits.
    m_currentPage = page;
    m_view->setPages(m_pageCount, m_currentPage);
    m_view->repaint();
}

// Button states for page 1, used by 首页 and by going to page 1.
void CPreParent::afterFirstPage()
{
    enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE}, false);
    enableCommands({ID_NEXT_PAGE, ID_LAST_PAGE}, true);
}

// Button states for the last page, used by 末页 and by going to the last page.
void CPreParent::afterLastPage()
{
    enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE}, true);
    enableCommands({ID_NEXT_PAGE, ID_LAST_PAGE}, false);
}

void CPreParent::onCommand(int id)
{
    switch (id) {
    case ID_FIRST_PAGE:
        showPage(1);
        afterFirstPage();
        break;
    case ID_PREVIOUS_PAGE:
        showPage(m_currentPage - 1);
        // For example, from page 2 this shows page 1 and disables first and previous, while next
        // and last are enabled because a page follows.
        enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE}, m_currentPage > 1);
        enableCommands({ID_NEXT_PAGE, ID_LAST_PAGE}, true);
        break;
    case ID_GOTO_PAGE:
        gotoPage();
        break;
    case ID_NEXT_PAGE:
        showPage(m_currentPage + 1);
        enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE}, true);
        // For example, going from page 2 to page 3 of 3 disables next and last.
        enableCommands({ID_NEXT_PAGE, ID_LAST_PAGE}, m_currentPage < m_pageCount);
        break;
    case ID_LAST_PAGE:
        showPage(m_pageCount);
        afterLastPage();
        break;
    case ID_CLOSE:
        // close() leads to closeEvent, which ends the dialog with IDOK.
        close();
        break;
    case ID_PRINT:
        m_view->print();
        break;
    case ID_EXPORT_PDF:
        m_view->exportPdf();
        break;
    default:
        break;
    }
}

void CPreParent::gotoPage()
{
    CPreGoto dialog(this);
    // The highest page is counted again from the entries; it gives the same value setPrintJob
    // stored in m_pageCount.
    dialog.setPages(payrollPageCount(m_entryCount), m_currentPage);
    // Any result other than IDOK keeps the current page and only repaints the view.
    if (dialog.doModal() != IDOK) {
        m_view->repaint();
        return;
    }
    showPage(dialog.chosenPage());
    // Page 1 is tested first, so a page that is both first and last gets the first-page states.
    if (m_currentPage == 1) {
        afterFirstPage();
    } else if (m_currentPage == m_pageCount) {
        afterLastPage();
    } else {
        enableCommands({ID_FIRST_PAGE, ID_PREVIOUS_PAGE, ID_NEXT_PAGE, ID_LAST_PAGE}, true);
    }
}

void CPreParent::closeEvent(QCloseEvent *event)
{
    // Closing through the close box and through 关闭 both end the dialog with IDOK.
    event->accept();
    endDialog(IDOK);
}

void openPayrollPreview(QWidget *page, const BatchListModel &payrollRows)
{
    PrintJob job;
    job.entryCount = payrollRows.rowCount();
    job.currentPage = 1;
    // 0 means the painter draws only the current page.
    job.toPrinter = 0;
    job.ownerWindow = page;
    // The job keeps a pointer to payrollRows, which the painter reads while the preview is open.
    job.sourceList = &payrollRows;
    CPreParent preview(page);
    preview.setPrintJob(job);
    preview.doModal();
}
