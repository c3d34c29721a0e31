// The test helpers other tests rely on: the modal driver and typing any text.
#include "support/modal_driver.h"
#include "support/test_environment.h"
#include "support/type_text.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

class TestTestSupport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestDialogs(); }
    void driverActsOnNestedModals();
    void driverClosesStuckDialog();
    void driverReportsMissingDialog();
    void typesChinese();
    void tempDataDirSetsVariable();
};

void TestTestSupport::driverActsOnNestedModals()
{
    QDialog outer;
    QDialog inner(&outer);
    inner.setWindowTitle(QStringLiteral("inner"));
    int innerResult = -1;
    ModalDriver driver;
    // Actions run in the order queued: this one gets the outer dialog and blocks in inner.exec()
    // inside itself, until the second action, run for the next modal, ends the inner dialog with
    // 7.
    driver.runWhenModal([&](QWidget *modal) {
        QCOMPARE(modal, &outer);
        innerResult = inner.exec();  // the action itself opens another modal dialog
        // Reached only after the inner exec has returned, so the outer dialog closes last.
        outer.accept();
    });
    driver.runWhenModal([&](QWidget *modal) {
        QCOMPARE(modal, &inner);
        inner.done(7);
    });
    QCOMPARE(outer.exec(), int(QDialog::Accepted));
    // waitUntilFinished is false when any action failed, and failures() gives the reasons for the
    // message.
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
    QCOMPARE(innerResult, 7);
}

void TestTestSupport::driverClosesStuckDialog()
{
    QDialog stuck;
    stuck.setWindowTitle(QStringLiteral("stuck"));
    ModalDriver driver;
    // The action leaves the dialog open; the driver then rejects it itself, so exec returns, and
    // records one failure naming the dialog's title.
    driver.runWhenModal([](QWidget *) { /* forgets to close it */ }, 200);
    QCOMPARE(stuck.exec(), int(QDialog::Rejected));
    QVERIFY(!driver.waitUntilFinished());
    QCOMPARE(driver.failures().size(), 1);
    QVERIFY(driver.failures().at(0).contains(QStringLiteral("stuck")));
}

void TestTestSupport::driverReportsMissingDialog()
{
    ModalDriver driver;
    // No dialog ever opens, so the action never runs and its QFAIL is not reached; the driver
    // still finishes and reports the missing dialog.
    driver.runWhenModal([](QWidget *) { QFAIL("no dialog to act on"); }, 100);
    QVERIFY(!driver.waitUntilFinished());
    QVERIFY(driver.finished());
    QVERIFY(driver.failures().at(0).startsWith(QStringLiteral("no modal dialog appeared")));
}

void TestTestSupport::typesChinese()
{
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // 𠀀 takes two UTF-16 units; the comparison checks it arrives as the one character among the
    // others.
    const QString text = QStringLiteral("张三 Li-4 é𠀀号");  // Latin-1, CJK, a character beyond the basic plane
    typeText(&edit, text);
    QCOMPARE(edit.text(), text);
}

void TestTestSupport::tempDataDirSetsVariable()
{
    // The variable starts unset, so after the scope it must be unset again rather than left
    // pointing at the removed folder.
    qunsetenv("VELMORA_DATA_DIR");
    QString path;
    {
        TempDataDir dir;
        QVERIFY(dir.isValid());
        path = dir.path();
        QCOMPARE(qEnvironmentVariable("VELMORA_DATA_DIR"), path);
    }
    QVERIFY(!qEnvironmentVariableIsSet("VELMORA_DATA_DIR"));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestTestSupport)
#include "test_test_support.moc"
