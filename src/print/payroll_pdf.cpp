/*
 * Writes the payroll report as an A4 PDF through a QSaveFile: the whole report is painted by
 * printPayrollReport, and the file is committed only when that reports Printed.
 */
#include "print/payroll_pdf.h"

#include "print/payroll_report_painter.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

bool writePayrollReportPdf(const QString &path, const PrintJob &job)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PrintOutcome outcome = PrintOutcome::DocumentRefused;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("代发工资清单"));
        writer.setResolution(1200);
        // The report keeps its own margins: the table is centred on the sheet.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        outcome = printPayrollReport(writer, job);
    }
    if (outcome != PrintOutcome::Printed) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
