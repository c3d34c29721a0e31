/*
 * The main window holds three pages in a scrolled area right of the navigation buttons, and it
 * lends them one roster database. onInitDialog starts opening the roster, lends the handle,
 * creates the pages hidden and restores the last session. The roster lists refresh whenever a
 * delayed open succeeds. defWindowProc routes the pages' application messages, switching pages and
 * re-posting work to the transfer or payroll page. Every close asks for confirmation.
 */
#include "app/main_window.h"

#include "app/app_artwork.h"
#include "app/main_window_template.h"
#include "app/page_area.h"
#include "app/storage_failure.h"
#include "batch/session_file.h"
#include "platform/app_messages.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"

#include <QPainter>

namespace {
// The pages sit right of the navigation buttons and fill the rest of the client area.
constexpr int kPageLeft = 100;
// Smallest window: the navigation buttons and a part of a page; the page area scrolls.
constexpr QSize kSmallestWindow(kPageLeft + 300, 360);
}  // namespace

// The page area starts at the template's size minus the navigation strip, which is also the
// smallest size each page keeps.
CVelmoraDlg::CVelmoraDlg(QWidget *parent)
    : CDialogEx(mainWindowTemplate(), parent), m_pageArea(new PageArea(templateSize() - QSize(kPageLeft, 0), this)),
      m_transferPage(this), m_payrollPage(this), m_mingCe(this), m_background(backgroundTile()),
      m_session(sessionFilePath())
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setMinimumSize(kSmallestWindow);
    // The area fills the window right of kPageLeft. resizeEvent repeats this on every resize.
    m_pageArea->setGeometry(kPageLeft, 0, width() - kPageLeft, height());
    // addPage reparents each page into the area's stack, keeping its hidden state.
    for (QWidget *page : {static_cast<QWidget *>(&m_transferPage), static_cast<QWidget *>(&m_payrollPage),
                          static_cast<QWidget *>(&m_mingCe)})
        m_pageArea->addPage(page);
    m_icon = velmoraIcon();
    onClicked(IDC_SHOW_TRANSFER, [this] { showPage(Page::Transfer); });
    onClicked(IDC_SHOW_PAYROLL, [this] { showPage(Page::Payroll); });
    onClicked(IDC_SHOW_ROSTERS, [this] { showPage(Page::Roster); });
}

CVelmoraDlg::~CVelmoraDlg()
{
    // The registration is cleared only when it points at this window, so a later main window keeps
    // its own.
    if (mainWindow() == this)
        setMainWindow(nullptr);
    // The roster is closed in the destructor's body, before the members (the pages among them) are
    // destroyed.
    m_rosterDb.close();
}

bool CVelmoraDlg::onInitDialog()
{
    CDialogEx::onInitDialog();
    setWindowIcon(m_icon);

    // The open starts before the pages get the handle. When the file is locked the handle stays
    // closed, and the pages are still created.
    m_rosterOpening.start();
    m_transferPage.setRosterDatabase(&m_rosterDb);
    m_payrollPage.setRosterDatabase(&m_rosterDb);
    m_mingCe.setRosterDatabase(&m_rosterDb);

    // Pages are created after the handle is lent, so their creation can already use the roster.
    createPage(m_transferPage);
    createPage(m_payrollPage);
    createPage(m_mingCe);
    // A roster that opens only after another copy's lock is gone fills its list then.
    connect(&m_rosterOpening, &RosterOpening::opened, this, [this] {
        m_mingCe.transferRosterPage().refresh();
        m_mingCe.payrollRosterPage().refresh();
    });

    // Only the transfer and payroll pages are kept in the session. The restore runs after every
    // page exists.
    m_transferPage.keepInSession(m_session);
    m_payrollPage.keepInSession(m_session);
    m_session.restore(this);
    return true;
}

