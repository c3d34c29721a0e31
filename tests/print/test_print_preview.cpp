// The print preview driven as a user: toolbar button states after each command, the
// go-to dialog, keys that do nothing, the wheel over the toolbar and over the page, the
// page's place and scroll ranges at 96 dpi, printing and the PDF export.
#include "app/font_substitutes.h"
#include "batch/batch_list_model.h"
#include "pdf_reading.h"
#include "platform/prompts.h"
#include "platform/spin_button_ctrl.h"
#include "print/pre_goto.h"
#include "print/pre_parent.h"
#include "print/pre_view.h"
#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using F = CPreParent;

// Builds a model of count rows under five untitled columns; only the first cell changes per row
// with a zero-padded id, so row 39 reads "E00039", which exportPdf looks for on the second page.
std::unique_ptr<BatchListModel> payrollRows(int count)
{
    auto model = std::make_unique<BatchListModel>();
    for (int c = 0; c < 5; ++c)
        model->insertListColumn(c, QString(), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        // The index is padded to five digits with '0', e.g. i = 7 gives "E00007".
        rows.push_back({QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("6222000011112222"),
                        QStringLiteral("员工%1").arg(i), QStringLiteral("100.00"), QStringLiteral("工资")});
    }
    // The rows are moved into the model in one call, after all five columns exist.
    model->appendRows(std::move(rows));
    return model;
}

// Clicks the toolbar widget that carries the command's action, as a user would, rather than
// triggering the action; a button whose action is disabled ignores the click, which is how "29:
// one page" sees no change after next and last.
void click(CPreParent *frame, int command)
{
    QTest::mouseClick(frame->toolBar()->widgetForAction(frame->commandAction(command)), Qt::LeftButton);
}

// "page:" and the five page buttons, F P G N L when enabled, '-' when not.
QString states(CPreParent *frame)
{
    // The state string starts with the frame's page number and a colon, e.g. "2:".
    QString text = QString::number(frame->currentPage()) + QLatin1Char(':');
    // The letters follow the toolbar order first, previous, go-to, next, last, so the data rows
    // read like "2:FPGNL".
    const std::pair<int, char> buttons[] = {{F::ID_FIRST_PAGE, 'F'},
                                            {F::ID_PREVIOUS_PAGE, 'P'},
                                            {F::ID_GOTO_PAGE, 'G'},
                                            {F::ID_NEXT_PAGE, 'N'},
                                            {F::ID_LAST_PAGE, 'L'}};
    // A disabled command shows '-', so page 1 of four reads "1:--GNL".
    for (auto [id, letter] : buttons)
        text += frame->commandAction(id)->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
    // This suffix appears only when the view and the frame disagree about the page, which makes
    // any expected state fail to match.
    if (frame->view()->currentPage() != frame->currentPage())
        text += QStringLiteral(" view on another page");
    return text;
}

// Opens the preview of rows, runs act on the frame once it is up, and closes it with
// its close command; returns doModal's result.
int runPreview(const BatchListModel &rows, const std::function<void(CPreParent *)> &act, QStringList *failures)
{
    // The driver is armed before doModal because doModal blocks until the frame closes; the
    // callback runs once the frame is the modal window, waiting up to 20000 ms.
    ModalDriver driver;
    driver.runWhenModal(
        [&](QWidget *modal) {
            // A failed check returns from this callback, so act is skipped and the frame is not
            // closed here.
            auto *frame = qobject_cast<CPreParent *>(modal);
            QVERIFY(frame);
            act(frame);
            // act may already have closed the frame; otherwise the close command is clicked so
            // that doModal returns.
            if (frame->isVisible())
                click(frame, F::ID_CLOSE);
        },
        20000);
    // The job carries only the entry count, page 1 and the rows; the frame works out its pages
    // from these.
    PrintJob job;
    job.entryCount = rows.rowCount();
    job.currentPage = 1;
    job.sourceList = &rows;
    CPreParent frame;
    frame.setPrintJob(job);
    // Blocks until the close command, e.g. returning IDOK in buttonStates.
    const int result = frame.doModal();
    // Waiting here lets the callback finish before its failures are collected.
    driver.waitUntilFinished();
    *failures << driver.failures();
    return result;
}

}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    // Test dialogs and font face mapping are set up once before any test opens a preview.
    void initTestCase()
    {
        useTestDialogs();
        mapWindowsFontFaces();
    }

    void buttonStates_data();
    void buttonStates();
    void gotoPage_data();
    void gotoPage();
    void gotoOneOkPressOneMessage();
    void gotoSpinButtonsWrap();
    void enterAndEscapeDoNothing();
    void pageAtRealSizeWithScrollRanges();
    void wheelScrollsOnlyOverThePage();
    void printOnTheDefaultPrinter_data();
    void printOnTheDefaultPrinter();
    void exportPdf_data();
    void exportPdf();
    void noEntriesShowsNothing();
};

