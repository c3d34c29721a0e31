// The bank lookup driven as a user: "查询" beside the head-office or branch name on the
// transfer page, the lookup dialog's lists, their twin selection, "确定" and "取消",
// and the page's two messages, over a small directory written by the test.

#include "storage/cpp_sqlite3_db.h"
#include "support/modal_driver.h"
#include "transfer/bank_query_dialog.h"
#include "transfer/page_driver.h"

#include <QAction>
#include <QTimer>

using P = CDlgPayment;
using Q = CBankQueryDlg;

namespace {

// Rows in table order. Two branches share a name; one branch has no number, and its
// name holds a character outside code page 936.
const std::vector<const char *> kDirectory = {
    "CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128))",
    "CREATE TABLE VELM_BRANCH(branch_no TEXT(32), branch_name TEXT(128), bank_no TEXT(32))",
    "INSERT INTO VELM_BANK VALUES('102100099996', '中国工商银行')",
    "INSERT INTO VELM_BANK VALUES('103100000026', '中国农业银行')",
    "INSERT INTO VELM_BANK VALUES('313100000013', '汇丰银行HSBC')",
    "INSERT INTO VELM_BANK VALUES('105100000017', '中国建设银行')",
    "INSERT INTO VELM_BRANCH VALUES('102290012345', '工商银行城东支行', NULL)",
    "INSERT INTO VELM_BRANCH VALUES('103290000011', '农业银行城西分理处', NULL)",
    "INSERT INTO VELM_BRANCH VALUES('102290012346', '工商银行城东支行', NULL)",
    "INSERT INTO VELM_BRANCH VALUES('501290000012', 'HSBC上海分行', NULL)",
    "INSERT INTO VELM_BRANCH VALUES(NULL, '建设银行鿏城支行', NULL)",
};

// Runs each statement in order on the database file at path; insertion order matters, since the
// lookup lists rows in reverse of it.
void writeDatabase(const QString &path, const std::vector<const char *> &statements)
{
    CppSQLite3DB db;
    db.open(path);
    for (const char *sql : statements)
        db.execute(sql);
}

// What the open dialog shows.
struct Lists {
    QStringList names, numbers;
    // -1 is what QComboBox reports when a list has no current item.
    int nameSelection = -1, numberSelection = -1;
    // Each is true only when both lists of that lookup are enabled.
    bool headOfficeEnabled = false, branchEnabled = false;
};

QStringList itemsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Reads the head-office lists when headOffices is true and the branch lists otherwise; the two
// enabled flags are read for both lookups either way.
Lists listsOf(const Q &dialog, bool headOffices)
{
    const auto *names = dialog.itemAs<QComboBox>(headOffices ? Q::IDC_HEADOFFICE_NAMES : Q::IDC_BRANCH_NAMES);
    const auto *numbers = dialog.itemAs<QComboBox>(headOffices ? Q::IDC_HEADOFFICE_NOS : Q::IDC_BRANCH_NOS);
    Lists lists;
    lists.names = itemsOf(names);
    lists.numbers = itemsOf(numbers);
    lists.nameSelection = names->currentIndex();
    lists.numberSelection = numbers->currentIndex();
    lists.headOfficeEnabled =
        dialog.isItemEnabled(Q::IDC_HEADOFFICE_NAMES) && dialog.isItemEnabled(Q::IDC_HEADOFFICE_NOS);
    lists.branchEnabled = dialog.isItemEnabled(Q::IDC_BRANCH_NAMES) && dialog.isItemEnabled(Q::IDC_BRANCH_NOS);
    return lists;
}

// The four bank texts of the page: head-office name and number, branch name and number.
QStringList bankTexts(const PageDriver &d)
{
    // The order matches kTypedBefore and the handedBack lists of twinSelectionAndOk.
    return {d.text(P::IDC_HEADOFFICE_NAME), d.text(P::IDC_HEADOFFICE_NO), d.text(P::IDC_BRANCH_NAME),
            d.text(P::IDC_BRANCH_NO)};
}

// Texts typed into the four bank fields before a lookup, so a comparison shows whether the lookup
// replaced or emptied them.
const QStringList kTypedBefore = {QStringLiteral("旧总行"), QStringLiteral("111"), QStringLiteral("旧网点"),
                                  QStringLiteral("222")};

// A new other-bank entry in the given mode, all four bank texts filled (the fields of
// the other mode keep theirs when the mode changes), the key typed last.
void enterOtherBank(PageDriver &d, int mode, const QString &key)
{
    d.click(P::IDC_NEW);
    d.click(P::IDC_BANK_OTHER);
    // Branch fields are filled in mode 普通 and head-office fields in mode 实时, and only then is the
    // requested mode chosen.
    d.click(P::IDC_MODE_NORMAL);
    d.type(P::IDC_BRANCH_NAME, kTypedBefore[2]);
    d.type(P::IDC_BRANCH_NO, kTypedBefore[3]);
    d.click(P::IDC_MODE_REALTIME);
    d.type(P::IDC_HEADOFFICE_NAME, kTypedBefore[0]);
    d.type(P::IDC_HEADOFFICE_NO, kTypedBefore[1]);
    // IDC_MODE_REALTIME + mode picks the radio button, so the three mode ids must run
    // consecutively in the order 实时, 普通, 加急.
    d.click(P::IDC_MODE_REALTIME + mode);
    // The key goes into the name field that this mode's lookup searches.
    d.type(mode == ModeRealTime ? P::IDC_HEADOFFICE_NAME : P::IDC_BRANCH_NAME, key);
}

int queryButton(int mode)
{
    // Only mode 实时 uses the head-office lookup; 普通 and 加急 both use the branch lookup.
    return mode == ModeRealTime ? P::IDC_QUERY_HEADOFFICE : P::IDC_QUERY_BRANCH;
}

// Clicks "查询" on the page and acts on the lookup dialog it opens, which the action closes.
bool inLookupDialog(PageDriver &d, int button, const std::function<void(Q &)> &action)
{
    bool wasLookup = false;
    ModalDriver driver;
    // The handler is set before the click because the lookup dialog opens during it; any other
    // modal is ignored, which leaves wasLookup false.
    driver.runWhenModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<Q *>(modal)) {
            wasLookup = true;
            action(*dialog);
        }
    });
    d.click(button);
    // True only when the driver saw a modal finish and that modal was the lookup dialog.
    return driver.waitUntilFinished() && wasLookup;
}

