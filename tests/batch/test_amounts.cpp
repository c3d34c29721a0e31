// Amount texts: the leading number as C reads it, and list totals summed exactly and cut
// toward zero to two decimals, in both ways a list reads its amounts.

#include "batch/amount_text.h"
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/list_totals.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A list of the given columns whose amount column holds the amounts.
std::unique_ptr<BatchListModel> listWithAmounts(const ListColumns &columns, const QStringList &amounts)
{
    // Columns are inserted before any rows, with the headers of the given layout, so listTotals
    // reads the list as it reads a real one.
    auto list = std::make_unique<BatchListModel>();
    for (int c = 0; c < columns.count(); ++c)
        list->insertListColumn(c, columns.header(c), Qt::AlignHCenter);
    std::vector<QStringList> rows;
    for (const QString &amount : amounts) {
        // QStringList(n) holds n empty texts, so every cell except the amount stays empty.
        QStringList row(columns.count());
        row[columns.amountColumn] = amount;
        rows.push_back(row);
    }
    list->appendRows(std::move(rows));
    return list;
}

// Cents as an amount text with two decimals.
QString centsText(qint64 cents)
{
    // The text is built from whole units and a two-digit cent part, so 12345 gives "123.45" and 5
    // gives "0.05".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

class TestAmounts : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("hasSign");
        QTest::newRow("blanks, then trailing text") << "  12.5元" << 12.5 << false;
        QTest::newRow("sign and no integer digits") << "+.5x" << 0.5 << true;
        QTest::newRow("exponent") << "1.5E+2" << 150.0 << false;
        // The "e" has no digits after it, so it is not taken as an exponent and the value stays 1.
        QTest::newRow("an exponent without digits is not one") << "1e" << 1.0 << false;
        QTest::newRow("point without digits") << "12." << 12.0 << false;
        QTest::newRow("no number") << "." << 0.0 << false;
        // A sign with no digits after it still sets hasSign, while the value is 0.
        QTest::newRow("a sign alone") << "-元" << 0.0 << true;
        // Only the leading "0" is read, and the "x" stops the number, so the value is 0 and not
        // 16.
        QTest::newRow("no hexadecimal") << "0x10" << 0.0 << false;
        // QCOMPARE on doubles is fuzzy, so this checks the value is close, not that every digit is
        // exact.
        QTest::newRow("many digits") << "1234567890.1234567" << 1234567890.1234567 << false;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QTEST(::leadingNumber(text), "value");
        QTEST(scanLeadingNumber(text).hasSign, "hasSign");
    }

    void totals_data()
    {
        // This flag chooses the column layout: true reads a transfer list, and false reads a
        // payroll list.
        QTest::addColumn<bool>("narrowBuffer");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        // A "5" followed by 300 zeros, which is 301 characters and longer than 256.
        const QString longAmount = QStringLiteral("5") + QString(300, u'0');
        QTest::newRow("empty") << true << QStringList() << "0.00";
        QTest::newRow("0.10 + 0.20") << true << QStringList{"0.10", "0.20"} << "0.30";
        QTest::newRow("a lone 1.999 is cut") << false << QStringList{"1.999"} << "1.99";
        QTest::newRow("letters count 0") << true << QStringList{"abc", "1.50"} << "1.50";
        // The leading numbers add up as 12.5 + 100 + 0.5 = 113.
        QTest::newRow("leading numbers") << true << QStringList{"  12.5元", "1e2", "+.5x"} << "113.00";
        QTest::newRow("below zero, cut toward zero") << true << QStringList{"-3.456"} << "-3.45";
        // The sum is -0.009, which cut toward zero gives 0.00, not -0.01.
        QTest::newRow("a sum below one cent below zero") << true << QStringList{"1.00", "-1.009"} << "0.00";
        // Each amount alone would cut to 0.00, but the exact sum 0.005 + 0.0049 + 0.0001 = 0.0100
        // gives one cent, so the sum is taken before the cut.
        QTest::newRow("digits past the cents carry") << false << QStringList{"0.005", "0.0049", "1e-4"} << "0.01";
        QTest::newRow("large") << true << QStringList{"999999999.99", "999999999.99"} << "1999999999.98";
        // In cents the first amount is 9007199254740993, one more than 2^53, which a double cannot
        // hold exactly.
        QTest::newRow("beyond double precision")
            << false << QStringList{"90071992547409.93", "0.01"} << "90071992547409.94";
        QTest::newRow("over 256 narrow bytes: nothing") << true << QStringList{longAmount, "1.00"} << "1.00";
        // 5×10^300 + 1 is "5", then 299 zeros, then "1", so the expected text drops the last zero
        // of longAmount and appends "1.00".
        QTest::newRow("over 256 bytes read wide")
            << false << QStringList{longAmount, "1.00"} << longAmount.chopped(1) + "1.00";
    }
    void totals()
    {
        QFETCH(bool, narrowBuffer);
        QFETCH(QStringList, amounts);
        const ListColumns &columns = narrowBuffer ? transferColumns() : payrollColumns();
        const ListTotals totals = listTotals(*listWithAmounts(columns, amounts), columns);
        // The count is a text that gives the number of rows in the list.
        QCOMPARE(totals.count, QString::number(amounts.size()));
        QTEST(totals.total, "total");
    }

    // Batches of ordinary size, where a double sum shows a wrong cent for many of them.
    void largeBatchesAreExact()
    {
        // The fixed seed gives the same amounts on every run, so any failure can be repeated.
        QRandomGenerator random(20240105);
        for (int batch = 0; batch < 200; ++batch) {
            QStringList amounts;
            qint64 cents = 0;
            for (int i = 0; i < 10000; ++i) {
                // The upper bound is exclusive, so each amount runs from 100000 to 5000000 cents.
                const qint64 amount = random.bounded(qint64(100000), qint64(5000001));
                // An exact reference sum in whole cents; at most 10000 × 5000000 = 5×10^10, which
                // fits easily in 64 bits.
                cents += amount;
                amounts.append(centsText(amount));
            }
            const ListTotals totals = listTotals(*listWithAmounts(transferColumns(), amounts), transferColumns());
            QCOMPARE(totals.total, centsText(cents));
        }
    }

    // The search adds its found rows one at a time; only those count.
    void rowTotalsCountTheRowsAdded()
    {
        const auto list = listWithAmounts(transferColumns(), {"1.10", "2.20", "3.30"});
        RowTotals totals(transferColumns());
        // Only rows 0 and 2 are added, so the total is 1.10 + 3.30 and row 1 is left out.
        totals.addRow(*list, 0);
        totals.addRow(*list, 2);
        QCOMPARE(totals.totals().count, QStringLiteral("2"));
        QCOMPARE(totals.totals().total, QStringLiteral("4.40"));
    }
};

QTEST_MAIN(TestAmounts)
#include "test_amounts.moc"
