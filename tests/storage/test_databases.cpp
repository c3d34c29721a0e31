// The data folder and the provisioning of ROSTER.WDB and VLM.WDB on real files.

#include "storage/cpp_sqlite3_db.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage_failure.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The CREATE TABLE text sqlite_master has to hold for VELM_PAYROLL, compared character for
// character with its tab runs, so the statement the program runs may not change even in
// whitespace.
const QString createPayrollSql = QStringLiteral("CREATE TABLE VELM_PAYROLL( id TEXT(32), account TEXT(40), "
                                                "\t\t\t\t\t\t\t   name TEXT(10), money TEXT(20), mark TEXT(128))");
// The same exact text for VELM_PAYMENT; missingRosterTableIsCreated also checks it when only
// VELM_PAYROLL existed before.
const QString createTransferRosterSql = QStringLiteral(
    "CREATE TABLE VELM_PAYMENT( account TEXT(40), name TEXT(40), \t\t\t\t\t\t\tbanktype TEXT(4), headofficename "
    "TEXT(40), "
    "headofficeNO TEXT(30), \t\t\t\t\t\t\tbranchname TEXT(50), branchNO TEXT(30), money TEXT(20),purpose TEXT(10),"
    "\t\t\t\t\t\t\taccounttype TEXT(10))");

// A small database file made by running `sql`.
void makeDatabase(const QString &path, const char *sql)
{
    CppSQLite3DB db;
    db.open(path);
    db.execute(sql);
}

// Lists table names in sqlite_master rowid order, so a comparison fixes their order as well as
// their names.
QStringList tables(CppSQLite3DB &db)
{
    QStringList names;
    for (CppSQLite3Query cursor = db.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;");
         !cursor.atEnd(); cursor.next())
        names << cursor.text("name");
    return names;
}

}  // namespace

// Each test runs with the data folder override set to a fresh temporary folder, while the source
// database is built once for all tests in m_sourceDir.
class TestDatabases : public QObject {
    Q_OBJECT

    QTemporaryDir m_sourceDir;
    QString m_source;  // the bank directory that stands in for the embedded copy
    // Bytes of the source database, read once and used as the reference for every byte-for-byte
    // comparison of VLM.WDB.
    QByteArray m_sourceBytes;
    // Recreated in init for each test and data row, so each starts with an empty data folder.
    std::unique_ptr<QTemporaryDir> m_dataDir;

    QString dataPath(const QString &name) const { return m_dataDir->filePath(name); }
    // Sorted names of every entry in the data folder, hidden ones included, so tests can show no
    // temporary or extra file remains.
    QStringList dataFolderEntries() const
    {
        QStringList entries =
            QDir(m_dataDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_sourceDir.isValid());
        m_source = m_sourceDir.filePath(QStringLiteral("source.wdb"));
        // Several pages, so that a truncated copy still starts like a database.
        makeDatabase(
            m_source,
            "PRAGMA page_size=1024;"
            "CREATE TABLE VELM_BANK(bank_no TEXT(32), \t\t\t\t\t\t\t   bank_name TEXT(128));"
            "CREATE TABLE VELM_BRANCH(branch_no TEXT(32), \t\t\t\t\t\t\t   branch_name TEXT(128), bank_no TEXT(32));"
            "INSERT INTO VELM_BANK VALUES('102100099996', '中国工商银行');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
            " INSERT INTO VELM_BRANCH SELECT 102100000000+i, '中国工商银行北京分行第' || i || '营业网点', NULL FROM "
            "n;");
        // Over 20 KiB at 1024-byte pages is more than 20 pages, so the half kept by the truncated
        // case is still over 10 whole pages.
        m_sourceBytes = fileBytes(m_source);
        QVERIFY(m_sourceBytes.size() > 20 * 1024);
    }

