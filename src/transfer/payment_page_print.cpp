// The transfer page's "打印": the transfer list as printed lines.

#include "transfer/payment_page.h"

#include "platform/list_ctrl.h"
#include "print/list_printing.h"

void CDlgPayment::onPrint()
{
    if (transferList()->itemCount() > 0)
        PrintListCtrl(*transferList());
}
