// The transfer page's "打印": the transfer list as printed lines.

#include "platform/list_ctrl.h"
#include "print/list_printing.h"
#include "transfer/transfer_page.h"

void CDlgPayment::onPrint()
{
    if (transferList()->itemCount() > 0)
        PrintListCtrl(*transferList());
}
