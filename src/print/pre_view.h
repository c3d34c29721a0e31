#pragma once
// The print preview's page view (dialog 220): one report page at its real size at the
// screen's resolution, half an inch from the corner of a scrollable area; printing to
// the default printer and export to a PDF file.

#include "platform/dialog_ex.h"
#include "print/print_job.h"

#include <QRect>

class QScrollBar;

class CPreView : public CDialogEx {
    Q_OBJECT
public:
    explicit CPreView(QWidget *parent = nullptr);

    bool onInitDialog() override;

    // The painter and a copy of the job; the page count and current page come from the job.
    void setReport(ReportPainter painter, const PrintJob &job);
    void setPages(int pageCount, int currentPage);
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }

    // The page image's size in screen pixels: 230 x 297 mm.
    QSize pageSize() const { return m_pageSize; }
    // A scroll bar's range as the view sets it: positions from minimum to maximum, of which
    // page are on view at once, and the current position.
    struct ScrollInfo {
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        int position = 0;
    };
    ScrollInfo scrollInfo(Qt::Orientation orientation) const;
    QScrollBar *scrollBar(Qt::Orientation orientation) const;
    // Where the page image lies in the view now.
    QRect pageRect() const;

    // "决定打印当前报表吗?", then the whole report on the default printer.
    void print();
    // The whole report into a PDF file chosen in the save dialog.
    void exportPdf();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void layOutScrollBars();
    void scrollBy(Qt::Orientation orientation, int delta);
    PrintJob jobForOutput() const;

    ReportPainter m_painter = nullptr;
    PrintJob m_job;
    int m_currentPage = 1;
    int m_pageCount = 0;
    QSize m_dpi;
    QSize m_pageSize;
    QRect m_client;
    int m_wheelStep = 0;
    int m_wheelRemainder = 0;
    QScrollBar *m_horizontal;
    QScrollBar *m_vertical;
    ScrollInfo m_horizontalInfo;
    ScrollInfo m_verticalInfo;
};
