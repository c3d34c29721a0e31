// The up-down control: steps from the number in its buddy edit, wraps or stops at the
// ends of its range, and answers the edit's Up and Down keys.
#include "platform/spin_button_ctrl.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Each row of steps_data builds a control with range 1 to 4 at position 2, overwrites the buddy's
// text, clicks one arrow and checks both the buddy's text and pos().
class TestSpinButtonCtrl : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void arrowKeysOfTheBuddy();
};

void TestSpinButtonCtrl::steps_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("buddyText");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    // Range 1 to 4, position 2.
    QTest::newRow("up") << true << "2" << true << "3";
    QTest::newRow("down") << true << "2" << false << "1";
    // 4 is the top of the range 1 to 4, so with wrapping on, a step up lands on the bottom, 1.
    QTest::newRow("up from the top wraps") << true << "4" << true << "1";
    QTest::newRow("down from the bottom wraps") << true << "1" << false << "4";
    QTest::newRow("up from the top stops") << false << "4" << true << "4";
    QTest::newRow("down from the bottom stops") << false << "1" << false << "1";
    // The step starts from the number typed in the buddy, spaces trimmed, not from the stored 2: 3
    // + 1 = 4.
    QTest::newRow("typed number is the start") << true << " 3 " << true << "4";
    // 99 lies past the top, and the expected 3 is what a step down from the top, 4, gives.
    QTest::newRow("typed number past the range") << true << "99" << false << "3";
    // Text that reads as no number leaves the stored position 2 as the start, so up gives 3.
    QTest::newRow("text that is no number") << true << "abc" << true << "3";
}

void TestSpinButtonCtrl::steps()
{
    QFETCH(bool, wrap);
    QFETCH(QString, buddyText);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *spin = new CSpinButtonCtrl(&window);
    spin->resize(15, 26);
    spin->setBuddy(edit);
    spin->setRange(1, 4);
    spin->setWrap(wrap);
    spin->setPos(2);
    // setPos writes the position into the buddy at once, before the row's text replaces it.
    QCOMPARE(edit->text(), QStringLiteral("2"));
    edit->setText(buddyText);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *button = up ? spin->upButton() : spin->downButton();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->text(), shown);
    // pos() has to agree with the buddy, so the shown text must also read back as the position.
    QCOMPARE(spin->pos(), shown.toInt());
}

void TestSpinButtonCtrl::arrowKeysOfTheBuddy()
{
    QLineEdit edit;
    CSpinButtonCtrl spin;
    spin.setBuddy(&edit);
    spin.setRange(1, 10);
    spin.setPos(5);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    // From 5, up, up, down: 5 to 6 to 7 to 6.
    QCOMPARE(edit.text(), QStringLiteral("6"));
    spin.setEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    // Once the control is disabled, the buddy's Up key no longer steps it.
    QCOMPARE(edit.text(), QStringLiteral("6"));
}

QTEST_MAIN(TestSpinButtonCtrl)
#include "test_spin_button_ctrl.moc"
