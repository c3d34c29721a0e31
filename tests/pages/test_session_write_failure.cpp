// A background write of the session file that fails is told once, with the warning icon,
// and never while another box or dialog is up; after a write that succeeds, a new failure
// is told again. A damaged session that cannot be set aside is told as it is, once a start.

#include "batch/batch_list_model.h"
#include "pages/batch_session.h"
#include "support/scripted_prompts.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A session of one list above a window, kept in a folder that is a plain file at first,
// so that no write can succeed; the prompts are recorded.
struct FailingSession {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    PromptsInstaller installed{prompts};
    QWidget window;
    BatchListModel model;
    QString folder = dir.filePath(QStringLiteral("folder"));
    QString path = folder + QStringLiteral("/session.dat");
    BatchSession session{path};

    FailingSession()
    {
        QFile(folder).open(QIODevice::WriteOnly);
        model.insertListColumn(0, QStringLiteral("员工编号"), Qt::AlignHCenter);
        session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
        session.restore(&window);
    }
    void change() { model.appendRows({{QStringLiteral("E1")}}); }
};

// While it lives, this thread is held to the file permissions even when the tests run as
// root: the capabilities that override them leave its effective set.
class PermissionsApply {
public:
    PermissionsApply()
    {
        ::syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ::syscall(SYS_capset, &m_header, held);
    }
    ~PermissionsApply() { ::syscall(SYS_capset, &m_header, m_saved); }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};

}  // namespace

class TestSessionWriteFailure : public QObject {
    Q_OBJECT

private slots:
    void toldOnceAboveTheWindow()
    {
        FailingSession s;
        s.change();
        QTRY_COMPARE_WITH_TIMEOUT(s.prompts.records.size(), size_t(1), BatchSession::kSettleMs * 10);
        const PromptRecord &told = s.prompts.records.front();
        QVERIFY(told.text.startsWith(QStringLiteral("批量列表无法保存到文件：")));
        QCOMPARE(told.caption, QStringLiteral("提示"));
        QCOMPARE(told.icon, MessageIcon::Warning);

        s.change();
        s.session.saveNow();
        QTest::qWait(BatchSession::kSettleMs * 2);
        QCOMPARE(s.prompts.records.size(), size_t(1));
    }

    void waitsForTheModalDialogToClose()
    {
        FailingSession s;
        s.window.show();
        QDialog other(&s.window);
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &other);
        s.change();
        s.session.saveNow();
        QTest::qWait(BatchSession::kSettleMs * 3);
        QVERIFY(s.prompts.records.empty());

        other.hide();
        QTRY_COMPARE_WITH_TIMEOUT(s.prompts.records.size(), size_t(1), BatchSession::kSettleMs * 10);
    }

    void toldAgainAfterASuccess()
    {
        FailingSession s;
        s.change();
        s.session.saveNow();
        QTRY_COMPARE(s.prompts.records.size(), size_t(1));
        // The folder comes back: the next write lands, and a later failure is news again.
        QVERIFY(QFile::remove(s.folder));
        QVERIFY(QDir().mkpath(s.folder));
        s.change();
        s.session.saveNow();
        QTRY_VERIFY(QFile::exists(s.path));
        QCoreApplication::processEvents();
        QVERIFY(QDir(s.folder).removeRecursively());
        QVERIFY(QFile(s.folder).open(QIODevice::WriteOnly));
        s.change();
        s.session.saveNow();
        QTRY_COMPARE(s.prompts.records.size(), size_t(2));
    }

    // A folder the damaged file cannot be renamed in: the message says it stays where it is
    // and why, once at each start, instead of naming a file that was never saved.
    void damagedFileThatCannotMove()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("session.dat"));
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        ScriptedPrompts prompts;
        PromptsInstaller installed{prompts};
        QWidget window;
        BatchListModel model;
        {
            const PermissionsApply asUser;
            for (int start = 1; start <= 2; ++start) {
                BatchSession session{path};
                session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
                session.restore(&window);
                QCOMPARE(prompts.records.size(), size_t(start));
            }
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(
            prompts.records.back().text,
            QStringLiteral(
                "上次的批量列表文件已损坏，本次从空列表开始。损坏的文件无法改名保存（文件夹不可写），仍在原处：\n%1\n"
                "在移走或删除它之前，每次启动都会这样提示。")
                .arg(path));
        QCOMPARE(prompts.records.back().icon, MessageIcon::Warning);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"session.dat"});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(TestSessionWriteFailure)
#include "test_session_write_failure.moc"
