#pragma once
// Dialog 102: the main window with its three navigation buttons.

#include "platform/dialog_template.h"

const DialogTemplate &mainWindowTemplate();
