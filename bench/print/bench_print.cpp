// Printing figures on large batches: the print preview of 10,000 payroll entries (334
// pages) opening and painting its first, middle and last page; the whole report written
// to a PDF file, with the peak memory after 1,000 and after 10,000 entries; and a 50,000-row
// transfer list printed to a PDF file through list printing.
#include "app/font_substitutes.h"
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "print/list_print_layout.h"
#include "print/list_printing.h"
#include "print/payroll_pdf.h"
#include "print/payroll_report_pages.h"
#include "print/pre_parent.h"
#include "print/pre_view.h"
#include "support/bench_runs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// ru_maxrss is the process's peak resident size so far (in kilobytes on Linux, hence / 1024 for
// MiB). It never falls, so a later reading is never below an earlier one.
double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Adds five columns, then builds all rows first and appends them in one call. For i = 7 the row is
// "A100007", "6222021200000000007", "员工7", "3007.07", and every tenth row carries the long remark.
void fillPayroll(BatchListModel &model, int count)
{
    for (int c = 0; c < 5; ++c)
        model.insertListColumn(c, QString(), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("A%1").arg(100000 + i),
                        QStringLiteral("6222021200%1").arg(i, 9, 10, QLatin1Char('0')),
                        QStringLiteral("员工%1").arg(i % 5000),
                        QStringLiteral("%1.%2").arg(3000 + i % 9000).arg(i % 100, 2, 10, QLatin1Char('0')),
                        i % 10 == 0 ? QStringLiteral("2024年1月工资及上年度绩效奖金补发，另含交通补贴")
                                    : QStringLiteral("2024年1月工资")});
    }
    model.appendRows(std::move(rows));
}

// The job starts at page 1 and keeps a pointer to the model, so the model must outlive any use of
// the job.
PrintJob jobFor(const BatchListModel &model)
{
    PrintJob job;
    job.entryCount = model.rowCount();
    job.pageCount = payrollPageCount(job.entryCount);
    job.currentPage = 1;
    job.sourceList = &model;
    return job;
}

// The print dialog prints to a PDF file; nothing else is expected.
class PdfPrompts : public Prompts {
public:
    // Set before installPrompts; printDialog sends the PDF there.
    QString pdfPath;
    // Any message is printed to stderr and answered IDOK so the print flow can go on unattended.
    int messageBox(QWidget *, const QString &text, const QString &, MessageButtons, MessageIcon,
                   MessageDefault) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return IDOK;
    }
    QString saveFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    QString openFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    // Accepting the dialog after switching the printer to PDF output at pdfPath makes the print
    // write that file.
    bool printDialog(QWidget *, QPrinter &printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
    bool defaultPrinter(QPrinter &) override { return false; }
};

