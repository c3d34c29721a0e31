// List printing read back from PDF files: every row once, in order, on the page the line
// count gives; the header line on page 1 only; columns in the on-screen order and apart
// from each other; the refusal of too many columns; refused documents; tiny pages; and
// the transfer page's "打印".
#include "app/font_substitutes.h"
#include "batch/list_columns.h"
#include "pdf_reading.h"
#include "platform/list_ctrl.h"
#include "print/list_printing.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "transfer/page_driver.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<CListCtrl> transferList(int columns = transferColumns().count())
{
    auto list = std::make_unique<CListCtrl>();
    for (int c = 0; c < columns; ++c)
        list->insertColumn(c, transferColumns().header(c), Qt::AlignHCenter, 100);
    list->horizontalHeader()->setSectionsMovable(true);
    return list;
}

// Every cell filled and free of spaces, so that each prints as one word.
QStringList transferRow(int i)
{
    return {QStringLiteral("跨行转账"),
            QStringLiteral("6222%1").arg(i, 12, 10, QLatin1Char('0')),
            QStringLiteral("收款人%1").arg(i),
            QStringLiteral("102%1").arg(i, 9, 10, QLatin1Char('0')),
            QStringLiteral("某某银行股份有限公司第%1支行").arg(i % 1000),
            QStringLiteral("%1.%2").arg(1000 + i).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("普通"),
            QStringLiteral("货款")};
}

std::vector<QStringList> transferRows(int count)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(transferRow(i));
    return rows;
}

QFont printerFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    return font;
}

// Lines per page as the printer's default font gives them on the default paper.
int linesPerPage()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.height() / QFontMetrics(printerFont(), &printer).height() - 3;
}

// The words of each printed line, top to bottom and left to right, per page.
using WordLine = std::vector<PdfWord>;
std::vector<std::vector<WordLine>> printedLines(const QString &pdf)
{
    std::vector<std::vector<WordLine>> pages;
    for (PdfPage &page : pdfWords(pdf)) {
        std::sort(page.words.begin(), page.words.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::abs(a.yMin - b.yMin) > 2 ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        std::vector<WordLine> lines;
        for (const PdfWord &word : page.words) {
            if (lines.empty() || std::abs(word.yMin - lines.back().front().yMin) > 2)
                lines.emplace_back();
            lines.back().push_back(word);
        }
        pages.push_back(lines);
    }
    return pages;
}

QStringList texts(const WordLine &line)
{
    QStringList result;
    for (const PdfWord &word : line)
        result << word.text;
    return result;
}

std::vector<std::vector<QStringList>> wordLines(const QString &pdf)
{
    std::vector<std::vector<QStringList>> pages;
    for (const auto &page : printedLines(pdf)) {
        pages.emplace_back();
        for (const WordLine &line : page)
            pages.back().push_back(texts(line));
    }
    return pages;
}

// No word of a line reaches into the next, and none leaves the paper.
bool apart(const WordLine &line, double pageWidth)
{
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i].xMax >= line[i + 1].xMin)
            return false;
    }
    return line.back().xMax <= pageWidth;
}

// A list printed through a print dialog answered with a PDF file (paper of the given size).
struct PrintedList {
    explicit PrintedList(CListCtrl &list, const QString &fileName = QStringLiteral("list.pdf"), QSizeF paperMm = {})
        : pdf(dir.filePath(fileName))
    {
        prompts.answerPrint(true, pdf, paperMm);
        result = PrintListCtrl(list);
    }
    QTemporaryDir dir;
    QString pdf;
    ScriptedPrompts prompts;
    PromptsInstaller installed{prompts};
    int result = -1;
};

QStringList headers(const CListCtrl &list)
{
    QStringList texts;
    for (int column : list.columnOrder())
        texts << list.columnHeader(column);
    return readBack(texts, printerFont());
}

QStringList inOrder(const QStringList &row, const std::vector<int> &order)
{
    QStringList texts;
    for (int column : order)
        texts << row.value(column);
    return readBack(texts, printerFont());
}

}  // namespace

class TestListPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useTestDialogs();
        mapWindowsFontFaces();
    }

    void rowsOnTheirPages_data();
    void rowsOnTheirPages();
    void longCellFallsBackToHeaderWidths();
    void refusesTooManyColumns();
    void tinyPageTakesOneRowEach();
    void refusedDocument();
    void cancelledDialogPrintsNothing();
    void transferPagePrintsItsList();
};

void TestListPrinting::rowsOnTheirPages_data()
{
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<int>("columns");
    QTest::newRow("creation order") << false << transferColumns().count();
    QTest::newRow("headers dragged") << true << transferColumns().count();
    QTest::newRow("one column") << false << 1;
}

