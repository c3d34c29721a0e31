// Printing through CUPS: a scheduler of the test's own with a cups-pdf queue as the default
// printer. The payroll report printed from the preview to the default printer and the
// transfer list printed on the printer chosen in Qt's print dialog arrive as PDFs that hold
// every row once, in order, told apart by their Chinese names.
#include "app/font_substitutes.h"
#include "batch/batch_list_model.h"
#include "cups_queue.h"
#include "pdf_reading.h"
#include "platform/qt_prompts.h"
#include "print/pre_parent.h"
#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "transfer/page_driver.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Scripted message boxes; the printers are the system's, as the program finds them.
class SystemPrinterPrompts : public ScriptedPrompts {
public:
    // Forwards to the base class so the call is recorded, then shows Qt's real print dialog; the
    // bool returned is the real dialog's.
    bool printDialog(QWidget *parent, QPrinter &printer) override
    {
        ScriptedPrompts::printDialog(parent, printer);  // recorded; its answer is the dialog's
        return m_qt.printDialog(parent, printer);
    }
    // Recorded in the same way, then QtPrompts fills printer with the system's default, here the
    // test scheduler's queue.
    bool defaultPrinter(QPrinter &printer) override
    {
        ScriptedPrompts::defaultPrinter(printer);
        return m_qt.defaultPrinter(printer);
    }

private:
    QtPrompts m_qt;
};

// Names unique per row in Chinese figures, none inside another: digits do not survive the
// queue's PostScript step as text, Chinese characters do.
QString figures(int i)
{
    // The index is zero-padded to three digits and each digit mapped to its figure, e.g. 7 gives
    // 007 and then 〇〇七; the fixed length keeps any name from sitting inside another, up to 999.
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    QString text;
    for (const QChar digit : QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')))
        text += digits.at(digit.digitValue());
    return text;
}

QString employeeName(int i)
{
    return QStringLiteral("员工") + figures(i);
}

QString payeeName(int i)
{
    return QStringLiteral("收款人") + figures(i);
}

QString bankName(int i)
{
    return QStringLiteral("某某银行第") + figures(i) + QStringLiteral("支行");
}

// Five centred columns; row 3, for example, holds E00003, 6222020000000000003, 员工〇〇三, 103.00 and
// 工资.
std::unique_ptr<BatchListModel> payrollRows(int count)
{
    auto model = std::make_unique<BatchListModel>();
    for (int c = 0; c < 5; ++c)
        model->insertListColumn(c, QString(), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("622202%1").arg(i, 13, 10, QLatin1Char('0')), employeeName(i),
                        QStringLiteral("%1.00").arg(100 + i), QStringLiteral("工资")});
    model->appendRows(std::move(rows));
    return model;
}

// Row i pairs the payee and bank names with account, code and amount all derived from i, e.g.
// amount 1000 + i.
QStringList transferRow(int i)
{
    return {QStringLiteral("跨行转账"),
            QStringLiteral("622202%1").arg(i, 13, 10, QLatin1Char('0')),
            payeeName(i),
            QStringLiteral("102%1").arg(i, 9, 10, QLatin1Char('0')),
            bankName(i),
            QStringLiteral("%1.00").arg(1000 + i),
            QStringLiteral("普通"),
            QStringLiteral("货款")};
}

// Each text occurs once in text, in the order given; empty when so, else what is wrong.
QString onceInOrder(const QString &text, const QStringList &wanted)
{
    // last starts at -1 so the first item may sit at 0; since each item occurs once, indexOf finds
    // its only place, and one found before its predecessor is out of order.
    qsizetype last = -1;
    for (const QString &item : wanted) {
        if (text.count(item) != 1)
            return QStringLiteral("%1 occurs %2 times").arg(item).arg(text.count(item));
        const qsizetype at = text.indexOf(item);
        if (at < last)
            return QStringLiteral("%1 out of order").arg(item);
        last = at;
    }
    return {};
}

}  // namespace

class TestCupsPrinting : public QObject {
    Q_OBJECT

private slots:
    // Skips the whole class when the queue cannot run; otherwise one scheduler is started here and
    // serves both tests until cleanupTestCase stops it.
    void initTestCase()
    {
        const QString reason = CupsPdfQueue::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        useTestDialogs();
        mapWindowsFontFaces();
        m_queue = std::make_unique<CupsPdfQueue>();
        QVERIFY2(m_queue->start(), qPrintable(m_queue->failure()));
    }

    void cleanupTestCase() { m_queue.reset(); }

