// The session file: lists read back exactly as written into a new private file that no
// planted link redirects, a file cut short or altered anywhere reads as damaged and is set
// aside, and a writer killed in the middle of a save leaves the previous file whole.

#include "batch/session_file.h"
#include "exchange/workbook_limits.h"
#include "storage/damaged_file.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The session's bound follows what an import can bring into a list.
static_assert(kMaxSessionEntries == kMaxWorkbookRows - 1 && kMaxSessionCellText == kMaxCellTextLength);

namespace {

// A list model holding rows, which may hold fewer cells than there are columns.
std::unique_ptr<BatchListModel> modelOf(const std::vector<QStringList> &rows, int columns = 4)
{
    auto model = std::make_unique<BatchListModel>();
    for (int c = 0; c < columns; ++c)
        model->insertListColumn(c, QString::number(c), Qt::AlignLeft);
    model->appendRows(rows);
    return model;
}

std::vector<QStringList> sampleRows(int count)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("行内转账"), QString::number(6222000000000000LL + i),
                        QStringLiteral("张三%1").arg(i),
                        QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'))});
    return rows;
}

}  // namespace

class TestSessionFile : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path() const { return m_dir->filePath(QStringLiteral("session.dat")); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void roundTrip_data()
    {
        QTest::addColumn<std::vector<QStringList>>("transfer");
        QTest::addColumn<std::vector<QStringList>>("payroll");
        QTest::newRow("both empty") << std::vector<QStringList>{} << std::vector<QStringList>{};
        QTest::newRow("entries in order") << sampleRows(300) << std::vector<QStringList>{{"E-1", "王五", "12.00"}};
        QTest::newRow("empty cells, short rows, odd texts")
            << std::vector<QStringList>{{"", "", "", ""}, {"只有一格"}, {"a\nb", "\t|\"", QString(QChar(0)), "𠀀"}}
            << std::vector<QStringList>{};
    }

    void roundTrip()
    {
        QFETCH(std::vector<QStringList>, transfer);
        QFETCH(std::vector<QStringList>, payroll);
        const auto first = modelOf(transfer);
        const auto second = modelOf(payroll, 3);
        QVERIFY(writeSessionFile(path(), {{"批量转账", first->snapshot()}, {"代发工资", second->snapshot()}}));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"session.dat"});

        const SessionContents read = readSessionFile(path());
        QCOMPARE(read.status, SessionReadStatus::Read);
        QCOMPARE(read.lists.size(), size_t(2));
        QCOMPARE(read.lists[0].key, QStringLiteral("批量转账"));
        QCOMPARE(read.lists[1].key, QStringLiteral("代发工资"));
        QCOMPARE(read.lists[0].rows, transfer);
        QCOMPARE(read.lists[1].rows, payroll);
    }

    // The snapshot is the list as it was when taken, whatever happens to the list later.
    void snapshotIsFrozen()
    {
        const auto model = modelOf(sampleRows(3));
        const ListRowsSnapshot frozen = model->snapshot();
        model->setItemText(0, 1, QStringLiteral("changed"));
        model->deleteItem(2);
        QVERIFY(writeSessionFile(path(), {{"批量转账", frozen}}));
        QCOMPARE(readSessionFile(path()).lists.at(0).rows, sampleRows(3));
    }

    void missingFile() { QCOMPARE(readSessionFile(path()).status, SessionReadStatus::Missing); }

    // Under the usual umask the session is written into a new file of mode 0600, whatever
    // bears a name in the folder: a link planted at the old fixed temporary name or at the
    // name itself is never written through, and a readable old file does not pass its mode on.
    void writtenAsNewPrivateFile_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("asLink");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("link at session.dat.tmp") << "session.dat.tmp" << true;
        QTest::newRow("link at session.dat") << "session.dat" << true;
        QTest::newRow("0644 file at session.dat") << "session.dat" << false;
    }

    void writtenAsNewPrivateFile()
    {
        QFETCH(QString, planted);
        QFETCH(bool, asLink);
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.txt"));
        writeFileBytes(victim, "outside the data folder");
        if (asLink)
            QVERIFY(QFile::link(victim, m_dir->filePath(planted)));
        else if (!planted.isEmpty())
            writeFileBytes(m_dir->filePath(planted), "old");
        const mode_t umaskBefore = ::umask(022);
        const auto model = modelOf(sampleRows(3));
        const bool written = writeSessionFile(path(), {{"批量转账", model->snapshot()}});
        ::umask(umaskBefore);

        QVERIFY(written);
        QCOMPARE(fileBytes(victim), QByteArray("outside the data folder"));
        struct stat session;
        QCOMPARE(::lstat(QFile::encodeName(path()).constData(), &session), 0);
        QVERIFY(S_ISREG(session.st_mode));
        QCOMPARE(session.st_mode & 07777, mode_t(0600));
        QCOMPARE(readSessionFile(path()).lists.at(0).rows, sampleRows(3));
    }

    // Cut at random points and with one byte changed anywhere: damaged, never a crash
    // or a partial list.
    void damagedFile()
    {
        const auto model = modelOf(sampleRows(200));
        QVERIFY(writeSessionFile(path(), {{"批量转账", model->snapshot()}}));
        const QByteArray whole = fileBytes(path());
        auto *random = QRandomGenerator::global();
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = whole;
            if (round % 2 == 0)
                bytes.truncate(round == 0 ? 0 : random->bounded(whole.size()));
            else
                bytes[random->bounded(whole.size())] ^= char(1 + random->bounded(255));
            writeFileBytes(path(), bytes);
            const SessionContents read = readSessionFile(path());
            QCOMPARE(read.status, SessionReadStatus::Damaged);
            QVERIFY(read.lists.empty());
        }

        const QString aside = setDamagedFileAside(path()).path;
        QVERIFY(!aside.isEmpty());
        QVERIFY(!QFile::exists(path()));
        QVERIFY(QFile::exists(aside));
        // A second damaged file in the same second does not overwrite the first.
        writeFileBytes(path(), "x");
        const QString second = setDamagedFileAside(path()).path;
        QVERIFY(!second.isEmpty() && second != aside);
        QVERIFY(QFile::exists(aside) && QFile::exists(second));
    }

    // A writer killed at any moment of a save leaves either the previous session or the
    // new one, whole.
    void killedWriter()
    {
        const auto previous = modelOf(sampleRows(10));
        QVERIFY(writeSessionFile(path(), {{"批量转账", previous->snapshot()}}));
        const auto next = modelOf(sampleRows(50000));
        for (int delayMs : {1, 5, 20, 60}) {
            const pid_t child = fork();
            if (child == 0) {
                for (;;)
                    writeSessionFile(path(), {{"批量转账", next->snapshot()}});
            }
            QVERIFY(child > 0);
            QThread::msleep(delayMs);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const SessionContents read = readSessionFile(path());
            QCOMPARE(read.status, SessionReadStatus::Read);
            const size_t rows = read.lists.at(0).rows.size();
            QVERIFY2(rows == 10 || rows == 50000, qPrintable(QString::number(rows)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSessionFile)
#include "test_session_file.moc"
