// The transfer page driven as a user: states, the entry checks, classification,
// duplicates, deleting, totals and "修改".

#include "controls/capital_figures.h"
#include "page_driver.h"

#include <QDir>

using P = CDlgPayment;

namespace {

// Controls whose enabled state the page states set.
const QList<int> kStateControls = {
    P::IDC_ACCOUNT,      P::IDC_ACCOUNT_NAME,  P::IDC_HEADOFFICE_NAME,  P::IDC_HEADOFFICE_NO, P::IDC_BRANCH_NAME,
    P::IDC_BRANCH_NO,    P::IDC_NEW,           P::IDC_MODIFY,           P::IDC_DELETE,        P::IDC_IMPORT_TEXT,
    P::IDC_IMPORT_EXCEL, P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER,      P::IDC_CONFIRM,       P::IDC_CANCEL,
    P::IDC_PRINT,        P::IDC_EXPORT_TEXT,   P::IDC_EXPORT_EXCEL,     P::IDC_CURRENCY,      P::IDC_BANK_SAME,
    P::IDC_BANK_OTHER,   P::IDC_AMOUNT,        P::IDC_PURPOSE,          P::IDC_MODE_REALTIME, P::IDC_MODE_NORMAL,
    P::IDC_MODE_URGENT,  P::IDC_QUERY_ACCOUNT, P::IDC_QUERY_HEADOFFICE, P::IDC_QUERY_BRANCH,  P::IDC_SEARCH_ACCOUNT,
    P::IDC_SEARCH_NAME,  P::IDC_SEARCH_AMOUNT, P::IDC_SEARCH_TEXT,      P::IDC_SEARCH,        P::IDC_RETURN,
    P::IDC_MATCH_EXACT,  P::IDC_MATCH_PARTIAL};

// Returns the enabled controls in kStateControls order; callers compare through sorted() so that
// order does not matter.
QList<int> enabledOf(const PageDriver &d)
{
    QList<int> ids;
    for (int id : kStateControls) {
        if (d.enabled(id))
            ids << id;
    }
    return ids;
}

// The search row, which every expectation in stateTable gets on top of its own list, so no tested
// state disables it.
const QList<int> kSearchControls = {P::IDC_SEARCH_ACCOUNT, P::IDC_SEARCH_NAME,  P::IDC_SEARCH_AMOUNT,
                                    P::IDC_SEARCH_TEXT,    P::IDC_SEARCH,       P::IDC_RETURN,
                                    P::IDC_MATCH_EXACT,    P::IDC_MATCH_PARTIAL};

// Takes its list by value and sorts that copy, giving an order-free comparison of id lists.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Builds a 他行 entry in the given mode with both the head-office and the branch texts filled.
// classificationRoundTrip shows mode 0 (实时) using the head-office pair and modes 1 and 2 using the
// branch pair; the other fields keep TypedEntry's defaults.
TypedEntry otherBank(int mode)
{
    TypedEntry e;
    e.bankType = 1;
    e.mode = mode;
    e.headOfficeName = QStringLiteral("某某银行总行");
    e.headOfficeNO = QStringLiteral("102100099996");
    e.branchName = QStringLiteral("某某银行城东支行");
    e.branchNO = QStringLiteral("102290012345");
    return e;
}

}  // namespace

class TestTransferPage : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

