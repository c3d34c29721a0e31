#pragma once
// Makes the Qt widget of one template control at its fixed pixel position.

#include "platform/dialog_template.h"

#include <utility>
#include <vector>

// Built controls with the template entries they were built from, in template order.
using BuiltControls = std::vector<std::pair<const ControlTemplate *, QWidget *>>;

// The widget for control, child of parent, placed from dialog units with base.
QWidget *buildControl(const ControlTemplate &control, QWidget *parent, DialogBaseUnits base);
