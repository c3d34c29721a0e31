/*
 * Drives the payroll report onto a device: printPayrollReport opens one painter, sets up a Printer
 * request and draws each page with drawPayrollPage, starting a new page between them.
 * PaintPayrollReport chooses between drawing the current page on screen and printing every page,
 * then reporting the outcome.
 */
#include "print/payroll_report_painter.h"

#include "print/payroll_report_page.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

const QString kDocumentName = QStringLiteral("代发工资清单");

}  // namespace

PrintOutcome printPayrollReport(QPagedPaintDevice &device, const PrintJob &job)
{
    // Only a real printer gets the document name and can be aborted; other paged devices, such as
    // a PDF writer, skip both.
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer)
        printer->setDocName(kDocumentName);
    QPainter painter;
    if (!painter.begin(&device))
        return PrintOutcome::DocumentRefused;
    ReportPageRequest request;
    request.pageCount = job.pageCount;
    request.surface = ReportSurface::Printer;
    // The printable size is the device's own width and height, which drawPayrollPage uses to
    // centre and scale the table.
    request.printable = QSizeF(device.width(), device.height());
    for (int page = 1; page <= job.pageCount; ++page) {
        // A new page is requested only between pages, never before page 1.
        if (page > 1 && !device.newPage()) {
            if (printer)
                printer->abort();
            painter.end();
            return PrintOutcome::PageRefused;
        }
        request.page = page;
        drawPayrollPage(painter, job.sourceList, request);
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::PageRefused;
}

void PaintPayrollReport(QPaintDevice &device, const PrintJob &job)
{
    if (!job.toPrinter) {
        QPainter painter(&device);
        ReportPageRequest request;
        request.page = job.currentPage;
        request.pageCount = job.pageCount;
        drawPayrollPage(painter, job.sourceList, request);
        return;
    }
    // A device that is not paged cannot print, so it is reported as a refused document.
    auto *printer = dynamic_cast<QPagedPaintDevice *>(&device);
    reportPrintOutcome(job.ownerWindow, printer ? printPayrollReport(*printer, job) : PrintOutcome::DocumentRefused);
}
