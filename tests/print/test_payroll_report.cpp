// The payroll report painter: page geometry at 96 dpi, rows 7 mm apart, long texts that
// grow their rows, pages drawn smaller to fit, and the printed report read back from PDF
// files: every row once on its page, footers, the table centred on the paper, refused
// documents and pages.
#include "app/font_substitutes.h"
#include "batch/batch_list_model.h"
#include "pdf_reading.h"
#include "print/payroll_report_pages.h"
#include "print/payroll_report_painter.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QDate>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString employeeId(int i)
{
    return QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Payroll rows; remarkOf gives each row's remark.
std::unique_ptr<BatchListModel> payrollRows(int count, const std::function<QString(int)> &remarkOf = {})
{
    auto model = std::make_unique<BatchListModel>();
    const char16_t *headers[] = {u"员工编号", u"账号", u"账户", u"金额", u"备注"};
    for (int c = 0; c < 5; ++c)
        model->insertListColumn(c, QString::fromUtf16(headers[c]), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({employeeId(i), QStringLiteral("6222%1").arg(i, 12, 10, QLatin1Char('0')),
                        QStringLiteral("员工%1").arg(i), QStringLiteral("%1.50").arg(3000 + i),
                        remarkOf ? remarkOf(i) : QStringLiteral("工资")});
    }
    model->appendRows(std::move(rows));
    return model;
}

PrintJob jobFor(const BatchListModel &rows, int currentPage = 1, int toPrinter = 0)
{
    PrintJob job;
    job.entryCount = rows.rowCount();
    job.pageCount = payrollPageCount(job.entryCount);
    job.currentPage = currentPage;
    job.toPrinter = toPrinter;
    job.sourceList = &rows;
    return job;
}

// A page drawn for the screen at 96 dpi on a white canvas (taller than the sheet, so
// that anything drawn past it shows).
QImage screenPage(const BatchListModel &rows, int page, int canvasHeight = 1122)
{
    QImage image(869, canvasHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    PaintPayrollReport(image, jobFor(rows, page));
    return image;
}

// Dark enough for a line: hairlines of a PDF page come out grey.
bool dark(const QImage &image, int x, int y, int threshold = 128)
{
    return qGray(image.pixel(x, y)) < threshold;
}

// Rows of the image crossed by a dark run of at least minimum pixels that keeps clear of
// the image's sides (which the sheet's outline reaches): the table's ruled lines.
std::vector<int> ruledLines(const QImage &image, int minimum = 600, int threshold = 128)
{
    std::vector<int> lines;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (dark(image, x, y, threshold)) {
                ++run;
                continue;
            }
            if (run < x)  // a run that did not start at the left side
                longest = std::max(longest, run);
            run = 0;
        }
        if (longest >= minimum)
            lines.push_back(y);
    }
    return lines;
}

// The box around the dark pixels within rows top to bottom and columns left to right
// (inside the sheet's outline unless given).
QRect inkBox(const QImage &image, int top, int bottom, int left = 3, int right = -1)
{
    if (right < 0)
        right = image.width() - 3;
    QRect box;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (dark(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A printer whose output goes to a PDF file.
std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

QFont bodyFont()
{
    return QFont(QStringLiteral("楷书"));
}

}  // namespace

class TestPayrollReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { mapWindowsFontFaces(); }

    void pageCountAndRowsByArithmetic_data();
    void pageCountAndRowsByArithmetic();
    void firstPageGeometryAt96Dpi();
    void rowsStandSevenMillimetresApart_data();
    void rowsStandSevenMillimetresApart();
    void longTextsGrowTheirRows();
    void grownPageIsDrawnSmallerToFit();
    void printedReportReadsBack();
    void tableCentredOnThePaper_data();
    void tableCentredOnThePaper();
    void refusedDocumentAndPage();
};

void TestPayrollReport::pageCountAndRowsByArithmetic_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastFirst");
    QTest::addColumn<int>("lastCount");
    QTest::newRow("1") << 1 << 1 << 0 << 1;
    QTest::newRow("29") << 29 << 1 << 0 << 29;
    QTest::newRow("30") << 30 << 2 << 29 << 1;
    QTest::newRow("59") << 59 << 2 << 29 << 30;
    QTest::newRow("60") << 60 << 3 << 59 << 1;
    QTest::newRow("90") << 90 << 4 << 89 << 1;
    QTest::newRow("10000") << 10000 << 334 << 9989 << 11;
}

void TestPayrollReport::pageCountAndRowsByArithmetic()
{
    QFETCH(int, entries);
    QFETCH(int, pages);
    QFETCH(int, lastFirst);
    QFETCH(int, lastCount);
    QCOMPARE(payrollPageCount(entries), pages);
    const PageRows last = payrollPageRows(pages, entries);
    QCOMPARE(last.first, lastFirst);
    QCOMPARE(last.count, lastCount);
    // Every row on exactly one page, in order.
    int next = 0;
    for (int page = 1; page <= pages; ++page) {
        const PageRows rows = payrollPageRows(page, entries);
        QCOMPARE(rows.first, next);
        next += rows.count;
    }
    QCOMPARE(next, entries);
    QCOMPARE(payrollPageRows(pages + 1, entries).count, 0);
}

