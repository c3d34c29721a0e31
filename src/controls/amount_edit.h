#pragma once
// Amount field: nine integer digits, one point, two decimals; rewritten to a
// normal amount text when it loses the focus.

#include <QLineEdit>

class CAmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CAmountEdit(QWidget *parent = nullptr);

signals:
    // Emitted after the focus-loss rewrite; pages connect here, not to editingFinished.
    void focusLost();
};

// Removes leading zeros of an amount text the way the field does on focus loss.
QString stripLeadingZeros(const QString &amount);
