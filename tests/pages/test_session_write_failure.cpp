// A background write of the session file that fails is told once, with the warning icon,
// and never while another box or dialog is up; after a write that succeeds, a new failure
// is told again.

#include "batch/report_model.h"
#include "pages/batch_session.h"
#include "support/scripted_prompts.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A session of one list above a window, kept in a folder that is a plain file at first,
// so that no write can succeed; the prompts are recorded.
struct FailingSession {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    PromptsInstaller installed{prompts};
    QWidget window;
    ReportModel model;
    QString folder = dir.filePath(QStringLiteral("folder"));
    QString path = folder + QStringLiteral("/session.dat");
    BatchSession session{path};

    FailingSession()
    {
        QFile(folder).open(QIODevice::WriteOnly);
        model.insertReportColumn(0, QStringLiteral("员工编号"), Qt::AlignHCenter);
        session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
        session.restore(&window);
    }
    void change() { model.appendRows({{QStringLiteral("E1")}}); }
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
};

QTEST_MAIN(TestSessionWriteFailure)
#include "test_session_write_failure.moc"
