#pragma once
// An up-down control: two arrow buttons beside a buddy edit. The arrows and the edit's
// Up and Down keys step the position within its range (wrapping round at the ends when
// asked to) and write the position into the buddy as a whole number.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButtonCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget *parent = nullptr);

    void setRange(int lower, int upper);
    void setPos(int pos);  // kept within the range; shown in the buddy
    int pos() const;
    void setWrap(bool wrap);
    void setBuddy(QLineEdit *buddy);

    // One step up (+1) or down (-1), starting from the number in the buddy when it holds one.
    void step(int direction);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int clamped(int value) const;

    QToolButton *m_up;
    QToolButton *m_down;
    QLineEdit *m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    bool m_wrap = false;
};
