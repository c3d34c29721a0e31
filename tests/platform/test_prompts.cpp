// Prompts: Qt's message box answers, the scripted stand-in and its installer.
#include "platform/prompts.h"
#include "platform/qt_prompts.h"
#include "platform/qt_translations.h"
#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Tests the prompt layer. QtPrompts shows real Qt message boxes and file dialogs, and
// ScriptedPrompts answers from queued replies and records the prompts it receives. Real dialogs
// are modal and block the call, so each of those tests queues handlers on a ModalDriver that run
// when a modal window appears. The handlers capture what is shown and press a button or key; the
// call's return value is checked afterwards, and waitUntilFinished confirms the handlers ran. The
// scripted tests call the free messageBox and prompts() while a PromptsInstaller puts the scripted
// object in place for its scope, and the last test checks that installers nest and fall back to
// QtPrompts.
class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useTestDialogs();
        // The expected button texts, such as 确定 and 取消, come from Qt's translations, so the
        // install must succeed first.
        QVERIFY(installQtChineseTranslations());
    }
    void qtMessageBoxAnswers_data();
    void qtMessageBoxAnswers();
    void qtMessageBoxWideForCaptionDefaultCancel();
    void qtSaveDialogAddsSuffix();
    void qtSaveDialogAsksBeforeOverwriting();
    void scriptedPromptsRecordAndAnswer();
    void scriptedPrinterWritesPdf();
    void installerRestoresPrevious();
};

void TestPrompts::qtMessageBoxAnswers_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageDefault>("defaultButton");
    QTest::addColumn<QString>("press");  // button text, "Esc" or "Enter"
    QTest::addColumn<int>("result");
    const auto first = MessageDefault::First;
    QTest::newRow("ok") << MessageButtons::Ok << first << QStringLiteral("确定") << int(IDOK);
    // A box whose only button is OK still answers IDOK to Escape.
    QTest::newRow("ok by Esc") << MessageButtons::Ok << first << "Esc" << int(IDOK);
    QTest::newRow("cancel") << MessageButtons::OkCancel << first << QStringLiteral("取消") << int(IDCANCEL);
    QTest::newRow("cancel by Esc") << MessageButtons::OkCancel << first << "Esc" << int(IDCANCEL);
    QTest::newRow("no") << MessageButtons::YesNo << first << QStringLiteral("否(&N)") << int(IDNO);
    QTest::newRow("yes") << MessageButtons::YesNoCancel << first << QStringLiteral("是(&Y)") << int(IDYES);
    QTest::newRow("Enter on the first") << MessageButtons::YesNo << first << "Enter" << int(IDYES);
    // MessageDefault picks by position the button that Enter presses: No is the second of Yes and
    // No.
    QTest::newRow("Enter on the second") << MessageButtons::YesNo << MessageDefault::No << "Enter" << int(IDNO);
    QTest::newRow("Enter on the third") << MessageButtons::YesNoCancel << MessageDefault::Cancel << "Enter"
                                        << int(IDCANCEL);
    // A default beyond the buttons shown falls back, here to the only button, OK.
    QTest::newRow("default past the last") << MessageButtons::Ok << MessageDefault::Cancel << "Enter" << int(IDOK);
}

void TestPrompts::qtMessageBoxAnswers()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageDefault, defaultButton);
    QFETCH(QString, press);
    QFETCH(int, result);
    QString caption, text;
    ModalDriver driver;
    // Runs once the box is modal: it saves the caption and text for checking after messageBox
    // returns, then presses a key or clicks the button whose text matches.
    driver.runWhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        if (press == QLatin1String("Esc") || press == QLatin1String("Enter")) {
            QTest::keyClick(box, press == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    QtPrompts qtPrompts;
    QCOMPARE(qtPrompts.messageBox(nullptr, QStringLiteral("确定要退出？"), QStringLiteral("提示"), buttons,
                                  MessageIcon::Warning, defaultButton),
             result);
    // If the handlers did not finish cleanly, their recorded failures are printed with the failed
    // check.
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
    QCOMPARE(caption, QStringLiteral("提示"));
    QCOMPARE(text, QStringLiteral("确定要退出？"));
}

// A short text under a long caption: the box is wide enough to show the caption beside
// the title bar's buttons; the question that must not lose work defaults to 取消.
void TestPrompts::qtMessageBoxWideForCaptionDefaultCancel()
{
    const QString caption = QStringLiteral("Velmora 企业批量支付");
    int width = 0, captionWidth = 0;
    QString defaultButton;
    ModalDriver driver;
    driver.runWhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        width = box->width();
        // Measured with the box's own font, so the comparison uses the same pixels as the box's
        // width.
        captionWidth = box->fontMetrics().horizontalAdvance(caption);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QtPrompts qtPrompts;
    // Enter presses the default button, so the answer is IDCANCEL.
    QCOMPARE(qtPrompts.messageBox(nullptr, QStringLiteral("是"), caption, MessageButtons::OkCancel, MessageIcon::None,
                                  MessageDefault::Cancel),
             int(IDCANCEL));
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
    QCOMPARE(defaultButton, QStringLiteral("取消"));
    // At least 100 pixels beyond the caption leaves room for the title bar's buttons.
    QVERIFY2(width >= captionWidth + 100, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(captionWidth)));
}

