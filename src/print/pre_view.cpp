/*
 * Draws one report page into an off-screen image of 230 x 297 mm at the screen's logical
 * resolution. The image is shown half an inch in from the top-left corner, shifted by two scroll
 * bars. onInitDialog measures the resolution and page size and lays out the bars. The frame then
 * hands over the painter and job through setReport and changes pages with setPages before each
 * repaint. Moving a scroll bar, resizing and the mouse wheel all end in a repaint. Printing and
 * PDF export copy the job with toPrinter set to 1, so the painter outputs every page instead of
 * the current one.
 */
#include "print/pre_view.h"

#include "platform/prompts.h"
#include "print/payroll_pdf.h"
#include "print/preview_templates.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <tuple>

namespace {

// Pixels per line step for both bars; each wheel step also scrolls this far.
constexpr int kLineStep = 15;

}  // namespace

CPreView::CPreView(QWidget *parent)
    : CDialogEx(previewViewTemplate(), parent), m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this))
{
    // Both bars have an empty range until layOutScrollBars sizes them; any change of value
    // repaints the page.
    for (QScrollBar *bar : {m_horizontal, m_vertical}) {
        bar->setSingleStep(kLineStep);
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { repaint(); });
    }
}

bool CPreView::onInitDialog()
{
    m_dpi = QSize(logicalDpiX(), logicalDpiY());
    // The page size in pixels is the size in tenths of a millimetre times dpi over 254. At 96 dpi,
    // integer division gives 96*2300/254 = 869 wide and 96*2970/254 = 1122 high.
    m_pageSize = QSize(m_dpi.width() * 2300 / 254, m_dpi.height() * 2970 / 254);
    const int lines = QApplication::wheelScrollLines();
    // Wheel units per line step are one 120-unit notch divided by the system's lines per notch; 3
    // lines gives 40. With zero lines, wheel scrolling is off.
    m_wheelStep = lines > 0 ? 120 / lines : 0;
    m_wheelRemainder = 0;
    layOutScrollBars();
    return true;
}

void CPreView::setReport(ReportPainter painter, const PrintJob &job)
{
    m_painter = painter;
    m_job = job;
    m_pageCount = job.pageCount;
    m_currentPage = job.currentPage;
}

void CPreView::setPages(int pageCount, int currentPage)
{
    m_pageCount = pageCount;
    m_currentPage = currentPage;
}

CPreView::ScrollInfo CPreView::scrollInfo(Qt::Orientation orientation) const
{
    // The stored range, plus the bar's live position.
    ScrollInfo info = orientation == Qt::Horizontal ? m_horizontalInfo : m_verticalInfo;
    info.position = scrollBar(orientation)->value();
    return info;
}

QScrollBar *CPreView::scrollBar(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_horizontal : m_vertical;
}

QRect CPreView::pageRect() const
{
    // The half-inch margin (dpi/2) minus the scroll position; at position 0 and 96 dpi the page
    // starts at (48, 48).
    return QRect(QPoint(m_dpi.width() / 2 - m_horizontal->value(), m_dpi.height() / 2 - m_vertical->value()),
                 m_pageSize);
}

// Each bar ranges from 0 to the page's extent plus an inch, the client's extent on view;
// a bar is shown only when there is something to scroll. Every resize scrolls back to 0.
void CPreView::layOutScrollBars()
{
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The extent to scroll over is the page plus one inch, which leaves half an inch on each side.
    // At 96 dpi that is 96 + 869 = 965 wide.
    const int horizontalMax = m_dpi.width() + m_pageSize.width();
    const int verticalMax = m_dpi.height() + m_pageSize.height();
    bool horizontalShown = false;
    bool verticalShown = false;
    // Showing one bar narrows the other direction: settle in two rounds.
    for (int round = 0; round < 2; ++round) {
        const int clientWidth = width() - (verticalShown ? barWidth : 0);
        const int clientHeight = height() - (horizontalShown ? barWidth : 0);
        // The extent spans positions 0..max, that is max + 1 pixels. A bar is shown when that is
        // more than the client, for example 966 > 900.
        horizontalShown = horizontalMax + 1 > clientWidth;
        verticalShown = verticalMax + 1 > clientHeight;
    }
    m_client = QRect(0, 0, width() - (verticalShown ? barWidth : 0), height() - (horizontalShown ? barWidth : 0));
    m_horizontalInfo = {0, horizontalMax, m_client.width(), 0};
    m_verticalInfo = {0, verticalMax, m_client.height(), 0};
    for (auto [bar, info, shown] : {std::tuple{m_horizontal, m_horizontalInfo, horizontalShown},
                                    std::tuple{m_vertical, m_verticalInfo, verticalShown}}) {
        // Signals are blocked so that setValue(0) does not repaint halfway through the layout;
        // resizeEvent repaints once afterwards.
        const QSignalBlocker quiet(bar);
        // The scroll maximum is max - page + 1 and never less than minimum. For example, 965 - 900
        // + 1 = 66, so at position 66 the last visible pixel is 66 + 899 = 965.
        bar->setRange(info.minimum, std::max(info.minimum, info.maximum - info.page + 1));
        bar->setPageStep(info.page);
        bar->setValue(0);
        bar->setVisible(shown);
    }
    // The bars sit along the bottom and right edges of the client area.
    m_horizontal->setGeometry(0, m_client.height(), m_client.width(), barWidth);
    m_vertical->setGeometry(m_client.width(), 0, barWidth, m_client.height());
}

