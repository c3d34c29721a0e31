#pragma once
// Amount field: nine integer digits, one point, two decimals; rewritten to a
// normal amount text when it loses the focus.

#include "controls/character_filter_edit.h"

class CAmountEdit : public CCharacterFilterEdit {
    Q_OBJECT
public:
    explicit CAmountEdit(QWidget *parent = nullptr);

    // The text the field shows after losing the focus: "0.00" for an empty text,
    // otherwise the point, a leading "0" and a second decimal are supplied.
    static QString focusLossRewrite(const QString &text);

signals:
    // Emitted after the focus-loss rewrite; pages connect here, not to editingFinished.
    void focusLost();

protected:
    void typeCharacter(QChar c) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void trimThirdDecimal();
};

// Removes leading zeros of an amount text the way the field does on focus loss.
QString stripLeadingZeros(const QString &amount);
