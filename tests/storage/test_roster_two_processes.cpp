// Two running copies of the program writing ROSTER.WDB at once: the first start of
// both creates the tables once, and the busy timeout serialises the inserts so that
// no row is lost. The test binary runs itself as the second copy's stand-in.

#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/data_folder.h"
#include "storage/databases.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// main runs insertRows instead of the tests only when it gets exactly this flag, a folder and a
// tag (argc 4).
const char *const childArgument = "--insert-rows";
// Each copy inserts 60 rows, so the parent expects 120 rows in all and 60 marked A.
constexpr int rowsPerProcess = 60;

// Child: waits for the start signal, opens the roster and inserts its rows one by one.
int insertRows(const QString &folder, const QString &tag)
{
    // Points openRosterDatabase at the shared folder, so both copies open the same ROSTER.WDB.
    setDataDirectoryOverride(folder);
    const QString go = folder + QStringLiteral("/go");
    // Polls every 5 ms for the "go" file so that both copies begin together; after 30 s without it
    // the child exits with code 2.
    for (QDeadlineTimer deadline(30000); !QFile::exists(go); QThread::msleep(5)) {
        if (deadline.hasExpired())
            return 2;
    }
    try {
        CppSQLite3DB db;
        // Both copies may reach this point first on an empty folder; the parent later checks that
        // exactly two tables exist.
        openRosterDatabase(db);
        CppSQLite3Statement insert =
            db.prepare("INSERT INTO VELM_PAYROLL(id, account, name, money, mark) VALUES(?, ?, ?, ?, ?);");
        for (int i = 0; i < rowsPerProcess; ++i) {
            insert.bindText(1, QStringLiteral("%1-%2").arg(tag).arg(i));
            // The account is 6222 followed by i padded to 12 digits, e.g. i = 7 gives
            // "6222000000000007".
            insert.bindText(2, QStringLiteral("6222%1").arg(i, 12, 10, QLatin1Char('0')));
            insert.bindText(3, QStringLiteral("员工%1").arg(i));
            insert.bindText(4, QStringLiteral("100.00"));
            insert.bindText(5, tag);
            insert.execute();
        }
    } catch (const CppSQLite3Exception &failure) {
        // Exit code 1; the message goes to stderr, which the parent forwards to its own output.
        std::fprintf(stderr, "%s\n", failure.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace

class TestRosterTwoProcesses : public QObject {
    Q_OBJECT

private slots:
    void concurrentInsertsLoseNothing()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess copies[2];
        const QString tags[2] = {QStringLiteral("A"), QStringLiteral("B")};
        for (int i = 0; i < 2; ++i) {
            copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Each copy is this test binary run with the child flag, the folder and its tag.
            copies[i].start(QCoreApplication::applicationFilePath(),
                            {QLatin1String(childArgument), folder.path(), tags[i]});
            QVERIFY(copies[i].waitForStarted());
        }
        // "go" is created only after both copies have started, releasing them at the same moment.
        QFile go(folder.filePath(QStringLiteral("go")));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        for (QProcess &copy : copies) {
            QVERIFY(copy.waitForFinished(120000));
            QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy.exitCode(), 0);
        }

        setDataDirectoryOverride(folder.path());
        CppSQLite3DB db;
        openRosterDatabase(db);
        // The override is cleared as soon as the handle is open; the handle keeps using the file.
        setDataDirectoryOverride(QString());
        QCOMPARE(db.queryInteger("SELECT count(*) FROM sqlite_master WHERE type='table';"), 2);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_PAYROLL;"), 2 * rowsPerProcess);
        // 120 distinct ids ("A-0" … "B-59") show that no insert was lost or applied twice.
        QCOMPARE(db.queryInteger("SELECT count(DISTINCT id) FROM VELM_PAYROLL;"), 2 * rowsPerProcess);
        QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_PAYROLL WHERE mark='A';"), rowsPerProcess);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], childArgument) == 0)
        return insertRows(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestRosterTwoProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_roster_two_processes.moc"
