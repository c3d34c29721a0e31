#pragma once
// A label names the field that stands right of it on its line: the field's accessible name
// is the label's text without its colon, as a screen reader announces it.

#include "platform/dialog_template.h"

#include <utility>
#include <vector>

class QWidget;

// Built controls with the template entries they were built from, in template order.
using BuiltControls = std::vector<std::pair<const ControlTemplate *, QWidget *>>;

void nameFieldsByLabels(const BuiltControls &built);
