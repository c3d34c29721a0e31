#include "app/page_area.h"

#include <QResizeEvent>

// The scrolled widget: lays each page over its whole rectangle.
class PageArea::Stack : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QWidget *page : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            page->setGeometry(rect());
    }
};

PageArea::PageArea(QSize smallest, QWidget *parent) : QScrollArea(parent), m_stack(new Stack)
{
    setFrameShape(QFrame::NoFrame);
    m_stack->setMinimumSize(smallest);
    setWidgetResizable(true);
    setWidget(m_stack);
    // The window's own background shows where no page stands (setWidget made it opaque).
    viewport()->setAutoFillBackground(false);
    m_stack->setAutoFillBackground(false);
}

void PageArea::addPage(QWidget *page)
{
    const bool hidden = page->isHidden();
    page->setParent(m_stack);
    page->setGeometry(m_stack->rect());
    page->setHidden(hidden);
}
