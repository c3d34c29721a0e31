// The batch check of both lists: each rule once on an imported row, a clean row of each
// kind, duplicates, and the clearing numbers against the generated bank directory.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "check/batch_check.h"
#include "directory/clearing_check_digit.h"
#include "storage/cpp_sqlite3_db.h"
#include "support/built_directory.h"

#include <QtTest>

namespace {

using Rows = QList<QStringList>;

// Inserts every column of the given layout under its own header before appending the rows. A row
// may hold fewer cells than there are columns, as the three-cell transfer row below shows.
void fill(BatchListModel &list, const ListColumns &columns, const Rows &rows)
{
    for (int c = 0; c < columns.count(); ++c)
        list.insertListColumn(c, columns.header(c), Qt::AlignHCenter);
    // appendRows is given a std::vector, so the QList rows are copied into one and then moved in.
    std::vector<QStringList> cells(rows.begin(), rows.end());
    list.appendRows(std::move(cells));
}

// The reasons the check gives for one row, in order.
QStringList reasonsOf(const BatchCheckResult &result, int row)
{
    // Gathers the reasons of every problem whose row matches, in the order they appear in
    // result.problems. A row with no problem yields an empty list, which is what the clean-row
    // comparisons expect.
    QStringList reasons;
    for (const EntryProblem &problem : result.problems)
        if (problem.row == row)
            reasons.append(problem.reason);
    return reasons;
}

// A sixteen-digit account used by every row that is meant to pass the account checks; the
// twelve-digit account row shows that shorter ones fail.
const QString kAccount = QStringLiteral("6222020200001234");

// Appends the digit clearingCheckDigit computes for the body. An eleven-digit body such as
// 99999999999 thus becomes twelve digits that pass the check-digit rule, so the row gets as far as
// the directory lookup.
QString withCheckDigit(const QString &body)
{
    return body + QString::number(clearingCheckDigit(body));
}

}  // namespace

// Runs both batch checks against the built directory opened in initTestCase. In each transfer data
// row, the case under test sits in the last row and every row before it must be clean.
class TestBatchCheck : public QObject {
    Q_OBJECT

private slots:
    // Opens the directory once for every test function. It then reads one head office and one
    // twelve-digit branch, so rows can carry a number and name the directory really holds.
    void initTestCase()
    {
        openBuiltDirectory(m_db);
        // A fixed offset makes every run pick the same head office rather than whichever row comes
        // first.
        CppSQLite3Query bank = m_db.query("SELECT bank_no, bank_name FROM VELM_BANK LIMIT 1 OFFSET 3");
        m_bankNO = bank.text(0);
        m_bankName = bank.text(1);
        CppSQLite3Query branch = m_db.query(
            "SELECT branch_no, branch_name FROM VELM_BRANCH WHERE length(branch_no) = 12 LIMIT 1 OFFSET 500");
        m_branchNO = branch.text(0);
        m_branchName = branch.text(1);
    }

    // Every row but the last is clean; the last gets exactly the expected reasons.
    void transferRows_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("reasons");
        const QString same = QStringLiteral("行内转账");
        const QString other = QStringLiteral("跨行转账");
        // A same-bank row leaves the number, bank name and mode cells empty. The column order is
        // type, account, name, number, bank name, amount, mode, purpose, as the otherBank row
        // spells out.
        const auto sameBank = [&](const QString &account, const QString &name, const QString &amount,
                                  const QString &purpose) {
            return QStringList{same, account, name, {}, {}, amount, {}, purpose};
        };
        // Keeps account, name, amount and purpose at clean values, so only the mode and the
        // receiving bank's number and name vary between rows.
        const auto otherBank = [&](const QString &mode, const QString &number, const QString &name) {
            return QStringList{other,
                               kAccount,
                               QStringLiteral("张三"),
                               number,
                               name,
                               QStringLiteral("100.00"),
                               mode,
                               QStringLiteral("货款")};
        };
        const QStringList clean =
            sameBank(kAccount, QStringLiteral("张三"), QStringLiteral("100.00"), QStringLiteral("货款"));

