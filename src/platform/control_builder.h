#pragma once
// Makes the Qt widget of one template control at its fixed pixel position.

#include "platform/dialog_template.h"

// The widget for control, child of parent, placed from dialog units with base.
QWidget *buildControl(const ControlTemplate &control, QWidget *parent, DialogBaseUnits base);
