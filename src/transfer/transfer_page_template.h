#pragma once
// Dialog 129: the transfer page's controls in tab order.

#include "platform/dialog_template.h"

const DialogTemplate &transferPageTemplate();
