// The two directory searches over the bank directory the build generates: its real
// tables and columns, every row found by "%", each name beside its own number.

#include "directory/bank_directory_queries.h"
#include "storage/cpp_sqlite3_db.h"
#include "support/built_directory.h"

#include <QRegularExpression>
#include <QtTest>

class TestBankDirectoryQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { openBuiltDirectory(m_db); }

    void everyRowPairedByPosition_data()
    {
        QTest::addColumn<bool>("branches");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("numberPattern");
        QTest::newRow("head offices") << false << 127 << "\\d{12}";
        QTest::newRow("branches") << true << 121911 << "\\d{9,12}";
    }

    void everyRowPairedByPosition()
    {
        QFETCH(bool, branches);
        QFETCH(int, rows);
        QFETCH(QString, numberPattern);
        const DirectoryMatches all =
            branches ? findBranches(m_db, QStringLiteral("%")) : findHeadOffices(m_db, QString());
        QVERIFY(!all.error);
        QCOMPARE(all.names.size(), rows);
        QCOMPARE(all.numbers.size(), rows);
        const QRegularExpression number(QRegularExpression::anchoredPattern(numberPattern));
        for (const QString &n : all.numbers)
            QVERIFY2(number.match(n).hasMatch(), qPrintable(n));

        // A few positions: the name found by its number's own row is the name listed beside it.
        const char *sql = branches ? "SELECT branch_name FROM VELM_BRANCH WHERE branch_no = ?"
                                   : "SELECT bank_name FROM VELM_BANK WHERE bank_no = ?";
        for (int position : {0, 1, rows / 2, rows - 1}) {
            CppSQLite3Statement statement = m_db.prepare(sql);
            statement.bindText(1, all.numbers[position]);
            const CppSQLite3Query row = statement.query();
            QCOMPARE(row.text(0), all.names[position]);
        }
    }

private:
    CppSQLite3DB m_db;
};

QTEST_MAIN(TestBankDirectoryQueries)
#include "test_bank_directory_queries.moc"