        QTest::newRow("clean, own bank") << Rows{clean} << QStringList();
        QTest::newRow("clean, real time to a head office")
            << Rows{otherBank(QStringLiteral("实时"), m_bankNO, m_bankName)} << QStringList();
        QTest::newRow("clean, urgent to a branch")
            << Rows{otherBank(QStringLiteral("加急"), m_branchNO, m_branchName)} << QStringList();
        // An imported type name and mode value are accepted like the built-in ones, and an amount
        // with one decimal, 1.5, passes.
        QTest::newRow("clean, imported province type and remote card")
            << Rows{{QStringLiteral("澄禾跨省转账"), kAccount, QStringLiteral("张三"), m_branchNO, m_branchName,
                     QStringLiteral("1.5"), QStringLiteral("异地卡"), QStringLiteral("货款")}}
            << QStringList();
        QTest::newRow("account of 12 digits") << Rows{sameBank(QStringLiteral("622202020000"), QStringLiteral("张三"),
                                                               QStringLiteral("1.00"), QStringLiteral("货款"))}
                                              << QStringList{QStringLiteral("请输入正确的收款账号")};
        // An account with a decimal part fails as not digits only, not on its length.
        QTest::newRow("account stored as a number")
            << Rows{sameBank(QStringLiteral("6222021234567889920.00"), QStringLiteral("张三"), QStringLiteral("1.00"),
                             QStringLiteral("货款"))}
            << QStringList{QStringLiteral("账号不是纯数字")};
        // A name of blanks only counts as missing, like the empty purpose, and 0.00 counts as no
        // amount. The three reasons come in the order name, purpose, amount.
        QTest::newRow("blank name, empty purpose, zero amount: all three")
            << Rows{sameBank(kAccount, QStringLiteral("  "), QStringLiteral("0.00"), QString())}
            << QStringList{QStringLiteral("请输入正确的账户名称"), QStringLiteral("请输入付款用途"),
                           QStringLiteral("请输入金额")};
        // Cells past the third read as empty, so the row fails on purpose and amount but not on
        // name.
        QTest::newRow("row of three cells: the rest read as empty")
            << Rows{{same, kAccount, QStringLiteral("张三")}}
            << QStringList{QStringLiteral("请输入付款用途"), QStringLiteral("请输入金额")};
        QTest::newRow("amount of three decimals")
            << Rows{sameBank(kAccount, QStringLiteral("张三"), QStringLiteral("1.999"), QStringLiteral("货款"))}
            << QStringList{QStringLiteral("金额不是纯数字或超过两位小数")};
        // A real-time transfer wants a head office: with neither number nor name it gives two
        // reasons, name first. A normal transfer, in the next row, asks for a branch instead.
        QTest::newRow("real time without head office")
            << Rows{otherBank(QStringLiteral("实时"), QString(), QString())}
            << QStringList{QStringLiteral("请输入开户行总行"), QStringLiteral("请输入总行行号")};
        QTest::newRow("normal without branch")
            << Rows{otherBank(QStringLiteral("普通"), QString(), QString())}
            << QStringList{QStringLiteral("请输入开户网点"), QStringLiteral("请输入联行号")};
        QTest::newRow("unknown type") << Rows{{QStringLiteral("转账"),
                                               kAccount,
                                               QStringLiteral("张三"),
                                               {},
                                               {},
                                               QStringLiteral("1.00"),
                                               {},
                                               QStringLiteral("货款")}}
                                      << QStringList{QStringLiteral("转账类型不明")};
        QTest::newRow("other bank without a mode")
            << Rows{otherBank(QString(), m_branchNO, m_branchName)} << QStringList{QStringLiteral("转账方式不明")};
        QString slip = m_branchNO;
        // Adds one, modulo ten, to the sixth digit of a valid branch number, so 3 becomes 4 and 9
        // becomes 0. Every single-digit change fails the check digit, so the only reason is the
        // check-digit one.
        slip[5] = QChar(u'0' + (slip.at(5).unicode() - u'0' + 1) % 10);
        QTest::newRow("clearing number with a slip") << Rows{otherBank(QStringLiteral("普通"), slip, m_branchName)}
                                                     << QStringList{QStringLiteral("收款行行号的校验位不对")};
        QTest::newRow("branch number unknown to the directory")
            << Rows{otherBank(QStringLiteral("普通"), withCheckDigit(QStringLiteral("99999999999")), m_branchName)}
            << QStringList{QStringLiteral("收款行行号不在银行目录的网点中")};
        // A valid branch number fails a real-time transfer because it is not among the head
        // offices.
        QTest::newRow("branch number for a real-time transfer")
            << Rows{otherBank(QStringLiteral("实时"), m_branchNO, m_branchName)}
            << QStringList{QStringLiteral("收款行行号不在银行目录的总行中")};
        // The expected reason quotes the name the directory holds.
        QTest::newRow("bank name other than the directory's")
            << Rows{otherBank(QStringLiteral("实时"), m_bankNO, QStringLiteral("某银行"))}
            << QStringList{QStringLiteral("收款行行名与银行目录不符（目录中为“%1”）").arg(m_bankName)};
        // Duplicates are judged on account and purpose together. The same account with another
        // purpose is clean. The third row, repeating row 0, is marked and names the earlier row by
        // its 1-based number.
        QStringList sameAccountOtherPurpose = clean;
        sameAccountOtherPurpose[7] = QStringLiteral("运费");
        QTest::newRow("same account, other purpose") << Rows{clean, sameAccountOtherPurpose} << QStringList();
        QTest::newRow("same account and purpose")
            << Rows{clean, sameAccountOtherPurpose, clean} << QStringList{QStringLiteral("与第1笔账号和付款用途重复")};
    }

    void transferRows()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, reasons);
        BatchListModel list;
        fill(list, transferColumns(), rows);
        // With the directory open, directoryFailure stays empty and markedRows counts one row
        // exactly when reasons are expected.
        const BatchCheckResult result = checkTransferBatch(list, &m_db);
        QCOMPARE(result.directoryFailure, QString());
        for (int row = 0; row + 1 < rows.size(); ++row)
            QCOMPARE(reasonsOf(result, row), QStringList());
        QCOMPARE(reasonsOf(result, rows.size() - 1), reasons);
        QCOMPARE(result.markedRows, reasons.isEmpty() ? 0 : 1);
    }

    // Without the directory the check digit is still tested; every other-bank entry the
    // directory would have checked is marked as not checked, with why the directory failed.
    void withoutDirectory_data()
    {
        // A given open failure text is reported as it is; with none, the check reports its own
        // fixed text instead.
        QTest::addColumn<QString>("openFailure");
        QTest::addColumn<QString>("failure");
        QTest::newRow("the open failed") << "SQLITE_CANTOPEN[14]: unable to open database file"
                                         << "SQLITE_CANTOPEN[14]: unable to open database file";
        QTest::newRow("never opened") << QString() << "银行目录未打开";
    }
    void withoutDirectory()
    {
        QFETCH(QString, openFailure);
        QString slip = m_bankNO;
        // Turns a last digit of 0 into 1 and any other into 0. The number stays twelve digits, but
        // its check digit is now wrong.
        slip[11] = QChar(slip.at(11) == u'0' ? u'1' : u'0');
        BatchListModel list;
        fill(list, transferColumns(),
             {{QStringLiteral("跨行转账"), kAccount, QStringLiteral("张三"), slip, m_bankName, QStringLiteral("1.00"),
               QStringLiteral("实时"), QStringLiteral("货款")},
              {QStringLiteral("跨行转账"), kAccount, QStringLiteral("张三"),
               withCheckDigit(QStringLiteral("99999999999")), m_bankName, QStringLiteral("1.00"),
               QStringLiteral("实时"), QStringLiteral("运费")},
              {QStringLiteral("行内转账"),
               kAccount,
               QStringLiteral("李四"),
               {},
               {},
               QStringLiteral("1.00"),
               {},
               QStringLiteral("工资")}});
        // A database object that was never opened, passed along with the open failure text.
        CppSQLite3DB closed;
        const BatchCheckResult result = checkTransferBatch(list, &closed, openFailure);
        QTEST(result.directoryFailure, "failure");
        // Row 0 still fails on its check digit, which needs no directory. Row 1 passes that rule
        // but is marked as not checked. The same-bank row 2 is clean, so two rows are marked.
        QCOMPARE(reasonsOf(result, 0), QStringList{QStringLiteral("收款行行号的校验位不对")});
        QCOMPARE(reasonsOf(result, 1), QStringList{QStringLiteral("联行号未核对：无法打开银行目录")});
        QCOMPARE(reasonsOf(result, 2), QStringList());
        QCOMPARE(result.markedRows, 2);
    }

    // A batch without other-bank entries needs no directory: its check is complete.
    void sameBankBatchNeedsNoDirectory()
    {
        BatchListModel list;
        fill(list, transferColumns(),
             {{QStringLiteral("行内转账"),
               kAccount,
               QStringLiteral("李四"),
               {},
               {},
               QStringLiteral("1.00"),
               {},
               QStringLiteral("工资")}});
        CppSQLite3DB closed;
        // Even with a closed database and a failure text, a same-bank batch reports no directory
        // failure and marks no row.
        const BatchCheckResult result = checkTransferBatch(list, &closed, QStringLiteral("cannot open"));
        QCOMPARE(result.directoryFailure, QString());
        QCOMPARE(result.markedRows, 0);
    }

    void payrollRows_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("reasons");
        // Payroll columns are employee id, account, name and amount, with the last cell left
        // empty.
        const QStringList clean{
            QStringLiteral("E001"), kAccount, QStringLiteral("张三"), QStringLiteral("3000.00"), {}};
        QStringList other = clean;
        other[0] = QStringLiteral("e001");  // letter case makes another id
        QTest::newRow("clean") << Rows{clean, other} << QStringList();
        QTest::newRow("all four checks") << Rows{{{}, {}, {}, QStringLiteral("0.00"), {}}}
                                         << QStringList{QStringLiteral("请输入员工编号"),
                                                        QStringLiteral("请输入收款账号"),
                                                        QStringLiteral("请输入收款户名"), QStringLiteral("请输入金额")};
        // The account fails as not digits only, and 2500.5001 fails for having four decimals.
        QTest::newRow("account and amount as numbers")
            << Rows{{QStringLiteral("E002"),
                     QStringLiteral("6222021234567889920.00"),
                     QStringLiteral("李四"),
                     QStringLiteral("2500.5001"),
                     {}}}
            << QStringList{QStringLiteral("账号不是纯数字"), QStringLiteral("金额不是纯数字或超过两位小数")};
        // The third row repeats row 0's id; row 1's id differs only in letter case and is not a
        // duplicate.
        QTest::newRow("duplicate employee id")
            << Rows{clean, other, clean} << QStringList{QStringLiteral("与第1笔员工编号重复")};
    }

    void payrollRows()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, reasons);
        BatchListModel list;
        fill(list, payrollColumns(), rows);
        // The payroll check takes no directory.
        const BatchCheckResult result = checkPayrollBatch(list);
        for (int row = 0; row + 1 < rows.size(); ++row)
            QCOMPARE(reasonsOf(result, row), QStringList());
        QCOMPARE(reasonsOf(result, rows.size() - 1), reasons);
    }

    void marksAndFirstReasons()
    {
        // Row 1 lacks an account and has a zero amount, row 2 lacks a name, and row 3 repeats row
        // 0's id, so three of the four rows are marked.
        BatchListModel list;
        fill(list, payrollColumns(),
             {{QStringLiteral("E1"), kAccount, QStringLiteral("甲"), QStringLiteral("1.00"), {}},
              {QStringLiteral("E2"), {}, QStringLiteral("乙"), QStringLiteral("0"), {}},
              {QStringLiteral("E3"), kAccount, {}, QStringLiteral("1.00"), {}},
              {QStringLiteral("E1"), kAccount, QStringLiteral("丁"), QStringLiteral("1.00"), {}}});
        const BatchCheckResult result = checkPayrollBatch(list);
        QCOMPARE(result.markedRows, 3);
        // One text per row: a row's reasons are joined by newlines, and a clean row gets an empty
        // text.
        const std::vector<QString> marks = rowMarks(result, list.rowCount());
        QCOMPARE(marks, (std::vector<QString>{{},
                                              QStringLiteral("请输入收款账号\n请输入金额"),
                                              QStringLiteral("请输入收款户名"),
                                              QStringLiteral("与第1笔员工编号重复")}));
        // With a limit of 2, only the first two marked rows are listed, each as its 1-based number
        // followed by its reasons joined by semicolons. The duplicate row 3 is left out.
        QCOMPARE(firstReasons(result, 2), QStringLiteral("第2笔：请输入收款账号；请输入金额\n第3笔：请输入收款户名"));
    }

private:
    // Opened once in initTestCase and shared by every transfer case.
    CppSQLite3DB m_db;
    // Number and name of one head office and one branch, read from the directory so clean rows
    // match it.
    QString m_bankNO;
    QString m_bankName;
    QString m_branchNO;
    QString m_branchName;
};

QTEST_MAIN(TestBatchCheck)
#include "test_batch_check.moc"