void TestPrintPreview::buttonStates_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QStringList>("after");  // states after opening, then after each command
    const int first = F::ID_FIRST_PAGE, previous = F::ID_PREVIOUS_PAGE, next = F::ID_NEXT_PAGE, last = F::ID_LAST_PAGE;
    // 29 entries fill exactly one page: every page button is disabled, and clicking next and last
    // leaves the state unchanged.
    QTest::newRow("29: one page") << 29 << QList<int>{next, last} << QStringList{"1:-----", "1:-----", "1:-----"};
    // The 30th entry opens a second page, so next and last jump to page 2 and previous and first
    // come back.
    QTest::newRow("30: two pages") << 30 << QList<int>{next, previous, last, first}
                                   << QStringList{"1:--GNL", "2:FPG--", "1:--GNL", "2:FPG--", "1:--GNL"};
    // 90 entries make four pages; only the middle pages have all five buttons enabled.
    QTest::newRow("90: four pages") << 90 << QList<int>{next, next, next, previous, previous, previous, last}
                                    << QStringList{"1:--GNL", "2:FPGNL", "3:FPGNL", "4:FPG--",
                                                   "3:FPGNL", "2:FPGNL", "1:--GNL", "4:FPG--"};
}

void TestPrintPreview::buttonStates()
{
    QFETCH(int, entries);
    QFETCH(QList<int>, commands);
    QFETCH(QStringList, after);
    const std::unique_ptr<BatchListModel> rows = payrollRows(entries);
    QStringList seen;
    QStringList failures;
    QString title;
    bool maximized = false;
    const int result = runPreview(
        *rows,
        [&](CPreParent *frame) {
            // Title and maximized state are read while the frame is up, since it exists only
            // inside runPreview.
            title = frame->windowTitle();
            maximized = frame->isMaximized();
            seen << states(frame);
            for (int command : commands) {
                click(frame, command);
                seen << states(frame);
            }
        },
        &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(seen, after);
    // Closing with the close command makes doModal return IDOK.
    QCOMPARE(result, int(IDOK));
    QCOMPARE(title, QStringLiteral("打印预览"));
    QVERIFY(maximized);
}

void TestPrintPreview::gotoPage_data()
{
    QTest::addColumn<QString>("typed");  // empty: cancel
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");
    // The message gives 1 to 999999, not the page count: "9" silently goes to the last page, while
    // "1000000" warns and still goes to the last page.
    const QString range = QStringLiteral("请输入一个介于 1 和 999999 之间的整数。");
    QTest::newRow("3") << "3"
                       << "3:FPGNL" << QStringList();
    // "0" is out of range, so it warns and lands on page 1.
    QTest::newRow("0 becomes 1") << "0"
                                 << "1:--GNL" << QStringList{range};
    QTest::newRow("above the count becomes the last") << "9"
                                                      << "4:FPG--" << QStringList();
    QTest::newRow("out of range and above") << "1000000"
                                            << "4:FPG--" << QStringList{range};
    // Text that is no number warns differently and leaves the page at 2.
    QTest::newRow("no number keeps the page") << "abc"
                                              << "2:FPGNL" << QStringList{"请输入一个整数。"};
    QTest::newRow("cancelled") << ""
                               << "2:FPGNL" << QStringList();
}

// From page 2 of four, the user types into the go-to dialog and presses "确定(&O)" with
// the mouse (which takes the focus from the edit first) or "取消(&C)".
void TestPrintPreview::gotoPage()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);
    const std::unique_ptr<BatchListModel> rows = payrollRows(90);
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    QString seen;
    QString initial;
    QStringList failures;
    runPreview(
        *rows,
        [&](CPreParent *frame) {
            // Starting from page 2 makes the edit's initial text "2" and shows that a cancel or a
            // bad entry keeps the page.
            click(frame, F::ID_NEXT_PAGE);
            ModalDriver gotoDriver;
            // This driver is armed before the go-to click, because the click opens the dialog
            // modally and does not return until it closes.
            gotoDriver.runWhenModal([&](QWidget *modal) {
                auto *dialog = qobject_cast<CPreGoto *>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("转到页"));
                auto *edit = dialog->itemAs<QLineEdit>(CPreGoto::IDC_PAGE);
                initial = edit->text();
                // An empty typed value means pressing cancel at once without typing.
                if (typed.isEmpty()) {
                    QTest::mouseClick(dialog->item(CPreGoto::IDC_CANCEL), Qt::LeftButton);
                    return;
                }
                // The dialog must be active with the edit focused, so that the keys reach the edit
                // and the mouse press on OK takes the focus away from it.
                QApplication::setActiveWindow(dialog);
                edit->setFocus();
                // Selecting all makes the typed text replace the "2" instead of adding to it.
                edit->selectAll();
                QTest::keyClicks(edit, typed);
                QTest::mouseClick(dialog->item(CPreGoto::IDC_OK), Qt::LeftButton);
            });
            click(frame, F::ID_GOTO_PAGE);
            QVERIFY(gotoDriver.waitUntilFinished());
            QCoreApplication::processEvents();  // a check queued by the focus change has its turn
            seen = states(frame);
        },
        &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(initial, QStringLiteral("2"));
    QCOMPARE(seen, after);
    QCOMPARE(prompts.messageTexts(), messages);
    // Every message recorded in these cases is a warning captioned with the application name.
    for (const PromptRecord &record : prompts.records) {
        QCOMPARE(record.caption, QCoreApplication::applicationName());
        QCOMPARE(record.icon, MessageIcon::Warning);
    }
}

