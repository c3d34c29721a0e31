// The roster tables read and written by row identity, on a real ROSTER.WDB.

#include "storage/cpp_sqlite3_db.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage/roster_table.h"
#include "storage/storage_failure.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

using PC = TransferRosterColumn;

// Builds the cells of one transfer-roster row in the order the layout reads them back (test 228
// compares a selected row with it); only account, purpose and name vary, so two calls with the
// same arguments describe the same payee.
QStringList payee(const QString &account, const QString &purpose, const QString &name = QStringLiteral("张三"))
{
    return {account,
            name,
            QStringLiteral("他行"),
            QStringLiteral("某某银行"),
            QStringLiteral("102100099996"),
            QString(),
            QString(),
            QStringLiteral("100.00"),
            purpose,
            QStringLiteral("实时")};
}

}  // namespace

class TestRosterTable : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The one handle the tests use: each RosterTable borrows it by pointer, and plainSelect and
    // the raw SQL read through it, so they see exactly what RosterTable wrote.
    CppSQLite3DB m_db;

    // A new RosterTable on m_db with the transfer layout for each use; the tests never keep one
    // across operations.
    RosterTable transferRoster() { return RosterTable(&m_db, transferRosterLayout()); }
    qint64 insertPayee(const QStringList &cells)
    {
        transferRoster().insert(cells);
        // The new row's rowid is read back as max(rowid), which on these fresh tables gives 1, 2,
        // 3 for successive inserts; readsAndSearches relies on that.
        return m_db.queryInteger("SELECT max(rowid) FROM VELM_PAYMENT;");
    }
    // Every row as "rowid|account|purpose", in the order of the plain full select.
    QStringList plainSelect()
    {
        QStringList rows;
        // No ORDER BY here: the order SQLite returns is the order selectAll must reproduce. Column
        // 0 is the rowid; the others are found by name, and NULL reads as empty text.
        for (CppSQLite3Query q = m_db.query("SELECT rowid,* FROM VELM_PAYMENT;"); !q.atEnd(); q.next())
            rows << QStringLiteral("%1|%2|%3").arg(q.text(0), q.text("account"), q.text("purpose"));
        return rows;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setDataDirectoryOverride(m_dir->path());
        // Runs after the override so that the roster file it opens and creates lies in the
        // temporary folder.
        openRosterDatabase(m_db);
    }
    void cleanup()
    {
        // The handle is closed before the folder is removed, so the database file is no longer
        // held open when it is deleted.
        m_db.close();
        setDataDirectoryOverride(QString());
        m_dir.reset();
    }

    void fullSelectKeepsTableOrderAndIdentity()
    {
        // Rows A1, A2 and A3 get rowids 1, 2 and 3; deleting A2 then leaves a gap.
        for (const char *account : {"A1", "A2", "A3"})
            insertPayee(payee(QString::fromLatin1(account), QStringLiteral("货款")));
        m_db.execute("DELETE FROM VELM_PAYMENT WHERE account='A2';");
        // A4 gets rowid 4 and NULL in every column but account, so selectAll must report real
        // rowids rather than positions and must turn NULL into text.
        m_db.execute("INSERT INTO VELM_PAYMENT(account, purpose) VALUES('A4', NULL);");

        std::vector<RosterRow> rows;
        transferRoster().selectAll(rows);
        QStringList listed;
        for (const RosterRow &row : rows) {
            // Each row, even the mostly NULL one, comes back with one cell per layout column.
            QCOMPARE(row.cells.size(), int(PC::Count));
            listed << QStringLiteral("%1|%2|%3")
                          .arg(row.rowid)
                          .arg(row.cells[int(PC::Account)], row.cells[int(PC::Purpose)]);
        }
        // Expected rows are "1|A1|货款", "3|A3|货款" and "4|A4|": the table's own order with its gaps
        // kept.
        QCOMPARE(listed, plainSelect());
        QCOMPARE(rows.back().cells[int(PC::Name)], QString());  // NULL reads as empty text
        QCOMPARE(rows.front().cells, payee(QStringLiteral("A1"), QStringLiteral("货款")));
    }

    void readsAndSearches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // Rows: 1 A/货款/"甲", 2 A/工资/"乙", 3 O'B/货款/"丙".
        QTest::newRow("read row 2") << "read 2"
                                    << "乙";
        // Rowid 9 was never used, so read finds nothing and the answer becomes "none".
        QTest::newRow("read a gone row") << "read 9"
                                         << "none";
        QTest::newRow("first of two with the account") << "first A"
                                                       << "甲";
        // The quote in O'B travels as a bound value, so it matches the stored account as is.
        QTest::newRow("first: a quote is a bound value") << "first O'B"
                                                         << "丙";
        QTest::newRow("first: no such account") << "first B"
                                                << "none";
        QTest::newRow("contains account and purpose") << "contains A 工资"
                                                      << "yes";
        QTest::newRow("other purpose is another payee") << "contains A 运费"
                                                        << "no";
        // Matching is case-sensitive: o'b does not find O'B.
        QTest::newRow("letter case counts") << "contains o'b 货款"
                                            << "no";
        // Row 1 is the only A/货款 row, so leaving it out gives "no"; leaving out row 2 (A/工资) still
        // finds row 1.
        QTest::newRow("leaving out the only match") << "contains A 货款 except 1"
                                                    << "no";
        QTest::newRow("leaving out another row") << "contains A 货款 except 2"
                                                 << "yes";
    }
    void readsAndSearches()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const qint64 first = insertPayee(payee(QStringLiteral("A"), QStringLiteral("货款"), QStringLiteral("甲")));
        insertPayee(payee(QStringLiteral("A"), QStringLiteral("工资"), QStringLiteral("乙")));
        insertPayee(payee(QStringLiteral("O'B"), QStringLiteral("货款"), QStringLiteral("丙")));
        // The data rows name rowids 1 and 2, which holds only because the table starts empty.
        QCOMPARE(first, 1);

        // The verb comes first; for "contains", words 1 and 2 are account and purpose, and word 4
        // is the rowid that follows "except".
        const QStringList words = query.split(u' ');
        std::optional<QStringList> row;
        QString answer;
        if (words[0] == QLatin1String("read")) {
            row = transferRoster().read(words[1].toLongLong());
        } else if (words[0] == QLatin1String("first")) {
            row = transferRoster().first({{PC::Account, words[1]}});
        } else {
            std::optional<qint64> except;
            if (words.size() > 3)
                except = words[4].toLongLong();
            answer = transferRoster().contains({{PC::Account, words[1]}, {PC::Purpose, words[2]}}, except)
                         ? QStringLiteral("yes")
                         : QStringLiteral("no");
        }
        // The answer is still empty only after read or first; it then becomes the found row's name
        // cell, or "none".
        if (answer.isEmpty())
            answer = row ? row->at(int(PC::Name)) : QStringLiteral("none");
        QCOMPARE(answer, expected);
    }

    void writesTouchExactlyTheirRow()
    {
        const qint64 first = insertPayee(payee(QStringLiteral("6222"), QStringLiteral("货款")));
        const qint64 second = insertPayee(payee(QStringLiteral("6222"), QStringLiteral("工资")));

        const QStringList changed = payee(QStringLiteral("6333"), QStringLiteral("运费"), QStringLiteral("李四"));
        // update returns the number of rows changed: 1 for an existing rowid, 0 for rowid 99
        // below.
        QCOMPARE(transferRoster().update(second, changed), 1);
        // Both rows share account 6222, so an unchanged first row shows that the update was keyed
        // by rowid alone.
        QCOMPARE(transferRoster().read(first), payee(QStringLiteral("6222"), QStringLiteral("货款")));
        QCOMPARE(transferRoster().read(second), changed);
        QCOMPARE(transferRoster().update(99, changed), 0);  // gone: nothing changes

        // Empty cells are stored as empty text, not NULL.
        QCOMPARE(m_db.queryInteger("SELECT count(*) FROM VELM_PAYMENT WHERE branchname IS NULL;"), 0);
        // Both inserted payees hold '' in this column, so empty QString cells are written as text.
        QCOMPARE(m_db.queryInteger("SELECT count(*) FROM VELM_PAYMENT WHERE branchname='';"), 2);

        // The payroll table through its own layout.
        RosterTable payroll(&m_db, payrollRosterLayout());
        // The id holds a quote so that bound, case-sensitive matching is also checked on the
        // five-cell payroll layout.
        const QStringList employee{QStringLiteral("E'01"), QStringLiteral("6222"), QStringLiteral("王五"),
                                   QStringLiteral("0.00"), QString()};
        QCOMPARE(payroll.insert(employee), 1);
        QVERIFY(payroll.contains({{PayrollRosterColumn::Id, QStringLiteral("E'01")}}));
        QVERIFY(!payroll.contains({{PayrollRosterColumn::Id, QStringLiteral("e'01")}}));
        QCOMPARE(payroll.first({{PayrollRosterColumn::Id, QStringLiteral("E'01")}}), employee);
    }

    void removeTakesAllOrNothing()
    {
        const qint64 a = insertPayee(payee(QStringLiteral("A"), QStringLiteral("货款")));
        const qint64 b = insertPayee(payee(QStringLiteral("A"), QStringLiteral("货款")));  // the same payee twice
        const qint64 c = insertPayee(payee(QStringLiteral("C"), QStringLiteral("货款")));
        // a and b are identical rows, yet only rowids a and c go; rowid 77 does not exist and is
        // passed over without error, so 2 rows are removed.
        QCOMPARE(transferRoster().remove({a, c, 77}), 2);
        QCOMPARE(plainSelect(), QStringList{QStringLiteral("%1|A|货款").arg(b)});
        // An empty list removes nothing and returns 0.
        QCOMPARE(transferRoster().remove({}), 0);

        // A failure half-way leaves every row in place.
        const qint64 refused = insertPayee(payee(QStringLiteral("refused"), QStringLiteral("货款")));
        // The temporary trigger aborts the deletion of the refused row only, so remove({b,
        // refused}) fails on one of its two rowids.
        m_db.execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON VELM_PAYMENT WHEN old.account='refused'"
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        const auto failure = failureOf([&] { transferRoster().remove({b, refused}); });
        QVERIFY(failure);
        // The RAISE text reaches the caller at the end of the message.
        QVERIFY(failure->message().endsWith(QStringLiteral("refused")));
        // Both b and refused are still listed, so nothing was deleted, whichever order remove
        // tried the rows in.
        QCOMPARE(plainSelect().size(), 2);
    }

    void failuresRaise_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("message");
        // A null pointer and a never-opened handle fail the same way, with the layer's code 1000.
        QTest::newRow("no handle") << "null"
                                   << "CPPSQLITE_ERROR[1000]: Database not open";
        QTest::newRow("closed handle") << "closed"
                                       << "CPPSQLITE_ERROR[1000]: Database not open";
        // The empty file opens fine but has no roster table; the failure carries an empty detail,
        // as failures to compile a statement do.
        QTest::newRow("no such table") << "empty file"
                                       << "SQLITE_ERROR[1]: ";
    }
    void failuresRaise()
    {
        QFETCH(QString, handle);
        QFETCH(QString, message);
        CppSQLite3DB other;
        // Only this case opens `other`, on a new file in the temporary folder that has no tables.
        if (handle == QLatin1String("empty file"))
            other.open(m_dir->filePath(QStringLiteral("empty.wdb")));
        RosterTable table(handle == QLatin1String("null") ? nullptr : &other, transferRosterLayout());
        const QList<std::function<void()>> operations{
            [&] {
                std::vector<RosterRow> rows;
                table.selectAll(rows);
            },
            [&] { table.read(1); },
            [&] {
                table.first({{PC::Account, QStringLiteral("A")}});
            },
            [&] {
                table.contains({{PC::Account, QStringLiteral("A")}});
            },
            [&] { table.insert(payee(QStringLiteral("A"), QStringLiteral("货款"))); },
            [&] { table.update(1, payee(QStringLiteral("A"), QStringLiteral("货款"))); },
            [&] { table.remove({1}); },
        };
        // All seven operations must raise exactly this message, so none of them gets past a
        // missing handle or table.
        for (const auto &operation : operations) {
            const auto failure = failureOf(operation);
            QVERIFY(failure);
            QCOMPARE(failure->message(), message);
        }
    }

    // Another program holds the roster locked (its write lock, or for reads its exclusive
    // lock): whatever wait the handle was given, each operation soon fails as busy, changes
    // nothing, and leaves the handle its wait.
    void lockedRosterFailsSoonAsBusy_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QStringList>("operations");
        // BEGIN IMMEDIATE still lets other connections read, so this row checks writes only; the
        // BEGIN EXCLUSIVE row covers reads.
        QTest::newRow("writes under a write lock")
            << QByteArray("BEGIN IMMEDIATE;") << QStringList{"insert", "update", "remove"};
        QTest::newRow("reads under an exclusive lock")
            << QByteArray("BEGIN EXCLUSIVE;") << QStringList{"selectAll", "read", "first", "contains"};
    }
    void lockedRosterFailsSoonAsBusy()
    {
        QFETCH(QByteArray, lock);
        QFETCH(QStringList, operations);
        // The one row gives update, remove and read a real target.
        const qint64 rowid = insertPayee(payee(QStringLiteral("A1"), QStringLiteral("货款")));
        const QStringList before = plainSelect();
        // A 60 s wait is set, yet each operation must fail in under 10 s and leave busyTimeout at
        // 60000 afterwards.
        m_db.setBusyTimeout(60000);
        CppSQLite3DB otherProgram;
        // A second connection to the same file plays the other program and holds the lock until
        // the rollback at the end.
        otherProgram.open(rosterDatabasePath());
        otherProgram.execute(lock.constData());

        // Keys match the operation names in the data rows; run.at throws on any other name.
        const std::map<QString, std::function<void()>> run{
            {"insert", [&] { transferRoster().insert(payee(QStringLiteral("A2"), QStringLiteral("货款"))); }},
            {"update", [&] { transferRoster().update(rowid, payee(QStringLiteral("A3"), QStringLiteral("货款"))); }},
            {"remove", [&] { transferRoster().remove({rowid}); }},
            {"selectAll",
             [&] {
                 std::vector<RosterRow> rows;
                 transferRoster().selectAll(rows);
             }},
            {"read", [&] { transferRoster().read(rowid); }},
            {"first",
             [&] {
                 transferRoster().first({{PC::Account, QStringLiteral("A1")}});
             }},
            {"contains",
             [&] {
                 transferRoster().contains({{PC::Account, QStringLiteral("A1")}});
             }},
        };
        for (const QString &operation : operations) {
            QElapsedTimer waited;
            waited.start();
            const auto failure = failureOf(run.at(operation));
            // busy() separates lock contention from other failures; the operation name labels the
            // failing case.
            QVERIFY2(failure && failure->busy(), qPrintable(operation));
            QVERIFY2(waited.elapsed() < 10000, qPrintable(operation));
            QCOMPARE(m_db.busyTimeout(), 60000);
        }
        otherProgram.execute("ROLLBACK;");
        // After the lock is released the rows equal the snapshot, so the failed writes changed
        // nothing.
        QCOMPARE(plainSelect(), before);
    }
};

QTEST_GUILESS_MAIN(TestRosterTable)
#include "test_roster_table.moc"
