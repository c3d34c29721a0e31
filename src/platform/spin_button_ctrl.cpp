/*
 * Implements the up-down control: two auto-repeating arrow buttons and the buddy's Up and Down
 * keys all go through step. It reads the buddy's number when there is one, clamps it, moves it by
 * one, wraps or stops at the ends, and then setPos writes the result back into the buddy. The
 * event filter is moved from buddy to buddy by setBuddy, and resizeEvent stacks the two arrows
 * over the control's height.
 */
#include "platform/spin_button_ctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was, such as in the buddy edit.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void CSpinButtonCtrl::setRange(int lower, int upper)
{
    // Bounds given in either order give the same range, for example setRange(10, 1) is 1 to 10, so
    // std::clamp always gets lower <= upper.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    m_pos = clamped(m_pos);
}

void CSpinButtonCtrl::setPos(int pos)
{
    m_pos = clamped(pos);
    if (m_buddy)
        m_buddy->setText(QString::number(m_pos));
}

int CSpinButtonCtrl::pos() const
{
    return m_pos;
}

void CSpinButtonCtrl::setWrap(bool wrap)
{
    m_wrap = wrap;
}

void CSpinButtonCtrl::setBuddy(QLineEdit *buddy)
{
    // The old buddy's keys must stop stepping this control.
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

int CSpinButtonCtrl::clamped(int value) const
{
    return std::clamp(value, m_lower, m_upper);
}

void CSpinButtonCtrl::step(int direction)
{
    int current = m_pos;
    if (m_buddy) {
        bool ok = false;
        const int typed = m_buddy->text().trimmed().toInt(&ok);
        if (ok)
            current = clamped(typed);
    }
    // The step is done in long long so that a position at INT_MAX or INT_MIN moves one past it
    // without overflowing.
    const long long next = static_cast<long long>(current) + direction;
    if (next > m_upper)
        setPos(m_wrap ? m_lower : m_upper);
    else if (next < m_lower)
        setPos(m_wrap ? m_upper : m_lower);
    else
        setPos(static_cast<int>(next));
}

bool CSpinButtonCtrl::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled control leaves the keys to the edit; a handled key returns true so the edit never
    // sees it.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent *)
{
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    // An odd height gives the spare pixel to the down arrow: height 21 gives 10 and 11.
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}
