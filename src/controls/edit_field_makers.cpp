/*
 * Creates the account-number and amount fields, returned as plain widgets owned by the parent.
 */
#include "controls/edit_field_makers.h"

#include "controls/account_edit.h"
#include "controls/amount_edit.h"

QWidget *makeAccountEdit(QWidget *parent)
{
    return new CAccountNOEdit(parent);
}

QWidget *makeAmountEdit(QWidget *parent)
{
    return new CAmountEdit(parent);
}
