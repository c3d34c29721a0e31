// The batch lists across runs: what the transfer list held comes back after an exit, a
// change is written without an exit once it settles, a damaged session file, or anything
// else at its name that no session of ours could be, is set aside unread with one message;
// Esc cancels an entry in the form and asks before closing elsewhere.

#include "batch/session_file.h"
#include "platform/list_ctrl.h"
#include "window_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using P = CDlgPayment;

namespace {

std::vector<QStringList> transferRows(int count)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("跨行转账"), QString::number(6222000000000000LL + i),
                        QStringLiteral("李四%1").arg(i), QStringLiteral("102"), QStringLiteral("某银行"),
                        QStringLiteral("%1.50").arg(i), QStringLiteral("实时"), QStringLiteral("货款")});
    return rows;
}

// What may stand at the session file's name when the program starts.
enum class Planted { CutShort, Fifo, LinkToDevZero, LinkToSession, Folder, ZerosOfLargestSize, PastLargestSize };

// Puts what at path, where a session of 20 entries was written; but for the cut, the whole
// session goes beside it.
void plant(Planted what, const QString &path)
{
    QFile file(path);
    if (what == Planted::CutShort) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
        return;
    }
    const QString whole = path + QStringLiteral(".elsewhere");
    QVERIFY(QFile::rename(path, whole));
    switch (what) {
    case Planted::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Planted::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Planted::LinkToSession:
        QVERIFY(QFile::link(whole, path));
        break;
    case Planted::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    default:
        // Sparse: no block of it is on disk.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxSessionFileBytes + (what == Planted::PastLargestSize ? 1 : 0)));
    }
}

// The kind of directory entry at path (regular file, link, FIFO, folder), or 0 when none.
mode_t entryKind(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

std::vector<QStringList> listRows(const CListCtrl &list)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < list.itemCount(); ++r)
        rows.push_back(list.rowTexts(r));
    return rows;
}

}  // namespace

class TestBatchSession : public QObject {
    Q_OBJECT
    WindowFixture m_fixture;

    void openWindow() { QVERIFY(m_fixture.open(CVelmoraDlg::Page::Transfer)); }
    CListCtrl &transfers() { return *m_fixture.window().transferPage().transferList(); }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void listsComeBackAfterExit()
    {
        openWindow();
        QCOMPARE(transfers().itemCount(), 0);
        const std::vector<QStringList> rows = transferRows(50000);
        transfers().replaceRows(rows);
        m_fixture.close();

        openWindow();
        QVERIFY(m_fixture.prompts().records.empty());
        QCOMPARE(listRows(transfers()), rows);
        QCOMPARE(m_fixture.window().transferPage().itemText(P::IDC_COUNT), QStringLiteral("50000"));
        QVERIFY(m_fixture.window().transferPage().item(P::IDC_EXPORT_EXCEL)->isEnabled());
    }

    // No exit needed: a change is on disk once the list has been still for a moment.
    void changeWrittenOnceSettled()
    {
        openWindow();
        transfers().replaceRows(transferRows(3));
        transfers().deleteItem(1);
        const auto keptRows = [] {
            const SessionContents kept = readSessionFile(sessionFilePath());
            return kept.lists.empty() ? -1 : int(kept.lists.front().rows.size());
        };
        QTRY_COMPARE_WITH_TIMEOUT(keptRows(), 2, BatchSession::kSettleMs * 10);
        std::vector<QStringList> expected = transferRows(3);
        expected.erase(expected.begin() + 1);
        QCOMPARE(readSessionFile(sessionFilePath()).lists.at(0).rows, expected);
    }

    // Nothing at the name is read past what shows it is no session (a FIFO would block the
    // start, /dev/zero or a file of 52 GiB would fill the memory): it is renamed as it stands,
    // a link as a link, the list starts empty, and the user is told once.
    void damagedFileSetAside_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::newRow("cut short") << Planted::CutShort;
        QTest::newRow("FIFO") << Planted::Fifo;
        QTest::newRow("link to /dev/zero") << Planted::LinkToDevZero;
        QTest::newRow("link to a whole session") << Planted::LinkToSession;
        QTest::newRow("folder") << Planted::Folder;
        QTest::newRow("zeros, largest session's size") << Planted::ZerosOfLargestSize;
        QTest::newRow("one byte past the largest session") << Planted::PastLargestSize;
    }

    void damagedFileSetAside()
    {
        QFETCH(Planted, planted);
        openWindow();
        transfers().replaceRows(transferRows(20));
        m_fixture.close();
        plant(planted, sessionFilePath());
        if (QTest::currentTestFailed())
            return;
        const mode_t kind = entryKind(sessionFilePath());

        openWindow();
        QCOMPARE(m_fixture.prompts().records.size(), size_t(1));
        QVERIFY(m_fixture.prompts().records.front().text.startsWith(QStringLiteral("上次的批量列表文件已损坏")));
        QCOMPARE(transfers().itemCount(), 0);
        const QStringList aside =
            QDir(m_fixture.data().path())
                .entryList({QStringLiteral("session.dat.damaged-*")}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY(m_fixture.prompts().records.front().text.contains(aside.front()));
        QCOMPARE(entryKind(m_fixture.data().filePath(aside.front())), kind);
        m_fixture.close();

        m_fixture.prompts().clearRecords();
        openWindow();
        QVERIFY(m_fixture.prompts().records.empty());
    }

    // Esc in the entry form cancels the entry without a question; Esc on the list asks
    // "确定要退出？" with 取消 as the default.
    void escape()
    {
        openWindow();
        CDlgPayment &page = m_fixture.window().transferPage();
        QTest::mouseClick(page.item(P::IDC_NEW), Qt::LeftButton);
        auto *account = qobject_cast<QLineEdit *>(page.item(P::IDC_ACCOUNT));
        account->setFocus();
        QTest::keyClicks(account, QStringLiteral("6222"));
        QTest::keyClick(account, Qt::Key_Escape);
        QVERIFY(m_fixture.prompts().records.empty());
        QVERIFY(account->text().isEmpty());
        QVERIFY(!account->isEnabled());
        QVERIFY(page.item(P::IDC_NEW)->isEnabled());
        QVERIFY(m_fixture.window().isVisible());

        m_fixture.prompts().answerMessage(IDCANCEL);
        transfers().setFocus();
        QTest::keyClick(&transfers(), Qt::Key_Escape);
        QCOMPARE(m_fixture.prompts().records.size(), size_t(1));
        QCOMPARE(m_fixture.prompts().records.front().text, QStringLiteral("确定要退出？"));
        QCOMPARE(m_fixture.prompts().records.front().buttons, MessageButtons::OkCancel);
        QCOMPARE(m_fixture.prompts().records.front().defaultButton, MessageDefault::Cancel);
        QVERIFY(m_fixture.window().isVisible());
    }
};

QTEST_MAIN(TestBatchSession)
#include "test_batch_session.moc"