    void payrollReportFromThePreviewOnTheDefaultPrinter()
    {
        const int count = 65;  // three pages: 29, 30 and 6 entries
        const std::unique_ptr<BatchListModel> rows = payrollRows(count);
        SystemPrinterPrompts prompts;
        PromptsInstaller installed(prompts);
        // IDYES answers the confirmation the preview asks before printing, whose text is checked
        // below.
        prompts.answerMessage(IDYES);
        ModalDriver driver;
        // The action clicks Print, then Close, on the preview frame that doModal opens.
        driver.runWhenModal(
            [](QWidget *modal) {
                auto *frame = qobject_cast<CPreParent *>(modal);
                QVERIFY(frame);
                QTest::mouseClick(frame->toolBar()->widgetForAction(frame->commandAction(CPreParent::ID_PRINT)),
                                  Qt::LeftButton);
                QTest::mouseClick(frame->toolBar()->widgetForAction(frame->commandAction(CPreParent::ID_CLOSE)),
                                  Qt::LeftButton);
            },
            60000);
        PrintJob job;
        job.entryCount = count;
        job.currentPage = 1;
        job.sourceList = rows.get();
        CPreParent frame;
        frame.setPrintJob(job);
        // Blocks until the driver's action has closed the frame.
        frame.doModal();
        QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("决定打印当前报表吗?")});

        // Waits until no job is left in the queue, then takes the PDFs cups-pdf wrote since the
        // last call.
        const QStringList arrived = m_queue->takeArrivedPdfs();
        // On failure the message carries the completed jobs and the scheduler's log.
        QVERIFY2(arrived.size() == 1, qPrintable(m_queue->completedJobs() + m_queue->log()));
        const QStringList pages = pdfPageTexts(arrived.front());
        QCOMPARE(pages.size(), 3);
        // Names are expected as they read back in the body font, since a glyph shared with a lower
        // code point reads back as that point.
        const QFont body(QStringLiteral("楷书"));
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << readBack(employeeName(i), body);
        // Joining the pages lets the order check run across page breaks; an empty string means
        // every name once, in order.
        QCOMPARE(onceInOrder(pages.join(QString()), names), QString());
        // Pages one and two hold rows 0 to 58, so page three must have the last name, row 64's,
        // and not row 58's.
        QVERIFY(pages[2].contains(names.back()) && !pages[2].contains(names[58]));
    }

    void transferListOnThePrinterChosenInTheDialog()
    {
        TempDataDir data;
        PageDriver d;
        SystemPrinterPrompts prompts;
        PromptsInstaller installed(prompts);
        const int count = 120;  // more than one page
        std::vector<QStringList> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(transferRow(i));
        d.addRows(rows);
        d.page->enableItem(CDlgPayment::IDC_PRINT, true);
        QString printers;
        ModalDriver driver;
        driver.runWhenModal(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<QPrintDialog *>(modal);
                QVERIFY(dialog);
                // The printer list is found by its object name; its entries are gathered so a
                // failure message can list them.
                auto *choice = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                QVERIFY(choice);
                for (int i = 0; i < choice->count(); ++i)
                    printers += choice->itemText(i) + QLatin1Char(' ');
                // findText gives -1 when the queue is not listed, which fails the action.
                const int queue = choice->findText(QLatin1String(CupsPdfQueue::kQueue));
                QVERIFY(queue >= 0);
                choice->setCurrentIndex(queue);
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                QVERIFY(buttons);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            },
            30000);
        // The click opens the print dialog that the queued action answers.
        d.click(CDlgPayment::IDC_PRINT);
        QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n') + printers));
        // Exactly one print dialog recorded and no message box shown.
        QCOMPARE(prompts.recordsOf(PromptKind::PrintDialog).size(), size_t(1));
        QCOMPARE(prompts.messageTexts(), QStringList());

        const QStringList arrived = m_queue->takeArrivedPdfs();
        QVERIFY2(arrived.size() == 1, qPrintable(m_queue->completedJobs() + m_queue->log()));
        const QStringList pages = pdfPageTexts(arrived.front());
        QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
        // Payees and banks are compared as they read back in 宋体 at 10 points.
        const QFont printerFont(QStringLiteral("宋体"), 10);
        QStringList payees, banks;
        for (int i = 0; i < count; ++i) {
            payees << readBack(payeeName(i), printerFont);
            banks << readBack(bankName(i), printerFont);
        }
        // Payees and banks are checked separately, each across all pages joined.
        const QString text = pages.join(QString());
        QCOMPARE(onceInOrder(text, payees), QString());
        QCOMPARE(onceInOrder(text, banks), QString());
    }

private:
    // Created in initTestCase only when the queue can run; reset in cleanupTestCase, which stops
    // the scheduler and removes the PDFs.
    std::unique_ptr<CupsPdfQueue> m_queue;
};

QTEST_MAIN(TestCupsPrinting)
#include "test_cups_printing.moc"