// Each printed line holds exactly the row's cells in screen order as separate words, so
// no column runs into the next; row L (zero-based) opens page 2 on its first line.
void TestListPrinting::rowsOnTheirPages()
{
    QFETCH(bool, dragged);
    QFETCH(int, columns);
    const int perPage = linesPerPage();
    QVERIFY(perPage > 10);
    const int rowCount = 2 * perPage + 3;
    std::unique_ptr<CListCtrl> list = transferList(columns);
    std::vector<QStringList> rows = transferRows(rowCount);
    list->appendRows(rows);
    if (dragged) {
        list->horizontalHeader()->moveSection(1, 0);  // account first
        list->horizontalHeader()->moveSection(7, 3);
    }
    const std::vector<int> order = list->columnOrder();

    const PrintedList printed(*list);
    QCOMPARE(printed.result, 1);
    QCOMPARE(printed.prompts.messageTexts(), QStringList());
    const auto pages = printedLines(printed.pdf);
    const double pageWidth = pdfWords(printed.pdf).front().width;
    QCOMPARE(int(pages.size()), 3);
    QCOMPARE(texts(pages[0].front()), headers(*list));
    QCOMPARE(int(pages[0].size()), perPage + 1);
    QCOMPARE(int(pages[1].size()), perPage);
    QCOMPARE(int(pages[2].size()), 3);
    int row = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        for (size_t line = page == 0 ? 1 : 0; line < pages[page].size(); ++line, ++row) {
            QCOMPARE(texts(pages[page][line]), inOrder(rows[size_t(row)], order));
            QVERIFY2(apart(pages[page][line], pageWidth), qPrintable(QString::number(row)));
        }
    }
    QCOMPARE(row, rowCount);
}

// A cell far wider than any column cannot give its width to the layout: the header
// widths are used, and the list is still printed.
void TestListPrinting::longCellFallsBackToHeaderWidths()
{
    std::unique_ptr<CListCtrl> list = transferList();
    std::vector<QStringList> rows = transferRows(3);
    rows[1][7] = QString(150, QChar(u'款'));
    list->appendRows(rows);
    const PrintedList printed(*list);
    QCOMPARE(printed.result, 1);
    QCOMPARE(printed.prompts.messageTexts(), QStringList());
    const auto pages = wordLines(printed.pdf);
    QCOMPARE(int(pages.size()), 1);
    QCOMPARE(int(pages[0].size()), 4);
    QCOMPARE(pages[0][0].value(0), readBack(QStringLiteral("转账类型"), printerFont()));
    QCOMPARE(pages[0][2].size(), 8);
    QVERIFY(pages[0][2].last().startsWith(QString(4, QChar(u'款'))));  // runs off the paper
}

void TestListPrinting::refusesTooManyColumns()
{
    CListCtrl list;
    for (int c = 0; c < 40; ++c)
        list.insertColumn(c, QStringLiteral("收款行行名%1").arg(c), Qt::AlignLeft, 50);
    list.appendRows({QStringList{QStringLiteral("1")}});
    const PrintedList printed(list);
    QCOMPARE(printed.result, 0);
    const auto shown = printed.prompts.recordsOf(PromptKind::MessageBox);
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].text, QStringLiteral("字段太多，无法在一行内打印，请试用较大的纸，或横向打印。"));
    QCOMPARE(shown[0].caption, QCoreApplication::applicationName());
    QCOMPARE(shown[0].buttons, MessageButtons::Ok);
    QCOMPARE(shown[0].icon, MessageIcon::None);
    QVERIFY(!QFile::exists(printed.pdf));
}

// Paper too short for a header and three lines: one row per page, and the job ends.
void TestListPrinting::tinyPageTakesOneRowEach()
{
    std::unique_ptr<CListCtrl> list = transferList();
    list->appendRows(transferRows(5));
    const PrintedList printed(*list, QStringLiteral("list.pdf"), QSizeF(297, 12));
    QCOMPARE(printed.result, 1);
    QCOMPARE(int(pdfWords(printed.pdf).size()), 5);
}

void TestListPrinting::refusedDocument()
{
    std::unique_ptr<CListCtrl> list = transferList();
    list->appendRows(transferRows(2));
    const PrintedList printed(*list, QStringLiteral("missing/list.pdf"));
    QCOMPARE(printed.result, 0);
    const auto shown = printed.prompts.recordsOf(PromptKind::MessageBox);
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].text, QStringLiteral("连接到打印机失败!"));
    QCOMPARE(shown[0].caption, QStringLiteral("错误"));
    QCOMPARE(shown[0].icon, MessageIcon::Error);
}

void TestListPrinting::cancelledDialogPrintsNothing()
{
    std::unique_ptr<CListCtrl> list = transferList();
    list->appendRows(transferRows(2));
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    prompts.answerPrint(false);
    QCOMPARE(PrintListCtrl(*list), 0);
    QCOMPARE(prompts.records.size(), size_t(1));
    QCOMPARE(prompts.records[0].kind, PromptKind::PrintDialog);
}

void TestListPrinting::transferPagePrintsItsList()
{
    TempDataDir data;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    PageDriver d;
    d.page->enableItem(CDlgPayment::IDC_PRINT, true);
    d.click(CDlgPayment::IDC_PRINT);  // an empty list: nothing happens
    QCOMPARE(d.prompts.records.size(), size_t(0));

    d.addRows(transferRows(3));
    d.prompts.answerPrint(true, pdf);
    d.click(CDlgPayment::IDC_PRINT);
    QCOMPARE(d.prompts.recordsOf(PromptKind::PrintDialog).size(), size_t(1));
    const auto pages = wordLines(pdf);
    QCOMPARE(int(pages.size()), 1);
    QCOMPARE(int(pages[0].size()), 4);
    QCOMPARE(pages[0][3], readBack(transferRow(2), printerFont()));
}

QTEST_MAIN(TestListPrinting)
#include "test_list_printing.moc"