// Clicks a button of the page and reports whether a modal dialog opened (closing it).
bool clickOpensDialog(PageDriver &d, int id)
{
    bool opened = false;
    // A timer polling every 10 ms rejects any modal that opens, so the click cannot block the
    // test.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            qobject_cast<QDialog *>(modal)->reject();
        }
    });
    watch.start();
    d.click(id);
    // Lets the timer tick a few times after the click returns, catching a dialog that opens late.
    QTest::qWait(50);
    return opened;
}

}  // namespace

class TestBankLookup : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

    // The page's directory handle moved to a database written by the test.
    void useDirectory(const QString &name, const std::vector<const char *> &statements)
    {
        const QString path = m_fixture.data().filePath(name);
        // The file is written in full before the page's handle opens it, so the handle sees the
        // finished tables.
        writeDatabase(path, statements);
        m_fixture.driver().page->directoryDatabase().open(path);
    }

    // The bank's list of a head office and a branch the test directory lacks; its path.
    QString writeBankList()
    {
        const QString list = m_fixture.data().filePath(QStringLiteral("list.csv"));
        QFile file(list);
        // An empty path means the file could not be written; callers check it with QVERIFY.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // Head office 102100099996 is already in the test directory; the branch 工商银行澄禾支行 under it
        // is not.
        file.write(QStringLiteral("行号,行名,总行行号\n102100099996,中国工商银行,102100099996\n"
                                  "102290012341,工商银行澄禾支行,102100099996\n")
                       .toUtf8());
        return list;
    }