void CPreView::resizeEvent(QResizeEvent *event)
{
    CDialogEx::resizeEvent(event);
    layOutScrollBars();
    repaint();
}

// The page is drawn into an image of its own and copied to the view in one step.
void CPreView::paintEvent(QPaintEvent *)
{
    // Pixels per millimetre are dpi*10/254; at 96 dpi that is about 3.78, which gives an 869 x
    // 1122 image.
    const double kx = m_dpi.width() * 10.0 / 254;
    const double ky = m_dpi.height() * 10.0 / 254;
    QImage image(static_cast<int>(230 * kx), static_cast<int>(297 * ky), QImage::Format_RGB32);
    // Dots per metre are dpi/0.0254 (96 dpi gives 3780), so the image carries the screen's
    // resolution.
    image.setDotsPerMeterX(static_cast<int>(std::lround(m_dpi.width() / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(m_dpi.height() / 0.0254)));
    image.fill(Qt::white);
    if (m_painter) {
        // The painter gets the view's current page and toPrinter 0, so it draws only that page.
        m_job.currentPage = m_currentPage;
        m_job.toPrinter = 0;
        m_painter(image, m_job);
    }
    QPainter painter(this);
    // The clip keeps the page from drawing under the scroll bars.
    painter.setClipRect(m_client);
    painter.drawImage(pageRect().topLeft(), image);
}

void CPreView::scrollBy(Qt::Orientation orientation, int delta)
{
    QScrollBar *bar = scrollBar(orientation);
    bar->setValue(bar->value() + delta);
}

void CPreView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // With no wheel step, wheel events are consumed without scrolling.
    if (m_wheelStep == 0)
        return;
    // Deltas add up until they make whole steps. With a step of 40, one +120 notch scrolls up
    // three times by 15 pixels. A delta of 30 waits in the remainder until more input brings it to
    // 40.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder >= m_wheelStep) {
        scrollBy(Qt::Vertical, -kLineStep);
        m_wheelRemainder -= m_wheelStep;
    }
    while (m_wheelRemainder <= -m_wheelStep) {
        scrollBy(Qt::Vertical, kLineStep);
        m_wheelRemainder += m_wheelStep;
    }
}

PrintJob CPreView::jobForOutput() const
{
    // toPrinter 1 makes the painter output every page, not just the current one.
    PrintJob job = m_job;
    job.currentPage = m_currentPage;
    job.toPrinter = 1;
    return job;
}

void CPreView::print()
{
    // The question defaults to No, so pressing Enter does not print.
    if (messageBox(this, QStringLiteral("决定打印当前报表吗?"), QStringLiteral("打印提示"), MessageButtons::YesNo,
                   MessageIcon::Question, MessageDefault::No)
        != IDYES)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // When the default printer cannot be set up, an error is shown and nothing is printed.
    if (!prompts().defaultPrinter(printer)) {
        messageBox(this, QStringLiteral("打印机初始化失败!"), QStringLiteral("错误"), MessageButtons::Ok,
                   MessageIcon::Error);
        return;
    }
    if (m_painter)
        m_painter(printer, jobForOutput());
}

void CPreView::exportPdf()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF 文件(*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.proposedName = proposedFileName(QStringLiteral("代发工资清单"));
    const QString path = prompts().saveFileName(this, request);
    // An empty path ends here without writing a file.
    if (path.isEmpty())
        return;
    // The PDF gets the same job as printing, so every page is written.
    if (!writePayrollReportPdf(path, jobForOutput()))
        showCreateFileFailed(this);
}