private slots:
    // Runs once, before any fixture starts.
    void initTestCase() { useTestDialogs(); }
    // Each test gets a fresh page from the fixture, stopped again in cleanup().
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    // The start state: empty totals, browse controls, no radio button checked, the text search
    // input, and both lists with the same eight headers.
    void startsInBrowseStateWithEmptyTotals()
    {
        PageDriver &d = m_fixture.driver();
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("0"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("0.00"));
        // Only 新增, Excel import and opening the roster are enabled besides the search row.
        QCOMPARE(sorted(enabledOf(d)),
                 sorted(QList<int>{P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER} + kSearchControls));
        for (int radio : {1021, 1022, 1025, 1026, 1030, 1031, 1032, 1038, 1039, 1040, 1045, 1046})
            QVERIFY2(!d.checked(radio), qPrintable(QString::number(radio)));
        QVERIFY(d.visible(P::IDC_TRANSFER_LIST));
        QVERIFY(!d.visible(P::IDC_RESULT_LIST));
        QVERIFY(d.visible(P::IDC_SEARCH_TEXT));
        QVERIFY(!d.visible(P::IDC_AMOUNT_LOWER) && !d.visible(P::IDC_AMOUNT_UPPER) && !d.visible(P::IDC_AMOUNT_DASH));
        QCOMPARE(d.text(P::IDC_CURRENCY), QStringLiteral("人民币"));
        // The purpose box holds nine items with the first one selected.
        auto *purposes = d.page->itemAs<QComboBox>(P::IDC_PURPOSE);
        QCOMPARE(purposes->count(), 9);
        QCOMPARE(purposes->currentIndex(), 0);
        for (CListCtrl *list : {d.transfers(), d.results()}) {
            QCOMPARE(list->columnCount(), 8);
            QCOMPARE(list->columnHeader(0), QStringLiteral("转账类型"));
            QCOMPARE(list->columnHeader(7), QStringLiteral("付款用途"));
        }
        // Startup shows no message box.
        QVERIFY(d.prompts.records.empty());
    }

    // A folder stands where the file should be, so opening it fails; the page must still be
    // created and usable.
    void directoryFailureIsShownAndThePageGoesOn()
    {
        TempDataDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("VLM.WDB")));  // a folder where the file belongs
        ScriptedPrompts prompts;
        // A page of its own is created while these prompts are installed, so its single startup
        // message is recorded here.
        PromptsInstaller installed(prompts);
        CDlgPayment page;
        QVERIFY(page.create());
        // Exactly one message: caption 提示, an Ok button, no icon and some text, while 新增 stays
        // enabled and the database is not open.
        QCOMPARE(prompts.records.size(), size_t(1));
        QCOMPARE(prompts.records[0].caption, QStringLiteral("提示"));
        QCOMPARE(prompts.records[0].buttons, MessageButtons::Ok);
        QCOMPARE(prompts.records[0].icon, MessageIcon::None);
        QVERIFY(!prompts.records[0].text.isEmpty());
        QVERIFY(!page.directoryDatabase().isOpen());
        QVERIFY(page.isItemEnabled(P::IDC_NEW));
    }

    // action is a '+'-separated list of steps; expected lists the enabled controls apart from the
    // search row, which stateTable() adds.
    void stateTable_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("expected");
        // The entry state under 本行: the form fields, the bank switch, roster buttons, 确定 and 取消,
        // and the account query.
        const QList<int> entry = {P::IDC_ACCOUNT,     P::IDC_ACCOUNT_NAME, P::IDC_AMOUNT,  P::IDC_BANK_SAME,
                                  P::IDC_BANK_OTHER,  P::IDC_CURRENCY,     P::IDC_PURPOSE, P::IDC_ADD_TO_ROSTER,
                                  P::IDC_OPEN_ROSTER, P::IDC_CONFIRM,      P::IDC_CANCEL,  P::IDC_QUERY_ACCOUNT};
        QTest::newRow("新增") << "new" << entry;
        // Switching to 他行 under the default 实时 mode adds the mode buttons, the head-office pair
        // and both bank queries.
        QTest::newRow("他行 in entry") << "new+other"
                                       << entry + QList<int>{P::IDC_MODE_REALTIME, P::IDC_MODE_NORMAL,
                                                             P::IDC_MODE_URGENT,   P::IDC_HEADOFFICE_NAME,
                                                             P::IDC_HEADOFFICE_NO, P::IDC_QUERY_HEADOFFICE,
                                                             P::IDC_QUERY_BRANCH};
        // 普通 swaps the head-office name and number for the branch name and number; the two queries
        // stay.
        QTest::newRow("普通 in entry") << "new+other+normal"
                                       << entry + QList<int>{P::IDC_MODE_REALTIME, P::IDC_MODE_NORMAL,
                                                             P::IDC_MODE_URGENT,   P::IDC_BRANCH_NAME,
                                                             P::IDC_BRANCH_NO,     P::IDC_QUERY_HEADOFFICE,
                                                             P::IDC_QUERY_BRANCH};
        // After 确定 the page is back in browse, and with one row in the list printing and Excel
        // export are enabled too.
        QTest::newRow("确定") << "add"
                              << QList<int>{P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER, P::IDC_PRINT,
                                            P::IDC_EXPORT_EXCEL};
        // Cancelling 新增 on an empty list returns the start state.
        QTest::newRow("取消") << "new+cancel" << QList<int>{P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER};
        // Selecting a 行内转账 row opens its entry for 修改 and 删除, with no 新增 or 确定.
        QTest::newRow("select 行内转账") << "add+select"
                                         << QList<int>{P::IDC_ACCOUNT,   P::IDC_ACCOUNT_NAME,  P::IDC_AMOUNT,
                                                       P::IDC_BANK_SAME, P::IDC_BANK_OTHER,    P::IDC_CURRENCY,
                                                       P::IDC_PURPOSE,   P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER,
                                                       P::IDC_MODIFY,    P::IDC_DELETE,        P::IDC_CANCEL,
                                                       P::IDC_PRINT,     P::IDC_EXPORT_EXCEL,  P::IDC_QUERY_ACCOUNT};
        // A selected 跨行 普通 row also enables the mode buttons, the branch pair and both bank
        // queries.
        QTest::newRow("select 跨行 普通")
            << "add normal+select" << QList<int>{P::IDC_ACCOUNT,     P::IDC_ACCOUNT_NAME,  P::IDC_AMOUNT,
                                                 P::IDC_BANK_SAME,   P::IDC_BANK_OTHER,    P::IDC_CURRENCY,
                                                 P::IDC_PURPOSE,     P::IDC_ADD_TO_ROSTER, P::IDC_OPEN_ROSTER,
                                                 P::IDC_MODIFY,      P::IDC_DELETE,        P::IDC_CANCEL,
                                                 P::IDC_PRINT,       P::IDC_EXPORT_EXCEL,  P::IDC_MODE_REALTIME,
                                                 P::IDC_MODE_NORMAL, P::IDC_MODE_URGENT,   P::IDC_BRANCH_NAME,
                                                 P::IDC_BRANCH_NO,   P::IDC_QUERY_ACCOUNT, P::IDC_QUERY_HEADOFFICE,
                                                 P::IDC_QUERY_BRANCH};
        // 修改 returns to browse with the same controls as after 确定.
        QTest::newRow("修改") << "add+select+modify"
                              << QList<int>{P::IDC_NEW, P::IDC_IMPORT_EXCEL, P::IDC_OPEN_ROSTER, P::IDC_PRINT,
                                            P::IDC_EXPORT_EXCEL};
    }

    void stateTable()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, expected);
        PageDriver &d = m_fixture.driver();
        // "add normal" is a single step, since the split is on '+' only.
        const QStringList steps = action.split(u'+');
        for (const QString &step : steps) {
            if (step == u"new")
                d.click(P::IDC_NEW);
            else if (step == u"other")
                d.click(P::IDC_BANK_OTHER);
            else if (step == u"normal")
                d.click(P::IDC_MODE_NORMAL);
            else if (step == u"cancel")
                d.click(P::IDC_CANCEL);
            else if (step == u"add")
                d.add(TypedEntry());
            else if (step == u"add normal")
                d.add(otherBank(1));
            else if (step == u"select")
                d.clickRow(d.transfers(), 0);
            else if (step == u"modify")
                d.click(P::IDC_MODIFY);
        }
        // Both sides are sorted, so only the set of enabled controls counts.
        QCOMPARE(sorted(enabledOf(d)), sorted(expected + kSearchControls));
        // None of the steps shows a message box.
        QVERIFY(d.prompts.records.empty());
    }

    // 新增 checks 本行, 实时 and the person payee by default.
    void entryStateChecksDefaults()
    {
        PageDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        QVERIFY(d.checked(P::IDC_BANK_SAME) && !d.checked(P::IDC_BANK_OTHER));
        QVERIFY(d.checked(P::IDC_MODE_REALTIME) && !d.checked(P::IDC_MODE_NORMAL) && !d.checked(P::IDC_MODE_URGENT));
        QVERIFY(d.checked(P::IDC_PAYEE_PERSON) && !d.checked(P::IDC_PAYEE_COMPANY));
    }

    // Every row breaks the entry in one place, on top of an entry that passes.
    void checksInOrder_data()
    {
        QTest::addColumn<TypedEntry>("entry");
        QTest::addColumn<QString>("pastedAmount");  // set past the field's key filter when not empty
        QTest::addColumn<QString>("message");       // empty: the entry is added
        QTest::addColumn<int>("focus");             // 0: the focus stays on "确定"

        // ok is the default entry, which passes; with() copies an entry, applies one change to the
        // copy and returns it.
        const TypedEntry ok;
        auto with = [](TypedEntry e, auto change) {
            change(e);
            return e;
        };
        QTest::newRow("passes") << ok << QString() << QString() << 0;
        // The account length limit: 12 digits fail with focus on the account field, while 13 pass.
        QTest::newRow("12 digits") << with(ok, [](TypedEntry &e) { e.account = "622200001111"; }) << QString()
                                   << "请输入正确的收款账号" << int(P::IDC_ACCOUNT);
        QTest::newRow("13 digits") << with(ok, [](TypedEntry &e) { e.account = "6222000011112"; }) << QString()
                                   << QString() << 0;
        // With account, name, purpose and amount all broken only the account message appears, so
        // the checks stop at the first failure.
        QTest::newRow("all fail: first wins") << with(ok,
                                                      [](TypedEntry &e) {
                                                          e.account = "1";
                                                          e.name = "";
                                                          e.purpose = "";
                                                          e.amount = "0";
                                                      })
                                              << QString() << "请输入正确的收款账号" << int(P::IDC_ACCOUNT);
        // A name of blanks only fails, and the focus stays on 确定.
        QTest::newRow("blank name") << with(ok, [](TypedEntry &e) { e.name = "   "; }) << QString()
                                    << "请输入正确的账户名称" << 0;
        // Both purpose and amount are empty, yet the purpose message shows, so purpose is checked
        // before the amount.
        QTest::newRow("no purpose") << with(ok,
                                            [](TypedEntry &e) {
                                                e.purpose = "";
                                                e.amount = "";
                                            })
                                    << QString() << "请输入付款用途" << 0;
        // 实时 needs the head-office name and number; 普通 and 加急 need the branch name and number.
        QTest::newRow("实时 without head office")
            << with(otherBank(0), [](TypedEntry &e) { e.headOfficeName = ""; }) << QString() << "请输入开户行总行" << 0;
        QTest::newRow("实时 without number")
            << with(otherBank(0), [](TypedEntry &e) { e.headOfficeNO = ""; }) << QString() << "请输入总行行号" << 0;
        QTest::newRow("普通 without branch")
            << with(otherBank(1), [](TypedEntry &e) { e.branchName = ""; }) << QString() << "请输入开户网点" << 0;
        QTest::newRow("加急 without number")
            << with(otherBank(2), [](TypedEntry &e) { e.branchNO = ""; }) << QString() << "请输入联行号" << 0;
        // A 3-digit branch number passes, so that number has no length check.
        QTest::newRow("加急, 3-digit number")
            << with(otherBank(2), [](TypedEntry &e) { e.branchNO = "123"; }) << QString() << QString() << 0;
        // The smallest positive amount, 0.01, passes.
        QTest::newRow("本行 ignores bank")
            << with(ok, [](TypedEntry &e) { e.amount = "0.01"; }) << QString() << QString() << 0;
        // An amount of 0 or an empty amount fails with focus on the amount field.
        QTest::newRow("amount 0") << with(ok, [](TypedEntry &e) { e.amount = "0"; }) << QString() << "请输入金额"
                                  << int(P::IDC_AMOUNT);
        QTest::newRow("amount empty") << with(ok, [](TypedEntry &e) { e.amount = ""; }) << QString() << "请输入金额"
                                      << int(P::IDC_AMOUNT);
        // Pasted past the key filter: a bare point, a negative, letters, and zero in any form
        // fail, while "12." and "0.01" pass.
        for (const char *bad : {"0.", ".", "-5.00", "abc.00", "0.00"})
            QTest::newRow(qPrintable(QStringLiteral("pasted %1").arg(bad)))
                << ok << bad << "请输入金额" << int(P::IDC_AMOUNT);
        for (const char *good : {"12.", "0.01"})
            QTest::newRow(qPrintable(QStringLiteral("pasted %1").arg(good))) << ok << good << QString() << 0;
    }

    void checksInOrder()
    {
        QFETCH(TypedEntry, entry);
        QFETCH(QString, pastedAmount);
        QFETCH(QString, message);
        QFETCH(int, focus);
        PageDriver &d = m_fixture.driver();
        // fill() types the entry without confirming it.
        d.fill(entry);
        if (!pastedAmount.isEmpty())
            d.paste(P::IDC_AMOUNT, pastedAmount);
        d.click(P::IDC_CONFIRM);

        if (message.isEmpty()) {
            QVERIFY2(d.prompts.records.empty(), qPrintable(d.prompts.messageTexts().join(u',')));
            QCOMPARE(d.transfers()->itemCount(), 1);
            return;
        }
        // Exactly one warning box, holding the row's message.
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(message, MessageIcon::Warning)});
        QCOMPARE(d.transfers()->itemCount(), 0);
        // The focus goes to the row's field, or stays on 確定 when the row gives 0.
        QCOMPARE(d.focused(), focus ? d.page->item(focus) : d.page->item(P::IDC_CONFIRM));
        QVERIFY(d.enabled(P::IDC_CONFIRM));  // still typing: the entry state stays
        // The typed account is kept for correction.
        QCOMPARE(d.text(P::IDC_ACCOUNT), entry.account);
    }

    // Blanks around the account are trimmed before the 13-digit check.
    void blanksAroundTheAccountAreDisregarded_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("passes");
        QTest::newRow("13 in blanks") << "  6222000011112  " << true;
        QTest::newRow("12 in blanks") << "  622200001111  " << false;
    }

    void blanksAroundTheAccountAreDisregarded()
    {
        QFETCH(QString, account);
        QFETCH(bool, passes);
        PageDriver &d = m_fixture.driver();
        d.fill(TypedEntry());
        d.paste(P::IDC_ACCOUNT, account);
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.transfers()->itemCount(), passes ? 1 : 0);
    }

    void duplicatesAreRefused()
    {
        PageDriver &d = m_fixture.driver();
        TypedEntry e;
        // The same entry is added, then typed in again.
        d.add(e);
        d.fill(e);
        d.click(P::IDC_CONFIRM);
        // The second 确定 is refused with a warning, and the list keeps one row.
        QCOMPARE(d.prompts.boxLines(), QStringList{boxLine(QStringLiteral("已存在此条记录"), MessageIcon::Warning)});
        QCOMPARE(d.transfers()->itemCount(), 1);
        QCOMPARE(d.text(P::IDC_ACCOUNT), e.account);  // kept for correction
        QVERIFY(d.enabled(P::IDC_CONFIRM));

        d.type(P::IDC_PURPOSE, QStringLiteral("货款 "));  // a trailing blank makes another purpose
        d.click(P::IDC_CONFIRM);
        QCOMPARE(d.transfers()->itemCount(), 2);
        // Only the one warning is recorded; the changed purpose passes.
        QCOMPARE(d.prompts.records.size(), size_t(1));
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("2"));
        // Two entries of the default amount 100.00 each total 200.00.
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("200.00"));
    }

    // writeEntryRow classifies; selecting the row (loadEntryFromRow) gives the form back.
    void classificationRoundTrip_data()
    {
        QTest::addColumn<TypedEntry>("entry");
        QTest::addColumn<QStringList>("row");
        TypedEntry same = otherBank(0);
        same.bankType = 0;  // bank texts typed under 他行 are emptied by "本行"
        // A 本行 row leaves the bank cells and the mode cell empty.
        QTest::newRow("本行") << same << cells("行内转账", same.account, "张三", "", "", "100.00", "", "货款");
        const TypedEntry rt = otherBank(0);
        // Under 实时 the head-office number goes into cell 3 and its name into cell 4.
        QTest::newRow("实时") << rt
                              << cells("跨行转账", rt.account, "张三", rt.headOfficeNO, rt.headOfficeName, "100.00",
                                       "实时", "货款");
        const TypedEntry normal = otherBank(1);  // head-office texts stay in their fields, unused
        // 普通 and 加急 put the branch number and name into the same two cells, with the mode name in
        // cell 6.
        QTest::newRow("普通") << normal
                              << cells("跨行转账", rt.account, "张三", rt.branchNO, rt.branchName, "100.00", "普通",
                                       "货款");
        QTest::newRow("加急") << otherBank(
            2) << cells("跨行转账", rt.account, "张三", rt.branchNO, rt.branchName, "100.00", "加急", "货款");
    }

    void classificationRoundTrip()
    {
        QFETCH(TypedEntry, entry);
        QFETCH(QStringList, row);
        PageDriver &d = m_fixture.driver();
        if (entry.bankType == 0) {  // typed under 他行 first, then switched back
            TypedEntry typed = entry;
            typed.bankType = 1;
            d.fill(typed);
            d.click(P::IDC_BANK_SAME);
            d.click(P::IDC_CONFIRM);
        } else {
            d.add(entry);
        }
        QCOMPARE(d.row(d.transfers(), 0), row);

        // A second, different entry is added, so selecting row 0 must load the first entry's cells
        // into the form.
        d.add(payee(QStringLiteral("1111111111111"), QStringLiteral("李四")));
        d.clickRow(d.transfers(), 0);
        QCOMPARE(d.text(P::IDC_ACCOUNT), row[1]);
        QCOMPARE(d.text(P::IDC_ACCOUNT_NAME), row[2]);
        QCOMPARE(d.text(P::IDC_AMOUNT), row[5]);
        QCOMPARE(d.text(P::IDC_PURPOSE), row[7]);
        // The capitals field shows amountInCapitals of the loaded amount text.
        QCOMPARE(d.text(P::IDC_CAPITALS), amountInCapitals(row[5]));
        QCOMPARE(d.checked(P::IDC_BANK_OTHER), entry.bankType == 1);
        QCOMPARE(d.checked(P::IDC_BANK_SAME), entry.bankType == 0);
        // realTime and branch tell which bank pair the row fills; the other pair must be empty and
        // disabled.
        const bool realTime = entry.bankType == 1 && entry.mode == 0;
        const bool branch = entry.bankType == 1 && entry.mode != 0;
        QCOMPARE(d.text(P::IDC_HEADOFFICE_NAME), realTime ? row[4] : QString());
        QCOMPARE(d.text(P::IDC_HEADOFFICE_NO), realTime ? row[3] : QString());
        QCOMPARE(d.text(P::IDC_BRANCH_NAME), branch ? row[4] : QString());
        QCOMPARE(d.text(P::IDC_BRANCH_NO), branch ? row[3] : QString());
        QCOMPARE(d.enabled(P::IDC_HEADOFFICE_NAME), realTime);
        QCOMPARE(d.enabled(P::IDC_BRANCH_NAME), branch);
        QCOMPARE(d.enabled(P::IDC_MODE_NORMAL), entry.bankType == 1);
        if (entry.bankType == 1)
            QVERIFY(d.checked(P::IDC_MODE_REALTIME + entry.mode));

        // 修改 without changes writes the same row back.
        d.click(P::IDC_MODIFY);
        // The row is unchanged after 修改, so loading and writing are inverse for every
        // classification.
        QCOMPARE(d.row(d.transfers(), 0), row);
    }

    // Imported rows: any words; what cannot be told leaves no other entry's bank behind.
    void loadingImportedRows_data()
    {
        // Column 0 is matched by the words it contains; bankTexts are the four bank fields after
        // loading, in the order head-office name, head-office number, branch name, branch number.
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("bank");               // 1: "他行" checked after loading
        QTest::addColumn<int>("modeChecked");        // the mode radio checked after loading, -1 none
        QTest::addColumn<QStringList>("bankTexts");  // head-office name, number, branch name, number
        // 澄禾跨省转账 loads as 他行 while 异地卡 names no known mode; the branch fields still take cells 4
        // and 3.
        QTest::newRow("澄禾跨省转账 异地卡")
            << cells("澄禾跨省转账", "1234567890123", "王五", "313", "某网点", "5.00", "异地卡", "运费") << 1 << -1
            << QStringList{"", "", "某网点", "313"};
        // Extra words around 跨行转账 and 加急 still classify the row as 他行 加急.
        QTest::newRow("跨行 with words around 加急")
            << cells("x跨行转账x", "1234567890123", "王五", "313", "某网点", "5.00", "很加急", "运费") << 1
            << int(P::IDC_MODE_URGENT) << QStringList{"", "", "某网点", "313"};
        // A 跨行 row with no mode fills none of the bank fields.
        QTest::newRow("跨行 with no mode")
            << cells("跨行转账", "1234567890123", "王五", "313", "某网点", "5.00", "", "运费") << 1 << -1
            << QStringList{"", "", "", ""};
        // An unknown type leaves 他行 checked as the first row left it, with every bank field empty.
        QTest::newRow("unknown type: radio buttons as they were")
            << cells("其他", "1234567890123", "王五", "313", "某网点", "5.00", "实时", "运费") << 1 << -1
            << QStringList{"", "", "", ""};
    }

    void loadingImportedRows()
    {
        QFETCH(QStringList, row);
        QFETCH(int, bank);
        QFETCH(int, modeChecked);
        QFETCH(QStringList, bankTexts);
        PageDriver &d = m_fixture.driver();
        // Row 0 is 跨行 实时 with a head office, so loading it fills the head-office fields before row
        // 1 loads.
        d.addRows({cells("跨行转账", "9999999999999", "甲", "102", "甲银行", "1.00", "实时", "货款"), row});
        d.clickRow(d.transfers(), 0);  // leaves a bank in the fields
        d.clickRow(d.transfers(), 1);
        QCOMPARE(d.checked(P::IDC_BANK_OTHER), bank == 1);
        for (int id : {P::IDC_MODE_REALTIME, P::IDC_MODE_NORMAL, P::IDC_MODE_URGENT}) {
            // mode buttons keep their checks when the row names no mode the page knows
            if (modeChecked > 0)
                QCOMPARE(d.checked(id), id == modeChecked);
        }
        // An unknown mode leaves 实时 checked from row 0.
        if (modeChecked < 0 && bank == 1)
            QVERIFY(d.checked(P::IDC_MODE_REALTIME));  // as the first row left it
        QCOMPARE((QStringList{d.text(P::IDC_HEADOFFICE_NAME), d.text(P::IDC_HEADOFFICE_NO), d.text(P::IDC_BRANCH_NAME),
                              d.text(P::IDC_BRANCH_NO)}),
                 bankTexts);
        QCOMPARE(d.text(P::IDC_ACCOUNT), row[1]);
    }

    void deleteSelectedTransferRows()
    {
        PageDriver &d = m_fixture.driver();
        // Accounts 1000000000000 to 1000000000003 with amounts 1.25 to 4.25, which total 11.00.
        for (int i = 0; i < 4; ++i)
            d.add(payee(QStringLiteral("100000000000%1").arg(i), QStringLiteral("张三"),
                        QStringLiteral("%1.25").arg(i + 1)));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("11.00"));
        d.clickRow(d.transfers(), 0);
        d.clickRow(d.transfers(), 2, Qt::ControlModifier);
        QCOMPARE(d.text(P::IDC_ACCOUNT), QStringLiteral("1000000000000"));  // the first selected row loads

        // The first 删除 is answered with Cancel and removes nothing.
        d.prompts.answerMessage(IDCANCEL);
        d.click(P::IDC_DELETE);
        QCOMPARE(d.transfers()->itemCount(), 4);

        // The second 删除 asks again and removes rows 0 and 2, leaving 2.25 + 4.25 = 6.50.
        d.click(P::IDC_DELETE);
        const QString question = boxLine("确定删除此记录吗？", MessageIcon::Information, MessageButtons::OkCancel);
        QCOMPARE(d.prompts.boxLines(), (QStringList{question, question}));
        QCOMPARE(d.column(d.transfers(), 1), (QStringList{"1000000000001", "1000000000003"}));
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("2"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("6.50"));
        // Deleting returns to browse.
        QVERIFY(d.enabled(P::IDC_NEW) && !d.enabled(P::IDC_DELETE));
    }

    void deleteWithoutSelectionJustCancels()
    {
        PageDriver &d = m_fixture.driver();
        d.add(TypedEntry());
        d.clickRow(d.transfers(), 0);
        // The row was loaded, then the selection cleared, so 删除 has no rows to remove.
        d.transfers()->clearSelection();
        d.click(P::IDC_DELETE);
        QVERIFY(d.prompts.records.empty());
        QCOMPARE(d.transfers()->itemCount(), 1);
        // No question is asked, nothing is removed, and the form is cleared back to browse.
        QVERIFY(d.enabled(P::IDC_NEW) && d.text(P::IDC_ACCOUNT).isEmpty());
    }

    // An exact sum, cut (not rounded) to two decimals.
    void totalsAreCut_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::newRow("empty") << QStringList() << "0.00";
        // An exact sum gives 0.30, with no binary rounding.
        QTest::newRow("0.10 + 0.20") << QStringList{"0.10", "0.20"} << "0.30";
        // 2.999 is cut to 2.99, not rounded to 3.00.
        QTest::newRow("2.999 cut") << QStringList{"2.999"} << "2.99";
        // A text that starts with no number counts as 0.
        QTest::newRow("letters count 0") << QStringList{"abc", "1.50"} << "1.50";
        // Only the leading number counts: 12.5 + 100 ("1e2") + 0.5 ("+.5") = 113.00, with leading
        // blanks skipped.
        QTest::newRow("leading number") << QStringList{"  12.5元", "1e2", "+.5x"} << "113.00";
        // Cutting goes toward zero: -3.456 gives -3.45.
        QTest::newRow("negative") << QStringList{"-3.456"} << "-3.45";
        // A 301-character amount counts as 0, so the total is the other row's 1.00.
        QTest::newRow("over 256 bytes") << QStringList{QStringLiteral("5") + QString(300, u'0'), "1.00"} << "1.00";
        // Large amounts keep their cents: 999999999.99 twice is 1999999999.98.
        QTest::newRow("large") << QStringList{"999999999.99", "999999999.99"} << "1999999999.98";
    }

    void totalsAreCut()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        PageDriver &d = m_fixture.driver();
        std::vector<QStringList> rows;
        for (const QString &amount : amounts)
            rows.push_back(cells("行内转账", "1234567890123", "甲", "", "", amount, "", "货款"));
        d.addRows(rows);
        d.click(P::IDC_RETURN);  // recounts the transfer list
        QCOMPARE(d.text(P::IDC_COUNT), QString::number(amounts.size()));
        QCOMPARE(d.text(P::IDC_TOTAL), total);
    }

    // While the focus is in the amount field the capitals stay empty; losing focus rewrites
    // "0012.5" as "12.50" and fills the capitals from it.
    void capitalsFollowTheFocusLoss()
    {
        PageDriver &d = m_fixture.driver();
        d.click(P::IDC_NEW);
        d.type(P::IDC_AMOUNT, QStringLiteral("0012.5"));
        QCOMPARE(d.text(P::IDC_CAPITALS), QString());
        d.focus(P::IDC_ACCOUNT_NAME);
        QCOMPARE(d.text(P::IDC_AMOUNT), QStringLiteral("12.50"));
        QCOMPARE(d.text(P::IDC_CAPITALS), amountInCapitals(QStringLiteral("12.50")));
    }

    void modifyRewritesTheEntry()
    {
        PageDriver &d = m_fixture.driver();
        d.add(payee(QStringLiteral("1000000000000"), QStringLiteral("甲"), QStringLiteral("10")));
        d.add(payee(QStringLiteral("2000000000000"), QStringLiteral("乙"), QStringLiteral("20")));
        d.clickRow(d.transfers(), 1);
        // 25.5 is written as 25.50, giving a total of 10.00 + 25.50 = 35.50.
        d.type(P::IDC_AMOUNT, QStringLiteral("25.5"));
        d.click(P::IDC_MODIFY);
        QCOMPARE(d.column(d.transfers(), 5), (QStringList{"10.00", "25.50"}));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("35.50"));
        // A successful 修改 returns to browse.
        QVERIFY(d.enabled(P::IDC_NEW) && !d.enabled(P::IDC_MODIFY));

        // A failing check: its message, the entry as it was, the browse state.
        d.clickRow(d.transfers(), 1);
        // An empty name fails the check when 修改 is clicked.
        d.type(P::IDC_ACCOUNT_NAME, QString());
        d.click(P::IDC_MODIFY);
        QCOMPARE(d.prompts.boxLines(),
                 QStringList{boxLine(QStringLiteral("请输入正确的账户名称"), MessageIcon::Warning)});
        // The row keeps its old name, and the page still returns to browse, unlike a failing 确定,
        // which keeps the entry state.
        QCOMPARE(d.row(d.transfers(), 1)[2], QStringLiteral("乙"));
        QVERIFY(d.enabled(P::IDC_NEW) && !d.enabled(P::IDC_MODIFY));
    }

    // The fields are read (leaving the amount field) after the account and purpose were
    // changed to another entry's: "修改" still rewrites the selected entry only.
    void modifyNeverOverwritesAnotherEntry()
    {
        PageDriver &d = m_fixture.driver();
        d.add(payee(QStringLiteral("1000000000000"), QStringLiteral("甲"), QStringLiteral("10")));
        d.add(payee(QStringLiteral("2000000000000"), QStringLiteral("乙"), QStringLiteral("20")));
        d.clickRow(d.transfers(), 1);
        // The account becomes the first entry's, with the same default purpose, so the form's
        // account and purpose match row 0.
        d.type(P::IDC_ACCOUNT, QStringLiteral("1000000000000"));
        d.type(P::IDC_AMOUNT, QStringLiteral("30"));
        d.focus(P::IDC_ACCOUNT_NAME);  // the amount field's focus loss reads the fields
        d.click(P::IDC_MODIFY);
        // Row 0 is untouched, and row 1 takes the new account and amount, so both rows end up with
        // the same account and purpose.
        QCOMPARE(d.row(d.transfers(), 0), cells("行内转账", "1000000000000", "甲", "", "", "10.00", "", "货款"));
        QCOMPARE(d.row(d.transfers(), 1), cells("行内转账", "1000000000000", "乙", "", "", "30.00", "", "货款"));
    }

    // The list changed between the selection and "修改": the entry is found by its cells.
    void modifyFindsTheSelectedEntryAfterTheListChanged()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows({cells("行内转账", "1000000000000", "甲", "", "", "1.00", "", "货款"),
                   cells("行内转账", "2000000000000", "乙", "", "", "2.00", "", "货款"),
                   cells("行内转账", "2000000000000", "乙", "", "", "3.00", "", "货款")});
        // Row 2 (3.00) is selected, then row 0 is removed directly, so the selected entry moves to
        // row 1 and index 2 no longer exists.
        d.clickRow(d.transfers(), 2);
        d.transfers()->removeRows({0});
        d.type(P::IDC_AMOUNT, QStringLiteral("9"));
        d.click(P::IDC_MODIFY);
        // The 3.00 entry is the one rewritten to 9.00, found by all its cells, while the 2.00
        // entry with the same account and purpose stays.
        QCOMPARE(d.column(d.transfers(), 5), (QStringList{"2.00", "9.00"}));
    }

    // The entry left the list after it was loaded: 修改 rewrites nothing and clears the form.
    void modifyOfAnEntryGoneFromTheList()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows({cells("行内转账", "1000000000000", "甲", "", "", "1.00", "", "货款"),
                   cells("行内转账", "2000000000000", "乙", "", "", "2.00", "", "货款")});
        d.clickRow(d.transfers(), 0);
        // The loaded entry itself is removed before 修改.
        d.transfers()->removeRows({0});
        d.type(P::IDC_AMOUNT, QStringLiteral("9"));
        d.click(P::IDC_MODIFY);
        QCOMPARE(d.column(d.transfers(), 5), QStringList{"2.00"});
        QCOMPARE(d.text(P::IDC_ACCOUNT), QString());
        // Nothing is rewritten; the form is cleared and the page returns to browse with the amount
        // field disabled.
        QVERIFY(d.enabled(P::IDC_NEW) && !d.enabled(P::IDC_MODIFY) && !d.enabled(P::IDC_AMOUNT));
    }

    // The open point of the search row: the page states leave its inputs alone.
    void statesKeepTheSearchInputs()
    {
        PageDriver &d = m_fixture.driver();
        d.add(TypedEntry());
        d.click(P::IDC_SEARCH_AMOUNT);
        d.click(P::IDC_MATCH_PARTIAL);
        // Neither 新增 nor 取消 resets the amount search inputs chosen before.
        for (int step : {int(P::IDC_NEW), int(P::IDC_CANCEL)}) {
            d.click(step);
            QVERIFY(d.visible(P::IDC_AMOUNT_LOWER) && d.visible(P::IDC_AMOUNT_UPPER) && !d.visible(P::IDC_SEARCH_TEXT));
        }
        // Selecting a row leaves the search inputs as they were too.
        d.clickRow(d.transfers(), 0);
        QVERIFY(d.visible(P::IDC_AMOUNT_LOWER) && d.visible(P::IDC_AMOUNT_UPPER) && !d.visible(P::IDC_SEARCH_TEXT));
    }
};

// QTEST_MAIN, because the test creates the page's widgets; the keys test uses only a model and
// runs without a GUI.
QTEST_MAIN(TestTransferPage)
#include "test_transfer_page.moc"
