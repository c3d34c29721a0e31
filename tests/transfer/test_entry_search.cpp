// The search row of the transfer page: field switching, the search kinds, "返回",
// and deleting, changing and adding entries while the result list is on view.

#include "page_driver.h"

using P = CDlgPayment;

namespace {

// The fixture batch: accounts hold "123" in different places; amounts around 100 and 200.
std::vector<QStringList> batch()
{
    // Account "123" sits at the start of the first account, in the middle of the second and is the
    // whole third; 张三 is also inside 张三丰; "Zhang" and "zhang" differ only in case. The amounts sum
    // to 100.00 + 150.50 + 200.00 + 99.99 + 200.01 = 750.50.
    return {
        cells("行内转账", "1230000000001", "张三", "", "", "100.00", "", "货款"),
        cells("跨行转账", "9912300000002", "李四", "102", "某银行", "150.50", "实时", "货款"),
        cells("跨行转账", "123", "张三丰", "313", "某网点", "200.00", "普通", "工资"),
        cells("行内转账", "4560000000004", "Zhang", "", "", "99.99", "", "货款"),
        cells("澄禾跨省转账", "7890000000005", "zhang", "", "", "200.01", "异地卡", "运费"),
    };
}

// Collects the ids of the visible search inputs in the loop's fixed order and joins them with
// spaces. The expected strings therefore list ids in that order, not sorted.
QString visibleInputs(const PageDriver &d)
{
    QStringList ids;
    for (int id : {P::IDC_SEARCH_TEXT, P::IDC_AMOUNT_LOWER, P::IDC_AMOUNT_DASH, P::IDC_AMOUNT_UPPER}) {
        if (d.visible(id))
            ids << QString::number(id);
    }
    return ids.join(u' ');
}

}  // namespace

class TestEntrySearch : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

