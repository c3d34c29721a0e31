// The SQLite access layer on real database files: messages and codes, the layer's
// own checks, bound text, cursors and statement ownership.

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage_failure.h"

#include <QTemporaryDir>
#include <QTest>

// Each test opens its own numbered file (1.db, 2.db, …) in one temporary folder, with an empty
// table t.
class TestSqliteAccess : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    CppSQLite3DB m_db;
    // Numbers the files so that no test sees rows or tables left by another.
    int m_files = 0;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("%1.db").arg(++m_files)));
        m_db.execute("CREATE TABLE t(account TEXT, name TEXT, x INTEGER);");
    }
    void cleanup() { m_db.close(); }

    void messagesAndCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("message");
        // Expected name for each code; codes outside the listed ones, such as 29, 99, -1, 266 and
        // 999, give UNKNOWN_ERROR.
        const struct {
            int code;
            const char *name;
        } names[] = {
            {0, "SQLITE_OK"},        {1, "SQLITE_ERROR"},     {2, "SQLITE_INTERNAL"},  {3, "SQLITE_PERM"},
            {4, "SQLITE_ABORT"},     {5, "SQLITE_BUSY"},      {6, "SQLITE_LOCKED"},    {7, "SQLITE_NOMEM"},
            {8, "SQLITE_READONLY"},  {9, "SQLITE_INTERRUPT"}, {10, "SQLITE_IOERR"},    {11, "SQLITE_CORRUPT"},
            {12, "SQLITE_NOTFOUND"}, {13, "SQLITE_FULL"},     {14, "SQLITE_CANTOPEN"}, {15, "SQLITE_PROTOCOL"},
            {16, "SQLITE_EMPTY"},    {17, "SQLITE_SCHEMA"},   {18, "SQLITE_TOOBIG"},   {19, "SQLITE_CONSTRAINT"},
            {20, "SQLITE_MISMATCH"}, {21, "SQLITE_MISUSE"},   {22, "SQLITE_NOLFS"},    {23, "SQLITE_AUTH"},
            {24, "SQLITE_FORMAT"},   {25, "SQLITE_RANGE"},    {26, "SQLITE_NOTADB"},   {27, "SQLITE_NOTICE"},
            {28, "SQLITE_WARNING"},  {100, "SQLITE_ROW"},     {101, "SQLITE_DONE"},    {1000, "CPPSQLITE_ERROR"},
            {29, "UNKNOWN_ERROR"},   {99, "UNKNOWN_ERROR"},   {-1, "UNKNOWN_ERROR"},   {266, "UNKNOWN_ERROR"},
            {999, "UNKNOWN_ERROR"},
        };
        // The message is name, code in brackets, then the detail, e.g. code 5 with detail x gives
        // "SQLITE_BUSY[5]: x".
        for (const auto &[code, name] : names)
            QTest::addRow("%d", code) << code << QStringLiteral("x")
                                      << QStringLiteral("%1[%2]: x").arg(QLatin1String(name)).arg(code);
        QTest::newRow("layer check") << 1000 << QStringLiteral("Database not open")
                                     << QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open");
        QTest::newRow("empty detail") << 1 << QString() << QStringLiteral("SQLITE_ERROR[1]: ");
        // The detail is copied verbatim: %1 and %s are not expanded.
        QTest::newRow("detail with placeholders")
            << 19 << QStringLiteral("%1 %s 中文") << QStringLiteral("SQLITE_CONSTRAINT[19]: %1 %s 中文");
    }
    void messagesAndCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, detail);
        QFETCH(QString, message);
        const CppSQLite3Exception failure(code, detail);
        QCOMPARE(failure.code(), code);
        QCOMPARE(failure.message(), message);
    }

    void closedHandleRefusesEveryOperation_data()
    {
        QTest::addColumn<int>("operation");
        int operation = 0;
        // Each row's number is its case in the switch below, so this list and the cases must stay
        // in the same order.
        for (const char *name : {"execute", "query", "queryInteger", "prepare", "hasTable"})
            QTest::newRow(name) << operation++;
    }
    void closedHandleRefusesEveryOperation()
    {
        QFETCH(int, operation);
        CppSQLite3DB closed;
        const auto failure = failureOf([&] {
            switch (operation) {
            case 0:
                closed.execute("SELECT 1;");
                break;
            case 1:
                closed.query("SELECT 1;");
                break;
            case 2:
                closed.queryInteger("SELECT 1;");
                break;
            case 3:
                closed.prepare("SELECT 1;");
                break;
            case 4:
                closed.hasTable(QStringLiteral("t"));
                break;
            }
        });
        QVERIFY(failure);
        QCOMPARE(failure->code(), 1000);
        QCOMPARE(failure->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
    }

    void sqliteFailuresCarryTheirText()
    {
        // A compile failure has no detail; a failed execute carries SQLite's text.
        for (auto compile :
             {+[](CppSQLite3DB &db) { db.prepare("SELEC 1;"); }, +[](CppSQLite3DB &db) { db.query("SELEC 1;"); }}) {
            const auto failure = failureOf([&] { compile(m_db); });
            QVERIFY(failure);
            // A failure to compile a statement carries the code but no text.
            QCOMPARE(failure->message(), QStringLiteral("SQLITE_ERROR[1]: "));
        }
        const auto failure = failureOf([&] { m_db.execute("INSERT INTO missing VALUES(1);"); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("SQLITE_ERROR[1]: no such table: missing"));
    }

    void failedOpenLeavesHandleClosed()
    {
        // open does not create the missing folders and fails with SQLITE_CANTOPEN.
        const auto failure = failureOf([&] { m_db.open(m_dir.filePath(QStringLiteral("no/such/folder/x.db"))); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("SQLITE_CANTOPEN[14]: unable to open database file"));
        // After the failed open the handle counts as closed, and later calls get the layer's "not
        // open" error.
        QVERIFY(!m_db.isOpen());
        QCOMPARE(failureOf([&] { m_db.execute("SELECT 1;"); })->message(),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
    }

    void columnsAreFoundByExactName()
    {
        m_db.execute("INSERT INTO t VALUES('6222', NULL, 1);");
        CppSQLite3Query cursor = m_db.query("SELECT account, name FROM t;");
        QCOMPARE(cursor.columnIndex("name"), 1);
        QCOMPARE(cursor.text("account"), QStringLiteral("6222"));
        // Names must match exactly: upper case, an empty name and a null pointer all fail.
        for (const char *name : {"ACCOUNT", "", static_cast<const char *>(nullptr)}) {
            const auto failure = failureOf([&] { cursor.text(name); });
            QVERIFY(failure);
            QCOMPARE(failure->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid field name requested"));
        }
        // Index 2 is past the two selected columns, and -1 is before them.
        for (int column : {2, -1}) {
            const auto failure = failureOf([&] { cursor.text(column); });
            QVERIFY(failure);
            QCOMPARE(failure->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
        }
    }

    void boundTextIsStoredAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("storedType");
        // Even a null QString is stored with type text, not as NULL.
        QTest::newRow("null QString") << QString() << QStringLiteral("text");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("text");
        QTest::newRow("chinese") << QStringLiteral("中国工商银行") << QStringLiteral("text");
        // Outside code page 936: a supplementary-plane ideograph, an emoji, a euro sign.
        QTest::newRow("beyond the code page") << QStringLiteral("吉\U00020BB7 \U0001F600 €") << QStringLiteral("text");
        // As a bound value the text stays data: the DROP never runs, and hasTable below still
        // finds t.
        QTest::newRow("quote and semicolon") << QStringLiteral("O'Neil'); DROP TABLE t;--") << QStringLiteral("text");
        // The zero in the middle is kept, so the stored text is not cut at it.
        QTest::newRow("embedded zero") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                       << QStringLiteral("text");
    }
    void boundTextIsStoredAsGiven()
    {
        QFETCH(QString, text);
        QFETCH(QString, storedType);
        CppSQLite3Statement insert = m_db.prepare("INSERT INTO t(account) VALUES(?);");
        insert.bindText(1, text);
        QCOMPARE(insert.execute(), 1);
        CppSQLite3Query cursor = m_db.query("SELECT account, typeof(account) AS type FROM t;");
        QCOMPARE(cursor.text("type"), storedType);
        QCOMPARE(cursor.text("account"), text);
        QVERIFY(m_db.hasTable(QStringLiteral("t")));
    }

    void nullColumnGivesTheNullText()
    {
        m_db.execute("INSERT INTO t VALUES(NULL, NULL, NULL);");
        CppSQLite3Query cursor = m_db.query("SELECT name FROM t;");
        QCOMPARE(cursor.text("name"), QString());
        // A NULL column gives the default passed in, or a null QString if none is given.
        QCOMPARE(cursor.text("name", QStringLiteral("无")), QStringLiteral("无"));
    }

    void createdFileStoresUtf16()
    {
        // Files created through open store text as UTF-16le.
        QCOMPARE(m_db.query("PRAGMA encoding;").text("encoding"), QStringLiteral("UTF-16le"));
    }

    void queryInteger_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<int>("value");
        // The leading integer of the text is read: '12abc' gives 12, while 'abc' and NULL give 0.
        QTest::newRow("digits then letters") << QByteArray("SELECT '12abc';") << 12;
        QTest::newRow("signed") << QByteArray("SELECT '-7';") << -7;
        // The only entry in sqlite_master is table t, created in init.
        QTest::newRow("count") << QByteArray("SELECT count(*) FROM sqlite_master;") << 1;
        QTest::newRow("no digits") << QByteArray("SELECT 'abc';") << 0;
        QTest::newRow("null") << QByteArray("SELECT NULL;") << 0;
    }
    void queryInteger()
    {
        QFETCH(QByteArray, sql);
        QFETCH(int, value);
        QCOMPARE(m_db.queryInteger(sql.constData()), value);
    }

    void queryIntegerWithoutRowFails()
    {
        // t is empty: no row at all fails, unlike a NULL value, which gives 0.
        const auto failure = failureOf([&] { m_db.queryInteger("SELECT x FROM t;"); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid scalar query"));
    }

    void hasTableMatchesTheExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("present");
        QTest::newRow("stored form") << QStringLiteral("VELM_BANK") << true;
        QTest::newRow("lower case") << QStringLiteral("velm_bank") << false;
        // The quote is compared as data, so the OR clause never matches.
        QTest::newRow("quote") << QStringLiteral("x' OR '1'='1") << false;
        QTest::newRow("longer than 62") << QString(80, u'T') << false;
    }
    void hasTableMatchesTheExactName()
    {
        QFETCH(QString, name);
        QFETCH(bool, present);
        // The table is created in each data row's own new file, so repeating the CREATE is never
        // an error.
        m_db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32));");
        QCOMPARE(m_db.hasTable(name), present);
    }

    void statementRunsAgainWithItsBindings()
    {
        CppSQLite3Statement insert = m_db.prepare("INSERT INTO t(account, name) VALUES(?, ?);");
        insert.bindText(1, QStringLiteral("6222"));
        insert.bindText(2, QStringLiteral("张三"));
        QCOMPARE(insert.execute(), 1);
        // The second run reuses the same bindings and inserts a second identical row.
        QCOMPARE(insert.execute(), 1);
        QCOMPARE(m_db.queryInteger("SELECT count(*) FROM t WHERE account='6222' AND name='张三';"), 2);
        // There are only two placeholders, so parameter 3 is out of range.
        const auto badBinding = failureOf([&] { insert.bindText(3, QStringLiteral("x")); });
        QVERIFY(badBinding);
        QCOMPARE(badBinding->message(), QStringLiteral("SQLITE_RANGE[25]: Error binding string param"));
        // A failed run is reported and leaves the statement usable.
        m_db.execute("CREATE TABLE u(account TEXT UNIQUE);");
        CppSQLite3Statement unique = m_db.prepare("INSERT INTO u(account) VALUES(?);");
        unique.bindText(1, QStringLiteral("6222"));
        QCOMPARE(unique.execute(), 1);
        unique.bindText(1, QStringLiteral("6222"));
        const auto failure = failureOf([&] { unique.execute(); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: u.account"));
        unique.bindText(1, QStringLiteral("6223"));
        // After the constraint failure the statement takes a new binding and inserts it.
        QCOMPARE(unique.execute(), 1);
    }

    void statementQueryStartsFromTheFirstRow()
    {
        m_db.execute("INSERT INTO t(x) VALUES(1),(2),(3);");
        CppSQLite3Statement select = m_db.prepare("SELECT x FROM t ORDER BY x;");
        {
            CppSQLite3Query cursor = select.query();
            // The cursor is dropped on its second row; the next query must still start again from
            // row 1.
            cursor.next();  // abandoned on the second row
        }
        CppSQLite3Query cursor = select.query();
        QCOMPARE(cursor.text("x"), QStringLiteral("1"));
        QStringList rest;
        for (cursor.next(); !cursor.atEnd(); cursor.next())
            rest << cursor.text("x");
        QCOMPARE(rest, QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    }

    void failedStepEndsTheCursor_data()
    {
        QTest::addColumn<bool>("fromStatement");
        QTest::newRow("cursor owns statement") << false;
        QTest::newRow("statement keeps ownership") << true;
    }
    void failedStepEndsTheCursor()
    {
        QFETCH(bool, fromStatement);
        m_db.execute("INSERT INTO t(x) VALUES(1),(2),(3);");
        // The second row overflows, so the step onto it fails.
        const char *sql =
            "SELECT CASE WHEN x=2 THEN abs(-9223372036854775807-1) ELSE x END AS v FROM t ORDER BY rowid;";
        CppSQLite3Statement statement = m_db.prepare(sql);
        CppSQLite3Query cursor = fromStatement ? statement.query() : m_db.query(sql);
        QCOMPARE(cursor.text("v"), QStringLiteral("1"));
        auto failure = failureOf([&] { cursor.next(); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("SQLITE_ERROR[1]: integer overflow"));
        // After the failed step the cursor holds no statement, so even atEnd fails.
        failure = failureOf([&] { cursor.atEnd(); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
        cursor.finalize();
        // In both ownership modes the statement still runs from the first row after the cursor is
        // finalised.
        QCOMPARE(statement.query().text("v"), QStringLiteral("1"));
    }

    void movesHandOverOwnership()
    {
        m_db.execute("INSERT INTO t(x) VALUES(5);");
        CppSQLite3Statement first = m_db.prepare("SELECT x FROM t;");
        CppSQLite3Statement second = std::move(first);
        // The moved-from statement has neither a database nor a statement: execute reports "not
        // open", and bindText reports a null pointer.
        QCOMPARE(failureOf([&] { first.execute(); })->message(),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
        QCOMPARE(failureOf([&] { first.bindText(1, QString()); })->message(),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));

        CppSQLite3Query cursor = m_db.query("SELECT x FROM t;");
        CppSQLite3Query taken = std::move(cursor);
        QCOMPARE(taken.text("x"), QStringLiteral("5"));
        QCOMPARE(failureOf([&] { cursor.atEnd(); })->message(),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
        // Assigning over a cursor finalises what it held.
        taken = second.query();
        QCOMPARE(taken.text("x"), QStringLiteral("5"));

        second.finalize();
        // After finalize the statement can no longer start a query.
        QCOMPARE(failureOf([&] { second.query(); })->message(),
                 QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    }

    void transactionRollsBackUnlessCommitted()
    {
        {
            // Leaving the scope without commit rolls back the insert, so the count stays 0.
            CppSQLite3Transaction transaction(m_db);
            m_db.execute("INSERT INTO t(x) VALUES(1);");
        }
        QCOMPARE(m_db.queryInteger("SELECT count(*) FROM t;"), 0);
        {
            CppSQLite3Transaction transaction(m_db);
            m_db.execute("INSERT INTO t(x) VALUES(1);");
            // Only after commit does the row survive the end of the scope.
            transaction.commit();
        }
        QCOMPARE(m_db.queryInteger("SELECT count(*) FROM t;"), 1);
    }
};

QTEST_GUILESS_MAIN(TestSqliteAccess)
#include "test_sqlite_access.moc"
