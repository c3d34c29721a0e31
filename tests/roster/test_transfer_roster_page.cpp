// The transfer-account roster page on a real ROSTER.WDB: the list in table order, the
// requests it posts naming rows by rowid, refresh, and deleting exactly the selected rows.

#include "roster/roster_fixture.h"
#include "roster/transfer_roster_page.h"
#include "support/roster_lock.h"

#include <QAbstractButton>
#include <QHeaderView>

using P = CDlgPaymentRoster;
using PC = TransferRosterColumn;

namespace {

// Builds the ten field values of one transfer-roster row in the list's column order, which
// listsTheTableInTableOrder checks by comparing a whole list row with it; only the account, and if
// given the money and purpose, vary, so tests tell rows apart by account.
QStringList payee(const QString &account, const QString &money = QStringLiteral("100.00"),
                  const QString &purpose = QStringLiteral("货款"))
{
    return {account,
            QStringLiteral("张三"),
            QStringLiteral("他行"),
            QStringLiteral("某某银行"),
            QStringLiteral("102100099996"),
            QStringLiteral("城东支行"),
            QStringLiteral("102290012345"),
            money,
            purpose,
            QStringLiteral("普通")};
}

}  // namespace

// Each test function, and each data row of a data-driven one, gets a fresh RosterPageFixture from
// init that cleanup drops, so database rows, recorded prompts and delivered requests never carry
// over.
class TestTransferRosterPage : public QObject {
    Q_OBJECT

    std::unique_ptr<RosterPageFixture<CDlgPaymentRoster>> m_fixture;

