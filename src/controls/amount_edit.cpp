#include "controls/amount_edit.h"

#include <QFocusEvent>

namespace {
constexpr qsizetype integerDigits = 9;
constexpr qsizetype decimals = 2;
}  // namespace

CAmountEdit::CAmountEdit(QWidget *parent) : CCharacterFilterEdit(parent) {}

void CAmountEdit::typeCharacter(QChar c)
{
    if (c == backspaceCode) {
        processCharacter(c);
        return;
    }
    // A typed character replaces the selection, so the rules judge the text left without it.
    const int at = insertionIndex();
    const QString t = hasSelectedText() ? QString(text()).remove(selectionStart(), selectionLength()) : text();
    const qsizetype point = t.indexOf(u'.');
    if (c == u'.') {
        if (point >= 0)
            return;  // a second point
        processCharacter(c);
    } else if (isAsciiDigit(c)) {
        if (point < 0) {
            if (t.size() >= integerDigits)
                return;
            processCharacter(c);
        } else {
            if (at <= point) {
                if (point < integerDigits)
                    processCharacter(c);
                return;
            }
            if (at > point + decimals)
                return;
            processCharacter(c);
        }
    }
    // Refused characters other than digits and points also come here.
    trimThirdDecimal();
}

// A decimal typed into a full fraction pushes the last character out, once per character.
void CAmountEdit::trimThirdDecimal()
{
    const QString t = text();
    const qsizetype point = t.indexOf(u'.');
    if (point < 0 || point > t.size() - (decimals + 2))
        return;
    const int caret = cursorPosition();
    setText(t.left(t.size() - 1));
    setCursorPosition(qMin<int>(caret, int(t.size() - 1)));
}

QString CAmountEdit::focusLossRewrite(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0.00");
    QString t = text;
    if (!t.contains(u'.'))
        t += QStringLiteral(".00");
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.indexOf(u'.') == t.size() - 2)
        t += u'0';
    return t;
}

void CAmountEdit::focusOutEvent(QFocusEvent *event)
{
    // The field's own context menu takes the focus only for a moment.
    const bool lost = event->reason() != Qt::PopupFocusReason;
    if (lost)
        setText(focusLossRewrite(text()));
    QLineEdit::focusOutEvent(event);
    if (lost)
        emit focusLost();
}

QString stripLeadingZeros(const QString &amount)
{
    if (amount.isEmpty())
        return amount;
    qsizetype zeros = 0;
    while (zeros < amount.size() && amount.at(zeros) == u'0')
        ++zeros;
    QString rest = amount.mid(zeros);
    if (rest.isEmpty())
        return QStringLiteral("0.00");
    if (rest.startsWith(u'.'))
        rest.prepend(u'0');
    return rest;
}
