// The clearing number's check digit against the numbers of the generated bank directory
// (real head offices, generated branches) and against every single-digit slip.

#include "directory/clearing_check_digit.h"
#include "storage/cpp_sqlite3_db.h"
#include "support/built_directory.h"

#include <QtTest>

class TestClearingCheckDigit : public QObject {
    Q_OBJECT

private slots:
    // Opens the directory once for all cases.
    void initTestCase() { openBuiltDirectory(m_db); }

    void directoryNumbersPass_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<int>("atLeast");
        // Each row gives a query whose first column is a clearing number, plus a lower bound on
        // how many rows it must yield. An empty or shrunken directory therefore cannot pass by
        // checking nothing.
        QTest::newRow("head offices") << QByteArray("SELECT bank_no FROM VELM_BANK") << 127;
        // Branch numbers kept as integers lost their leading zeros; the rest are twelve digits.
        QTest::newRow("branches") << QByteArray("SELECT branch_no FROM VELM_BRANCH WHERE length(branch_no) = 12")
                                  << 100000;
    }

    void directoryNumbersPass()
    {
        QFETCH(QByteArray, sql);
        QFETCH(int, atLeast);
        int numbers = 0;
        // Counts every row as the cursor advances; the first failing number stops the test and is
        // named in the message.
        for (CppSQLite3Query q = m_db.query(sql.constData()); !q.atEnd(); q.next(), ++numbers)
            QVERIFY2(hasValidCheckDigit(q.text(0)), qPrintable(q.text(0)));
        QVERIFY(numbers >= atLeast);
    }

    void everySingleDigitSlipFails()
    {
        const QString good = QStringLiteral("102100099996");  // 中国工商银行 in VELM_BANK
        QVERIFY(hasValidCheckDigit(good));
        // Puts each of the nine other digits at each of the twelve positions, 108 numbers in all,
        // and every one must fail.
        for (int position = 0; position < good.size(); ++position) {
            for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
                if (good.at(position) == QChar(digit))
                    continue;
                QString slip = good;
                slip[position] = QChar(digit);
                QVERIFY2(!hasValidCheckDigit(slip), qPrintable(slip));
            }
        }
    }

    void notTwelveDigits_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("eleven digits") << "10210009999";
        QTest::newRow("thirteen digits") << "1021000999960";
        QTest::newRow("letter") << "10210009999X";
        // A full-width digit fails even though it reads as a digit, so only ASCII digits count.
        QTest::newRow("full-width digit") << QStringLiteral("10210009999６");
        QTest::newRow("empty") << "";
    }

    void notTwelveDigits()
    {
        QFETCH(QString, number);
        QVERIFY(!hasValidCheckDigit(number));
    }

private:
    CppSQLite3DB m_db;
};

QTEST_MAIN(TestClearingCheckDigit)
#include "test_clearing_check_digit.moc"
