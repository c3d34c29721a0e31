#pragma once
// A label names the field that stands right of it on its line: the field's accessible name
// is the label's text without its colon, as a screen reader announces it.

#include "platform/control_builder.h"

void nameFieldsByLabels(const BuiltControls &built);
