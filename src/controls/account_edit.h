#pragma once
// Account-number field: digits and Backspace only, at most 40 digits typed.

#include <QLineEdit>

class CAccountNOEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CAccountNOEdit(QWidget *parent = nullptr);
};