// 96 dpi: kx = ky = 3.7795 units per millimetre.
void TestPayrollReport::firstPageGeometryAt96Dpi()
{
    const std::unique_ptr<BatchListModel> rows = payrollRows(1);
    const QImage page = screenPage(*rows, 1);
    // The sheet's 2-unit outline on all four sides.
    for (int y : {0, 1, 560, 1120, 1121})
        QVERIFY(dark(page, 0, y) && dark(page, 1, y) && dark(page, 867, y) && dark(page, 868, y));
    QVERIFY(!dark(page, 2, 560) && !dark(page, 866, 560));
    // Table top 94, header line 120, the row's line 147, the closing line 4 under where
    // the next row would start.
    const std::vector<int> lines = ruledLines(page);
    QCOMPARE(lines, (std::vector<int>{94, 120, 147, 177}));
    QVERIFY(dark(page, 56, 94) && dark(page, 812, 94) && !dark(page, 54, 94) && !dark(page, 814, 94));
    // The title inside its band from 37 to 75, centred on the sheet.
    const QRect title = inkBox(page, 3, 94);
    QVERIFY2(title.top() >= 37 && title.bottom() < 75,
             qPrintable(QStringLiteral("%1..%2").arg(title.top()).arg(title.bottom())));
    QVERIFY(std::abs(title.center().x() - 434) <= 2);
    // The row's texts from 125 on, inside the first column's part of the row.
    const QRect cell = inkBox(page, 121, 147, 57, 207);
    QVERIFY2(cell.top() >= 125 && cell.bottom() < 147,
             qPrintable(QStringLiteral("%1..%2").arg(cell.top()).arg(cell.bottom())));
}

void TestPayrollReport::rowsStandSevenMillimetresApart_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tableTop");
    QTest::addColumn<int>("rows");
    QTest::newRow("page 1: 29 rows under the title") << 1 << 94 << 29;
    QTest::newRow("page 2: 30 rows from 18 mm") << 2 << 68 << 30;
}

// Every one-line row 7 mm (26 or 27 units) below the one before, all inside the sheet.
void TestPayrollReport::rowsStandSevenMillimetresApart()
{
    QFETCH(int, page);
    QFETCH(int, tableTop);
    QFETCH(int, rows);
    const std::unique_ptr<BatchListModel> model = payrollRows(59, [](int i) {
        return i % 3 ? QStringLiteral("工资") : QStringLiteral("二〇二四年一月工资及绩效奖金补发");  // two lines
    });
    const std::vector<int> lines = ruledLines(screenPage(*model, page, 1400));
    QCOMPARE(int(lines.size()), 2 + rows + 1);
    QCOMPARE(lines[0], tableTop);
    for (int i = 2; i < 2 + rows; ++i) {
        const int exact = static_cast<int>((tableTop / 3.7795275590551185 + 7.0 * i) * 3.7795275590551185 + 0.5);
        QVERIFY2(std::abs(lines[size_t(i)] - exact) <= 1 && lines[size_t(i)] - lines[size_t(i) - 1] >= 26,
                 qPrintable(QStringLiteral("line %1 at %2").arg(i).arg(lines[size_t(i)])));
    }
    QVERIFY(lines.back() < 1120);
}

// A remark of several lines pushes its row's line (and the rows after it) down; the
// rows below keep their 7 mm step.
void TestPayrollReport::longTextsGrowTheirRows()
{
    const QString longRemark = QString(100, QChar(u'补'));  // 7 lines of the 40 mm column
    const std::unique_ptr<BatchListModel> model =
        payrollRows(8, [&](int i) { return i == 4 ? longRemark : QStringLiteral("工资"); });
    const QImage page = screenPage(*model, 1);
    const std::vector<int> lines = ruledLines(page);
    QCOMPARE(int(lines.size()), 2 + 8 + 1);
    const int grownStep = lines[6] - lines[5];  // under row 4
    QVERIFY2(grownStep > 27 * 2, qPrintable(QString::number(grownStep)));
    // The grown row holds its whole text: nothing of it below its line.
    QVERIFY(inkBox(page, lines[5] + 1, lines[6]).bottom() < lines[6]);
    for (int i = 7; i < 10; ++i)
        QVERIFY(lines[size_t(i)] - lines[size_t(i) - 1] == 26 || lines[size_t(i)] - lines[size_t(i) - 1] == 27);
}

