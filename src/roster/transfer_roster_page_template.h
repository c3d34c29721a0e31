#pragma once
// Dialog 132: the transfer-account roster page's controls in tab order.

#include "platform/dialog_template.h"

const DialogTemplate &transferRosterPageTemplate();
