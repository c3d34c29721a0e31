#pragma once
// One page of the payroll report: the title (page 1), the ruled table of the page's rows,
// the date line and the footer, in millimetre geometry converted with the resolution of
// the device drawn on.

#include <QSizeF>

class QPainter;
class BatchListModel;

enum class ReportSurface {
    Screen,   // the preview's page image: the 230 x 297 mm sheet with its outline
    Printer,  // a printer page: the table centred in the printable area
};

struct ReportPageRequest {
    int page = 1;
    int pageCount = 1;
    ReportSurface surface = ReportSurface::Screen;
    QSizeF printable;  // Printer: printable width and height in device units
};

// Draws the page on the painter's device; rows may be null (an empty list). Rows that grow
// for long texts push the rest down; a page that would then pass the sheet (or the
// printable height) is drawn smaller so that all of it fits. On a printer narrower than
// the 200 mm table the page is drawn smaller too.
void drawPayrollPage(QPainter &painter, const BatchListModel *rows, const ReportPageRequest &request);
