#pragma once
// The account and amount fields as dialog templates make them (ControlTemplate::make).

class QWidget;

QWidget *makeAccountEdit(QWidget *parent);
QWidget *makeAmountEdit(QWidget *parent);
