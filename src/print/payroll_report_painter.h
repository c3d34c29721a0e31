#pragma once
// The payroll report painter: the current page of a print job on the screen, or every
// page of it on a printer.

#include "print/print_job.h"
#include "print/print_outcome.h"

class QPagedPaintDevice;

// To printer 0: draws the job's current page on device (the preview's page image).
// Otherwise device is a printer: prints every page as one document named "代发工资清单"
// and reports a refused document ("连接到打印机失败!") or page ("打印失败!") to the
// job's owner window.
void PaintPayrollReport(QPaintDevice &device, const PrintJob &job);

// Prints pages 1 to the job's page count on device as one document, without messages.
// A refused page aborts the document.
PrintOutcome printPayrollReport(QPagedPaintDevice &device, const PrintJob &job);
