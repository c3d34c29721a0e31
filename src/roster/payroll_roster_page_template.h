#pragma once
// Dialog 133: the payroll roster page's controls in tab order.

#include "platform/dialog_template.h"

const DialogTemplate &payrollRosterPageTemplate();