// Shows the window and waits until the window system has put it on the screen.
void showExposed(QWidget &window)
{
    window.show();
    // The handle can be missing right after show(), so both are checked. Events are processed in
    // passes of up to 10 ms, with no overall limit.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The view's paint handler ran since the counter was reset.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets each paint event still reach the view; the filter only counts them.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Seven fresh frames time opening the preview from job to first painted page. One more frame then
// times 21 repaints each of the first, middle and last page: for 10,000 entries (334 pages), pages
// 1, 167 and 334.
void benchPreview(const BatchListModel &model)
{
    Runs open;
    for (int i = 0; i < 7; ++i) {
        CPreParent frame;
        PaintCounter counter;
        open.time([&] {
            frame.setPrintJob(jobFor(model));
            frame.create();
            frame.view()->installEventFilter(&counter);
            showExposed(frame);
            // repaint() paints at once rather than scheduling it, so the timed block includes
            // drawing the first page.
            frame.view()->repaint();  // the first page drawn
        });
        if (counter.paints == 0)
            std::printf("  the view was not painted\n");
        frame.hide();
    }
    std::printf("preview of %d entries (%d pages) opens: %s (target < 300 ms)\n", model.rowCount(),
                payrollPageCount(model.rowCount()), open.text().constData());

    CPreParent frame;
    frame.setPrintJob(jobFor(model));
    frame.create();
    showExposed(frame);
    CPreView *view = frame.view();
    PaintCounter counter;
    view->installEventFilter(&counter);
    const int pages = payrollPageCount(model.rowCount());
    for (int page : {1, pages / 2, pages}) {
        Runs paint;
        // The counter is reset after moving to the page, so the printed count covers only that
        // page's 21 repaints.
        view->setPages(pages, page);
        counter.paints = 0;
        for (int i = 0; i < 21; ++i)
            paint.time([&] { view->repaint(); });
        std::printf("  paint page %d: %s, %d paints (target < 20 ms)\n", page, paint.text().constData(),
                    counter.paints);
    }
}

void benchReportPdf(const BatchListModel &model, const QString &path)
{
    Runs runs;
    bool written = true;
    // written is overwritten by the call's result. QFileInfo then gives size 0 if no file was
    // made.
    runs.time([&] { written = writePayrollReportPdf(path, jobFor(model)); });
    std::printf("whole report of %d entries (%d pages) to PDF: %s, %s, %.1f MiB file; peak RSS now %.1f MiB "
                "(target < 10 s)\n",
                model.rowCount(), payrollPageCount(model.rowCount()), runs.text().constData(),
                written ? "written" : "FAILED", double(QFileInfo(path).size()) / (1024.0 * 1024.0), peakRssMiB());
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    mapWindowsFontFaces();
    // The temporary folder and the PDFs in it are removed when main returns.
    QTemporaryDir dir;

    BatchListModel payroll;
    fillPayroll(payroll, 10000);
    benchPreview(payroll);

    BatchListModel smaller;
    fillPayroll(smaller, 1000);
    // This reading already includes the 10,000-entry preview's peak, and the report readings
    // cannot go below it.
    std::printf("peak RSS before the PDF reports: %.1f MiB\n", peakRssMiB());
    benchReportPdf(smaller, dir.filePath(QStringLiteral("report-1000.pdf")));
    benchReportPdf(payroll, dir.filePath(QStringLiteral("report-10000.pdf")));

    CListCtrl list;
    for (int c = 0; c < transferColumns().count(); ++c)
        list.insertColumn(c, transferColumns().header(c), Qt::AlignHCenter, 100);
    std::vector<QStringList> rows;
    for (int i = 0; i < 50000; ++i) {
        // i % 3 != 0 marks other-bank rows, two in every three. For i = 3 the bank number, bank
        // name and mode stay empty; for i = 4 the amount is "4.04".
        const bool other = i % 3;
        rows.push_back({other ? QStringLiteral("跨行转账") : QStringLiteral("行内转账"),
                        QStringLiteral("62220212%1").arg(i, 11, 10, QLatin1Char('0')),
                        QStringLiteral("收款人%1").arg(i % 1000),
                        other ? QStringLiteral("10258%1").arg(i % 10000000, 7, 10, QLatin1Char('0')) : QString(),
                        other ? QStringLiteral("某某银行股份有限公司第%1支行").arg(i % 500) : QString(),
                        QStringLiteral("%1.%2").arg(i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')),
                        other ? QStringLiteral("普通") : QString(), QStringLiteral("货款")});
    }
    list.appendRows(std::move(rows));
    {
        // The printer gets no output file; it only supplies metrics and page width to the column
        // layout.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(10);
        Runs layout;
        layout.time([&] {
            // The layout result is discarded; only the time to measure every cell of the 50,000
            // rows is reported.
            layoutPrintColumns(*list.listModel(), list.columnOrder(), QFontMetrics(font, &printer), printer.width());
        });
        std::printf("  column layout of 50000 rows (every cell measured): %s\n", layout.text().constData());
    }
    PdfPrompts prompts;
    prompts.pdfPath = dir.filePath(QStringLiteral("list.pdf"));
    // Installed so PrintListCtrl's print dialog sends the list to prompts.pdfPath. It is removed
    // again right after the print.
    installPrompts(&prompts);
    // The peak before printing, compared with the peak after it in the report line.
    const double before = peakRssMiB();
    Runs print;
    int result = 0;
    print.time([&] { result = PrintListCtrl(list); });
    installPrompts(nullptr);
    std::printf("list printing of 50000 rows to PDF: %s, result %d, %.1f MiB file; peak RSS %.1f -> %.1f MiB "
                "(target < 10 s)\n",
                print.text().constData(), result, double(QFileInfo(prompts.pdfPath).size()) / (1024.0 * 1024.0), before,
                peakRssMiB());
    return 0;
}
