// The roster window: both rosters are read once, when the window is created, and
// switching tabs or showing the window again reads nothing.

#include "platform/tab_ctrl.h"
#include "roster/roster_fixture.h"
#include "roster/roster_window.h"

#include <QTabBar>

class TestRosterWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTestDialogs(); }

    void rostersAreReadAtCreation()
    {
        RosterFixture fixture;
        fixture.insert(transferRosterLayout(), {QStringLiteral("6222000011112222"), QStringLiteral("张三")});
        CDlgMingCe window;
        window.setRosterDatabase(&fixture.db);
        window.create();
        CListCtrl *payees = window.transferRosterPage().rosterList();
        QCOMPARE(payees->itemCount(), 1);  // read though the window was never shown

        fixture.insert(transferRosterLayout(), {QStringLiteral("6222000033334444"), QStringLiteral("李四")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabBar *tabs = window.tabControl().tabBar();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("批量转账账户名册"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("代发工资账户名册"));
        for (int tab : {1, 0}) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            QCOMPARE(window.transferRosterPage().isVisible(), tab == 0);
            QCOMPARE(window.payrollRosterPage().isVisible(), tab == 1);
        }
        window.hide();
        window.show();
        QCOMPARE(payees->itemCount(), 1);
        QVERIFY(fixture.prompts.records.empty());
    }
};

QTEST_MAIN(TestRosterWindow)
#include "test_roster_window.moc"