private slots:
    // Runs once, before any fixture starts.
    void initTestCase() { useTestDialogs(); }
    // Each test gets a page of its own from the fixture, stopped in cleanup(), so rows added by
    // one test never reach the next.
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    // Each row is a sequence of clicks and the inputs visible afterwards. 金额 with no match kind,
    // or with 模糊, shows three range inputs; 金额 with 精准 shows a single input in either click order;
    // going back to another column shows the text input alone.
    void fieldSwitching_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("inputs");
        QTest::newRow("start") << QList<int>{} << "1033";
        QTest::newRow("金额, no match kind") << QList<int>{P::IDC_SEARCH_AMOUNT} << "1047 1049 1048";
        QTest::newRow("精准 then 金额") << QList<int>{P::IDC_MATCH_EXACT, P::IDC_SEARCH_AMOUNT} << "1047";
        QTest::newRow("金额 then 精准") << QList<int>{P::IDC_SEARCH_AMOUNT, P::IDC_MATCH_EXACT} << "1047";
        QTest::newRow("金额 精准 模糊") << QList<int>{P::IDC_SEARCH_AMOUNT, P::IDC_MATCH_EXACT, P::IDC_MATCH_PARTIAL}
                                        << "1047 1049 1048";
        QTest::newRow("金额 then 账户") << QList<int>{P::IDC_SEARCH_AMOUNT, P::IDC_SEARCH_NAME} << "1033";
        QTest::newRow("账号 then 精准") << QList<int>{P::IDC_SEARCH_ACCOUNT, P::IDC_MATCH_EXACT} << "1033";
    }

    // Clicks run in the row's order, and the last one decides what is visible.
    void fieldSwitching()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, inputs);
        PageDriver &d = m_fixture.driver();
        for (int id : clicks)
            d.click(id);
        QCOMPARE(visibleInputs(d), inputs);
    }

    // column and match are radio button ids, 0 meaning no click; lower and upper go into the
    // amount range inputs; accounts is the expected column 1 of the result list and total its sum
    // label.
    void searchKinds_data()
    {
        QTest::addColumn<int>("column");  // radio button, 0 for none
        QTest::addColumn<int>("match");   // radio button, 0 for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("total");

        const int account = P::IDC_SEARCH_ACCOUNT, name = P::IDC_SEARCH_NAME, amount = P::IDC_SEARCH_AMOUNT;
        const int exact = P::IDC_MATCH_EXACT, partial = P::IDC_MATCH_PARTIAL;
        // With no column or match kind chosen the search finds nothing and the total shows 0.00.
        QTest::newRow("nothing chosen") << 0 << 0 << "123"
                                        << ""
                                        << "" << QStringList() << "0.00";
        // The first three accounts contain "123"; 100.00 + 150.50 + 200.00 = 450.50.
        QTest::newRow("account contains") << account << partial << "123"
                                          << ""
                                          << "" << QStringList{"1230000000001", "9912300000002", "123"} << "450.50";
        QTest::newRow("account exact") << account << exact << "123"
                                       << ""
                                       << "" << QStringList{"123"} << "200.00";
        // "Zh" matches "Zhang" but not "zhang", so the match is case-sensitive.
        QTest::newRow("name contains, case counts") << name << partial << "Zh"
                                                    << ""
                                                    << "" << QStringList{"4560000000004"} << "99.99";
        // An empty text under 模糊 matches every row, so the total is the whole batch, 750.50.
        QTest::newRow("name empty text finds all")
            << name << partial << ""
            << ""
            << "" << QStringList{"1230000000001", "9912300000002", "123", "4560000000004", "7890000000005"} << "750.50";
        // 精准 on 张三 leaves out 张三丰, which only contains it.
        QTest::newRow("name exact") << name << exact << "张三"
                                    << ""
                                    << "" << QStringList{"1230000000001"} << "100.00";
        // The range 100.00 to 200.00 keeps 100.00, 150.50 and 200.00 and drops 99.99 and 200.01,
        // so both bounds count as inside.
        QTest::newRow("amount range, bounds included")
            << amount << partial << ""
            << "100.00"
            << "200.00" << QStringList{"1230000000001", "9912300000002", "123"} << "450.50";
        // A lower bound above the upper finds nothing rather than swapping the bounds.
        QTest::newRow("amount range reversed") << amount << partial << ""
                                               << "200.00"
                                               << "100.00" << QStringList() << "0.00";
        // 精准 with only the lower input "100" finds the row holding "100.00", so amounts compare as
        // numbers, not as texts.
        QTest::newRow("amount exact 100") << amount << exact << ""
                                          << "100"
                                          << "" << QStringList{"1230000000001"} << "100.00";
        // With no column button the type column is searched: "跨行" is inside both "跨行转账" rows but
        // not "澄禾跨省转账"; 150.50 + 200.00 = 350.50.
        QTest::newRow("type column without column button") << 0 << partial << "跨行"
                                                           << ""
                                                           << "" << QStringList{"9912300000002", "123"} << "350.50";
    }

    void searchKinds()
    {
        QFETCH(int, column);
        QFETCH(int, match);
        QFETCH(QString, text);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QStringList, accounts);
        QFETCH(QString, total);
        PageDriver &d = m_fixture.driver();
        // The batch is added before any button is clicked, so the search runs over five rows.
        d.addRows(batch());
        for (int id : {column, match}) {
            // A 0 id stands for no click on that row.
            if (id)
                d.click(id);
        }
        // The text is typed, while the amounts are pasted past the fields' key filter; an empty
        // string leaves its field empty.
        d.type(P::IDC_SEARCH_TEXT, text);
        d.paste(P::IDC_AMOUNT_LOWER, lower);
        d.paste(P::IDC_AMOUNT_UPPER, upper);
        d.click(P::IDC_SEARCH);

        // A search swaps the transfer list for the result list and shows the "查询结果" note.
        QVERIFY(d.visible(P::IDC_RESULT_LIST) && !d.visible(P::IDC_TRANSFER_LIST));
        QVERIFY(d.visible(P::IDC_RESULT_NOTE));
        QCOMPARE(d.text(P::IDC_RESULT_NOTE), QStringLiteral("查询结果"));
        QCOMPARE(d.column(d.results(), 1), accounts);
        for (int r = 0; r < d.results()->itemCount(); ++r)  // whole rows are copied
            QCOMPARE(d.row(d.results(), r).size(), 8);
        // While results are on view the count and total labels describe the results, while the
        // transfer list keeps its five rows.
        QCOMPARE(d.text(P::IDC_COUNT), QString::number(accounts.size()));
        QCOMPARE(d.text(P::IDC_TOTAL), total);
        QCOMPARE(d.transfers()->itemCount(), 5);

        // "返回" brings the transfer list back, empties the result list and recounts the labels over
        // all five rows.
        d.click(P::IDC_RETURN);
        QVERIFY(!d.visible(P::IDC_RESULT_LIST) && d.visible(P::IDC_TRANSFER_LIST));
        QVERIFY(!d.visible(P::IDC_RESULT_NOTE));
        QCOMPARE(d.results()->itemCount(), 0);
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("5"));
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("750.50"));
    }

    // The first search narrows the results to the single "123" row; the second finds four accounts
    // containing "000000", more than the first search left, so it searches the whole transfer
    // list, not the previous results.
    void secondSearchSearchesTheWholeList()
    {
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        d.click(P::IDC_SEARCH_ACCOUNT);
        d.click(P::IDC_MATCH_EXACT);
        d.type(P::IDC_SEARCH_TEXT, QStringLiteral("123"));
        d.click(P::IDC_SEARCH);
        d.click(P::IDC_MATCH_PARTIAL);
        d.type(P::IDC_SEARCH_TEXT, QStringLiteral("000000"));
        d.click(P::IDC_SEARCH);
        QCOMPARE(d.results()->itemCount(), 4);
    }

    // Each deleted result row takes the transfer row equal in all eight cells, not
    // the first row with the same account and purpose.
    void deleteInResultsRemovesTheEqualEntries()
    {
        // first, second and third share account, name and purpose and differ only in amount; other
        // has another account.
        PageDriver &d = m_fixture.driver();
        const QStringList first = cells("行内转账", "1230000000001", "张三", "", "", "1.00", "", "货款");
        const QStringList second = cells("行内转账", "1230000000001", "张三", "", "", "2.00", "", "货款");
        const QStringList other = cells("行内转账", "1230000000009", "王五", "", "", "4.00", "", "货款");
        const QStringList third = cells("行内转账", "1230000000001", "张三", "", "", "3.00", "", "货款");
        d.addRows({first, second, other, third});
        d.click(P::IDC_SEARCH_ACCOUNT);
        d.click(P::IDC_MATCH_PARTIAL);
        d.type(P::IDC_SEARCH_TEXT, QStringLiteral("123"));
        // Every account contains "123", so the results are 1.00, 2.00, 4.00, 3.00 in list order;
        // result rows 1 and 3 select 2.00 and 3.00.
        d.click(P::IDC_SEARCH);
        d.clickRow(d.results(), 1);
        d.clickRow(d.results(), 3, Qt::ControlModifier);
        d.click(P::IDC_DELETE);

        // Deleting two rows asks the question once.
        QCOMPARE(d.prompts.messageTexts(), QStringList{QStringLiteral("确定删除此记录吗？")});
        // 2.00 and 3.00 are gone while 1.00 stays, although it is the first row with the same
        // account and purpose.
        QCOMPARE(d.column(d.transfers(), 5), (QStringList{"1.00", "4.00"}));
        QCOMPARE(d.column(d.results(), 5), (QStringList{"1.00", "4.00"}));
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("2"));
        // The labels count the two result rows on view: 1.00 + 4.00 = 5.00.
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("5.00"));
        QVERIFY(d.visible(P::IDC_RESULT_LIST));
    }

    // Two identical rows selected remove two identical entries; a result row whose
    // entry has left the transfer list stays.
    void deleteInResultsWithIdenticalRows()
    {
        PageDriver &d = m_fixture.driver();
        const QStringList same = cells("行内转账", "1230000000001", "张三", "", "", "1.00", "", "货款");
        const QStringList gone = cells("行内转账", "1230000000002", "李四", "", "", "2.00", "", "货款");
        // Rows are same, gone, same, same; the search finds all four.
        d.addRows({same, gone, same, same});
        d.click(P::IDC_MATCH_PARTIAL);
        d.click(P::IDC_SEARCH);  // the type column, empty text: every row
        // Row 1 (gone) is removed from the transfer list directly, so the results still hold four
        // rows, one of which no longer has an entry.
        d.transfers()->removeRows({1});
        d.clickRow(d.results(), 0);
        // Shift selects result rows 0 to 2: same, gone, same.
        d.clickRow(d.results(), 2, Qt::ShiftModifier);
        d.click(P::IDC_DELETE);
        // Two of the three equal entries go and one stays; the selected gone row has no entry left
        // to remove.
        QCOMPARE(d.column(d.transfers(), 1), QStringList{"1230000000001"});
        // The gone result row stays, followed by the unselected third same row.
        QCOMPARE(d.column(d.results(), 1), (QStringList{"1230000000002", "1230000000001"}));
    }

    // "修改" of an entry selected in the result list: the result row follows; the labels
    // count the result list on view.
    void modifyFromResultsUpdatesBothLists()
    {
        // Names containing 张三 are 张三 and 张三丰, so the results hold 1230000000001 and 123.
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        d.click(P::IDC_SEARCH_NAME);
        d.click(P::IDC_MATCH_PARTIAL);
        d.type(P::IDC_SEARCH_TEXT, QStringLiteral("张三"));
        d.click(P::IDC_SEARCH);
        // Clicking a result row loads its entry into the form, as the account field shows.
        d.clickRow(d.results(), 0);
        QCOMPARE(d.text(P::IDC_ACCOUNT), QStringLiteral("1230000000001"));
        d.type(P::IDC_AMOUNT, QStringLiteral("300"));
        // The typed "300" is stored as "300.00" in transfer row 0.
        d.click(P::IDC_MODIFY);
        QCOMPARE(d.row(d.transfers(), 0)[5], QStringLiteral("300.00"));
        // The result row is rewritten with the same eight cells as its transfer row.
        QCOMPARE(d.row(d.results(), 0), d.row(d.transfers(), 0));
        QCOMPARE(d.row(d.results(), 1)[5], QStringLiteral("200.00"));
        QCOMPARE(d.text(P::IDC_COUNT), QStringLiteral("2"));
        // Labels count the two results: 300.00 + 200.00 = 500.00.
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("500.00"));
        d.click(P::IDC_RETURN);
        // After "返回" the whole list counts: 750.50 - 100.00 + 300.00 = 950.50.
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("950.50"));
    }

    // A new entry the search on view finds joins the results; the labels count them.
    void confirmWhileResultsAreOnView_data()
    {
        // Each row sets up a search, then adds the entry 9990000000001 / 王五 / 100 while the
        // results are on view.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("total");
        // The new account is not exactly "999", so it does not join the results.
        QTest::newRow("account exact, not found") << int(P::IDC_SEARCH_ACCOUNT) << int(P::IDC_MATCH_EXACT) << "999"
                                                  << "" << QStringList() << "0.00";
        // The new account contains "999", so it becomes the only result.
        QTest::newRow("account contains, found") << int(P::IDC_SEARCH_ACCOUNT) << int(P::IDC_MATCH_PARTIAL) << "999"
                                                 << "" << QStringList{"9990000000001"} << "100.00";
        // 精准 with "100" keeps the batch's 100.00 row and adds the new entry after it: 100.00 +
        // 100.00 = 200.00.
        QTest::newRow("amount exact, found after another")
            << int(P::IDC_SEARCH_AMOUNT) << int(P::IDC_MATCH_EXACT) << ""
            << "100" << QStringList{"1230000000001", "9990000000001"} << "200.00";
    }

    void confirmWhileResultsAreOnView()
    {
        QFETCH(int, column);
        QFETCH(int, match);
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QFETCH(QStringList, accounts);
        QFETCH(QString, total);
        PageDriver &d = m_fixture.driver();
        d.addRows(batch());
        d.click(column);
        d.click(match);
        d.type(P::IDC_SEARCH_TEXT, text);
        d.paste(P::IDC_AMOUNT_LOWER, amount);
        d.click(P::IDC_SEARCH);
        d.add(payee(QStringLiteral("9990000000001"), QStringLiteral("王五"), QStringLiteral("100")));

        // The transfer list always gains the entry, whether the search finds it or not.
        QCOMPARE(d.transfers()->itemCount(), 6);
        QVERIFY(d.visible(P::IDC_RESULT_LIST) && d.visible(P::IDC_RESULT_NOTE));
        QCOMPARE(d.column(d.results(), 1), accounts);
        QCOMPARE(d.text(P::IDC_COUNT), QString::number(accounts.size()));
        QCOMPARE(d.text(P::IDC_TOTAL), total);
    }
};

QTEST_MAIN(TestEntrySearch)
#include "test_entry_search.moc"