// 29 rows of long remarks would run far past the sheet: the page is drawn smaller and
// everything, the closing line included, stays inside the sheet.
void TestPayrollReport::grownPageIsDrawnSmallerToFit()
{
    const std::unique_ptr<BatchListModel> model =
        payrollRows(29, [](int) { return QString(64, QChar(u'补')); });  // 4 lines each
    const QImage page = screenPage(*model, 1, 3000);
    QCOMPARE(inkBox(page, 1122, 3000), QRect());
    const std::vector<int> lines = ruledLines(page, 400);
    QCOMPARE(int(lines.size()), 2 + 29 + 1);
    QVERIFY(lines.back() <= 1119);
    const QRect table = inkBox(page, lines.front(), lines.front() + 1);
    QVERIFY2(table.width() < 700 && std::abs(table.center().x() - 434) <= 2,
             qPrintable(QString::number(table.width())));
}

void TestPayrollReport::printedReportReadsBack()
{
    const std::unique_ptr<BatchListModel> model = payrollRows(90);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    PaintPayrollReport(*pdfPrinter(pdf), jobFor(*model, 2, 1));

    const QFont body = bodyFont();
    const QStringList pages = pdfPageTexts(pdf);
    QCOMPARE(pages.size(), 4);
    const QString title = readBack(QStringLiteral("代发工资清单"), QFont(QStringLiteral("黑体")));
    const QString date =
        readBack(QStringLiteral("报表日期:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), body);
    const QString headers = readBack(QStringLiteral("员工编号"), body);
    for (int p = 1; p <= 4; ++p) {
        const QString &text = pages[p - 1];
        QCOMPARE(text.contains(title), p == 1);
        QCOMPARE(text.count(headers), 1);
        QVERIFY(text.contains(date));
        QVERIFY(text.contains(readBack(QStringLiteral("第 %1 页/共 4 页").arg(p), body)));
        const PageRows rows = payrollPageRows(p, 90);
        int last = -1;
        for (int r = rows.first; r < rows.first + rows.count; ++r) {
            const int at = text.indexOf(employeeId(r));
            QVERIFY2(at > last, qPrintable(employeeId(r)));
            last = at;
        }
    }
    QCOMPARE(pages.join(QString()).count(QStringLiteral("E000")), 90);
    const QString fonts = pdfFonts(pdf);
    QVERIFY2(fonts.contains(QStringLiteral("UKai")) && fonts.contains(QStringLiteral("NotoSansCJK")),
             qPrintable(fonts));
}

void TestPayrollReport::tableCentredOnThePaper_data()
{
    QTest::addColumn<QSizeF>("paperMm");
    QTest::newRow("A4") << QSizeF(210, 297);
    QTest::newRow("narrower than the table") << QSizeF(150, 297);
}

// The table's borders stand as far from the left edge as from the right, inside the paper.
void TestPayrollReport::tableCentredOnThePaper()
{
    QFETCH(QSizeF, paperMm);
    const std::unique_ptr<BatchListModel> model = payrollRows(3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const std::unique_ptr<QPrinter> printer = pdfPrinter(pdf);
    printer->setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
    PaintPayrollReport(*printer, jobFor(*model, 1, 1));
    const QImage page = pdfPageImage(pdf, 1, 100);
    QVERIFY(!page.isNull());
    const int grey = 230;
    const std::vector<int> lines = ruledLines(page, page.width() / 2, grey);
    QVERIFY(!lines.empty());
    int left = 0, right = page.width() - 1;
    while (left < page.width() && !dark(page, left, lines.front(), grey))
        ++left;
    while (right > 0 && !dark(page, right, lines.front(), grey))
        --right;
    QVERIFY2(left > 0 && right < page.width() - 1, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    QVERIFY2(std::abs(left - (page.width() - 1 - right)) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
}

namespace {
// A PDF writer whose printer refuses the second page.
class SecondPageRefused : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    int pagesAsked = 0;
    bool newPage() override
    {
        ++pagesAsked;
        return false;
    }
};
}  // namespace

void TestPayrollReport::refusedDocumentAndPage()
{
    const std::unique_ptr<BatchListModel> model = payrollRows(90);
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    QTemporaryDir dir;
    PaintPayrollReport(*pdfPrinter(dir.filePath(QStringLiteral("missing/report.pdf"))), jobFor(*model, 1, 1));
    {
        SecondPageRefused writer(dir.filePath(QStringLiteral("refused.pdf")));
        PaintPayrollReport(writer, jobFor(*model, 1, 1));
        QCOMPARE(writer.pagesAsked, 1);
    }
    QCOMPARE(prompts.messageTexts(), (QStringList{QStringLiteral("连接到打印机失败!"), QStringLiteral("打印失败!")}));
    for (const PromptRecord &record : prompts.records) {
        QCOMPARE(record.caption, QStringLiteral("错误"));
        QCOMPARE(record.icon, MessageIcon::Error);
    }
}

QTEST_MAIN(TestPayrollReport)
#include "test_payroll_report.moc"