// The page's smallest size is the room the window template gives it.
void CVelmoraDlg::createPage(CDialogEx &page)
{
    const QRect pageRect(QPoint(0, 0), templateSize() - QSize(kPageLeft, 0));
    try {
        page.create();
    } catch (const CppSQLite3Exception &e) {
        showStorageFailure(this, e);
    }
    page.moveWindow(pageRect);
    page.hide();
}

bool CVelmoraDlg::defWindowProc(int message, quintptr wParam, qintptr lParam)
{
    switch (message) {
    // Tab 0 is the payment roster and tab 1 is the proxy roster, both on the roster page.
    case UM_SHOW_PAYMENT_ROSTER:
        showRosterTab(0);
        break;
    case UM_SHOW_PROXY_ROSTER:
        showRosterTab(1);
        break;
    case UM_ROSTER_NEW_PAYEE:
        // A new payee is posted to the transfer page, which is then shown. An edit passes lParam
        // through in the same way.
        postMessage(&m_transferPage, UM_ROSTER_NEW_PAYEE, 0, 0);
        showPage(Page::Transfer);
        break;
    case UM_ROSTER_EDIT_PAYEE:
        postMessage(&m_transferPage, UM_ROSTER_EDIT_PAYEE, 0, lParam);
        showPage(Page::Transfer);
        break;
    case UM_ROSTER_ADD_TRANSFER:
        // Adds from the roster are posted to their page without switching pages.
        postMessage(&m_transferPage, UM_ROSTER_ADD_TRANSFER, 0, lParam);
        break;
    case UM_ROSTER_ADD_PAYROLL:
        postMessage(&m_payrollPage, UM_ROSTER_ADD_PAYROLL, 0, lParam);
        break;
    default:
        break;
    }
    // Every message, routed or not, also reaches the base procedure.
    return CDialogEx::defWindowProc(message, wParam, lParam);
}

void CVelmoraDlg::showRosterTab(int tab)
{
    showPage(Page::Roster);
    m_mingCe.selectTab(tab);
}

void CVelmoraDlg::showPage(Page page)
{
    // At most one page is visible afterwards. Page::None hides all three.
    m_transferPage.setVisible(page == Page::Transfer);
    m_payrollPage.setVisible(page == Page::Payroll);
    m_mingCe.setVisible(page == Page::Roster);
}

CVelmoraDlg::Page CVelmoraDlg::visiblePage() const
{
    // Pages are tested in a fixed order, and None is returned when all are hidden.
    if (!m_transferPage.isHidden())
        return Page::Transfer;
    if (!m_payrollPage.isHidden())
        return Page::Payroll;
    if (!m_mingCe.isHidden())
        return Page::Roster;
    return Page::None;
}

CDlgPayment &CVelmoraDlg::transferPage()
{
    return m_transferPage;
}

CDlgDaifa &CVelmoraDlg::payrollPage()
{
    return m_payrollPage;
}

CDlgMingCe &CVelmoraDlg::rosterWindow()
{
    return m_mingCe;
}

CppSQLite3DB &CVelmoraDlg::rosterDatabase()
{
    return m_rosterDb;
}

void CVelmoraDlg::accept()
{
    // Both accept and reject close only when the user confirms.
    if (confirmExit())
        CDialogEx::accept();
}

void CVelmoraDlg::reject()
{
    if (confirmExit())
        CDialogEx::reject();
}

bool CVelmoraDlg::confirmExit()
{
    // Cancel is the default button, so pressing Enter on the question keeps the window open.
    return confirmOk(this, QStringLiteral("确定要退出？"), MessageIcon::None, MessageDefault::Cancel);
}

void CVelmoraDlg::resizeEvent(QResizeEvent *event)
{
    CDialogEx::resizeEvent(event);
    m_pageArea->setGeometry(kPageLeft, 0, width() - kPageLeft, height());
}

void CVelmoraDlg::paintEvent(QPaintEvent *)
{
    // The picture is tiled from the client origin over the whole client area.
    QPainter painter(this);
    // A brush built from the pixmap tiles it across the whole client area.
    painter.fillRect(rect(), QBrush(m_background));
}
