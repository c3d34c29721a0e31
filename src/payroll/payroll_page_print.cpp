// The payroll page's "打印": the payroll report in the print preview.

#include "payroll/payroll_page.h"
#include "platform/list_ctrl.h"
#include "print/pre_parent.h"
#include "print/print_job.h"

void CDlgDaifa::onPrint()
{
    CListCtrl *list = batchList();
    if (list->itemCount() == 0)
        return;
    PrintJob job;
    job.entryCount = list->itemCount();
    job.currentPage = 1;
    job.toPrinter = 0;
    job.ownerWindow = this;
    job.sourceList = list->listModel();
    CPreParent preview(this);
    preview.setPrintJob(job);
    preview.doModal();
}
