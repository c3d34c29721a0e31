#pragma once
// Tab control: a row of tabs over a framed area. The control does not manage pages:
// its owner places page widgets (children of the control) in the area and shows the
// page of the current tab itself. The tabs stay above the pages, so a page placed a
// little higher than the tab row is tall never hides them.

#include <QWidget>

class QTabBar;

class CTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget *parent = nullptr);

    int insertItem(int index, const QString &text);
    int itemCount() const;
    int curSel() const;
    // Selects a tab without raising selChange, like a programmatic selection.
    void setCurSel(int index);
    QTabBar *tabBar() const;

signals:
    // The user selected another tab.
    void selChange(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void placeTabBar();

    QTabBar *m_tabBar = nullptr;
    bool m_selecting = false;
};
