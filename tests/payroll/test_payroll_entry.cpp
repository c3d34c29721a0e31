// The checks a payroll entry passes before it enters the list, and the employee-id test.

#include "batch/batch_list_model.h"
#include "check/payroll_entry.h"

#include <QtTest>

namespace {

// Returns an entry that passes every check, with fields in the order id, account, name, amount,
// remark. Each test overwrites one field so that only that field's rule can fail.
PayrollEntry complete()
{
    return {QStringLiteral("E001"), QStringLiteral("6222000011112222"), QStringLiteral("张三"),
            QStringLiteral("2500.00"), QString()};
}

// Gives the model five columns before any row goes in, one for each of the five texts a row
// carries. Every row differs only in its employee id, so what findEmployee returns depends only on
// the order of the ids passed here.
void fillList(BatchListModel &model, const QStringList &employeeIds)
{
    for (int c = 0; c < 5; ++c)
        model.insertListColumn(c, QString::number(c), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    for (const QString &id : employeeIds)
        rows.push_back({id, QStringLiteral("6222"), QStringLiteral("某"), QStringLiteral("1.00"), QString()});
    // The rows are moved in because the local vector is not used afterwards.
    model.appendRows(std::move(rows));
}

}  // namespace

// Calls the pure check functions directly with no page or widget, which is why the test runs under
// QTEST_GUILESS_MAIN.
class TestPayrollEntry : public QObject {
    Q_OBJECT

private slots:
    // Each row empties or spoils fields of a complete entry; the first failing check wins.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("employeeId");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("message");
        const QString id = QStringLiteral("E001"), acc = QStringLiteral("6222"), name = QStringLiteral("张三");
        // An empty message column means no check may fail. checksInOrder maps a missing failure to
        // an empty string before comparing.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "请输入员工编号";
        // The account is empty and the amount is zero here as well, yet only the id message is
        // expected, which shows the id check runs before the others.
        QTest::newRow("id empty, the rest wrong too") << ""
                                                      << "" << name << "0.00"
                                                      << ""
                                                      << "请输入员工编号";
        QTest::newRow("account empty") << id << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "请输入收款账号";
        QTest::newRow("name empty") << id << acc << ""
                                    << "0.00"
                                    << ""
                                    << "请输入收款户名";
        QTest::newRow("amount empty") << id << acc << name << ""
                                      << ""
                                      << "请输入金额";
        // A single space passes the id check, so the check looks for an empty text, not a trimmed
        // one.
        QTest::newRow("blank id is an id") << " " << acc << name << "1.00"
                                           << ""
                                           << "";
        QTest::newRow("remark may be empty") << id << acc << name << "0.01"
                                             << ""
                                             << "";
        // A remark with any text still passes, so no check reads the remark.
        QTest::newRow("remark not tested") << id << acc << name << "0.01"
                                           << "任何备注"
                                           << "";
    }

    void checksInOrder()
    {
        QFETCH(QString, employeeId);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, remark);
        QFETCH(QString, message);
        const std::optional<PayrollCheckFailure> failure =
            firstFailedCheck({employeeId, account, name, amount, remark});
        // Collapses the optional failure to its message, or to an empty string when every check
        // passed, so both cases compare against one column.
        QCOMPARE(failure ? failure->message : QString(), message);
    }

    // Only a plain number greater than zero is paid; "0.00" is not the only zero.
    void amountMustBePositive_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        // Each of these texts is expected to fail with the amount message: zero in several
        // spellings, a sign of either kind, letters, two dots, a leading blank and exponent
        // notation.
        for (const char *zero : {"0.00", "0", "0.0", "00.00", ".", "-1", "-0.01", "+5", "abc", "1.2.3", " 12", "1e3"})
            QTest::newRow(zero) << QString::fromLatin1(zero) << false;
        // Each of these is accepted: a trailing dot, no digits before the dot, leading zeros, and
        // nine integer digits.
        for (const char *positive : {"0.01", "12.", ".5", "007.00", "123456789.12", "2500.00"})
            QTest::newRow(positive) << QString::fromLatin1(positive) << true;
    }

    void amountMustBePositive()
    {
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        PayrollEntry entry = complete();
        entry.amount = amount;
        const std::optional<PayrollCheckFailure> failure = firstFailedCheck(entry);
        QCOMPARE(failure ? failure->message : QString(), accepted ? QString() : QStringLiteral("请输入金额"));
    }

    void duplicateEmployeeId_data()
    {
        QTest::addColumn<QString>("employeeId");
        QTest::addColumn<int>("ownRow");
        QTest::addColumn<int>("found");
        // The list holds E001, E002, E003, E001 at rows 0 to 3. An ownRow of -1 stands for a new
        // entry, and found is the first matching row other than ownRow, or -1. For example, "E001"
        // with ownRow 0 skips row 0 and finds row 3.
        QTest::newRow("new entry, id taken") << "E002" << -1 << 1;
        QTest::newRow("new entry, id free") << "E009" << -1 << -1;
        QTest::newRow("own id kept on change") << "E002" << 1 << -1;
        QTest::newRow("another entry's id on change") << "E003" << 1 << 2;
        // Matching uses the whole text exactly: a different letter case, a prefix or a trailing
        // blank each find nothing.
        QTest::newRow("letter case differs") << "e002" << -1 << -1;
        QTest::newRow("whole text, not a part") << "E00" << -1 << -1;
        QTest::newRow("blanks count") << "E002 " << -1 << -1;
        QTest::newRow("first of two equal ids") << "E001" << 2 << 0;
        QTest::newRow("second when the first is own") << "E001" << 0 << 3;
    }

    void duplicateEmployeeId()
    {
        QFETCH(QString, employeeId);
        QFETCH(int, ownRow);
        QFETCH(int, found);
        BatchListModel list;
        fillList(list, {"E001", "E002", "E003", "E001"});
        QCOMPARE(findEmployee(list, employeeId, ownRow), found);
    }

    void rowAndEntryRoundTrip()
    {
        // payrollRow lays the fields out in column order, and payrollEntryOf reads them back the
        // same way. A two-text row comes back with its three missing fields as empty strings.
        const PayrollEntry entry{"E1", "62", "李四", "3.50", "奖金"};
        const QStringList row = payrollRow(entry);
        QCOMPARE(row, (QStringList{"E1", "62", "李四", "3.50", "奖金"}));
        const PayrollEntry back = payrollEntryOf(row);
        QCOMPARE(payrollRow(back), row);
        QCOMPARE(payrollRow(payrollEntryOf({"E1", "62"})), (QStringList{"E1", "62", "", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestPayrollEntry)
#include "test_payroll_entry.moc"
