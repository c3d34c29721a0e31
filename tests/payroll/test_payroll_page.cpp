// The payroll page driven as a user: its modes, the entry checks, the employee-id
// rule, deleting, totals and the field limits.

#include "payroll_driver.h"
#include "platform/app_messages.h"
#include "print/pre_parent.h"
#include "support/modal_driver.h"

#include <QAbstractButton>

namespace {

// Controls whose enabled state the modes set.
const QList<int> kModeControls = {P::IDC_EMPLOYEE_ID, P::IDC_ACCOUNT,       P::IDC_ACCOUNT_NAME, P::IDC_AMOUNT,
                                  P::IDC_REMARK,      P::IDC_NEW,           P::IDC_MODIFY,       P::IDC_DELETE,
                                  P::IDC_IMPORT_TEXT, P::IDC_IMPORT_EXCEL,  P::IDC_CONFIRM,      P::IDC_CANCEL,
                                  P::IDC_EXPORT_TEXT, P::IDC_PRINT,         P::IDC_EXPORT_EXCEL, P::IDC_PAYROLL_LIST,
                                  P::IDC_OPEN_ROSTER, P::IDC_ADD_TO_ROSTER, P::IDC_QUERY_ROSTER};

// Collects the controls in kModeControls that the driver reports enabled and sorts their ids.
// Comparing against sorted() then ignores the order in which a test lists them.
QList<int> enabledOf(const PayrollDriver &d)
{
    QList<int> ids;
    for (int id : kModeControls) {
        if (d.enabled(id))
            ids << id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Sorts a copy of an expected list so that tests can write the controls in any order.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The five entry fields in form order, which is the same order as TypedPayroll and as a list row's
// columns.
const QList<int> kFields = {P::IDC_EMPLOYEE_ID, P::IDC_ACCOUNT, P::IDC_ACCOUNT_NAME, P::IDC_AMOUNT, P::IDC_REMARK};

// Reads the five fields' texts in form order. Tests use it to show that the fields were kept as
// typed or emptied.
QStringList fieldTexts(const PayrollDriver &d)
{
    QStringList texts;
    for (int id : kFields)
        texts << d.text(id);
    return texts;
}

// The application's main window as a recorder of the messages posted to it.
class MainWindowRecorder : public CDialogEx {
public:
    // Registers itself as the main window while it exists and unregisters when destroyed, so the
    // page's posted messages reach it only within the test that creates it.
    MainWindowRecorder() : CDialogEx(DialogTemplate{}) { setMainWindow(this); }
    ~MainWindowRecorder() override { setMainWindow(nullptr); }
    // Records each message as "message,wParam,lParam" and reports it handled.
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override
    {
        received << QStringLiteral("%1,%2,%3").arg(message).arg(wParam).arg(lParam);
        return true;
    }
    QStringList received;
};

// A batch of 10,000 amounts whose double-precision sum, shown with "%f" and cut,
// reads one cent less than the exact 256793855.84.
std::vector<QStringList> centOffBatch()
{
    // Because the seed is fixed, every run builds the same batch.
    std::vector<QStringList> rows;
    quint64 x = 12;
    for (int i = 0; i < 10000; ++i) {
        // Because the modulus is 2^31, x stays below 2^31, so the product with the multiplier fits
        // in a quint64 without wrapping.
        x = (x * 1103515245 + 12345) % (quint64(1) << 31);
        // The integer part is 1000 plus x mod 49000, giving 1000 to 48999. The cents come from the
        // bits of x above bit 15, taken mod 100 and padded to two digits, so 7 becomes "07".
        const QString amount =
            QStringLiteral("%1.%2").arg(1000 + x % 49000).arg((x >> 16) % 100, 2, 10, QLatin1Char('0'));
        rows.push_back({QString::number(i), QStringLiteral("6222"), QStringLiteral("某"), amount, QString()});
    }
    return rows;
}

}  // namespace

class TestPayrollPage : public QObject {
    Q_OBJECT
    PayrollFixture m_fixture;

private slots:
    // Installs the test dialogs once. init and cleanup then start and stop the fixture around each
    // test, so every test gets a fresh page.
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void startsIdleWithEmptyTotals()
    {
        PayrollDriver &d = m_fixture.driver();
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("0"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("0.00"));
        // A fresh page enables only 新增, the workbook import and the roster opener. The list, print
        // and export stay off while the list is empty.
        QCOMPARE(enabledOf(d), sorted({P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER}));
        const QStringList headers = {"员工编号", "账号", "账户", "金额", "备注"};
        QCOMPARE(d.list()->columnCount(), headers.size());
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(d.list()->columnHeader(c), headers[c]);
        // The account column is expected at exactly 240, while the remark column only has to be at
        // least 120 wide.
        QCOMPARE(d.list()->columnWidth(1), 240);
        QVERIFY(d.list()->columnWidth(4) >= 120);
        QVERIFY(d.prompts.records.empty());
    }

    // Which controls each step leaves enabled; the text buttons never.
    void modeTable_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> fields = kFields;
        // The idle set plus print, workbook export and the list itself. These three are enabled
        // only once the list holds entries.
        const QList<int> idleWithEntries = {P::IDC_NEW,   P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER,
                                            P::IDC_PRINT, P::IDC_EXPORT_EXCEL, P::IDC_PAYROLL_LIST};
        // In add mode the five fields, 确定, 取消 and the three roster buttons are enabled. With an
        // empty list, print stays off.
        QTest::newRow("新增, empty list") << QStringList{"new"}
                                          << fields
                                                 + QList<int>{P::IDC_CONFIRM, P::IDC_CANCEL, P::IDC_QUERY_ROSTER,
                                                              P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER};
        QTest::newRow("新增 keeps 打印") << QStringList{
            "add", "new"} << fields + QList<int>{P::IDC_CONFIRM,       P::IDC_CANCEL,      P::IDC_QUERY_ROSTER,
                                                 P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER, P::IDC_PRINT};
        QTest::newRow("确定") << QStringList{"add"} << idleWithEntries;
        QTest::newRow("取消 after 新增") << QStringList{"add", "new", "cancel"} << idleWithEntries;
        // Cancelling on an empty list returns the page to its startup set.
        QTest::newRow("取消 on an empty list")
            << QStringList{"new", "cancel"} << QList<int>{P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER};
        // Clicking an entry in idle mode adds 修改, 删除 and the add-to-roster button to the idle set.
        QTest::newRow("entry click") << QStringList{
            "add", "click"} << idleWithEntries + QList<int>{P::IDC_MODIFY, P::IDC_DELETE, P::IDC_ADD_TO_ROSTER};
        QTest::newRow("修改") << QStringList{"add", "click", "modify"}
                              << fields + QList<int>{P::IDC_DELETE,       P::IDC_CONFIRM,       P::IDC_CANCEL,
                                                     P::IDC_QUERY_ROSTER, P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER,
                                                     P::IDC_PAYROLL_LIST};
        // Confirming a change returns the page to the same idle set as after a plain add.
        QTest::newRow("修改 then 确定") << QStringList{"add", "click", "modify", "confirm"} << idleWithEntries;
    }

    void modeTable()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, expected);
        PayrollDriver &d = m_fixture.driver();
        // Runs the steps in the order given, and any unknown step name is skipped. d.add itself
        // clicks 新增, types an entry and confirms it.
        for (const QString &step : steps) {
            if (step == "add")
                d.add(employee("E1"));
            else if (step == "new")
                d.click(P::IDC_NEW);
            else if (step == "cancel")
                d.click(P::IDC_CANCEL);
            else if (step == "click")
                d.clickRow(d.list(), 0);
            else if (step == "modify")
                d.click(P::IDC_MODIFY);
            else if (step == "confirm")
                d.click(P::IDC_CONFIRM);
        }
        QCOMPARE(enabledOf(d), sorted(expected));
        // None of the steps in the table may raise a prompt.
        QVERIFY(d.prompts.records.empty());
    }

    // The first failing check is shown alone; the page stays in add mode with the fields as typed.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");  // typed; the field rewrites it on focus loss
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");  // where the caret goes, the field's text selected
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "请输入员工编号" << int(P::IDC_EMPLOYEE_ID);
        QTest::newRow("account empty") << "E1"
                                       << ""
                                       << ""
                                       << ""
                                       << "请输入收款账号" << int(P::IDC_ACCOUNT);
        QTest::newRow("name empty") << "E1"
                                    << "62"
                                    << ""
                                    << ""
                                    << "请输入收款户名" << int(P::IDC_ACCOUNT_NAME);
        QTest::newRow("amount emptied becomes 0.00") << "E1"
                                                     << "62"
                                                     << "张三"
                                                     << ""
                                                     << "请输入金额" << int(P::IDC_AMOUNT);
        QTest::newRow("0.00") << "E1"
                              << "62"
                              << "张三"
                              << "0.00"
                              << "请输入金额" << int(P::IDC_AMOUNT);
        QTest::newRow("0") << "E1"
                           << "62"
                           << "张三"
                           << "0"
                           << "请输入金额" << int(P::IDC_AMOUNT);
        QTest::newRow("00.00") << "E1"
                               << "62"
                               << "张三"
                               << "00.00"
                               << "请输入金额" << int(P::IDC_AMOUNT);
        QTest::newRow(".") << "E1"
                           << "62"
                           << "张三"
                           << "."
                           << "请输入金额" << int(P::IDC_AMOUNT);
    }

    void checksInOrder()
    {
        QFETCH(QString, id);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(int, field);
        PayrollDriver &d = m_fixture.driver();
        // 新增 comes first because the fields are enabled only in add mode.
        d.click(P::IDC_NEW);
        // The remark is filled so it cannot take part in which check fails.
        d.typeEntry({id, account, name, amount, "备注"});
        // The texts are read after typeEntry has moved the focus, so they already hold the amount
        // field's rewritten form. For example, an emptied amount reads "0.00", and after the
        // failed 确定 that is the text expected to remain.
        const QStringList typed = fieldTexts(d);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(message)});
        QCOMPARE(d.list()->itemCount(), 0);
        QCOMPARE(fieldTexts(d), typed);
        QVERIFY(d.enabled(P::IDC_CONFIRM) && d.enabled(P::IDC_EMPLOYEE_ID));
        // The caret goes to the field of the failing check with its whole text selected, which is
        // why the selection must equal the field's full text.
        QCOMPARE(d.focused(), d.editorOf(field));
        QCOMPARE(qobject_cast<QLineEdit *>(d.focused())->selectedText(), d.text(field));
    }

    // A minus sign cannot be typed; pasted, "-1" is refused like "0.00".
    void pastedAmountMustBePositive_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("1.2.3") << "1.2.3" << false;
        QTest::newRow("0.01") << "0.01" << true;
    }

    void pastedAmountMustBePositive()
    {
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        PayrollDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        d.typeEntry(employee("E1"));
        // Pasting goes around the typing filter, so texts the field would not let through as keys
        // reach the check.
        d.paste(P::IDC_AMOUNT, amount);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.list()->itemCount(), accepted ? 1 : 0);
        QCOMPARE(d.prompts.boxLines(), accepted ? QStringList() : QStringList{boxLine("请输入金额")});
    }

    void newEntryWithATakenIdIsDiscarded()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "10.00"));
        // "e1" differs from "E1" only in letter case and is added as a new id without any prompt.
        d.add(employee("e1", "20.00"));  // letter case makes another id
        QVERIFY(d.prompts.records.empty());
        // The taken id brings up an information box. The list keeps its two rows, the fields are
        // emptied and the page goes back to idle, with the total 10.00 + 20.00 = 30.00.
        d.add(employee("E1", "30.00"));
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine("已经添加此员工记录", MessageIcon::Information)});
        QCOMPARE(joinedRows(*d.list()),
                 (QStringList{"E1|6222000011112222|张三|10.00|", "e1|6222000011112222|张三|20.00|"}));
        // QStringList(5) is five empty strings, one for each field.
        QCOMPARE(fieldTexts(d), QStringList(5));
        QCOMPARE(enabledOf(d), sorted({P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER, P::IDC_PRINT,
                                       P::IDC_EXPORT_EXCEL, P::IDC_PAYROLL_LIST}));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("30.00"));
    }

    // 修改 overwrites the clicked entry; its own id is no duplicate, another entry's is.
    void changeKeepsOwnIdAndRefusesAnother()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "10.00"));
        d.add(employee("E2", "20.00"));
        // Clicking row 1 loads E2 into the fields, including its amount as stored.
        d.clickRow(d.list(), 1);
        QCOMPARE(fieldTexts(d), (QStringList{"E2", "6222000011112222", "张三", "20.00", ""}));
        d.click(P::IDC_MODIFY);
        d.type(P::IDC_AMOUNT, "25.5");
        d.type(P::IDC_REMARK, "奖金");
        // Moving the focus makes the amount field rewrite "25.5" as "25.50" before 确定, so the
        // total becomes 10.00 + 25.50 = 35.50.
        d.focus(P::IDC_EMPLOYEE_ID);
        d.click(P::IDC_CONFIRM);
        QVERIFY(d.prompts.records.empty());
        QCOMPARE(joinedRows(*d.list()),
                 (QStringList{"E1|6222000011112222|张三|10.00|", "E2|6222000011112222|张三|25.50|奖金"}));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("35.50"));

        d.clickRow(d.list(), 1);
        d.click(P::IDC_MODIFY);
        // E1 belongs to row 0, so the change is refused and row 1 keeps E2.
        d.type(P::IDC_EMPLOYEE_ID, "E1");
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine("已经添加此员工记录", MessageIcon::Information)});
        QCOMPARE(d.list()->itemText(1, 0), QStringLiteral("E2"));
    }

    // An amount typed over the whole old one is judged without it: ".8" over "12.50" is 0.80.
    void changeTypesTheAmountOverTheOldOne()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "12.50"));
        d.clickRow(d.list(), 0);
        d.click(P::IDC_MODIFY);
        // The typed text replaces "12.50" entirely, and on focus loss ".8" is written out as
        // "0.80".
        d.type(P::IDC_AMOUNT, ".8");
        d.focus(P::IDC_EMPLOYEE_ID);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.list()->itemText(0, 3), QStringLiteral("0.80"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("0.80"));
    }

    // In change mode a click on another entry makes it the one "确定" overwrites.
    void clickInChangeModeMovesTheEditPosition()
    {
        PayrollDriver &d = m_fixture.driver();
        for (const char *id : {"E1", "E2", "E3"})
            d.add(employee(id));
        d.clickRow(d.list(), 0);
        d.click(P::IDC_MODIFY);
        // A click in change mode loads E3, and the following 确定 writes row 2 while rows 0 and 1
        // keep their name.
        d.clickRow(d.list(), 2);
        QCOMPARE(d.text(P::IDC_EMPLOYEE_ID), QStringLiteral("E3"));
        d.type(P::IDC_ACCOUNT_NAME, "王五");
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.column(d.list(), 2), (QStringList{"张三", "张三", "王五"}));
    }

    void addModeLocksTheList()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1"));
        d.click(P::IDC_NEW);
        // In add mode a click on the list loads nothing: the id field stays empty and 删除 stays
        // off.
        d.clickRow(d.list(), 0);
        QCOMPARE(d.text(P::IDC_EMPLOYEE_ID), QString());
        QVERIFY(!d.enabled(P::IDC_DELETE));
    }

    void deleteSelected_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // Rows 0, 2 and 4 are selected. OK removes E1, E3 and E5, while Cancel keeps all five
        // rows.
        QTest::newRow("OK") << int(IDOK) << QStringList{"E2", "E4"};
        QTest::newRow("Cancel") << int(IDCANCEL) << QStringList{"E1", "E2", "E3", "E4", "E5"};
    }

    void deleteSelected()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        PayrollDriver &d = m_fixture.driver();
        for (const char *id : {"E1", "E2", "E3", "E4", "E5"})
            d.add(employee(id, "1.00"));
        d.clickRow(d.list(), 0);
        d.clickRow(d.list(), 2, Qt::ControlModifier);
        d.clickRow(d.list(), 4, Qt::ControlModifier);
        d.prompts.answerMessage(answer);
        d.click(P::IDC_DELETE);
        QCOMPARE(d.prompts.boxLines(),
                 QStringList{boxLine("确定删除此记录吗？", MessageIcon::Information, MessageButtons::OkCancel)});
        QCOMPARE(d.column(d.list(), 0), left);
        QCOMPARE(d.text(P::IDC_COUNT), QString::number(left.size()));
        // Every entry is 1.00, so the total is the number of rows left followed by ".00", for
        // example "2.00".
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("%1.00").arg(left.size()));
        // After OK, 修改 is disabled; after Cancel the page keeps the mode that enabled it.
        QCOMPARE(d.enabled(P::IDC_MODIFY), answer == IDCANCEL);  // Cancel keeps the mode
    }

    void deletingTheLastEntryEmptiesTheLabels()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1", "12.34"));
        d.clickRow(d.list(), 0);
        d.click(P::IDC_DELETE);
        QCOMPARE(d.list()->itemCount(), 0);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("0"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("0.00"));
        QVERIFY(!d.enabled(P::IDC_PAYROLL_LIST) && !d.enabled(P::IDC_PRINT) && !d.enabled(P::IDC_EXPORT_EXCEL));
    }

    void deleteWithoutSelectionAsksNothing()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1"));
        d.click(P::IDC_NEW);
        d.type(P::IDC_EMPLOYEE_ID, "E9");
        // Forces 删除 on while in add mode with no row selected. The click then asks nothing, keeps
        // the row, empties the typed id and leaves 新增 enabled.
        d.page->enableItem(P::IDC_DELETE, true);
        d.click(P::IDC_DELETE);
        QVERIFY(d.prompts.records.empty());
        QCOMPARE(d.list()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_EMPLOYEE_ID), QString());
        QVERIFY(d.enabled(P::IDC_NEW));
    }

    // Totals are exact sums cut to two decimals; the labels always count the list as it is.
    void totals_data()
    {
        QTest::addColumn<std::vector<QStringList>>("rows");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("total");
        // Builds a five-column row that differs only in its amount text.
        const auto row = [](const char *amount) {
            return QStringList{"E", "62", "某", QString::fromLatin1(amount), ""};
        };
        // Expects the exact 0.30, and 1.999 is cut down to 1.99 rather than rounded to 2.00.
        QTest::newRow("0.10 + 0.20") << std::vector<QStringList>{row("0.10"), row("0.20")} << "2"
                                     << "0.30";
        QTest::newRow("1.999 cut") << std::vector<QStringList>{row("1.999")} << "1"
                                   << "1.99";
        // All three rows are counted, but only "5元" adds anything: a text's leading number counts,
        // and text with no number adds nothing.
        QTest::newRow("texts without a number") << std::vector<QStringList>{row("abc"), row(""), row("5元")} << "3"
                                                << "5.00";
        QTest::newRow("a double sum a cent off") << centOffBatch() << "10000"
                                                 << "256793855.84";
        QTest::newRow("empty list") << std::vector<QStringList>{} << "0"
                                    << "0.00";
    }

    void totals()
    {
        QFETCH(std::vector<QStringList>, rows);
        QFETCH(QString, count);
        QFETCH(QString, total);
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E0", "7.00"));
        // Replaces the E0 row outright. Clicking 新增 and then 取消 makes the page recount the labels
        // from the list as it stands.
        d.list()->replaceRows(rows);  // as an import leaves them
        d.click(P::IDC_NEW);
        d.click(P::IDC_CANCEL);
        QCOMPARE(d.text(P::IDC_COUNT), count);
        QCOMPARE(d.text(P::IDC_TOTAL), total);
    }

    void fieldLimitsAndKinds()
    {
        PayrollDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        // Ten CJK characters and ten Latin letters make twenty, so the typed "K" is the
        // twenty-first character and is dropped. The limit counts characters, not bytes.
        const QString twenty = QStringLiteral("一二三四五六七八九十ABCDEFGHIJ");
        for (int id : {P::IDC_EMPLOYEE_ID, P::IDC_REMARK}) {
            d.type(id, twenty + "K");
            QCOMPARE(d.text(id), twenty);
        }
        // The account field keeps only digits, so "62a2-2 " becomes "6222".
        d.type(P::IDC_ACCOUNT, "62a2-2 ");
        QCOMPARE(d.text(P::IDC_ACCOUNT), QStringLiteral("6222"));
        // The amount is rewritten with two decimals when the focus leaves it, so "12.5" becomes
        // "12.50".
        d.type(P::IDC_AMOUNT, "12.5");
        d.focus(P::IDC_REMARK);
        QCOMPARE(d.text(P::IDC_AMOUNT), QStringLiteral("12.50"));
    }

    void openRosterPostsToTheMainWindow()
    {
        // The recorder is built before the click so that it is the main window the page posts to.
        MainWindowRecorder mainWindow;
        PayrollDriver &d = m_fixture.driver();
        d.click(P::IDC_OPEN_ROSTER);
        // Nothing has arrived when the click returns. Only after the posted events are delivered
        // is exactly one message with zero parameters expected.
        QVERIFY(mainWindow.received.isEmpty());  // posted: handled after the click returned
        QCoreApplication::sendPostedEvents();
        QCOMPARE(mainWindow.received, QStringList{QStringLiteral("%1,0,0").arg(UM_SHOW_PROXY_ROSTER)});
    }

    // 打印 opens the report's preview on the page's entries: 31 entries make two pages.
    void printOpensThePreview()
    {
        PayrollDriver &d = m_fixture.driver();
        std::vector<QStringList> rows;
        // With 31 entries giving two pages, each page must hold between 16 and 30 rows.
        for (int i = 0; i < 31; ++i)
            rows.push_back({QStringLiteral("E%1").arg(i), QStringLiteral("6222"), QStringLiteral("张三"),
                            QStringLiteral("1.00"), QString()});
        d.addRows(rows);
        int pages = 0;
        ModalDriver modal;
        // Once the preview is modal, the callback reads its page count and closes it through
        // ID_CLOSE, which lets the click return.
        modal.runWhenModal(
            [&](QWidget *window) {
                auto *preview = qobject_cast<CPreParent *>(window);
                QVERIFY(preview);
                pages = preview->pageCount();
                preview->onCommand(CPreParent::ID_CLOSE);
            },
            20000);
        // addRows appends straight to the list without the page's mode update, so the test enables
        // 打印 itself.
        d.page->itemAs<QAbstractButton>(P::IDC_PRINT)->setEnabled(true);
        d.click(P::IDC_PRINT);
        QVERIFY(modal.waitUntilFinished());
        QVERIFY2(modal.succeeded(), qPrintable(modal.failures().join(QLatin1Char('\n'))));
        QCOMPARE(pages, 2);
        QCOMPARE(d.list()->itemCount(), 31);
    }

    void rosterRowMessagePassesOn()
    {
        PayrollDriver &d = m_fixture.driver();
        d.add(employee("E1"));
        // The page returns false for this message and leaves the list and the prompts untouched.
        QVERIFY(!d.page->defWindowProc(UM_ROSTER_ADD_PAYROLL, 0, 0));
        QCOMPARE(d.list()->itemCount(), 1);
        QVERIFY(d.prompts.records.empty());
    }
};

// Uses QTEST_MAIN because the page needs a widget application.
QTEST_MAIN(TestPayrollPage)
#include "test_payroll_page.moc"