// With the application's own message boxes: pressing "确定(&O)" takes the focus from the
// edit (which asks for a check of its own) and reads the page; the user sees one message.
void TestPrintPreview::gotoOneOkPressOneMessage()
{
    CPreGoto dialog;
    dialog.setPages(4, 2);
    QStringList boxes;
    ModalDriver driver;
    // The first callback types "0" into the edit and presses OK with the mouse.
    driver.runWhenModal([&](QWidget *modal) {
        QCOMPARE(modal, &dialog);
        QApplication::setActiveWindow(&dialog);
        auto *edit = dialog.itemAs<QLineEdit>(CPreGoto::IDC_PAGE);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
        QTest::mouseClick(dialog.item(CPreGoto::IDC_OK), Qt::LeftButton);
    });
    // Two more callbacks each wait 1500 ms for a message box; the second times out, and that
    // single failure proves only one message appeared.
    for (int i = 0; i < 2; ++i) {
        driver.runWhenModal(
            [&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                boxes << box->text();
                box->button(QMessageBox::Ok)->click();
            },
            1500);
    }
    // The dialog still ends with IDOK after the warning, with the page corrected to 1.
    QCOMPARE(dialog.doModal(), int(IDOK));
    driver.waitUntilFinished();
    QCOMPARE(boxes, QStringList{QStringLiteral("请输入一个介于 1 和 999999 之间的整数。")});
    QCOMPARE(driver.failures(), QStringList{QStringLiteral("no modal dialog appeared within 1500 ms")});
    QCOMPARE(dialog.chosenPage(), 1);
}

// The spin buttons step from the typed page and wrap round at either end; leaving the
// edit corrects what was typed.
void TestPrintPreview::gotoSpinButtonsWrap()
{
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    CPreGoto dialog;
    dialog.setPages(4, 4);
    // Shown modelessly so the spin buttons can be clicked directly without a driver.
    dialog.create();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = dialog.itemAs<QLineEdit>(CPreGoto::IDC_PAGE);
    auto *spin = dialog.itemAs<CSpinButtonCtrl>(CPreGoto::IDC_SPIN);
    QCOMPARE(edit->text(), QStringLiteral("4"));
    // Up from the last page wraps to 1, and down from 1 wraps back to 4.
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("4"));

    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    // The text is set without typing; moving the focus to OK is what triggers the correction.
    edit->setText(QStringLiteral("-2"));
    dialog.focusItem(CPreGoto::IDC_OK);
    // The correction may arrive through a later event, so the test waits for it instead of reading
    // at once.
    QVERIFY(QTest::qWaitFor([&] { return edit->text() == QStringLiteral("1"); }));
    QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("请输入一个介于 1 和 999999 之间的整数。")});
}

