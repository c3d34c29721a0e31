// The payroll page and the payroll roster together in the main window, on a real
// ROSTER.WDB: saving employees to the roster, filling the entry by employee id, and the
// roster page's rows, which name rows by rowid and go through the page's 确定.

#include "app/roster_link_fixture.h"
#include "payroll/payroll_driver.h"
#include "support/roster_lock.h"

using R = CDlgProxyRoster;
using Page = CVelmoraDlg::Page;

namespace {

// Builds a roster row in the same column order as fields(); for example rosterEmployee("E3",
// "2.50") gives {"E3", "6222000011112222", "员工E3", "2.50", "备"}.
QStringList rosterEmployee(const QString &id, const QString &money = QStringLiteral("100.00"))
{
    return {id, QStringLiteral("6222000011112222"), QStringLiteral("员工") + id, money, QStringLiteral("备")};
}

}  // namespace

class TestPayrollRosterLink : public QObject {
    Q_OBJECT

    RosterLinkFixture<PayrollDriver, R> m_f{payrollRosterLayout(), &CVelmoraDlg::payrollPage,
                                            &CDlgMingCe::payrollRosterPage};
    // Null until openWindow, then points at the fixture's driver.
    PayrollDriver *m_d = nullptr;

    void openWindow()
    {
        m_f.openWindow();
        m_d = m_f.driver.get();
        // Shows the payroll page, so clicks go to a visible page.
        m_f.showPage(CVelmoraDlg::IDC_SHOW_PAYROLL);
    }
    // The roster page shows the rows written since it loaded, as after "刷新名册".
    void sendRows(const QList<int> &rows)
    {
        // Reloads the roster page first, so rows seeded or written by another copy after the page
        // loaded can be chosen.
        m_f.roster().refresh();
        m_f.sendRows(rows, R::IDC_ADD_PAYROLL);
    }
    QStringList ids() const { return listColumn(m_d->list(), 0); }
    // Same order as rosterEmployee, so a stored row and the form compare directly.
    QStringList fields() const
    {
        return {m_d->text(P::IDC_EMPLOYEE_ID), m_d->text(P::IDC_ACCOUNT), m_d->text(P::IDC_ACCOUNT_NAME),
                m_d->text(P::IDC_AMOUNT), m_d->text(P::IDC_REMARK)};
    }
    // The form as 新增, 确定 and 取消 leave it: idle, empty.
    void verifyFormReset()
    {
        QVERIFY(!m_d->enabled(P::IDC_CONFIRM) && !m_d->enabled(P::IDC_EMPLOYEE_ID));
        QVERIFY(m_d->enabled(P::IDC_NEW));
        // QStringList(5) is five empty strings.
        QCOMPARE(fields(), QStringList(5));
    }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_f.start(); }
    void cleanup() { m_f.stop(); }

    void saveToRoster_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<bool>("saved");
        // The roster holds "E1" and "O'Brien".
        QTest::newRow("new id") << "E2"
                                << "张三"
                                << "2500" << QStringList{info("添加成功")} << true;
        // The roster holds "E1", so saving it again is refused.
        QTest::newRow("id in the roster") << "E1"
                                          << "张三"
                                          << "2500" << QStringList{warn("已存在此员工记录,不可重复添加.")} << false;
        // "e1" is saved beside "E1": ids that differ only in letter case count as different.
        QTest::newRow("other letter case") << "e1"
                                           << "张三"
                                           << "2500" << QStringList{info("添加成功")} << true;
        // The apostrophe does not stop the lookup from finding the stored "O'Brien".
        QTest::newRow("quote in the id") << "O'Brien"
                                         << "张三"
                                         << "2500" << QStringList{warn("已存在此员工记录,不可重复添加.")} << false;
        QTest::newRow("amount 0.00 is stored") << "E3"
                                               << "张三"
                                               << "0" << QStringList{info("添加成功")} << true;
        QTest::newRow("empty name") << "E4"
                                    << ""
                                    << "2500" << QStringList{boxLine("请输入收款户名")} << false;
    }
    void saveToRoster()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QStringList, message);
        QFETCH(bool, saved);
        const std::vector<QStringList> before{rosterEmployee("E1"), rosterEmployee("O'Brien")};
        m_f.seed(before);
        openWindow();
        TypedPayroll entry = employee(id, amount);
        entry.name = name;
        m_d->click(P::IDC_NEW);
        m_d->typeEntry(entry);
        // The fields are read back after typing, so the stored row is compared with what the page
        // shows, not with the raw input.
        const QStringList typed = fields();
        m_d->click(P::IDC_ADD_TO_ROSTER);

        QCOMPARE(m_d->prompts.boxLines(), message);
        std::vector<QStringList> after = before;
        if (saved)
            after.push_back(typed);
        QCOMPARE(m_f.stored(), after);
        QCOMPARE(fields(), typed);  // the page itself is unchanged
        // The form stays in adding mode whether the save succeeds or not.
        QVERIFY(m_d->enabled(P::IDC_CONFIRM));
    }

    void storageFailureEndsTheSave()
    {
        openWindow();
        // A second connection drops the payroll table after the window has started.
        m_f.otherCopy("DROP TABLE VELM_PAYROLL;");
        m_d->click(P::IDC_NEW);
        m_d->typeEntry(employee("E1"));
        for (int button : {P::IDC_ADD_TO_ROSTER, P::IDC_QUERY_ROSTER})
            m_d->click(button);
        const QStringList messages = m_d->prompts.boxLines();
        QCOMPARE(messages.size(), 2);  // one each, no "添加成功"
        for (const QString &line : messages)
            QVERIFY2(line.startsWith(QStringLiteral("SQLITE_ERROR[1]: ")) && line.endsWith(warn(QString())),
                     qPrintable(line));
        // The typed id survives both failures.
        QCOMPARE(m_d->text(P::IDC_EMPLOYEE_ID), QStringLiteral("E1"));
    }

    // Another program holds the roster: the save fails at once as busy, the typed employee
    // stays in the fields, and the same click saves once the roster is free.
    void lockedRosterKeepsTheEntry()
    {
        openWindow();
        m_d->click(P::IDC_NEW);
        m_d->typeEntry(employee("E1"));
        const QStringList typed = fields();

        // The lock lasts until release(); the save made meanwhile fails at once.
        RosterLock otherProgram;
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("账户名册正被其他程序使用，请稍后再试。")});
        QCOMPARE(fields(), typed);
        QVERIFY(m_d->enabled(P::IDC_CONFIRM));
        otherProgram.release();
        // The refused save wrote nothing.
        QVERIFY(m_f.stored().empty());

        m_d->click(P::IDC_ADD_TO_ROSTER);
        // last(), because the earlier busy message stays in the list.
        QCOMPARE(m_d->prompts.boxLines().last(), info("添加成功"));
        QCOMPARE(m_f.stored(), std::vector<QStringList>{typed});
    }

    void queryFillsTheFields_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<QStringList>("fields");  // empty: as typed
        // With two rows for E1, the first one (1.00) fills the fields.
        QTest::newRow("first of two rows") << "E1" << QStringList() << rosterEmployee("E1", "1.00");
        QTest::newRow("empty id") << "" << QStringList{boxLine("查询前请输入员工编号")} << QStringList();
        QTest::newRow("no such employee") << "E9" << QStringList{info("没有找到此员工记录")} << QStringList();
    }
    void queryFillsTheFields()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, message);
        QFETCH(QStringList, fields);
        m_f.seed({rosterEmployee("E1", "1.00"), rosterEmployee("E1", "2.00")});
        openWindow();
        m_d->click(P::IDC_NEW);
        m_d->typeEntry(employee(typed));
        const QStringList before = this->fields();
        m_d->click(P::IDC_QUERY_ROSTER);
        QCOMPARE(m_d->prompts.boxLines(), message);
        // An empty fields column means the fields keep what was typed.
        QCOMPARE(this->fields(), fields.isEmpty() ? before : fields);
        QVERIFY(m_d->enabled(P::IDC_CONFIRM));  // still adding
    }

    // Querying while a list row is being changed replaces every field with the roster row, and 确定
    // then writes that row in place of the first row, with no prompt.
    void queryInChangeModeStillOverwrites()
    {
        m_f.seed({rosterEmployee("E7", "7.00")});
        openWindow();
        m_d->add(employee("E1"));
        m_d->add(employee("E2"));
        m_d->clickRow(m_d->list(), 0);
        m_d->click(P::IDC_MODIFY);
        m_d->type(P::IDC_EMPLOYEE_ID, QStringLiteral("E7"));
        m_d->click(P::IDC_QUERY_ROSTER);
        m_d->click(P::IDC_CONFIRM);
        QVERIFY(m_d->prompts.records.empty());
        QCOMPARE(joinedRows(*m_d->list()).first(), rosterEmployee("E7", "7.00").join(u'|'));
        QCOMPARE(ids(), (QStringList{"E7", "E2"}));
    }

    void addPayrollGoesThroughConfirm()
    {
        // Row positions 0 to 4 are E0, E1, E2, E3 and E5; there is no E4.
        m_f.seed({rosterEmployee("E0", "1.00"), rosterEmployee("E1", "0.00"), rosterEmployee("E2"),
                  rosterEmployee("E3", "2.50"), rosterEmployee("E5")});
        openWindow();
        m_d->add(employee("E5"));
        // Rows are added in roster order, not in the order given: {3, 0} adds E0 and then E3.
        sendRows({3, 0});
        QCOMPARE(m_f.window->visiblePage(), Page::Roster);
        QVERIFY(m_d->prompts.records.empty());
        QCOMPARE(ids(), (QStringList{"E5", "E0", "E3"}));
        QCOMPARE(m_d->list()->rowTexts(2), rosterEmployee("E3", "2.50"));
        QCOMPARE(m_d->text(P::IDC_COUNT), QStringLiteral("3"));
        // 100.00 for E5, plus 1.00 and 2.50, gives 103.50.
        QCOMPARE(m_d->text(P::IDC_TOTAL), QStringLiteral("103.50"));

        // "0.00" and an id the list holds are refused, each leaving the form reset.
        sendRows({1, 4});
        // Row 1 (E1) has 0.00 and row 4 (E5) is already in the list; each is refused with its own
        // prompt.
        QCOMPARE(m_d->prompts.boxLines(), (QStringList{boxLine("请输入金额"), info("已经添加此员工记录")}));
        QCOMPARE(ids(), (QStringList{"E5", "E0", "E3"}));
        verifyFormReset();
        // Sending rows switched to the roster page, so the payroll page is shown again before it
        // is clicked.
        m_f.showPage(CVelmoraDlg::IDC_SHOW_PAYROLL);
        m_d->click(P::IDC_NEW);
        m_d->click(P::IDC_CONFIRM);
        QCOMPARE(m_d->prompts.boxLines().last(), boxLine("请输入员工编号"));  // nothing of the rows is left
    }

    // A refused row received while a list row is being changed ends that change, resets the form,
    // and leaves the list row as it was.
    void refusedRowEndsTheChangeMode()
    {
        m_f.seed({rosterEmployee("E1", "0.00")});
        openWindow();
        m_d->add(employee("E5"));
        m_d->clickRow(m_d->list(), 0);
        m_d->click(P::IDC_MODIFY);
        sendRows({0});
        QCOMPARE(m_d->prompts.boxLines(), QStringList{boxLine("请输入金额")});
        verifyFormReset();
        QCOMPARE(joinedRows(*m_d->list()),
                 QStringList{joinedRows({payrollRow({"E5", "6222000011112222", "张三", "100.00", ""})})});
    }

    // The arriving E9 is appended, and the unconfirmed rename of E1 is dropped: its name stays 张三.
    void rowArrivingDuringAChangeIsAppended()
    {
        m_f.seed({rosterEmployee("E9")});
        openWindow();
        m_d->add(employee("E1"));
        m_d->clickRow(m_d->list(), 0);
        m_d->click(P::IDC_MODIFY);
        m_d->type(P::IDC_ACCOUNT_NAME, QStringLiteral("改名"));
        sendRows({0});
        QVERIFY(m_d->prompts.records.empty());
        QCOMPARE(ids(), (QStringList{"E1", "E9"}));
        QCOMPARE(m_d->list()->itemText(0, 2), QStringLiteral("张三"));
        verifyFormReset();
    }

    void rowsGoneElsewhereAddNothing()
    {
        m_f.seed({rosterEmployee("E1"), rosterEmployee("E2"), rosterEmployee("E3")});
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        // Selects E2 and E3, whose rowids are 2 and 3.
        clickRows(m_f.roster().rosterList(), {1, 2});
        // Another copy deletes the second row and adds one: by ordinal, rows 1 and 2
        // would now name the third employee and the new one.
        m_f.otherCopy("DELETE FROM VELM_PAYROLL WHERE rowid=2;"
                      "INSERT INTO VELM_PAYROLL(id, account, name, money) VALUES('E4', '6222', '新', '9.00');");
        m_f.clickRoster(R::IDC_ADD_PAYROLL);
        // Three passes deliver messages posted by the handling of earlier ones.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
        // Only E3 is added: the deleted row is skipped with no prompt, and the new E4 is not
        // taken.
        QCOMPARE(ids(), QStringList{"E3"});
        QVERIFY(m_d->prompts.records.empty());
    }

    void burstWithRefusedRowsIsHandledInTurn()
    {
        // Every third row has no amount, every fifth repeats an earlier id.
        std::vector<QStringList> rows;
        QStringList accepted;
        int refused = 0;
        for (int i = 0; i < 300; ++i) {
            const bool noAmount = i % 3 == 2;
            const bool repeat = i % 5 == 4;
            const QString id = QStringLiteral("E%1").arg(repeat ? i - 1 : i);
            rows.push_back(rosterEmployee(id, noAmount ? QStringLiteral("0.00") : QStringLiteral("1.00")));
            // A repeat is refused only if the row before it was accepted. Row 4 repeats E3, which
            // row 3 added, so it is refused; row 9 repeats E8, which row 8 lacked an amount for,
            // so row 9 adds E8.
            if (noAmount || (repeat && (i - 1) % 3 != 2))
                ++refused;
            else
                accepted << id;
        }
        m_f.seed(rows);
        openWindow();
        m_d->prompts.spinEventLoop = true;  // every message box delivers what is posted meanwhile
        m_f.showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        m_f.roster().rosterList()->selectAll();
        m_f.clickRoster(R::IDC_ADD_PAYROLL);
        // Polls with the event loop running until every accepted row has arrived.
        QTRY_COMPARE(m_d->text(P::IDC_COUNT), QString::number(accepted.size()));

        QCOMPARE(ids(), accepted);
        QCOMPARE(int(m_d->prompts.records.size()), refused);
        for (const PromptRecord &record : m_d->prompts.records)
            QCOMPARE(record.nesting, 0);  // no row was handled inside another's message box
        // Each accepted row is 1.00, so the total equals their count.
        QCOMPARE(m_d->text(P::IDC_TOTAL), QStringLiteral("%1.00").arg(accepted.size()));
    }
};

QTEST_MAIN(TestPayrollRosterLink)
#include "test_payroll_roster_link.moc"
