// The transfer page and the transfer-account roster together in the main window, on a
// real ROSTER.WDB: saving payees, roster-edit mode, filling the entry by account, and
// the roster page's requests, which name rows by rowid and are handled one at a time.

#include "app/roster_link_fixture.h"
#include "batch/list_columns.h"
#include "controls/capital_figures.h"
#include "platform/tab_ctrl.h"
#include "support/roster_lock.h"
#include "transfer/page_driver.h"

#include <QTabBar>

using P = CDlgPayment;
using R = CDlgPaymentRoster;
using RC = TransferRosterColumn;
using Page = CVelmoraDlg::Page;
// Column index of the account in the transfer and result lists; listColumn reads it to compare the
// shown accounts in list order.
constexpr int kAccountColumn = column(TransferColumn::Account);

namespace {

// A roster row that passes the entry checks: another bank's payee, mode "普通".
QStringList rosterPayee(const QString &account, const QString &purpose = QStringLiteral("货款"),
                        const QString &money = QStringLiteral("100.00"))
{
    // Ten fields in the stored order, matching the expected rows in saveWritesTheRow: account,
    // name, bank type, two empty head office texts, branch name and number, money, purpose, mode.
    // The name ends in the account's last two digits, so account(1) gives "收款人01", as
    // fillByAccount expects.
    return {account,
            QStringLiteral("收款人") + account.right(2),
            QStringLiteral("他行"),
            QString(),
            QString(),
            QStringLiteral("城东支行"),
            QStringLiteral("102290012345"),
            money,
            purpose,
            QStringLiteral("普通")};
}

// A same-bank row stored the way the 本行 case of saveWritesTheRow expects, with no bank texts and
// no mode; fillByAccount queries one of these.
QStringList sameBankPayee(const QString &account, const QString &money)
{
    return {account,
            QStringLiteral("王五"),
            QStringLiteral("本行"),
            QString(),
            QString(),
            QString(),
            QString(),
            money,
            QStringLiteral("工资"),
            QString()};
}

// Pads i to four digits after a fixed prefix. For example, account(1) is "622200001110001" and
// account(12) ends in "0012", so the search text "110001" matches account(1) but not account(2) or
// account(5).
QString account(int i)
{
    return QStringLiteral("62220000111%1").arg(i, 4, 10, QLatin1Char('0'));
}

}  // namespace

// Each test slot begins with m_f.start() and ends with m_f.stop(). Tests seed the roster before
// openWindow() and then drive the transfer page through m_d.
class TestRosterLink : public QObject {
    Q_OBJECT

    RosterLinkFixture<PageDriver, R> m_f{transferRosterLayout(), &CVelmoraDlg::transferPage,
                                         &CDlgMingCe::transferRosterPage};
    // Stays null until openWindow() runs, so a test must open the window before it calls caption()
    // or any m_d method.
    PageDriver *m_d = nullptr;