void TestPrintPreview::enterAndEscapeDoNothing()
{
    const std::unique_ptr<BatchListModel> rows = payrollRows(40);
    QStringList failures;
    bool frameStayed = false, gotoStayed = false;
    int gotoResult = -1;
    runPreview(
        *rows,
        [&](CPreParent *frame) {
            // Escape and Return go to both the frame and its view; neither key may close the
            // preview.
            for (QWidget *target : {static_cast<QWidget *>(frame), static_cast<QWidget *>(frame->view())}) {
                QTest::keyClick(target, Qt::Key_Escape);
                QTest::keyClick(target, Qt::Key_Return);
            }
            frameStayed = frame->isVisible();
            ModalDriver gotoDriver;
            gotoDriver.runWhenModal([&](QWidget *modal) {
                auto *dialog = qobject_cast<CPreGoto *>(modal);
                QWidget *edit = dialog->item(CPreGoto::IDC_PAGE);
                // Return and Escape in the edit, Return on OK and the close box all leave the
                // dialog open; only the cancel click below ends it.
                QTest::keyClick(edit, Qt::Key_Return);
                QTest::keyClick(edit, Qt::Key_Escape);
                QTest::keyClick(dialog->item(CPreGoto::IDC_OK), Qt::Key_Return);
                dialog->close();  // its close box
                gotoStayed = dialog->isVisible();
                QTest::mouseClick(dialog->item(CPreGoto::IDC_CANCEL), Qt::LeftButton);
            });
            click(frame, F::ID_GOTO_PAGE);
            QVERIFY(gotoDriver.waitUntilFinished());
            // Cancelling keeps page 1, since nothing else moved the page.
            gotoResult = frame->currentPage();
        },
        &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QVERIFY(frameStayed);
    QVERIFY(gotoStayed);
    QCOMPARE(gotoResult, 1);
}

// At 96 dpi the page image is 869 x 1122 pixels half an inch from the corner, and the
// vertical bar ranges over 96 + 1122 with the view's height on view.
void TestPrintPreview::pageAtRealSizeWithScrollRanges()
{
    const std::unique_ptr<BatchListModel> rows = payrollRows(3);
    QStringList failures;
    QSize pageSize;
    QRect pageRect;
    CPreView::ScrollInfo vertical;
    int clientHeight = 0;
    QStringList tips;
    runPreview(
        *rows,
        [&](CPreParent *frame) {
            // The values are copied out here because the view is gone once runPreview returns.
            CPreView *view = frame->view();
            pageSize = view->pageSize();
            pageRect = view->pageRect();
            vertical = view->scrollInfo(Qt::Vertical);
            const QScrollBar *horizontalBar = view->scrollBar(Qt::Horizontal);
            // The visible height leaves out the horizontal bar only when that bar is shown; the
            // vertical bar's page step must equal it.
            clientHeight = view->height() - (horizontalBar->isVisible() ? horizontalBar->height() : 0);
            // The view starts 2 pixels below the toolbar.
            QCOMPARE(view->geometry().top(), frame->toolBar()->height() + 2);
            for (QAction *action : frame->toolBar()->actions()) {
                if (!action->isSeparator())
                    tips << action->toolTip();
            }
            const QImage shot = frame->grab().toImage();
            QVERIFY(!shot.isNull());
        },
        &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(pageSize, QSize(869, 1122));
    // Half an inch at 96 dpi is 48 pixels, so the page sits at (48, 48).
    QCOMPARE(pageRect, QRect(48, 48, 869, 1122));
    QCOMPARE(vertical.minimum, 0);
    // The range 96 + 1122 = 1218 is the page height plus a 48-pixel margin above and below it.
    QCOMPARE(vertical.maximum, 96 + 1122);
    QCOMPARE(vertical.page, clientHeight);
    QCOMPARE(vertical.position, 0);
    QCOMPARE(tips, (QStringList{"首页", "上一页", "转到页", "下一页", "末页", "关闭", "打印", "导出PDF"}));
}

void TestPrintPreview::wheelScrollsOnlyOverThePage()
{
    const std::unique_ptr<BatchListModel> rows = payrollRows(3);
    QStringList failures;
    int afterToolbar = -1, afterPage = -1, afterUp = -1;
    runPreview(
        *rows,
        [&](CPreParent *frame) {
            // Builds a wheel event at (10, 10) inside the target with a vertical angle delta and
            // sends it straight to that widget.
            auto turn = [](QWidget *target, int delta) {
                const QPointF at(10, 10);
                QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &event);
            };
            CPreView *view = frame->view();
            // A wheel turn over the toolbar must leave the page's scroll position at 0.
            turn(frame->toolBar(), -120);
            afterToolbar = view->scrollInfo(Qt::Vertical).position;
            turn(view, -120);  // one notch toward the user: three lines down
            // Three lines for one notch give 45, i.e. 15 pixels per line.
            afterPage = view->scrollInfo(Qt::Vertical).position;
            turn(view, 60);  // half a notch up is one line of three
            // The two half notches add up to one notch back, taking 45 to 0, so the page top
            // returns to 48.
            turn(view, 60);
            afterUp = view->pageRect().top();
        },
        &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(afterToolbar, 0);
    QCOMPARE(afterPage, 45);
    QCOMPARE(afterUp, 48);
}

void TestPrintPreview::printOnTheDefaultPrinter_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("pages");  // -1: nothing printed
    const QString question = QStringLiteral("决定打印当前报表吗?");
    // Answering no ends after the question: no printer is asked for and no file is written.
    QTest::newRow("answered no") << int(IDNO) << true << QStringList{question} << -1;
    // With no default printer output set, the print fails with an error message after the
    // question.
    QTest::newRow("no printer") << int(IDYES) << false << QStringList{question, "打印机初始化失败!"} << -1;
    // 90 entries print as four pages.
    QTest::newRow("printed") << int(IDYES) << true << QStringList{question} << 4;
}

void TestPrintPreview::printOnTheDefaultPrinter()
{
    QFETCH(int, answer);
    QFETCH(bool, printer);
    QFETCH(QStringList, messages);
    QFETCH(int, pages);
    const std::unique_ptr<BatchListModel> rows = payrollRows(90);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    // The scripted answer to the yes/no question.
    prompts.answerMessage(answer);
    // Only with this set does the default printer write to the PDF file.
    if (printer)
        prompts.defaultPrinterPdf = pdf;
    QStringList failures;
    runPreview(
        *rows, [](CPreParent *frame) { click(frame, F::ID_PRINT); }, &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QCOMPARE(prompts.messageTexts(), messages);
    // The first record is always the question, with No as its default button.
    const PromptRecord &asked = prompts.records.front();
    QCOMPARE(asked.caption, QStringLiteral("打印提示"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.defaultButton, MessageDefault::No);
    // The default printer is looked up only after a yes.
    QCOMPARE(prompts.recordsOf(PromptKind::DefaultPrinter).size(), size_t(answer == IDYES ? 1 : 0));
    if (!printer) {
        QCOMPARE(prompts.records.back().caption, QStringLiteral("错误"));
        QCOMPARE(prompts.records.back().icon, MessageIcon::Error);
    }
    QCOMPARE(QFile::exists(pdf), pages > 0);
    if (pages > 0)
        QCOMPARE(int(pdfPageTexts(pdf).size()), pages);
}

void TestPrintPreview::exportPdf_data()
{
    // An empty name makes the save dialog return no path, as if cancelled.
    QTest::addColumn<QString>("fileName");  // empty: cancelled
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("written") << "清单.pdf" << QStringList();
    QTest::newRow("cancelled") << "" << QStringList();
    // A path in a folder that does not exist cannot be created, which shows one failure message.
    QTest::newRow("folder missing") << "missing/清单.pdf" << QStringList{"创建文件失败！"};
}

void TestPrintPreview::exportPdf()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, messages);
    const std::unique_ptr<BatchListModel> rows = payrollRows(40);
    QTemporaryDir dir;
    const QString path = fileName.isEmpty() ? QString() : dir.filePath(fileName);
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    prompts.answerFile(path);
    QStringList failures;
    runPreview(
        *rows, [](CPreParent *frame) { click(frame, F::ID_EXPORT_PDF); }, &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    const auto dialogs = prompts.recordsOf(PromptKind::SaveFile);
    QCOMPARE(dialogs.size(), size_t(1));
    QCOMPARE(dialogs[0].file.filter, QStringLiteral("PDF 文件(*.pdf)"));
    QCOMPARE(dialogs[0].file.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(dialogs[0].file.proposedName, proposedFileName(QStringLiteral("代发工资清单")));
    QCOMPARE(prompts.messageTexts(), messages);
    // Only the written case leaves a file in the directory; entryList lists files only.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), fileName == "清单.pdf" ? QStringList{fileName} : QStringList());
    if (fileName == "清单.pdf") {
        const QStringList pages = pdfPageTexts(path);
        // 40 entries give 29 rows on page 1 and rows 29 to 39 on page 2, so the last row,
        // "E00039", is on page 2.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[1].contains(QStringLiteral("E00039")));
    }
}

void TestPrintPreview::noEntriesShowsNothing()
{
    // No rows, and entryCount is not set on the job here.
    const std::unique_ptr<BatchListModel> rows = payrollRows(0);
    PrintJob job;
    job.currentPage = 1;
    job.sourceList = rows.get();
    CPreParent frame;
    frame.setPrintJob(job);
    // With nothing to show, doModal returns 0 without ever showing the frame.
    QCOMPARE(frame.doModal(), 0);
    QVERIFY(!frame.isVisible());
}

QTEST_MAIN(TestPrintPreview)
#include "test_print_preview.moc"
