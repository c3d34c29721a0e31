#pragma once
// The print job of the payroll report: filled by the payroll page, completed by the
// preview, read by the report painter.

class QPaintDevice;
class QWidget;
class BatchListModel;

struct PrintJob {
    int entryCount = 0;                          // payroll entries when printing was asked for
    int pageCount = 0;                           // set by the preview
    int currentPage = 0;                         // the page to draw, from 1
    int toPrinter = 0;                           // 0: draw the current page; otherwise print every page
    QWidget *ownerWindow = nullptr;              // owner of the painter's message boxes
    const BatchListModel *sourceList = nullptr;  // the payroll rows: five columns
};

// Draws a report for a print job on a device: PaintPayrollReport.
using ReportPainter = void (*)(QPaintDevice &device, const PrintJob &job);
