#pragma once
// Where the main window's pages stand: a scrolled area right of the navigation buttons. Every
// page covers the whole area; when the window is smaller than the pages' smallest size the
// area scrolls instead of cutting a page off.

#include <QScrollArea>

class PageArea : public QScrollArea {
    Q_OBJECT
public:
    // smallest: the size every page keeps at least (the room the window template gives them).
    PageArea(QSize smallest, QWidget *parent);

    // Takes the page into the area; it covers the area from now on.
    void addPage(QWidget *page);

private:
    class Stack;
    Stack *m_stack;
};
