#pragma once
// Dialog 135 "银行信息查询": the bank lookup's controls in tab order.

#include "platform/dialog_template.h"

const DialogTemplate &bankQueryDialogTemplate();
