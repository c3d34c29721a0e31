#pragma once
// Dialog 131: the roster window, one tab control holding the two roster pages.

#include "platform/dialog_template.h"

const DialogTemplate &rosterWindowTemplate();