    // Appends count payees with accounts 622200000, 622200001 and so on, pushing each returned
    // rowid, so rowids[i] belongs to the i-th payee added.
    void addPayees(int count)
    {
        // A row removed before the others: rowids and list positions differ.
        m_fixture->db.execute("INSERT INTO VELM_PAYMENT(account) VALUES('gone');");
        // This empties the whole table, so addPayees has to run before any other insert in a test
        // or it would remove those rows too.
        m_fixture->db.execute("DELETE FROM VELM_PAYMENT;");
        for (int i = 0; i < count; ++i)
            m_fixture->rowids.push_back(
                m_fixture->insert(transferRosterLayout(), payee(QStringLiteral("62220000%1").arg(i))));
    }
    CListCtrl *list() const { return m_fixture->list(); }
    void openPage() { m_fixture->openPage(); }
    // Looks the control up on the page by its numeric id and clicks it as a button, running the
    // handler a user's click would.
    void click(int id) { m_fixture->page->itemAs<QAbstractButton>(id)->click(); }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture = std::make_unique<RosterPageFixture<CDlgPaymentRoster>>(); }
    void cleanup() { m_fixture.reset(); }

    void listsTheTableInTableOrder()
    {
        addPayees(3);
        // Removing the middle payee leaves a gap: list row 1 now holds rowids[2], which the
        // rowidAt and rowOf checks below rely on.
        m_fixture->db.execute("DELETE FROM VELM_PAYMENT WHERE account='622200001';");
        // Added last with only the account set, so it is the third list row and its money is NULL.
        m_fixture->db.execute("INSERT INTO VELM_PAYMENT(account, money) VALUES('6222 本行', NULL);");
        openPage();

        QCOMPARE(m_fixture->headers(), (QStringList{"账号", "账户", "转入银行", "开户行总行", "总号行号", "开户网点",
                                                    "联行号", "金额", "用途", "转账方式"}));
        // The account column at least as wide as a 19-digit account.
        QVERIFY(m_fixture->widths().front() > 120);
        // mid(1, 8) covers columns 1 to 8: column 0 is checked only by its lower bound above and
        // the last column stretches, so neither has a fixed width.
        QCOMPARE(m_fixture->widths().mid(1, 8), (QList<int>{80, 80, 100, 100, 120, 100, 100, 80}));
        QVERIFY(list()->horizontalHeader()->stretchLastSection());  // "转账方式" takes the rest
        // Only the horizontal bits of the account header's alignment are compared, so any vertical
        // alignment it carries does not matter.
        QCOMPARE(list()->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                     & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);

        QCOMPARE(listColumn(list(), int(PC::Account)), (QStringList{"622200000", "622200002", "6222 本行"}));
        QCOMPARE(list()->rowTexts(0), payee(QStringLiteral("622200000")));
        QCOMPARE(list()->itemText(2, int(PC::Money)), QString());  // NULL shows as empty
        QCOMPARE(m_fixture->page->rowidAt(1), m_fixture->rowids[2]);
        QCOMPARE(m_fixture->page->rowOf(m_fixture->rowids[2]), 1);
        QVERIFY(m_fixture->prompts.records.empty());
    }

    void loadFailureIsShown()
    {
        // A new database file in the data folder with no roster tables, so the page's read fails
        // with the warning below and the list stays empty.
        CppSQLite3DB noTables;
        noTables.open(m_fixture->dataDir.filePath(QStringLiteral("other.wdb")));
        m_fixture->openPage(&noTables);
        QCOMPARE(list()->itemCount(), 0);
        QCOMPARE(m_fixture->prompts.boxLines(),
                 QStringList{boxLine(QStringLiteral("SQLITE_ERROR[1]: "), MessageIcon::Warning)});

        // Without a database the list stays empty, quietly.
        m_fixture->prompts.clearRecords();
        m_fixture->openPage(nullptr);
        QCOMPARE(list()->itemCount(), 0);
        QVERIFY(m_fixture->prompts.records.empty());
    }

    void requestsNameRowsByRowid_data()
    {
        QTest::addColumn<QList<int>>("selected");  // list rows clicked
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("message");
        QTest::addColumn<QList<int>>("rows");  // list rows whose rowids the requests carry
        const QList<int> none;
        // -1 marks a request that carries 0 instead of a rowid; an empty row list means no request
        // is delivered at all.
        QTest::newRow("新增") << none << QStringList{"1079"} << UM_ROSTER_NEW_PAYEE << QList<int>{-1};
        // Rows 3 and then 1 are clicked, and the request carries row 1: the lowest selected list
        // row, not the first one clicked.
        QTest::newRow("修改 sends the first selected row")
            << QList<int>{3, 1} << QStringList{"1080"} << UM_ROSTER_EDIT_PAYEE << QList<int>{1};
        QTest::newRow("修改 without a selection") << none << QStringList{"1080"} << UM_ROSTER_EDIT_PAYEE << none;
        // Clicked as 5 then 2, the page posts two requests, one per row, in ascending list order.
        QTest::newRow("添加转账 in ascending order")
            << QList<int>{5, 2} << QStringList{"1082"} << UM_ROSTER_ADD_TRANSFER << QList<int>{2, 5};
        QTest::newRow("添加转账 without a selection") << none << QStringList{"1082"} << UM_ROSTER_ADD_TRANSFER << none;
        // After the first button in the list the selection is gone, so the second press sends
        // nothing.
        QTest::newRow("刷新 forgets the selection")
            << QList<int>{4} << QStringList{"1052", "1080"} << UM_ROSTER_EDIT_PAYEE << none;
    }
    void requestsNameRowsByRowid()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, buttons);
        QFETCH(int, message);
        QFETCH(QList<int>, rows);
        addPayees(6);
        openPage();
        clickRows(list(), selected);
        for (const QString &button : buttons)
            click(button.toInt());

        std::vector<Request> expected;
        for (int row : rows)
            expected.push_back({message, 0, row < 0 ? 0 : qintptr(m_fixture->rowids[size_t(row)])});
        QCOMPARE(m_fixture->delivered(), expected);
        QVERIFY(m_fixture->prompts.records.empty());
        QVERIFY(m_fixture->page->isVisible());
    }

    void refreshShowsRowsWrittenElsewhere()
    {
        addPayees(1);
        openPage();
        // A second connection to the same ROSTER.WDB writes a row the page has not read.
        CppSQLite3DB second;
        second.open(m_fixture->dataDir.filePath(QStringLiteral("ROSTER.WDB")));
        RosterTable(&second, transferRosterLayout()).insert(payee(QStringLiteral("6333")));
        m_fixture->page->hide();
        m_fixture->page->show();
        QCOMPARE(list()->itemCount(), 1);  // showing the page again reads nothing
        click(P::IDC_REFRESH);
        // Only the refresh button rereads the table, and the new row comes after the existing one.
        QCOMPARE(listColumn(list(), 0), (QStringList{"622200000", "6333"}));
    }

    void deleteRemovesExactlyTheSelectedRows()
    {
        // Two rows with the same account and amount, and one whose account holds a quote.
        const qint64 first = m_fixture->insert(transferRosterLayout(), payee(QStringLiteral("6222")));
        m_fixture->insert(transferRosterLayout(), payee(QStringLiteral("6222")));
        m_fixture->insert(transferRosterLayout(), payee(QStringLiteral("O'Brien")));
        openPage();
        // Selecting list rows 1 and 2 must leave row 0, whose account and amount equal row 1's, so
        // the deletion has to tell identical rows apart, and the account holding a quote must go
        // like any other.
        clickRows(list(), {1, 2});
        click(P::IDC_DELETE);

        QCOMPARE(m_fixture->prompts.boxLines(),
                 QStringList{boxLine(QStringLiteral("删除成功"), MessageIcon::Information)});
        std::vector<RosterRow> rows;
        RosterTable(&m_fixture->db, transferRosterLayout()).selectAll(rows);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].rowid, first);
        QCOMPARE(list()->itemCount(), 1);  // reloaded
        QCOMPARE(m_fixture->page->rowidAt(0), first);

        // The selection went with the rows: "修改" has nothing to send.
        click(P::IDC_MODIFY);
        QVERIFY(m_fixture->delivered().empty());
    }

    void deleteOfRowsGoneElsewhere()
    {
        addPayees(2);
        openPage();
        CppSQLite3DB second;
        second.open(m_fixture->dataDir.filePath(QStringLiteral("ROSTER.WDB")));
        // Another connection empties the table after the page has read it, so the list still shows
        // two rows that no longer exist.
        second.execute("DELETE FROM VELM_PAYMENT;");
        clickRows(list(), {0});
        click(P::IDC_DELETE);
        // Deleting a row that is already gone reports failure rather than success.
        QCOMPARE(m_fixture->prompts.boxLines(), QStringList{boxLine(QStringLiteral("删除失败"), MessageIcon::Warning)});
        QCOMPARE(list()->itemCount(), 2);  // stale until "刷新"
    }

    // Another program holds the roster: 删除 (under its write lock) and 刷新 (under its
    // exclusive lock) fail at once as busy, and the list and its selection stay as they were.
    void lockedRosterKeepsTheList_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QByteArray>("lock");
        // BEGIN EXCLUSIVE also shuts out readers, which a refresh has to meet, while BEGIN
        // IMMEDIATE already blocks the delete's write.
        QTest::newRow("删除") << int(P::IDC_DELETE) << QByteArray("BEGIN IMMEDIATE;");
        QTest::newRow("刷新") << int(P::IDC_REFRESH) << QByteArray("BEGIN EXCLUSIVE;");
    }
    void lockedRosterKeepsTheList()
    {
        QFETCH(int, button);
        QFETCH(QByteArray, lock);
        addPayees(2);
        openPage();
        clickRows(list(), {1});

        // The lock is held from here until release below, for the whole time the button is
        // clicked.
        RosterLock otherProgram(lock.constData());
        click(button);
        QCOMPARE(m_fixture->prompts.boxLines(),
                 QStringList{boxLine(QStringLiteral("账户名册正被其他程序使用，请稍后再试。"), MessageIcon::Warning)});
        QCOMPARE(listColumn(list(), 0), (QStringList{"622200000", "622200001"}));
        // The selection and the row-to-rowid mapping survive the failed action, not only the list
        // text.
        QCOMPARE(list()->selectedRows(), std::vector<int>{1});
        QCOMPARE(m_fixture->page->rowidAt(1), m_fixture->rowids[1]);
        otherProgram.release();
        // After the lock is gone both rows are still there: the busy delete was not carried out
        // later.
        QCOMPARE(m_fixture->db.queryInteger("SELECT count(*) FROM VELM_PAYMENT;"), 2);
    }

    // A column width the user drags is there again the next time the page is made.
    void draggedColumnWidthIsKept()
    {
        openPage();
        const int account = list()->columnWidth(int(PC::Account));
        list()->horizontalHeader()->resizeSection(int(PC::Name), 157);
        // Destroying the page and opening a new one shows the dragged width is stored outside the
        // page object.
        m_fixture->page.reset();
        openPage();
        QCOMPARE(list()->columnWidth(int(PC::Name)), 157);
        QCOMPARE(list()->columnWidth(int(PC::Account)), account);
    }

    void emptyRosterDoesNothing()
    {
        openPage();
        QCOMPARE(list()->itemCount(), 0);
        // With no rows nothing can be selected, so these buttons post no request and show no
        // message.
        for (int id : {P::IDC_MODIFY, P::IDC_DELETE, P::IDC_ADD_TRANSFER})
            click(id);
        QVERIFY(m_fixture->delivered().empty());
        QVERIFY(m_fixture->prompts.records.empty());
    }
};

QTEST_MAIN(TestTransferRosterPage)
#include "test_transfer_roster_page.moc"
