/*
 * Implements the tab control as a QTabBar placed at the top left, with a tab-widget frame painted
 * below it. m_selecting is set around insertions and programmatic selections so that
 * currentChanged raises selChange only for the user's choice. childEvent raises the bar over every
 * child added later, and placeTabBar is called again on each insertion and resize.
 */
#include "platform/tab_ctrl.h"

#include <QChildEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

CTabCtrl::CTabCtrl(QWidget *parent) : QWidget(parent)
{
    m_tabBar = new QTabBar(this);
    // The frame painted in paintEvent supplies the base line under the tabs.
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_selecting)
            emit selChange(index);
    });
}

int CTabCtrl::insertItem(int index, const QString &text)
{
    // The first tab becomes current without counting as a user's selection.
    m_selecting = true;
    const int inserted = m_tabBar->insertTab(index, text);
    m_selecting = false;
    placeTabBar();
    return inserted;
}

int CTabCtrl::itemCount() const
{
    return m_tabBar->count();
}

int CTabCtrl::curSel() const
{
    return m_tabBar->currentIndex();
}

void CTabCtrl::setCurSel(int index)
{
    m_selecting = true;
    m_tabBar->setCurrentIndex(index);
    m_selecting = false;
}

QTabBar *CTabCtrl::tabBar() const
{
    return m_tabBar;
}

void CTabCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    const int barHeight = m_tabBar->height();
    // The frame starts one pixel above the bar's bottom so that the tabs sit on its top edge.
    option.rect = rect().adjusted(0, barHeight - 1, 0, 0);
    option.tabBarSize = m_tabBar->size();
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void CTabCtrl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTabBar();
}

void CTabCtrl::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // The QTabBar created in the constructor raises a child event before m_tabBar is assigned,
    // hence the null check.
    if ((event->added() || event->polished()) && event->child() != m_tabBar && m_tabBar)
        m_tabBar->raise();
}

void CTabCtrl::placeTabBar()
{
    // Only as wide as the tabs: beside them the page below stays reachable.
    const QSize hint = m_tabBar->sizeHint();
    // The bar's width is capped at the control's width.
    m_tabBar->setGeometry(0, 0, std::min(width(), hint.width()), hint.height());
}
