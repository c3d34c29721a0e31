#pragma once
// Account-number field (CAccountNOEdit): digits and Backspace only, at most 40 digits typed.

#include "controls/character_filter_edit.h"

class CAccountNOEdit : public CCharacterFilterEdit {
    Q_OBJECT
public:
    explicit CAccountNOEdit(QWidget *parent = nullptr);

protected:
    void typeCharacter(QChar c) override;
};
