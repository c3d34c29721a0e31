#include "print/pre_goto.h"

#include "platform/prompts.h"
#include "platform/spin_button_ctrl.h"
#include "print/preview_templates.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kLowestTyped = 1;
constexpr int kHighestTyped = 999999;

void showInputProblem(QWidget *parent, const QString &text)
{
    messageBox(parent, text, QCoreApplication::applicationName(), MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace

CPreGoto::CPreGoto(QWidget *parent) : CDialogEx(gotoPageTemplate(), parent)
{
    // Enter presses no button (only a click or Space does) and Esc does not cancel.
    for (int id : {IDC_OK, IDC_CANCEL})
        itemAs<QPushButton>(id)->setAutoDefault(false);
    ignoreEnterAndEscape();
    onClicked(IDC_OK, [this] { onOk(); });
    onClicked(IDC_CANCEL, [this] { endDialog(0); });
    item(IDC_PAGE)->installEventFilter(this);
}

void CPreGoto::setPages(int highestPage, int initialPage)
{
    m_highestPage = highestPage;
    m_initialPage = initialPage;
}

bool CPreGoto::onInitDialog()
{
    auto *spin = itemAs<CSpinButtonCtrl>(IDC_SPIN);
    spin->setBuddy(itemAs<QLineEdit>(IDC_PAGE));
    spin->setWrap(true);
    spin->setRange(1, m_highestPage);
    spin->setPos(m_initialPage);
    m_typedPage = m_initialPage;
    setItemText(IDC_PAGE, QString::number(m_typedPage));
    return true;
}

// Reads the typed page once: a text that is not a whole number leaves the page as it
// was, a whole number out of 1 to 999999 is taken; each says so. Then the page is kept
// between 1 and the highest page and shown again.
void CPreGoto::readTypedPage()
{
    bool whole = false;
    const int typed = itemText(IDC_PAGE).trimmed().toInt(&whole);
    if (!whole) {
        showInputProblem(this, QStringLiteral("请输入一个整数。"));
    } else {
        m_typedPage = typed;
        if (typed < kLowestTyped || typed > kHighestTyped)
            showInputProblem(this, QStringLiteral("请输入一个介于 1 和 999999 之间的整数。"));
    }
    if (m_typedPage > m_highestPage)
        m_typedPage = m_highestPage;
    if (m_typedPage <= 0)
        m_typedPage = 1;
    itemAs<CSpinButtonCtrl>(IDC_SPIN)->setPos(m_typedPage);
}

void CPreGoto::onOk()
{
    m_checkPending = false;  // this reading replaces the one the focus change asked for
    readTypedPage();
    m_chosenPage = m_typedPage;
    endDialog(IDOK);
}

bool CPreGoto::eventFilter(QObject *watched, QEvent *event)
{
    // The check runs after the focus has moved, not inside the focus change; a window
    // that loses the focus (to a message box, say) leaves the edit unchecked.
    if (watched == item(IDC_PAGE) && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_checkPending) {
            m_checkPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_checkPending || !isVisible())
                        return;
                    m_checkPending = false;
                    readTypedPage();
                },
                Qt::QueuedConnection);
        }
    }
    return CDialogEx::eventFilter(watched, event);
}

void CPreGoto::closeEvent(QCloseEvent *event)
{
    // Only the two buttons close the dialog.
    event->ignore();
}