    void openWindow()
    {
        m_f.openWindow();
        // Reads the driver after m_f.openWindow(), which is how every test here gets it.
        m_d = m_f.driver.get();
    }
    CListCtrl *rosterList() { return m_f.roster().rosterList(); }
    // The save button's caption shows the roster mode. It reads "添加到账户名册" when a new payee will be
    // added and "保存账户信息" while a roster row is being edited, and the tests use it to tell the two
    // apart.
    QString caption() const { return m_d->text(P::IDC_ADD_TO_ROSTER); }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_f.start(); }
    void cleanup() { m_f.stop(); }

    // Expected stored rows. A 他行 payee keeps the head office texts typed under 实时 and the branch
    // texts typed under 普通. A 本行 payee keeps neither and has an empty mode.
    void saveWritesTheRow_data()
    {
        QTest::addColumn<bool>("otherBank");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("他行 普通 keeps all four bank texts")
            << true << QStringList{"6222000011112222", "张三",         "他行",   "某某银行总行", "102100099996",
                                   "某某银行城东支行", "102290012345", "100.00", "货款",         "普通"};
        QTest::newRow("本行: no mode, no bank texts")
            << false << QStringList{"6222000011112222", "张三", "本行", "", "", "", "", "100.00", "货款", ""};
    }
    void saveWritesTheRow()
    {
        QFETCH(bool, otherBank);
        QFETCH(QStringList, stored);
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        TypedEntry entry;
        if (otherBank) {
            // The head office typed under "实时", the branch under "普通".
            entry.bankType = 1;
            entry.headOfficeName = QStringLiteral("某某银行总行");
            entry.headOfficeNO = QStringLiteral("102100099996");
        }
        m_d->fill(entry);
        // fill() left the page on 实时 with the head office set, so switching to 普通 and typing the
        // branch gives a row that carries all four bank texts.
        if (otherBank) {
            m_d->click(P::IDC_MODE_NORMAL);
            m_d->type(P::IDC_BRANCH_NAME, QStringLiteral("某某银行城东支行"));
            m_d->type(P::IDC_BRANCH_NO, QStringLiteral("102290012345"));
        }
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines(), QStringList{info("添加成功")});
        QCOMPARE(m_f.stored(), std::vector<QStringList>{stored});
        QVERIFY(m_d->enabled(P::IDC_CONFIRM));  // the page itself is unchanged
        // Saving to the roster leaves the typed entry in place.
        QCOMPARE(m_d->text(P::IDC_ACCOUNT), entry.account);
    }

    // Three saves with the purposes 货款, 货款 and 工资. The repeat of the same account and purpose is
    // refused, while the same account with a new purpose is saved, which leaves two rows.
    void samePayeeIsSavedOnce()
    {
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        for (const char *purpose : {"货款", "货款", "工资"}) {
            TypedEntry e;
            e.purpose = QString::fromUtf8(purpose);
            m_d->fill(e);
            m_d->click(P::IDC_ADD_TO_ROSTER);
        }
        QCOMPARE(m_d->prompts.boxLines(), (QStringList{info("添加成功"), warn("已存在此记录"), info("添加成功")}));
        QCOMPARE(m_f.stored().size(), size_t(2));
        QCOMPARE(m_f.stored()[1][int(RC::Purpose)], QStringLiteral("工资"));
    }

    // The roster window is first moved to its second tab, so the later curSel() of 0 shows that
    // the open-roster button chose the transfer roster tab itself.
    void openRosterButtonShowsTheTransferRosterTab()
    {
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        QTabBar *tabs = m_f.window->rosterWindow().tabControl().tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_d->click(P::IDC_OPEN_ROSTER);
        // Delivers the posted events so the page change the click asked for has happened before
        // the checks.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_f.window->visiblePage(), Page::Roster);
        QCOMPARE(m_f.window->rosterWindow().tabControl().curSel(), 0);
        QVERIFY(m_f.roster().isVisible());
    }

    // Both seeded rows use account 1. Editing the second one (工资, 200.00) fills every field from
    // it, disables confirm and switches the caption to edit mode.
    void rosterEditChangesExactlyTheEditedRow()
    {
        m_f.seed({rosterPayee(account(1), QStringLiteral("货款"), QStringLiteral("100.00")),
                  rosterPayee(account(1), QStringLiteral("工资"), QStringLiteral("200.00"))});
        openWindow();
        // Index 1 names the second seeded row. In editedRowGoneIsSaid, index 0 is the row deleted
        // as rowid 1.
        m_f.sendRows({1}, R::IDC_MODIFY);

        QCOMPARE(m_f.window->visiblePage(), Page::Transfer);
        QCOMPARE(caption(), QStringLiteral("保存账户信息"));
        QVERIFY(!m_d->enabled(P::IDC_CONFIRM));
        QCOMPARE(m_d->text(P::IDC_PURPOSE), QStringLiteral("工资"));
        QCOMPARE(m_d->text(P::IDC_AMOUNT), QStringLiteral("200.00"));
        // The capitals field follows the amount that was loaded.
        QCOMPARE(m_d->text(P::IDC_CAPITALS), amountInCapitals(QStringLiteral("200.00")));
        QVERIFY(m_d->checked(P::IDC_BANK_OTHER) && m_d->checked(P::IDC_MODE_NORMAL));
        QCOMPARE(m_d->text(P::IDC_BRANCH_NAME), QStringLiteral("城东支行"));

        // The other row's account and purpose: refused, nothing written.
        m_d->type(P::IDC_PURPOSE, QStringLiteral("货款"));
        m_d->click(P::IDC_ADD_TO_ROSTER);
        // The refusal names the clash with the other row, and edit mode stays on, as the next
        // check shows.
        QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("已存在此记录")});
        QCOMPARE(caption(), QStringLiteral("保存账户信息"));

        m_d->type(P::IDC_PURPOSE, QStringLiteral("工资"));
        // The typed "250" is stored as "250.00". After a successful save the caption goes back to
        // add mode, so edit mode has ended.
        m_d->type(P::IDC_AMOUNT, QStringLiteral("250"));
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines().last(), info("添加成功"));
        QCOMPARE(caption(), QStringLiteral("添加到账户名册"));
        // Still exactly two rows: the edited row was changed in place, not appended, and the 货款
        // row was left alone.
        QCOMPARE(m_f.stored(),
                 (std::vector<QStringList>{rosterPayee(account(1), QStringLiteral("货款"), QStringLiteral("100.00")),
                                           rosterPayee(account(1), QStringLiteral("工资"), QStringLiteral("250.00"))}));
    }

    // The row being edited disappears under the page. The save warns "账户名册中已无此记录", does not write
    // the row back, and keeps edit mode.
    void editedRowGoneIsSaid()
    {
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(2))});
        openWindow();
        m_f.sendRows({0}, R::IDC_MODIFY);
        // Removes the first seeded row, which the page loaded for editing just before.
        m_f.otherCopy("DELETE FROM VELM_PAYMENT WHERE rowid=1;");
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("账户名册中已无此记录")});
        QCOMPARE(m_f.stored(), std::vector<QStringList>{rosterPayee(account(2))});
        QCOMPARE(caption(), QStringLiteral("保存账户信息"));
    }

    // Another program holds the roster: saving a new or an edited payee fails at once as
    // busy, the entry and the edit mode stay as typed, and the same click saves later.
    void lockedRosterKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new payee") << false;
        QTest::newRow("edited payee") << true;
    }
    void lockedRosterKeepsTheEntry()
    {
        QFETCH(bool, edit);
        m_f.seed({rosterPayee(account(1))});
        openWindow();
        if (edit) {
            m_f.sendRows({0}, R::IDC_MODIFY);
        } else {
            m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
            m_d->fill(TypedEntry{});
        }
        // The form is read after the amount field loses the focus, so `typed` already holds
        // "250.00" when it is compared after the failed save.
        m_d->type(P::IDC_AMOUNT, QStringLiteral("250"));
        m_d->page->item(P::IDC_ACCOUNT)->setFocus();  // the amount field writes "250.00" as it loses the focus
        const auto form = [this] {
            return QStringList{m_d->text(P::IDC_ACCOUNT), m_d->text(P::IDC_ACCOUNT_NAME), m_d->text(P::IDC_AMOUNT),
                               m_d->text(P::IDC_PURPOSE), caption()};
        };
        const QStringList typed = form();

        // Holds the roster for the length of one save click, so that click must fail as busy.
        RosterLock otherProgram;
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("账户名册正被其他程序使用，请稍后再试。")});
        QCOMPARE(form(), typed);
        // The lock is released before m_f.stored() reads the roster. The rows still equal the
        // seed, which shows the busy save wrote nothing.
        otherProgram.release();
        QCOMPARE(m_f.stored(), std::vector<QStringList>{rosterPayee(account(1))});

        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_d->prompts.boxLines().last(), info("添加成功"));
        // An edited payee replaces the seeded row, leaving one row, while a new payee is appended,
        // giving two. In both cases back() is the row that was saved.
        QCOMPARE(m_f.stored().size(), size_t(edit ? 1 : 2));
        QCOMPARE(m_f.stored().back()[int(RC::Money)], QStringLiteral("250.00"));
    }

    // Three ways end edit mode, each checked by the caption: 取消, the transfer page's 新增 after a
    // takeover, and the roster page's 新增. Switching pages away and back keeps it.
    void rosterEditEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ends");
        QTest::newRow("取消") << "cancel" << true;
        QTest::newRow("新增 after a transfer from the roster") << "new" << true;
        QTest::newRow("the roster page's 新增") << "roster new" << true;
        QTest::newRow("switching pages keeps it") << "switch" << false;
    }
    void rosterEditEnds()
    {
        QFETCH(QString, way);
        QFETCH(bool, ends);
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(3))});
        openWindow();
        m_f.sendRows({0}, R::IDC_MODIFY);
        if (way == QLatin1String("cancel")) {
            m_d->click(P::IDC_CANCEL);
        } else if (way == QLatin1String("new")) {
            // A transfer from the roster leaves the page browsing, its save still aimed
            // at the row under edit; "新增" then ends the mode.
            m_f.sendRows({1}, R::IDC_ADD_TRANSFER);
            QCOMPARE(caption(), QStringLiteral("保存账户信息"));
            // The takeover added one entry, yet the caption still shows edit mode.
            QCOMPARE(m_d->transfers()->itemCount(), 1);
            m_d->click(P::IDC_NEW);
        } else if (way == QLatin1String("roster new")) {
            // The roster's 新增 with no rows selected ends edit mode and leaves the page with
            // confirm disabled.
            m_f.sendRows({}, R::IDC_NEW);
            QVERIFY(!m_d->enabled(P::IDC_CONFIRM));
        } else {
            m_f.showPage(CVelmoraDlg::IDC_SHOW_PAYROLL);
            m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        }
        QCOMPARE(caption(), ends ? QStringLiteral("添加到账户名册") : QStringLiteral("保存账户信息"));
        if (!ends)
            return;
        // A newly typed payee is a new row; the payee edited before stays as it was.
        if (!m_d->enabled(P::IDC_ACCOUNT))
            m_d->click(P::IDC_NEW);
        // A new account typed after edit mode has ended. It must become a third row at the end,
        // while the seeded row 0 is unchanged.
        m_d->type(P::IDC_ACCOUNT, account(2));
        m_d->type(P::IDC_ACCOUNT_NAME, QStringLiteral("李四"));
        m_d->type(P::IDC_AMOUNT, QStringLiteral("5"));
        m_d->click(P::IDC_ADD_TO_ROSTER);
        QCOMPARE(m_f.stored().size(), size_t(3));
        QCOMPARE(m_f.stored()[0], rosterPayee(account(1)));
        QCOMPARE(m_f.stored()[2][int(RC::Account)], account(2));
    }

    // The seed holds two 他行 rows for account 1 (货款, then 工资) and one 本行 row for account 3. A query
    // on account 1 fills from the first of them. An empty or unknown account gives only a message.
    void fillByAccount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("otherBankUrgent");  // the page shows 他行 加急 before the query
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<QStringList>("fields");  // account, name, branch name, amount, purpose
        QTest::newRow("first of two rows") << account(1) << false << QStringList()
                                           << QStringList{account(1), "收款人01", "城东支行", "100.00", "货款"};
        QTest::newRow("本行 row while 他行 shows")
            << account(3) << true << QStringList() << QStringList{account(3), "王五", "", "8.50", "工资"};
        // Rows with an empty field list stop after the message check.
        QTest::newRow("empty account") << "" << false << QStringList{info("查询前请输入收款账号")} << QStringList();
        QTest::newRow("no such account") << account(9) << false << QStringList{boxLine("无此账号记录")}
                                         << QStringList();
    }
    void fillByAccount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, otherBankUrgent);
        QFETCH(QStringList, message);
        QFETCH(QStringList, fields);
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(1), QStringLiteral("工资")),
                  sameBankPayee(account(3), "8.50")});
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_d->click(P::IDC_NEW);
        if (otherBankUrgent) {
            m_d->click(P::IDC_BANK_OTHER);
            m_d->click(P::IDC_MODE_URGENT);
        }
        m_d->type(P::IDC_ACCOUNT, typed);
        m_d->click(P::IDC_QUERY_ACCOUNT);

        QCOMPARE(m_d->prompts.boxLines(), message);
        // Failed queries fill nothing, so only their message is compared.
        if (fields.isEmpty())
            return;
        QCOMPARE((QStringList{m_d->text(P::IDC_ACCOUNT), m_d->text(P::IDC_ACCOUNT_NAME), m_d->text(P::IDC_BRANCH_NAME),
                              m_d->text(P::IDC_AMOUNT), m_d->text(P::IDC_PURPOSE)}),
                 fields);
        QCOMPARE(m_d->text(P::IDC_CAPITALS), amountInCapitals(fields[3]));
        // 他行 stays checked even after the 本行 row for account 3 is loaded: the query leaves the
        // bank type as it was.
        QVERIFY(m_d->checked(P::IDC_BANK_OTHER));
        if (otherBankUrgent) {
            // The mode stays; without bank texts the entry cannot be confirmed.
            QVERIFY(m_d->checked(P::IDC_MODE_URGENT));
            // The 本行 row gave no branch name, so confirming under 他行 加急 is refused with "请输入开户网点".
            m_d->click(P::IDC_CONFIRM);
            QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("请输入开户网点")});
        } else {
            QVERIFY(m_d->checked(P::IDC_MODE_NORMAL));
        }
    }

    // The roster table is dropped elsewhere. Both the account query and the save then fail, each
    // shown as a SQLite error in a warning box, and the caption stays in add mode.
    void fillFailureIsShown()
    {
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_f.otherCopy("DROP TABLE VELM_PAYMENT;");
        m_d->click(P::IDC_NEW);
        m_d->type(P::IDC_ACCOUNT, account(1));
        m_d->click(P::IDC_QUERY_ACCOUNT);
        m_d->type(P::IDC_ACCOUNT_NAME, QStringLiteral("张三"));
        m_d->type(P::IDC_AMOUNT, QStringLiteral("5"));
        m_d->click(P::IDC_ADD_TO_ROSTER);
        const QStringList messages = m_d->prompts.boxLines();
        // One message comes from the query and one from the save.
        QCOMPARE(messages.size(), 2);
        for (const QString &line : messages)
            QVERIFY2(line.startsWith(QStringLiteral("SQLITE_ERROR[1]: "))
                         && line.endsWith(boxLine(QString(), MessageIcon::Warning)),
                     qPrintable(line));
        QCOMPARE(caption(), QStringLiteral("添加到账户名册"));
    }

    // The page already holds account 2 with 货款. The rows are sent as positions 2, 0, 1 (accounts
    // 3, 1, 2), account 2 is refused once as "已存在此条记录", and the other two are appended in roster
    // order: 1 and then 3.
    void addTransferAppendsInRosterOrder()
    {
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(2)), rosterPayee(account(3))});
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_d->add(payee(account(2), QStringLiteral("名字"), QStringLiteral("1")));  // account 2 with 货款
        QVERIFY(m_d->prompts.records.empty());
        m_f.sendRows({2, 0, 1}, R::IDC_ADD_TRANSFER);

        // The window stays on the roster page after the takeover.
        QCOMPARE(m_f.window->visiblePage(), Page::Roster);
        QCOMPARE(m_d->prompts.boxLines(), QStringList{warn("已存在此条记录")});
        QCOMPARE(listColumn(m_d->transfers(), kAccountColumn), (QStringList{account(2), account(1), account(3)}));
        // Account 1 becomes a 跨行转账 entry carrying the roster row's branch number and name, money,
        // mode and purpose.
        QCOMPARE(m_d->row(m_d->transfers(), 1),
                 cells("跨行转账", account(1), "收款人01", "102290012345", "城东支行", "100.00", "普通", "货款"));
        // The search ran with the empty search text: every entry is on view.
        QVERIFY(m_d->visible(P::IDC_RESULT_LIST) && !m_d->visible(P::IDC_TRANSFER_LIST));
        QCOMPARE(m_d->results()->itemCount(), 3);
        QVERIFY(m_d->checked(P::IDC_SEARCH_ACCOUNT) && m_d->checked(P::IDC_MATCH_PARTIAL));
        QCOMPARE(m_d->text(P::IDC_COUNT), QStringLiteral("3"));
        // The total is 201.00: 1.00 for the entry typed earlier plus 100.00 for each of the two
        // rows taken over.
        QCOMPARE(m_d->text(P::IDC_TOTAL), QStringLiteral("201.00"));
        QCOMPARE(m_d->text(P::IDC_SEARCH_TEXT), QString());
        QVERIFY(m_d->enabled(P::IDC_NEW) && !m_d->enabled(P::IDC_CONFIRM));  // browse state
    }

    // Rows taken over from the roster are one undo step, however many they are.
    void takeOverIsOneUndoStep()
    {
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(2)), rosterPayee(account(3))});
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_d->add(payee(account(5), QStringLiteral("名字"), QStringLiteral("1")));
        m_f.sendRows({0, 1, 2}, R::IDC_ADD_TRANSFER);
        // The takeover leaves the roster page showing, so the transfer page is shown again for the
        // key clicks to reach it.
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        QCOMPARE(m_d->transfers()->itemCount(), 4);
        QTest::keyClick(m_d->page, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(listColumn(m_d->transfers(), kAccountColumn), QStringList{account(5)});
        QCOMPARE(m_d->text(P::IDC_COUNT), QStringLiteral("1"));
        QCOMPARE(m_d->text(P::IDC_TOTAL), QStringLiteral("1.00"));
        QTest::keyClick(m_d->page, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m_d->transfers()->itemCount(), 4);
        QCOMPARE(m_d->text(P::IDC_TOTAL), QStringLiteral("301.00"));
    }

    // "110001" is typed before one row is taken over. Afterwards the results list only account(1),
    // which that text matches (account(5) ends in 110005), and the search field is left empty.
    void oneRowSearchesTheShownSearchText()
    {
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(2))});
        openWindow();
        m_f.showPage(CVelmoraDlg::IDC_SHOW_TRANSFER);
        m_d->add(payee(account(5), QStringLiteral("名字")));
        m_d->type(P::IDC_SEARCH_TEXT, QStringLiteral("110001"));
        m_f.sendRows({0}, R::IDC_ADD_TRANSFER);
        QCOMPARE(m_d->transfers()->itemCount(), 2);
        QCOMPARE(listColumn(m_d->results(), kAccountColumn), QStringList{account(1)});
        QCOMPARE(m_d->text(P::IDC_SEARCH_TEXT), QString());
    }

    void rowsGoneElsewhereChangeNothing()
    {
        m_f.seed({rosterPayee(account(1)), rosterPayee(account(2)), rosterPayee(account(3))});
        openWindow();
        // Another copy deletes the second row and adds one: by ordinal, rows 1 and 2
        // would now name the third payee and the new one.
        m_f.otherCopy(
            "DELETE FROM VELM_PAYMENT WHERE rowid=2;"
            "INSERT INTO VELM_PAYMENT(account, name, purpose, money) VALUES('6222999999999', '新', '货款', '9.00');");
        // When the window loaded, positions 1 and 2 named rowids 2 and 3. Rowid 2 is now gone, so
        // only account 3 is taken over, with no message.
        m_f.sendRows({1, 2}, R::IDC_ADD_TRANSFER);
        QCOMPARE(listColumn(m_d->transfers(), kAccountColumn), QStringList{account(3)});
        QVERIFY(m_d->prompts.records.empty());

        // Editing the deleted row shows the transfer page but loads nothing: the account is empty,
        // confirm stays enabled and the caption stays in add mode.
        m_f.sendRows({1}, R::IDC_MODIFY);
        QCOMPARE(m_f.window->visiblePage(), Page::Transfer);
        QCOMPARE(m_d->text(P::IDC_ACCOUNT), QString());
        QVERIFY(m_d->enabled(P::IDC_CONFIRM));
        QCOMPARE(caption(), QStringLiteral("添加到账户名册"));
    }

    void burstWithRejectedRowsIsHandledInTurn()
    {
        // Every third row has no amount, every fifth repeats an earlier payee.
        std::vector<QStringList> rows;
        QStringList accepted;
        int rejected = 0;
        // Rows with i % 3 == 2 carry "0.00" and are refused. Rows with i % 5 == 4 reuse account
        // i−1 and are refused only if row i−1 was accepted. For example, i=4 repeats the accepted
        // account(3) and is refused, whereas i=9 repeats account(8), which had no amount, so it is
        // accepted under account(8).
        for (int i = 0; i < 300; ++i) {
            const bool noAmount = i % 3 == 2;
            const bool repeat = i % 5 == 4;
            rows.push_back(rosterPayee(account(repeat ? i - 1 : i), QStringLiteral("货款"),
                                       noAmount ? QStringLiteral("0.00") : QStringLiteral("1.00")));
            const bool repeatOfAccepted = repeat && (i - 1) % 3 != 2;
            if (noAmount || repeatOfAccepted)
                ++rejected;
            else
                accepted << account(repeat ? i - 1 : i);
        }
        m_f.seed(rows);
        openWindow();
        m_d->prompts.spinEventLoop = true;  // every message box delivers what is posted meanwhile
        m_f.showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        // Selecting all 300 rows and clicking 加入转账 sends one large request. QTRY_VERIFY then waits
        // until the result list shows, which is the end of the handling.
        rosterList()->selectAll();
        m_f.clickRoster(R::IDC_ADD_TRANSFER);
        QTRY_VERIFY(m_d->visible(P::IDC_RESULT_LIST));

        QCOMPARE(listColumn(m_d->transfers(), kAccountColumn), accepted);
        // Each rejected row produces exactly one prompt.
        QCOMPARE(int(m_d->prompts.records.size()), rejected);
        for (const PromptRecord &record : m_d->prompts.records)
            QCOMPARE(record.nesting, 0);  // no request was handled inside another's message box
        // The result list and the count show only the accepted rows, in roster order.
        QCOMPARE(m_d->results()->itemCount(), accepted.size());
        QCOMPARE(m_d->text(P::IDC_COUNT), QString::number(accepted.size()));
    }
};

QTEST_MAIN(TestRosterLink)
#include "test_roster_link.moc"