void TestPrompts::qtSaveDialogAddsSuffix()
{
    QTemporaryDir dir;
    ModalDriver driver;
    driver.runWhenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("批量转账-20261216"));  // the proposed name
        // Chinese throughout: our default title and Qt's translated buttons.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("另存为"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList labels;
        for (QAbstractButton *button : buttons->buttons())
            labels << button->text();
        QVERIFY2(labels.join(' ').contains(QStringLiteral("保存")), qPrintable(labels.join(' ')));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // An empty title, so the dialog shows its default title; then the filter, the default suffix,
    // the proposed name without a suffix, and the starting directory.
    FileDialogRequest request{{},
                              QStringLiteral("Excel 文件 (*.xls)"),
                              QStringLiteral("xls"),
                              QStringLiteral("批量转账-20261216"),
                              dir.path()};
    QtPrompts qtPrompts;
    const QString chosen = qtPrompts.saveFileName(nullptr, request);
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
    // Accepting the bare name returns it with the request's suffix added.
    QCOMPARE(chosen, dir.filePath(QStringLiteral("批量转账-20261216.xls")));
}

void TestPrompts::qtSaveDialogAsksBeforeOverwriting()
{
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("批量转账.xls")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool asked = false;
    ModalDriver driver;
    driver.runWhenModal([](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Handlers run in the order queued: the first accepts the file dialog, and this one answers
    // the overwrite question that follows because 批量转账.xls already exists.
    driver.runWhenModal([&asked](QWidget *modal) {
        auto *question = qobject_cast<QMessageBox *>(modal);
        QVERIFY(question);
        asked = true;
        question->button(QMessageBox::Yes)->click();
    });
    FileDialogRequest request{
        {}, QStringLiteral("Excel 文件 (*.xls)"), QStringLiteral("xls"), QStringLiteral("批量转账"), dir.path()};
    const QString chosen = QtPrompts().saveFileName(nullptr, request);
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
    QVERIFY(asked);
    // The name with its suffix added matched the existing file, which is why the question
    // appeared.
    QCOMPARE(chosen, existing.fileName());
}

void TestPrompts::scriptedPromptsRecordAndAnswer()
{
    ScriptedPrompts scripted;
    // While the installer lives, prompts() and the free messageBox use the scripted object.
    PromptsInstaller installed(scripted);
    // Each queued answer is used by one prompt of its kind, in order.
    scripted.answerMessage(IDCANCEL);
    scripted.answerFile(QStringLiteral("/tmp/a.xls"));

    QCOMPARE(messageBox(nullptr, QStringLiteral("确定删除此记录吗？"), QStringLiteral("提示"), MessageButtons::OkCancel,
                        MessageIcon::Information),
             int(IDCANCEL));
    QCOMPARE(
        messageBox(nullptr, QStringLiteral("导入成功"), QStringLiteral("提示"), MessageButtons::Ok, MessageIcon::None),
        int(IDOK));  // empty queue answers OK
    // The result is not checked; the call is made so that it is recorded with its default button.
    messageBox(nullptr, QStringLiteral("决定打印当前报表吗?"), QStringLiteral("打印提示"), MessageButtons::YesNo,
               MessageIcon::Question, MessageDefault::No);
    FileDialogRequest request;
    request.proposedName = QStringLiteral("批量转账");
    QCOMPARE(prompts().saveFileName(nullptr, request), QStringLiteral("/tmp/a.xls"));
    QCOMPARE(prompts().openFileName(nullptr, request), QString());  // cancelled

    // messageTexts lists the texts of the message prompts in call order.
    QCOMPARE(scripted.messageTexts(), (QStringList{QStringLiteral("确定删除此记录吗？"), QStringLiteral("导入成功"),
                                                   QStringLiteral("决定打印当前报表吗?")}));
    const PromptRecord &question = scripted.records.at(0);
    QCOMPARE(question.caption, QStringLiteral("提示"));
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    QCOMPARE(question.icon, MessageIcon::Information);
    QCOMPARE(scripted.records.at(1).buttons, MessageButtons::Ok);
    QCOMPARE(scripted.records.at(1).icon, MessageIcon::None);
    // The call that gave no default is recorded with First.
    QCOMPARE(scripted.records.at(1).defaultButton, MessageDefault::First);
    QCOMPARE(scripted.records.at(2).defaultButton, MessageDefault::No);
    // recordsOf filters the records by kind, and a save record keeps the request's proposed name.
    QCOMPARE(scripted.recordsOf(PromptKind::SaveFile).at(0).file.proposedName, QStringLiteral("批量转账"));
    QCOMPARE(scripted.records.back().kind, PromptKind::OpenFile);
}

void TestPrompts::scriptedPrinterWritesPdf()
{
    QTemporaryDir dir;
    ScriptedPrompts scripted;
    PromptsInstaller installed(scripted);
    QPrinter printer;
    QVERIFY(!prompts().defaultPrinter(printer));        // no printer unless scripted
    QVERIFY(!prompts().printDialog(nullptr, printer));  // cancelled unless scripted

    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    // Accepting the print dialog with a file name points the printer at that PDF.
    scripted.answerPrint(true, pdf);
    QVERIFY(prompts().printDialog(nullptr, printer));
    {
        // The painter's scope ends before the file is read, so the page is finished and written.
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("总笔数"));
    }
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // One record for each printDialog call, the refused one and the accepted one.
    QCOMPARE(scripted.recordsOf(PromptKind::PrintDialog).size(), size_t(2));
}

void TestPrompts::installerRestoresPrevious()
{
    ScriptedPrompts outer, inner;
    // With no installer in place, installedPrompts is null.
    QCOMPARE(installedPrompts(), nullptr);
    {
        PromptsInstaller first(outer);
        {
            PromptsInstaller second(inner);
            // The innermost installer takes precedence while it lives.
            QCOMPARE(&prompts(), &inner);
        }
        QCOMPARE(&prompts(), &outer);
    }
    QCOMPARE(installedPrompts(), nullptr);
    // With nothing installed, prompts() still returns an object, and it is a QtPrompts.
    QVERIFY(dynamic_cast<QtPrompts *>(&prompts()));
}

QTEST_MAIN(TestPrompts)
#include "test_prompts.moc"
