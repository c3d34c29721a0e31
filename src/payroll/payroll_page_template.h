#pragma once
// Dialog 130: the payroll page's controls in tab order.

#include "platform/dialog_template.h"

const DialogTemplate &payrollPageTemplate();