private slots:
    void initTestCase() { useTestDialogs(); }

    void init()
    {
        // Each test starts from a new page whose directory handle is on kDirectory; a test may
        // then swap or close it.
        m_fixture.start();
        useDirectory(QStringLiteral("directory.WDB"), kDirectory);
    }

    void cleanup() { m_fixture.stop(); }

    void lookupLists_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("numbers");
        const QString branchA = QStringLiteral("工商银行城东支行");
        // Rows come back in reverse insertion order, so 中国建设银行, inserted last, leads, and names
        // and numbers stay paired by position.
        QTest::newRow("head offices, empty key: all, last returned on top")
            << int(ModeRealTime) << QString()
            << QStringList{"中国建设银行", "汇丰银行HSBC", "中国农业银行", "中国工商银行"}
            << QStringList{"105100000017", "313100000013", "103100000026", "102100099996"};
        // Latin letters match regardless of case: hsbc finds 汇丰银行HSBC.
        QTest::newRow("head offices, Latin letters in another case")
            << int(ModeRealTime) << "hsbc" << QStringList{"汇丰银行HSBC"} << QStringList{"313100000013"};
        QTest::newRow("head offices, no match") << int(ModeRealTime) << "花旗" << QStringList() << QStringList();
        // % and _ act as LIKE wildcards; the branch with no number shows an empty number item, so
        // both lists keep the same length.
        QTest::newRow("branches, % lists every row")
            << int(ModeNormal) << "%"
            << QStringList{"建设银行鿏城支行", "HSBC上海分行", branchA, "农业银行城西分理处", branchA}
            << QStringList{"", "501290000012", "102290012346", "103290000011", "102290012345"};
        // The key matches anywhere in a name, and both branches named 工商银行城东支行 appear, with their
        // numbers in the same order.
        QTest::newRow("branches, Chinese exact match, one name twice")
            << int(ModeUrgent) << "城东支行" << QStringList{branchA, branchA}
            << QStringList{"102290012346", "102290012345"};
        QTest::newRow("branches, _ stands for one character")
            << int(ModeNormal) << "城_支" << QStringList{branchA, branchA}
            << QStringList{"102290012346", "102290012345"};
        // Characters compare exactly: 東 does not match 东.
        QTest::newRow("branches, another form of a character does not match")
            << int(ModeNormal) << "城東" << QStringList() << QStringList();
        // A character that code page 936 cannot encode still matches, and its row's empty number
        // comes back as an empty item.
        QTest::newRow("branches, character outside code page 936")
            << int(ModeNormal) << "鿏" << QStringList{"建设银行鿏城支行"} << QStringList{""};
    }

    void lookupLists()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(QStringList, names);
        QFETCH(QStringList, numbers);
        PageDriver &d = m_fixture.driver();
        enterOtherBank(d, mode, key);
        const QStringList before = bankTexts(d);

        // Mode 实时 opens the head-office lookup, the other two modes the branch lookup.
        const bool headOffices = mode == ModeRealTime;
        Lists seen;
        Lists other;
        QVERIFY(inLookupDialog(d, queryButton(mode), [&](Q &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("银行信息查询"));
            seen = listsOf(dialog, headOffices);
            // The lookup not in use must come up empty as well as disabled.
            other = listsOf(dialog, !headOffices);
            // Closing with 取消 ends the modal, which inLookupDialog waits for.
            QTest::mouseClick(dialog.item(IDCANCEL), Qt::LeftButton);
        }));

        QCOMPARE(seen.names, names);
        QCOMPARE(seen.numbers, numbers);
        // Both lists preselect their first row when there is any; with no rows both report -1.
        const int preselected = names.isEmpty() ? -1 : 0;
        QCOMPARE(seen.nameSelection, preselected);
        QCOMPARE(seen.numberSelection, preselected);
        QCOMPARE(seen.headOfficeEnabled, headOffices);
        QCOMPARE(seen.branchEnabled, !headOffices);
        QVERIFY(other.names.isEmpty() && other.numbers.isEmpty());
        QCOMPARE(bankTexts(d), before);  // "取消" changes nothing
        // The whole round trip showed no message box.
        QVERIFY(d.prompts.records.empty());
    }

    // The user picks a position in one list; its twin follows by position (the two
    // branches of one name tell apart only by it), and "确定" hands the pair back with
    // the other lookup's two texts emptied.
    void twinSelectionAndOk_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("picked");    // the list the user picks in
        QTest::addColumn<int>("position");  // -1: no pick
        QTest::addColumn<QStringList>("handedBack");
        // Key 中国 lists 中国建设银行, 中国农业银行, 中国工商银行; position 1 is 中国农业银行, whose number 103100000026
        // sits at the same position.
        QTest::newRow("head-office name picks its number")
            << int(ModeRealTime) << "中国" << int(Q::IDC_HEADOFFICE_NAMES) << 1
            << QStringList{"中国农业银行", "103100000026", "", ""};
        QTest::newRow("head-office number picks its name") << int(ModeRealTime) << "中国" << int(Q::IDC_HEADOFFICE_NOS)
                                                           << 2 << QStringList{"中国工商银行", "102100099996", "", ""};
        // With key % the branches list as in lookupLists; position 4 is the second 工商银行城东支行, told
        // apart only by number 102290012345.
        QTest::newRow("branch name picks its number") << int(ModeNormal) << "%" << int(Q::IDC_BRANCH_NAMES) << 4
                                                      << QStringList{"", "", "工商银行城东支行", "102290012345"};
        QTest::newRow("branch number picks its name") << int(ModeUrgent) << "%" << int(Q::IDC_BRANCH_NOS) << 3
                                                      << QStringList{"", "", "农业银行城西分理处", "103290000011"};
        // Without a pick the preselected first pair, with number 102290012346, is handed back.
        QTest::newRow("preselected pair") << int(ModeNormal) << "城东" << int(Q::IDC_BRANCH_NAMES) << -1
                                          << QStringList{"", "", "工商银行城东支行", "102290012346"};
        // No match hands back four empty texts: the head-office texts are emptied as well as the
        // branch texts typed before.
        QTest::newRow("no match empties the lookup's texts too")
            << int(ModeRealTime) << "花旗" << int(Q::IDC_HEADOFFICE_NAMES) << -1 << QStringList{"", "", "", ""};
    }

    void twinSelectionAndOk()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(int, picked);
        QFETCH(int, position);
        QFETCH(QStringList, handedBack);
        PageDriver &d = m_fixture.driver();
        enterOtherBank(d, mode, key);

        // The twin is the other list of the same lookup: a name list pairs with its number list.
        const int twin = picked == Q::IDC_HEADOFFICE_NAMES ? Q::IDC_HEADOFFICE_NOS
                         : picked == Q::IDC_HEADOFFICE_NOS ? Q::IDC_HEADOFFICE_NAMES
                         : picked == Q::IDC_BRANCH_NAMES   ? Q::IDC_BRANCH_NOS
                                                           : Q::IDC_BRANCH_NAMES;
        // -2 marks that the action never ran.
        int twinAfterPick = -2;
        QVERIFY(inLookupDialog(d, queryButton(mode), [&](Q &dialog) {
            auto *list = dialog.itemAs<QComboBox>(picked);
            // Focus first so the Down keys reach this list; each moves one row down from the
            // preselected row 0.
            list->setFocus();
            for (int i = 0; i < position; ++i)  // down from the preselected first item
                QTest::keyClick(list, Qt::Key_Down);
            // Read before 确定, so the pairing is checked inside the dialog and not only through the
            // texts handed back.
            twinAfterPick = dialog.curSel(twin);
            QTest::mouseClick(dialog.item(IDOK), Qt::LeftButton);
        }));

        // With no pick only the handed-back texts are checked.
        if (position >= 0)
            QCOMPARE(twinAfterPick, position);
        QCOMPARE(bankTexts(d), handedBack);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("取消") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, how);
        PageDriver &d = m_fixture.driver();
        enterOtherBank(d, ModeNormal, QStringLiteral("%"));
        const QStringList before = bankTexts(d);
        QVERIFY(inLookupDialog(d, P::IDC_QUERY_BRANCH, [&](Q &dialog) {
            // Moves the selection first, so a cancel that applied it would change the branch
            // texts.
            QTest::keyClick(dialog.item(Q::IDC_BRANCH_NAMES), Qt::Key_Down);
            if (how == u"button")
                QTest::mouseClick(dialog.item(IDCANCEL), Qt::LeftButton);
            else if (how == u"escape")
                QTest::keyClick(dialog.item(Q::IDC_BRANCH_NAMES), Qt::Key_Escape);
            else
                dialog.close();
        }));
        QCOMPARE(bankTexts(d), before);
    }

    // Steps before the dialog: the table test, the mode, the branch key. None opens it.
    void messagesAndSilentButtons_data()
    {
        QTest::addColumn<QString>("directory");  // "kept", "no tables", "not open"
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");  // empty: none
        const QString missing = QStringLiteral("无可查询银行信息");
        // An empty branch key gives a prompt for a condition instead of the dialog.
        QTest::newRow("branch, empty name")
            << "kept" << int(ModeNormal) << QString() << int(P::IDC_QUERY_BRANCH) << "请在开户网点填写查询条件";
        // A lookup button that belongs to the other mode neither opens the dialog nor shows a
        // message.
        QTest::newRow("head office in mode 普通")
            << "kept" << int(ModeNormal) << "城东" << int(P::IDC_QUERY_HEADOFFICE) << QString();
        QTest::newRow("branch in mode 实时")
            << "kept" << int(ModeRealTime) << "银行" << int(P::IDC_QUERY_BRANCH) << QString();
        QTest::newRow("head office, no directory tables")
            << "no tables" << int(ModeRealTime) << "银行" << int(P::IDC_QUERY_HEADOFFICE) << missing;
        // The table check comes first: with no tables, even a button of the other mode or an empty
        // key gives 无可查询银行信息.
        QTest::newRow("branch, no directory tables, before the mode")
            << "no tables" << int(ModeRealTime) << "银行" << int(P::IDC_QUERY_BRANCH) << missing;
        QTest::newRow("branch, no directory tables, before the key")
            << "no tables" << int(ModeNormal) << QString() << int(P::IDC_QUERY_BRANCH) << missing;
        QTest::newRow("head office, directory not open")
            << "not open" << int(ModeRealTime) << "银行" << int(P::IDC_QUERY_HEADOFFICE) << missing;
        QTest::newRow("branch, directory not open")
            << "not open" << int(ModeUrgent) << "城东" << int(P::IDC_QUERY_BRANCH) << missing;
    }

    void messagesAndSilentButtons()
    {
        QFETCH(QString, directory);
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(int, button);
        QFETCH(QString, message);
        PageDriver &d = m_fixture.driver();
        if (directory == u"no tables") {
            // No statements give a database with neither VELM_BANK nor VELM_BRANCH.
            useDirectory(QStringLiteral("empty.WDB"), {});
        } else if (directory == u"not open") {
            d.page->directoryDatabase().close();  // as a failed open at start leaves it
        }
        enterOtherBank(d, mode, key);
        const QStringList before = bankTexts(d);

        // The click must not open a modal; a message, if any, is recorded by the scripted prompts
        // instead.
        QVERIFY(!clickOpensDialog(d, button));
        QStringList expected;
        // boxLine's defaults give the 提示 caption, an OK button and no icon.
        if (!message.isEmpty())
            expected << boxLine(message);
        QCOMPARE(d.prompts.boxLines(), expected);
        QCOMPARE(bankTexts(d), before);
    }

    // A read that fails half-way keeps the rows read before it, selects nothing and says
    // why, once, instead of passing for a short list.
    void storageErrorWhileTheListsFill()
    {
        PageDriver &d = m_fixture.driver();
        // VELM_BRANCH is a view whose third row takes abs of the smallest 64-bit integer, which
        // SQLite reports as integer overflow, after two good rows.
        useDirectory(QStringLiteral("failing.WDB"),
                     {"CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128))",
                      "CREATE TABLE rows(branch_no TEXT(32), branch_name TEXT(128))",
                      "INSERT INTO rows VALUES('102290012345', '工商银行城东支行')",
                      "INSERT INTO rows VALUES('103290000011', '农业银行城西支行')",
                      // the third row fails to compute its name
                      "CREATE VIEW VELM_BRANCH AS SELECT branch_no, branch_name FROM rows "
                      "UNION ALL SELECT '1', abs(-9223372036854775807 - 1)"});
        enterOtherBank(d, ModeNormal, QStringLiteral("支行"));

        Lists seen;
        QStringList promptsWhileOpen;
        QVERIFY(inLookupDialog(d, P::IDC_QUERY_BRANCH, [&](Q &dialog) {
            seen = listsOf(dialog, false);
            // Read while the dialog is still open, so the warning is shown during the fill and not
            // after the dialog returns.
            promptsWhileOpen = d.prompts.boxLines();
            QTest::mouseClick(dialog.item(IDCANCEL), Qt::LeftButton);
        }));

        QCOMPARE(promptsWhileOpen,
                 QStringList{boxLine(QStringLiteral("SQLITE_ERROR[1]: integer overflow"), MessageIcon::Warning)});
        // The two rows read before the failure, in reverse order as elsewhere.
        QCOMPARE(seen.names, (QStringList{"农业银行城西支行", "工商银行城东支行"}));
        QCOMPARE(seen.numbers, (QStringList{"103290000011", "102290012345"}));
        // Unlike a complete read, neither list preselects a row.
        QCOMPARE(seen.nameSelection, -1);
        QCOMPARE(seen.numberSelection, -1);
        // Still one box after the dialog closed: the failure is reported once.
        QCOMPARE(d.prompts.boxLines().size(), 1);
    }

    // "更新银行目录…" in the lookup dialog: the list chosen, its summary confirmed, the lists
    // filled again from the new directory, which the page's handle then holds; "恢复原目录"
    // brings the one before back the same way.
    void updateAndRestoreFromTheLookupDialog()
    {
        PageDriver &d = m_fixture.driver();
        const QString list = writeBankList();
        QVERIFY(!list.isEmpty());
        enterOtherBank(d, ModeNormal, QStringLiteral("澄禾支行"));
        // Queues the list's path as the answer to the file dialog the update opens.
        d.prompts.answerFile(list);

        Lists before, after, restored;
        QVERIFY(inLookupDialog(d, P::IDC_QUERY_BRANCH, [&](Q &dialog) {
            before = listsOf(dialog, false);
            QTest::mouseClick(dialog.item(Q::IDC_UPDATE_DIRECTORY), Qt::LeftButton);
            after = listsOf(dialog, false);
            QTest::mouseClick(dialog.item(Q::IDC_RESTORE_DIRECTORY), Qt::LeftButton);
            restored = listsOf(dialog, false);
            QTest::mouseClick(dialog.item(IDCANCEL), Qt::LeftButton);
        }));

        // The test directory has no branch matching 澄禾支行.
        QCOMPARE(before.names, QStringList());
        QCOMPARE(after.names, QStringList{"工商银行澄禾支行"});
        QCOMPARE(after.numbers, QStringList{"102290012341"});
        QCOMPARE(restored.names, QStringList());  // the shipped VLM.WDB is back: no such branch
        const QStringList boxes = d.prompts.messageTexts();
        // Four boxes: the summary, the update's done message, the restore question and its done
        // message; no answers are queued, so both questions get IDOK.
        QCOMPARE(boxes.size(), 4);
        // Only the summary's two parts are checked, not its counts.
        QVERIFY2(boxes[0].startsWith(QStringLiteral("总行：新增")) && boxes[0].contains(QStringLiteral("网点：")),
                 qPrintable(boxes[0]));
        QCOMPARE(boxes.mid(1),
                 (QStringList{"银行目录已更新", "恢复上次更新前的银行目录？", "已恢复上次更新前的银行目录"}));
    }

    // The transfer list's menu reaches the update whatever the entry holds, and the batch's
    // marks follow the directory in use.
    void updateAndRestoreFromTheListMenu()
    {
        PageDriver &d = m_fixture.driver();
        const QString list = writeBankList();
        QVERIFY(!list.isEmpty());
        // The row's branch 102290012341 is in the bank list but not in the test directory.
        d.addRows(
            {cells("跨行转账", "9912300000004", "赵六", "102290012341", "工商银行澄禾支行", "1.00", "普通", "工资")});
        // After F7 the page counts one row to check, the row whose branch the directory in use
        // lacks.
        QTest::keyClick(d.page, Qt::Key_F7);
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：1笔"));

        // Finds a list menu action by its text, null when there is none.
        const auto action = [&](const QString &text) {
            for (QAction *a : d.transfers()->actions())
                if (a->text() == text)
                    return a;
            return static_cast<QAction *>(nullptr);
        };
        QVERIFY(action(QStringLiteral("更新银行目录…")) && action(QStringLiteral("恢复原目录")));
        d.prompts.answerFile(list);
        action(QStringLiteral("更新银行目录…"))->trigger();
        // With the new directory the branch is known and no row is marked; restoring brings the
        // one mark back.
        QCOMPARE(d.text(P::IDC_MARKED), QString());
        action(QStringLiteral("恢复原目录"))->trigger();
        QCOMPARE(d.text(P::IDC_MARKED), QStringLiteral("需核对：1笔"));
    }
};

QTEST_MAIN(TestBankLookup)
#include "test_bank_lookup.moc"
