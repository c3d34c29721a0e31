// The transfer page from the keyboard: 新增 puts the caret into 账号, a failed check
// selects the field it moves to, Enter runs 查询 in the search row and 确定 in the form,
// pasted text goes through the field rules, and amounts are written with two decimals;
// a screen reader hears each field by its label and each radio button as one.

#include "page_driver.h"
#include "support/accessible_label.h"

#include <QAccessible>
#include <QClipboard>

using P = CDlgPayment;

class TestTransferPageKeyboard : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void newPutsCaretIntoAccount()
    {
        PageDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        QCOMPARE(d.focused(), d.editorOf(P::IDC_ACCOUNT));
    }

    // A refused amount is selected when the check moves there: the digits typed next
    // replace it instead of being swallowed after it.
    void failedCheckSelectsTheField()
    {
        PageDriver &d = m_fixture.driver();
        TypedEntry entry;
        entry.amount = QStringLiteral("0.00");
        d.fill(entry);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.prompts.messageTexts(), QStringList{QStringLiteral("请输入金额")});
        QCOMPARE(d.focused(), d.editorOf(P::IDC_AMOUNT));
        QTest::keyClicks(d.focused(), QStringLiteral("25"));
        QCOMPARE(d.text(P::IDC_AMOUNT), QStringLiteral("25"));
    }

    // Enter in a field of the form is 确定; the amount is written with two decimals.
    void enterInFormConfirms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "12"
                               << "12.00";
        QTest::newRow("point") << "12."
                               << "12.00";
        QTest::newRow("one decimal") << "12.5"
                                     << "12.50";
        QTest::newRow("two decimals") << "0.07"
                                      << "0.07";
    }

    void enterInFormConfirms()
    {
        QFETCH(QString, typed);
        PageDriver &d = m_fixture.driver();
        TypedEntry entry;
        entry.amount = typed;
        d.fill(entry);
        d.focus(P::IDC_ACCOUNT_NAME);
        QTest::keyClick(d.focused(), Qt::Key_Return);
        QCOMPARE(d.transfers()->itemCount(), 1);
        QTEST(d.row(d.transfers(), 0).at(5), "written");
        QVERIFY(d.prompts.messageTexts().isEmpty());

        // Outside entry (确定 disabled) Enter in the locked form does nothing.
        d.focus(P::IDC_ACCOUNT_NAME);
        QTest::keyClick(d.page, Qt::Key_Return);
        QCOMPARE(d.transfers()->itemCount(), 1);
    }

    void enterInSearchTextSearches()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows({cells("行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"),
                   cells("行内转账", "4560000000002", "李四", "", "", "5.00", "", "货款")});
        d.click(P::IDC_SEARCH_ACCOUNT);
        d.click(P::IDC_MATCH_EXACT);
        d.type(P::IDC_SEARCH_TEXT, QStringLiteral("4560000000002"));
        QTest::keyClick(d.focused(), Qt::Key_Return);
        QVERIFY(d.visible(P::IDC_RESULT_LIST));
        QCOMPARE(d.results()->itemCount(), 1);
    }

    void pasteGoesThroughTheRules_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("kept");
        QTest::newRow("account, letters and blanks dropped") << int(P::IDC_ACCOUNT) << "62 22-ab０1\n"
                                                             << "622201";
        QTest::newRow("amount cut to two decimals") << int(P::IDC_AMOUNT) << "12.345"
                                                    << "12.34";
        QTest::newRow("amount, letters dropped") << int(P::IDC_AMOUNT) << "¥1a2.5"
                                                 << "12.5";
    }

    void pasteGoesThroughTheRules()
    {
        QFETCH(int, field);
        QFETCH(QString, clipboard);
        PageDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        QGuiApplication::clipboard()->setText(clipboard);
        d.focus(field);
        QTest::keyClick(d.focused(), Qt::Key_V, Qt::ControlModifier);
        QTEST(d.text(field), "kept");
        QTest::keyClick(d.focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.focused(), Qt::Key_Insert, Qt::ShiftModifier);
        QTEST(d.text(field), "kept");
    }

    void labelsNameTheirFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("account") << int(P::IDC_ACCOUNT) << "账号";
        QTest::newRow("account name") << int(P::IDC_ACCOUNT_NAME) << "账户";
        QTest::newRow("head office") << int(P::IDC_HEADOFFICE_NAME) << "开户行总行";
        QTest::newRow("head office number") << int(P::IDC_HEADOFFICE_NO) << "总行行号";
        QTest::newRow("branch") << int(P::IDC_BRANCH_NAME) << "开户网点";
        QTest::newRow("branch number") << int(P::IDC_BRANCH_NO) << "联行号";
        QTest::newRow("currency") << int(P::IDC_CURRENCY) << "币种";
        QTest::newRow("amount") << int(P::IDC_AMOUNT) << "金额";
        QTest::newRow("capitals") << int(P::IDC_CAPITALS) << "大写金额";
        QTest::newRow("purpose") << int(P::IDC_PURPOSE) << "付款用途";
        QTest::newRow("count") << int(P::IDC_COUNT) << "总笔数";
        QTest::newRow("total") << int(P::IDC_TOTAL) << "总金额";
        // A radio button is announced by its own text, never by the label before it.
        QTest::newRow("radio") << int(P::IDC_BANK_SAME) << "本行";
    }

    void labelsNameTheirFields()
    {
        QFETCH(int, field);
        PageDriver &d = m_fixture.driver();
        QTEST(announcedLabel(d.page->item(field)), "name");
    }

    void radioButtonsAreAnnouncedAsRadioButtons()
    {
        PageDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(d.page->item(P::IDC_BANK_SAME));
        QCOMPARE(accessible->role(), QAccessible::RadioButton);
        QVERIFY(accessible->state().checkable && accessible->state().checked);
    }
};

QTEST_MAIN(TestTransferPageKeyboard)
#include "test_transfer_page_keyboard.moc"
