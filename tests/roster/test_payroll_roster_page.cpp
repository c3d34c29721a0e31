// The payroll roster page on a real ROSTER.WDB: the list in table order, correcting the
// clicked row in place by its rowid, 取消, deleting exactly the selected rows, and the
// requests of 添加代发 naming rows by rowid.

#include "roster/payroll_roster_page.h"
#include "roster/roster_fixture.h"
#include "support/roster_lock.h"
#include "support/type_text.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>

using P = CDlgProxyRoster;
using RC = PayrollRosterColumn;

namespace {

// Builds the five cells in column order (id, account, holder, amount, remark). Account and holder
// are the same for every employee, so rows differ only by id, amount and remark, and the result
// compares directly with fields() and stored() rows.
QStringList employee(const QString &id, const QString &money = QStringLiteral("100.00"),
                     const QString &mark = QString())
{
    return {id, QStringLiteral("6222000011112222"), QStringLiteral("张三"), money, mark};
}

// The line a warning box leaves in the scripted prompts, so expected warnings compare with
// prompts.boxLines() by both text and icon.
QString warn(const char *text)
{
    return boxLine(QString::fromUtf8(text), MessageIcon::Warning);
}

}  // namespace

// init gives each test function a fresh fixture and cleanup drops it, so the database, the
// recorded prompts and the recorded requests never carry over from one test to the next.
class TestPayrollRosterPage : public QObject {
    Q_OBJECT

    std::unique_ptr<RosterPageFixture<CDlgProxyRoster>> m_fixture;

    // Rowids are pushed in insertion order, so rowids[i] belongs to the row at list position i
    // only as long as no seeded row is later removed.
    void seed(const std::vector<QStringList> &rows)
    {
        // A row removed before the others: rowids and list positions differ.
        m_fixture->db.execute("INSERT INTO VELM_PAYROLL(id) VALUES('gone');");
        // Clears the whole table, so the seeded rows are the only ones present before a test adds
        // any of its own.
        m_fixture->db.execute("DELETE FROM VELM_PAYROLL;");
        for (const QStringList &row : rows)
            m_fixture->rowids.push_back(m_fixture->insert(payrollRosterLayout(), row));
    }
    CListCtrl *list() const { return m_fixture->list(); }
    void openPage() { m_fixture->openPage(); }
    // Clicks the dialog control with that id, like a user pressing the button.
    void click(int id) { QTest::mouseClick(m_fixture->page->item(id), Qt::LeftButton); }
    // Selects everything first so the typed text replaces the field's content. Empty text is
    // produced by pressing Delete on that selection, because typing nothing would leave the old
    // text in place.
    void type(int id, const QString &text)
    {
        auto *edit = m_fixture->page->itemAs<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, text);
    }
    // Walks the ids from IDC_EMPLOYEE_ID to IDC_REMARK, so it relies on those five ids being
    // consecutive and in column order. QStringList(5), five empty strings, means no row is being
    // edited.
    QStringList fields() const
    {
        QStringList texts;
        for (int id = P::IDC_EMPLOYEE_ID; id <= P::IDC_REMARK; ++id)
            texts << m_fixture->page->itemText(id);
        return texts;
    }
    // Reads back through RosterTable on the fixture's connection, giving what the database holds
    // rather than what the list shows.
    std::vector<QStringList> stored() const
    {
        std::vector<RosterRow> rows;
        RosterTable(&m_fixture->db, payrollRosterLayout()).selectAll(rows);
        std::vector<QStringList> cells;
        for (const RosterRow &row : rows)
            cells.push_back(row.cells);
        return cells;
    }
    // The texts of every list row in display order, to compare with stored().
    std::vector<QStringList> listed() const
    {
        std::vector<QStringList> rows;
        for (int row = 0; row < list()->itemCount(); ++row)
            rows.push_back(list()->rowTexts(row));
        return rows;
    }

