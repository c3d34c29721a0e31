// The payroll page from the keyboard: 新增 puts the caret into 员工编号, Enter in the form is
// 确定, Esc cancels an entry being typed and goes on to the main window otherwise; the
// labels name their fields for a screen reader.

#include "payroll_driver.h"
#include "support/accessible_label.h"

#include <QAccessible>
#include <QKeyEvent>

class TestPayrollPageKeyboard : public QObject {
    Q_OBJECT
    PayrollFixture m_fixture;

    // Sends the key to the focused control; true when the page kept it.
    static bool pressKept(PayrollDriver &d, Qt::Key key)
    {
        QWidget *target = d.focused() ? d.focused() : d.page;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        return press.isAccepted();
    }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void newPutsCaretIntoEmployeeId()
    {
        PayrollDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        QCOMPARE(d.focused(), d.page->item(P::IDC_EMPLOYEE_ID));
    }

    void enterInFormConfirms()
    {
        PayrollDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        d.typeEntry(employee("E1", "12."));
        d.focus(P::IDC_REMARK);
        QVERIFY(pressKept(d, Qt::Key_Return));
        QCOMPARE(d.list()->itemCount(), 1);
        QCOMPARE(d.row(d.list(), 0).at(3), QStringLiteral("12.00"));
        QVERIFY(d.prompts.records.empty());

        // Idle, 确定 disabled: Enter in the locked form adds nothing.
        d.clickRow(d.list(), 0);
        d.focus(P::IDC_ACCOUNT_NAME);
        pressKept(d, Qt::Key_Return);
        QCOMPARE(d.list()->itemCount(), 1);
        QVERIFY(d.prompts.records.empty());
    }

    // Esc in add or change mode is 取消; in idle mode the page lets it pass to the main
    // window, which asks before closing.
    void escape_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("add mode") << false;
        QTest::newRow("change mode") << true;
    }

    void escape()
    {
        QFETCH(bool, change);
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1"));
        if (change) {
            d.clickRow(d.list(), 0);
            d.click(P::IDC_MODIFY);
        } else {
            d.click(P::IDC_NEW);
        }
        d.type(P::IDC_ACCOUNT_NAME, QStringLiteral("李四"));
        QVERIFY(pressKept(d, Qt::Key_Escape));
        QVERIFY(d.text(P::IDC_ACCOUNT_NAME).isEmpty());
        QVERIFY(!d.enabled(P::IDC_ACCOUNT_NAME));
        QVERIFY(d.enabled(P::IDC_NEW));
        QCOMPARE(d.row(d.list(), 0).at(2), QStringLiteral("张三"));
        QVERIFY(d.prompts.records.empty());

        QVERIFY(!pressKept(d, Qt::Key_Escape));
    }

    void labelsNameTheirFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("employee id") << int(P::IDC_EMPLOYEE_ID) << "员工编号";
        QTest::newRow("account") << int(P::IDC_ACCOUNT) << "账号";
        QTest::newRow("name") << int(P::IDC_ACCOUNT_NAME) << "账户";
        QTest::newRow("amount") << int(P::IDC_AMOUNT) << "金额";
        QTest::newRow("remark") << int(P::IDC_REMARK) << "备注";
        QTest::newRow("count") << int(P::IDC_COUNT) << "总笔数";
        QTest::newRow("total") << int(P::IDC_TOTAL) << "总金额";
    }

    void labelsNameTheirFields()
    {
        QFETCH(int, field);
        PayrollDriver &d = m_fixture.driver();
        QTEST(announcedLabel(d.page->item(field)), "name");
    }
};

QTEST_MAIN(TestPayrollPageKeyboard)
#include "test_payroll_page_keyboard.moc"
