#include "controls/account_edit.h"

namespace {
// The length is tested before a character is added, so a 41st digit still goes in.
constexpr qsizetype longestTypedOver = 40;
}  // namespace

CAccountNOEdit::CAccountNOEdit(QWidget *parent) : CCharacterFilterEdit(parent) {}

void CAccountNOEdit::typeCharacter(QChar c)
{
    if (text().size() > longestTypedOver)
        return;  // Backspace included; Delete and cutting still remove text
    if (isAsciiDigit(c) || c == backspaceCode)
        processCharacter(c);
}
