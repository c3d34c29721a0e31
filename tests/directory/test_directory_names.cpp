// The names a batch's clearing numbers get from the directory: every branch of the real
// directory found by its own number in one pass, the first row of a number winning, and a
// directory kept in UTF-8 read as well as one kept in UTF-16.

#include "directory/bank_directory_queries.h"
#include "directory/directory_names.h"
#include "storage/cpp_sqlite3_db.h"
#include "support/built_directory.h"

#include <QTemporaryDir>
#include <QtTest>

class TestDirectoryNames : public QObject {
    Q_OBJECT

private slots:
    void everyBranchFoundByItsOwnNumber()
    {
        CppSQLite3DB db;
        openBuiltDirectory(db);
        const DirectoryMatches all = findBranches(db, QStringLiteral("%"));
        QVERIFY(!all.error);
        ClearingNames wanted;
        for (const QString &number : all.numbers)
            wanted.want(number);
        wanted.want(all.numbers.first());  // asked twice, asked once
        wanted.want(QStringLiteral("999999999999"));
        QCOMPARE(wanted.wantedCount(), size_t(all.numbers.size()) + 1);

        const DirectoryNames names = directoryNamesOf(&db, {}, std::move(wanted));
        QVERIFY(names.read);
        QCOMPARE(names.branches.foundCount(), size_t(all.numbers.size()));
        for (qsizetype i = 0; i < all.numbers.size(); ++i) {
            const QString *name = names.branches.nameOf(all.numbers[i]);
            QVERIFY2(name && *name == all.names[i], qPrintable(all.numbers[i]));
        }
        QVERIFY(!names.branches.nameOf(QStringLiteral("999999999999")));
        QVERIFY(!names.branches.nameOf(QStringLiteral("102100000013X")));  // never asked about
    }

    void eitherEncodingFirstRowWins_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16le, as the program writes it") << "UTF-16le";
        QTest::newRow("UTF-8, as an older file may be") << "UTF-8";
    }

    void eitherEncodingFirstRowWins()
    {
        QFETCH(QString, encoding);
        QTemporaryDir folder;
        CppSQLite3DB db;
        db.open(folder.filePath(QStringLiteral("VLM.WDB")));
        db.execute(QStringLiteral("PRAGMA encoding=\"%1\";").arg(encoding).toUtf8().constData());
        db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128));");
        db.execute("CREATE TABLE VELM_BRANCH(branch_no TEXT(32), branch_name TEXT(128), bank_no TEXT(32));");
        db.execute("INSERT INTO VELM_BANK VALUES('102100099996', '中国工商银行');");
        db.execute("INSERT INTO VELM_BRANCH VALUES('102100000013', '北京市分行', NULL), "
                   "('102100000013', '后来的同号网点', NULL), ('行号１２', '全角行号网点', NULL);");
        ClearingNames headOffices;
        headOffices.want(u"102100099996");
        ClearingNames branches;
        for (const char16_t *number : {u"102100000013", u"行号１２", u"103100000026"})
            branches.want(number);

        const DirectoryNames names = directoryNamesOf(&db, std::move(headOffices), std::move(branches));
        QVERIFY(names.read);
        QCOMPARE(*names.headOffices.nameOf(u"102100099996"), QStringLiteral("中国工商银行"));
        QCOMPARE(*names.branches.nameOf(u"102100000013"), QStringLiteral("北京市分行"));
        QCOMPARE(*names.branches.nameOf(u"行号１２"), QStringLiteral("全角行号网点"));
        QVERIFY(!names.branches.nameOf(u"103100000026"));
    }

    void aDirectoryWithoutItsTablesIsNotRead()
    {
        QTemporaryDir folder;
        CppSQLite3DB db;
        db.open(folder.filePath(QStringLiteral("VLM.WDB")));
        db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128));");
        ClearingNames branches;
        branches.want(u"102100000013");
        const DirectoryNames names = directoryNamesOf(&db, {}, std::move(branches));
        QVERIFY(!names.read);
        QCOMPARE(names.failure, QStringLiteral("银行目录中没有VELM_BANK或VELM_BRANCH表"));
        QVERIFY(!names.branches.nameOf(u"102100000013"));
    }
};

QTEST_GUILESS_MAIN(TestDirectoryNames)
#include "test_directory_names.moc"