    void init()
    {
        m_dataDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dataDir->isValid());
        // dataDirectory and the database paths built from it point into this folder until cleanup.
        setDataDirectoryOverride(m_dataDir->path());
    }

    void cleanup()
    {
        // An empty override clears it, so a later test never inherits a removed folder.
        setDataDirectoryOverride(QString());
        m_dataDir.reset();
    }

    void dataFolderChoice_data()
    {
        QTest::addColumn<QString>("overrideDir");
        QTest::addColumn<QString>("envDir");
        QTest::addColumn<QString>("expected");
        // Precedence as the rows show: an override beats VELMORA_DATA_DIR, which beats the
        // per-user folder under XDG_DATA_HOME.
        QTest::newRow("--data-dir first") << "cli/a"
                                          << "env/b"
                                          << "cli/a";
        QTest::newRow("then VELMORA_DATA_DIR") << ""
                                               << "env/b"
                                               << "env/b";
        // With neither set, the folder is velmora inside XDG_DATA_HOME, which the test points into
        // the temporary folder.
        QTest::newRow("then the per-user data folder") << ""
                                                       << ""
                                                       << "xdg/velmora";
    }
    void dataFolderChoice()
    {
        QFETCH(QString, overrideDir);
        QFETCH(QString, envDir);
        QFETCH(QString, expected);
        const QString root = m_dataDir->path() + u'/';
        const QByteArray oldEnv = qgetenv("VELMORA_DATA_DIR");
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("xdg")));
        // The no-variable rows set an empty value rather than removing the variable, and expect
        // the same fallback as if it were unset.
        qputenv("VELMORA_DATA_DIR", envDir.isEmpty() ? QByteArray() : QFile::encodeName(root + envDir));
        setDataDirectoryOverride(overrideDir.isEmpty() ? QString() : root + overrideDir);
        const QString directory = dataDirectory();
        const QString rosterPath = rosterDatabasePath();
        const QString directoryPath = directoryDatabasePath();
        // The environment is restored before any QCOMPARE, since a failed comparison returns from
        // the test and would skip the restore.
        qputenv("VELMORA_DATA_DIR", oldEnv);
        qputenv("XDG_DATA_HOME", oldXdg);

        QCOMPARE(directory, root + expected);
        QVERIFY(QFileInfo(directory).isDir());  // created when missing
        QCOMPARE(rosterPath, directory + QStringLiteral("/ROSTER.WDB"));
        QCOMPARE(directoryPath, directory + QStringLiteral("/VLM.WDB"));
    }

    void firstStartCreatesRosterTables()
    {
        CppSQLite3DB db;
        openRosterDatabase(db);
        // Both tables are created, VELM_PAYROLL first.
        QCOMPARE(tables(db), QStringList({QStringLiteral("VELM_PAYROLL"), QStringLiteral("VELM_PAYMENT")}));
        // Rows in rowid order: the first holds the VELM_PAYROLL statement, the next the
        // VELM_PAYMENT one.
        CppSQLite3Query schema = db.query("SELECT sql FROM sqlite_master ORDER BY rowid;");
        QCOMPARE(schema.text("sql"), createPayrollSql);
        schema.next();
        QCOMPARE(schema.text("sql"), createTransferRosterSql);
        QCOMPARE(db.queryInteger("SELECT (SELECT count(*) FROM VELM_PAYROLL) + (SELECT count(*) FROM VELM_PAYMENT);"),
                 0);
        // A new roster file is expected to store its text as UTF-16le.
        QCOMPARE(db.query("PRAGMA encoding;").text("encoding"), QStringLiteral("UTF-16le"));

        // Opening again changes nothing; equal accounts stay separate rows.
        db.execute("INSERT INTO VELM_PAYMENT(account) VALUES('6222'),('6222');");
        openRosterDatabase(db);
        // A second open that recreated the table, or a key on account, would change this count of
        // 2.
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_PAYMENT WHERE account='6222';"), 2);
    }

    void missingRosterTableIsCreated_data()
    {
        QTest::addColumn<QByteArray>("fixtureSql");
        QTest::addColumn<QString>("keptTable");
        // A zero-byte file opens as an empty database, so both tables are created and neither has
        // rows.
        QTest::newRow("zero-byte file") << QByteArray() << QString();
        QTest::newRow("only VELM_PAYROLL")
            << QByteArray("CREATE TABLE VELM_PAYROLL(id, account, name, money, mark);"
                          "INSERT INTO VELM_PAYROLL VALUES('1', '6222', '张三', '100.00', '');")
            << QStringLiteral("VELM_PAYROLL");
        QTest::newRow("only VELM_PAYMENT")
            << QByteArray("CREATE TABLE VELM_PAYMENT(account, name, banktype, headofficename, headofficeNO,"
                          " branchname, branchNO, money, purpose, accounttype);"
                          "INSERT INTO VELM_PAYMENT(account) VALUES('6222');")
            << QStringLiteral("VELM_PAYMENT");
    }
    void missingRosterTableIsCreated()
    {
        QFETCH(QByteArray, fixtureSql);
        QFETCH(QString, keptTable);
        if (fixtureSql.isEmpty())
            writeFileBytes(rosterDatabasePath(), QByteArray());
        else
            makeDatabase(rosterDatabasePath(), fixtureSql.constData());

        CppSQLite3DB db;
        openRosterDatabase(db);
        // Exactly two tables: the missing one is added, and the existing one keeps its row and its
        // own shorter schema.
        QCOMPARE(db.queryInteger("SELECT count(*) FROM sqlite_master WHERE type='table';"), 2);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_PAYROLL;"), keptTable == u"VELM_PAYROLL" ? 1 : 0);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_PAYMENT;"), keptTable == u"VELM_PAYMENT" ? 1 : 0);
        // Picks the table that had to be created; for the zero-byte row that is taken as
        // VELM_PAYROLL, so only its statement is checked there.
        const char *createdSqlQuery = keptTable == u"VELM_PAYROLL"
                                          ? "SELECT sql FROM sqlite_master WHERE name='VELM_PAYMENT';"
                                          : "SELECT sql FROM sqlite_master WHERE name='VELM_PAYROLL';";
        QCOMPARE(db.query(createdSqlQuery).text("sql"),
                 keptTable == u"VELM_PAYROLL" ? createTransferRosterSql : createPayrollSql);
    }

    void rosterThatCannotOpenLeavesHandleClosed_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a database") << "garbage"
                                        << "SQLITE_NOTADB[26]: file is not a database";
        // A folder at the file's path, which must make the open fail and stay as it is.
        QTest::newRow("directory at the path") << "directory"
                                               << "SQLITE_CANTOPEN[14]: unable to open database file";
        QTest::newRow("data folder cannot be made") << "unwritable folder"
                                                    << "SQLITE_CANTOPEN[14]: unable to open database file";
    }
    void rosterThatCannotOpenLeavesHandleClosed()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        // Kept to compare afterwards: a file that is not a database must be left byte for byte,
        // not replaced or set aside.
        const QByteArray garbage = QByteArray("这不是数据库").repeated(200);
        if (fixture == u"garbage") {
            writeFileBytes(rosterDatabasePath(), garbage);
        } else if (fixture == u"directory") {
            QVERIFY(QDir().mkdir(rosterDatabasePath()));
        } else {
            // A regular file where the folder should be: the folder cannot be created.
            writeFileBytes(dataPath(QStringLiteral("file")), "x");
            setDataDirectoryOverride(dataPath(QStringLiteral("file/velmora")));
        }

        CppSQLite3DB db;
        const auto failure = failureOf([&] { openRosterDatabase(db); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), message);
        // The thrown failure must leave the handle closed, not half open.
        QVERIFY(!db.isOpen());
        // Later roster actions report their error instead of crashing.
        const auto later = failureOf([&] { db.prepare("SELECT * FROM VELM_PAYMENT;"); });
        QVERIFY(later);
        QCOMPARE(later->message(), QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));

        // Neither the unreadable file nor the folder at the path is changed by the failed open.
        if (fixture == u"garbage")
            QCOMPARE(fileBytes(rosterDatabasePath()), garbage);
        if (fixture == u"directory")
            QVERIFY(QDir(rosterDatabasePath()).isEmpty());
    }

    void directoryDatabaseProvisioning_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("replaced");
        // Every row but the last replaces VLM.WDB with the source's bytes; only a file that opens
        // and has both tables is kept.
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("zero bytes") << "zero" << true;
        QTest::newRow("truncated") << "truncated" << true;
        QTest::newRow("not a database") << "garbage" << true;
        // A database file whose only content is a header setting, with no tables at all.
        QTest::newRow("empty database of a failed start") << "table-less" << true;
        QTest::newRow("VELM_BRANCH missing") << "bank only" << true;
        // Its content differs from the source, yet it is kept: the rows show that tables, not
        // content, decide whether the file is replaced.
        QTest::newRow("valid but different") << "different" << false;
    }
    void directoryDatabaseProvisioning()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, replaced);
        const QString path = directoryDatabasePath();
        if (fixture == u"zero")
            writeFileBytes(path, QByteArray());
        else if (fixture == u"truncated")
            writeFileBytes(path, m_sourceBytes.left(m_sourceBytes.size() / 2));
        else if (fixture == u"garbage")
            writeFileBytes(path, QByteArray(5000, 'x'));
        else if (fixture == u"table-less")
            makeDatabase(path, "PRAGMA user_version=1;");
        else if (fixture == u"bank only")
            makeDatabase(path, "CREATE TABLE VELM_BANK(bank_no, bank_name);");
        else if (fixture == u"different")
            makeDatabase(
                path,
                "CREATE TABLE VELM_BANK(bank_no, bank_name); CREATE TABLE VELM_BRANCH(branch_no, branch_name, bank_no);"
                "INSERT INTO VELM_BANK VALUES('1', '旧银行');");
        // Bytes before the open, for the row that must leave the file untouched.
        const QByteArray before = fileBytes(path);

        CppSQLite3DB db;
        openDirectoryDatabase(db, m_source);
        QVERIFY(db.isOpen());
        QVERIFY(db.hasTable(QStringLiteral("VELM_BRANCH")));
        QCOMPARE(fileBytes(path), replaced ? m_sourceBytes : before);
        QCOMPARE(dataFolderEntries(), QStringList{QStringLiteral("VLM.WDB")});  // no temporary file left behind
    }

    void failedDirectoryWriteIsRepairedNextStart()
    {
        CppSQLite3DB db;
        // A source that does not exist: the open still succeeds but the database has no VELM_BANK
        // table.
        openDirectoryDatabase(db, m_sourceDir.filePath(QStringLiteral("no such source")));
        QVERIFY(db.isOpen());
        QVERIFY(!db.hasTable(QStringLiteral("VELM_BANK")));  // the lookup then finds no bank information
        db.close();
        // With a good source on the next start, the table-less file is replaced in full and holds
        // the 400 branch rows from initTestCase.
        openDirectoryDatabase(db, m_source);
        QCOMPARE(fileBytes(directoryDatabasePath()), m_sourceBytes);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_BRANCH;"), 400);
    }

    void directoryAtDirectoryDatabasePathIsLeftAlone()
    {
        QVERIFY(QDir().mkdir(directoryDatabasePath()));
        CppSQLite3DB db;
        // A folder at the VLM.WDB path is a failure, not something to remove and replace.
        const auto failure = failureOf([&] { openDirectoryDatabase(db, m_source); });
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("SQLITE_CANTOPEN[14]: unable to open database file"));
        QVERIFY(!db.isOpen());
        QVERIFY(QDir(directoryDatabasePath()).isEmpty());
        QCOMPARE(dataFolderEntries(), QStringList{QStringLiteral("VLM.WDB")});
    }

    // A VLM.WDB that is a link is replaced by a file of its own; nothing outside the data folder
    // is written, created or trusted.
    void directoryDatabaseLinkIsReplaced_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("link to a file") << "file";
        QTest::newRow("link to a valid bank directory") << "directory database";
        QTest::newRow("dangling link") << "missing";
        QTest::newRow("link to a folder") << "folder";
    }
    void directoryDatabaseLinkIsReplaced()
    {
        QFETCH(QString, target);
        // Holds the link target, so anything written through the link would land outside the data
        // folder.
        QTemporaryDir outside;
        const QString linked = outside.filePath(QStringLiteral("linked"));
        if (target == u"file")
            writeFileBytes(linked, "not to be overwritten");
        else if (target == u"directory database")
            makeDatabase(linked, "CREATE TABLE VELM_BANK(bank_no, bank_name); CREATE TABLE VELM_BRANCH(branch_no, "
                                 "branch_name, bank_no);");
        else if (target == u"folder")
            QVERIFY(QDir().mkdir(linked));
        const QByteArray before = fileBytes(linked);
        // VLM.WDB becomes a symbolic link to the target before the open.
        QVERIFY(QFile::link(linked, directoryDatabasePath()));

        CppSQLite3DB db;
        openDirectoryDatabase(db, m_source);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_BRANCH;"), 400);
        // The link itself is replaced by a regular file with the source's bytes.
        QVERIFY(!QFileInfo(directoryDatabasePath()).isSymLink());
        QCOMPARE(fileBytes(directoryDatabasePath()), m_sourceBytes);
        QCOMPARE(dataFolderEntries(), QStringList{QStringLiteral("VLM.WDB")});
        // The target is unchanged, and for the dangling row it is still absent: nothing was
        // created through the link.
        QCOMPARE(fileBytes(linked), before);
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 target == u"missing" ? QStringList() : QStringList{QStringLiteral("linked")});
        if (target == u"folder")
            QVERIFY(QDir(linked).isEmpty());
    }

    // Each row makes writeResourceToFile fail: no source, an empty source, a target whose folder
    // is missing, or a folder at the target.
    void writeResourceToFileFailsWithoutTrace_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("missing source") << "missing"
                                        << "VLM.WDB";
        QTest::newRow("empty source") << "empty"
                                      << "VLM.WDB";
        QTest::newRow("target folder missing") << "good"
                                               << "none/VLM.WDB";
        QTest::newRow("directory at the target") << "good"
                                                 << "dir";
    }
    void writeResourceToFileFailsWithoutTrace()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        // The existing VLM.WDB and the folder dir must come through every failure as they were.
        writeFileBytes(dataPath(QStringLiteral("VLM.WDB")), "old");
        QVERIFY(QDir().mkdir(dataPath(QStringLiteral("dir"))));
        writeFileBytes(m_sourceDir.filePath(QStringLiteral("empty")), QByteArray());
        const QString sourcePath = source == u"good" ? m_source : m_sourceDir.filePath(source);

        // Returns false, and the final entry list shows no partial or temporary file is left.
        QVERIFY(!writeResourceToFile(sourcePath, dataPath(target)));
        QCOMPARE(fileBytes(dataPath(QStringLiteral("VLM.WDB"))), QByteArray("old"));
        QVERIFY(QDir(dataPath(QStringLiteral("dir"))).isEmpty());
        QCOMPARE(dataFolderEntries(), QStringList({QStringLiteral("VLM.WDB"), QStringLiteral("dir")}));
    }

    void embeddedCopyIsWrittenByteForByte()
    {
        // The bank directory compiled in as a Qt resource; without it there is nothing to compare.
        const QString embedded = QStringLiteral(":/bankdir/VLM.WDB");
        if (!QFile::exists(embedded))
            QSKIP("the bank directory is not compiled into this build");
        CppSQLite3DB db;
        // Called without a source, the open is expected to write the embedded copy exactly, and it
        // holds rows in both tables.
        openDirectoryDatabase(db);
        QCOMPARE(fileBytes(directoryDatabasePath()), fileBytes(embedded));
        QVERIFY(db.queryInteger("SELECT count(*) FROM VELM_BANK;") > 0);
        QVERIFY(db.queryInteger("SELECT count(*) FROM VELM_BRANCH;") > 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabases)
#include "test_databases.moc"