private slots:
    // Installs the test dialogs once for the whole run.
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture = std::make_unique<RosterPageFixture<CDlgProxyRoster>>(); }
    void cleanup() { m_fixture.reset(); }

    void listsTheTableInTableOrder()
    {
        seed({employee("E1"), employee("E2"), employee("E3")});
        // Removes E2 and adds E4 with only id and account filled, so the page must skip a removed
        // row and show the NULL cells.
        m_fixture->db.execute("DELETE FROM VELM_PAYROLL WHERE id='E2';");
        m_fixture->db.execute("INSERT INTO VELM_PAYROLL(id, account) VALUES('E4', '6222');");
        openPage();

        QCOMPARE(m_fixture->headers(), (QStringList{"员工编号", "账号", "账户", "金额", "备注"}));
        // Only the first four widths are fixed; the last column's width depends on the stretch.
        QCOMPARE(m_fixture->widths().mid(0, 4), (QList<int>{100, 200, 180, 100}));
        QVERIFY(list()->horizontalHeader()->stretchLastSection());  // "备注" takes the rest
        QCOMPARE(listColumn(list(), int(RC::Id)), (QStringList{"E1", "E3", "E4"}));
        QCOMPARE(list()->rowTexts(2), (QStringList{"E4", "6222", "", "", ""}));  // NULL shows as empty
        // Position 1 now shows E3, whose rowid is rowids[2] because E2, seeded at index 1, was
        // deleted.
        QCOMPARE(m_fixture->page->rowidAt(1), m_fixture->rowids[2]);
        // Opening the page selects no row, so the fields stay empty and no box appears.
        QCOMPARE(fields(), QStringList(5));
        QVERIFY(m_fixture->prompts.records.empty());
    }

    void idAndRemarkTakeTwentyCharacters()
    {
        openPage();
        // Twenty-one characters; only the first 20 may remain, in both fields.
        const QString typed = QStringLiteral("一二三四五六七八九十一二三四五六七八九十多");
        for (int id : {P::IDC_EMPLOYEE_ID, P::IDC_REMARK}) {
            type(id, typed);
            QCOMPARE(m_fixture->page->itemText(id), typed.left(20));
        }
    }

    void clickTakesTheRowIntoTheFields()
    {
        seed({employee("E1", "1.00", "甲"), employee("E2", "2.00", "乙")});
        openPage();
        // Disabled first so the check below proves that clicking a row enables 删除.
        m_fixture->page->enableItem(P::IDC_DELETE, false);
        clickRows(list(), {1});
        QCOMPARE(fields(), employee("E2", "2.00", "乙"));
        QVERIFY(m_fixture->page->isItemEnabled(P::IDC_DELETE));

        // Below the last row, or selecting by keyboard: the fields stay as they are.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, list()->viewport()->height() - 5));
        list()->setFocus();
        // Key_Up moves the selection to row 0, yet the fields must still hold E2: only a mouse
        // click on a row loads it.
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(fields(), employee("E2", "2.00", "乙"));
    }

    // Each row gives the field typed into, the text, the expected box lines, and whether row 1
    // gets replaced.
    void saveWritesIntoTheClickedRow_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<bool>("saved");
        // The rows: E1, E1 (the same id twice), E2. Row 1 is clicked.
        QTest::newRow("amount, id shared with another row")
            << int(P::IDC_AMOUNT) << "250" << QStringList{boxLine("保存成功", MessageIcon::Information)} << true;
        QTest::newRow("a new id") << int(P::IDC_EMPLOYEE_ID) << "E9"
                                  << QStringList{boxLine("保存成功", MessageIcon::Information)} << true;
        QTest::newRow("another row's id")
            << int(P::IDC_EMPLOYEE_ID) << "E2" << QStringList{warn("已存在此员工记录,不可重复添加.")} << false;
        // Accepted although E2 exists: the duplicate check distinguishes letter case.
        QTest::newRow("other letter case")
            << int(P::IDC_EMPLOYEE_ID) << "e2" << QStringList{boxLine("保存成功", MessageIcon::Information)} << true;
        QTest::newRow("empty account") << int(P::IDC_ACCOUNT) << "" << QStringList{warn("信息输入有误,请检查。")}
                                       << false;
        // An empty remark is allowed, whereas the empty account above is refused.
        QTest::newRow("empty remark") << int(P::IDC_REMARK) << ""
                                      << QStringList{boxLine("保存成功", MessageIcon::Information)} << true;
    }
    void saveWritesIntoTheClickedRow()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, message);
        QFETCH(bool, saved);
        const std::vector<QStringList> before{employee("E1", "1.00", "甲"), employee("E1", "2.00", "乙"),
                                              employee("E2", "3.00")};
        seed(before);
        openPage();
        clickRows(list(), {1});
        type(field, typed);
        m_fixture->page->item(P::IDC_EMPLOYEE_ID)
            ->setFocus();  // the amount field writes "250.00" as it loses the focus
        // Read after the focus moved, so the amount already holds its formatted value.
        const QStringList changed = fields();
        click(P::IDC_MODIFY);

        QCOMPARE(m_fixture->prompts.boxLines(), message);
        if (field == P::IDC_AMOUNT)
            QCOMPARE(changed[int(RC::Money)], QStringLiteral("250.00"));
        // Only row 1 may change, and only when the save succeeded; rows 0 and 2, including the
        // other E1, must stay as seeded.
        std::vector<QStringList> after = before;
        if (saved)
            after[1] = changed;
        QCOMPARE(stored(), after);
        QCOMPARE(listed(), after);
        // Position 1 keeps its rowid, so the save updates the row in place rather than deleting
        // and inserting it.
        QCOMPARE(m_fixture->page->rowidAt(1), m_fixture->rowids[1]);
        // A save ends the editing; a refused one keeps the fields for correcting.
        QCOMPARE(fields(), saved ? QStringList(5) : changed);
    }

    void saveIntoARowGoneElsewhereFails()
    {
        seed({employee("E1"), employee("E2")});
        openPage();
        clickRows(list(), {0});
        // A second connection deletes E1 behind the page. The page still edits E1's rowid, so its
        // update matches no row and must report 保存失败.
        CppSQLite3DB other;
        other.open(m_fixture->dataDir.filePath(QStringLiteral("ROSTER.WDB")));
        other.execute("DELETE FROM VELM_PAYROLL WHERE id='E1';");
        type(P::IDC_AMOUNT, QStringLiteral("5"));
        click(P::IDC_MODIFY);
        QCOMPARE(m_fixture->prompts.boxLines(), QStringList{warn("保存失败")});
        QCOMPARE(stored(), std::vector<QStringList>{employee("E2")});
        QCOMPARE(list()->rowTexts(0), employee("E1"));  // unchanged until 刷新名册
        QCOMPARE(fields(), QStringList(5));

        click(P::IDC_REFRESH);
        QCOMPARE(listed(), std::vector<QStringList>{employee("E2")});
    }

    // Another program holds the roster: 修改 and 删除 fail at once as busy, and the fields,
    // the list and its selection stay as they were for another try.
    void lockedRosterChangesNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("修改") << int(P::IDC_MODIFY);
        QTest::newRow("删除") << int(P::IDC_DELETE);
    }
    void lockedRosterChangesNothing()
    {
        QFETCH(int, button);
        const std::vector<QStringList> before{employee("E1"), employee("E2")};
        seed(before);
        openPage();
        clickRows(list(), {1});
        type(P::IDC_AMOUNT, QStringLiteral("5"));
        m_fixture->page->item(P::IDC_EMPLOYEE_ID)->setFocus();
        const QStringList typed = fields();

        // The lock is held while the button is clicked and released before stored() reads the
        // table, so that read is not blocked.
        RosterLock otherProgram;
        click(button);
        QCOMPARE(m_fixture->prompts.boxLines(), QStringList{warn("账户名册正被其他程序使用，请稍后再试。")});
        QCOMPARE(fields(), typed);
        QCOMPARE(listed(), before);
        QCOMPARE(list()->selectedRows(), std::vector<int>{1});
        otherProgram.release();
        QCOMPARE(stored(), before);
    }

    void cancelEndsTheEditing()
    {
        seed({employee("E1"), employee("E2")});
        openPage();
        clickRows(list(), {0});
        click(P::IDC_CANCEL);
        QCOMPARE(fields(), QStringList(5));
        QCOMPARE(list()->nextSelected(-1), 0);  // the selection stays

        // Values typed now belong to no row: 修改 writes nothing.
        for (int id = P::IDC_EMPLOYEE_ID; id <= P::IDC_AMOUNT; ++id)
            type(id, QStringLiteral("9"));
        // With no row being edited, 修改 neither shows a box nor writes.
        click(P::IDC_MODIFY);
        QVERIFY(m_fixture->prompts.records.empty());
        QCOMPARE(stored(), (std::vector<QStringList>{employee("E1"), employee("E2")}));
    }

    void deleteRemovesExactlyTheSelectedRows()
    {
        // Two rows of one id, and an id holding a quote.
        seed({employee("E1", "1.00"), employee("E1", "2.00"), employee("O'Brien"), employee("E3")});
        openPage();
        // Loads E3 into the fields, then selects rows 1 and 2: the second E1 and the id with a
        // quote.
        clickRows(list(), {3});  // E3 in the fields
        clickRows(list(), {1, 2});
        click(P::IDC_DELETE);

        // 删除 asks for no confirmation.
        QVERIFY(m_fixture->prompts.records.empty());
        const std::vector<QStringList> left{employee("E1", "1.00"), employee("E3")};
        // The first E1 survives although it shares its id with a deleted row, so deletion goes by
        // rowid, and the quote in an id does no harm.
        QCOMPARE(stored(), left);
        QCOMPARE(listed(), left);
        QCOMPARE(fields(), QStringList(5));
        // With nothing selected any more, 删除 is disabled until a row is clicked again.
        QVERIFY(!m_fixture->page->isItemEnabled(P::IDC_DELETE));

        // The editing ended: E3 now stands at position 1, and 修改 must not write into it.
        for (int id = P::IDC_EMPLOYEE_ID; id <= P::IDC_AMOUNT; ++id)
            type(id, QStringLiteral("9"));
        click(P::IDC_MODIFY);
        QCOMPARE(stored(), left);

        clickRows(list(), {0});
        QVERIFY(m_fixture->page->isItemEnabled(P::IDC_DELETE));
    }

    void addPayrollPostsTheSelectedRowids()
    {
        seed({employee("E0"), employee("E1"), employee("E2"), employee("E3")});
        openPage();
        // Rows are selected in the order 3 then 0, yet the requests come in list order: rowids[0]
        // first, then rowids[3]. Each request carries a wParam of 0 and the rowid in lParam.
        clickRows(list(), {3, 0});
        click(P::IDC_ADD_PAYROLL);
        QCOMPARE(m_fixture->delivered(),
                 (std::vector<Request>{{UM_ROSTER_ADD_PAYROLL, 0, qintptr(m_fixture->rowids[0])},
                                       {UM_ROSTER_ADD_PAYROLL, 0, qintptr(m_fixture->rowids[3])}}));
        // Posting the requests leaves the page open.
        QVERIFY(m_fixture->page->isVisible());
    }

    void emptyRosterDoesNothing()
    {
        openPage();
        click(P::IDC_MODIFY);
        // With an empty roster the fields are empty, so 修改 fails the input check.
        QCOMPARE(m_fixture->prompts.boxLines(), QStringList{warn("信息输入有误,请检查。")});
        m_fixture->prompts.clearRecords();
        // 删除 and 添加代发 with no selection must post no request and show no box.
        for (int id : {P::IDC_DELETE, P::IDC_ADD_PAYROLL})
            click(id);
        QVERIFY(m_fixture->delivered().empty());
        QVERIFY(m_fixture->prompts.records.empty());
    }
};

// Creates the application and runs every private slot as a test, with init and cleanup around each
// one.
QTEST_MAIN(TestPayrollRosterPage)
#include "test_payroll_roster_page.moc"
