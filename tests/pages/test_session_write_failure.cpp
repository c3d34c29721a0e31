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

class TestSessionWriteFailure : public QObject {
    Q_OBJECT

    // A session file in a folder that is a plain file: no write can succeed.
    static QString unwritablePath(const QTemporaryDir &dir)
    {
        QFile blocker(dir.filePath(QStringLiteral("folder")));
        blocker.open(QIODevice::WriteOnly);
        return blocker.fileName() + QStringLiteral("/session.dat");
    }

    static void change(ReportModel &model) { model.appendRows({{QStringLiteral("E1")}}); }

private slots:
    void toldOnceAboveTheWindow()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        PromptsInstaller installed(prompts);
        QWidget window;
        ReportModel model;
        model.insertReportColumn(0, QStringLiteral("员工编号"), Qt::AlignHCenter);
        BatchSession session(unwritablePath(dir));
        session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
        session.restore(&window);

        change(model);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.records.size(), size_t(1), BatchSession::kSettleMs * 10);
        const PromptRecord &told = prompts.records.front();
        QVERIFY(told.text.startsWith(QStringLiteral("批量列表无法保存到文件：")));
        QCOMPARE(told.caption, QStringLiteral("提示"));
        QCOMPARE(told.icon, MessageIcon::Warning);

        change(model);
        session.saveNow();
        QTest::qWait(BatchSession::kSettleMs * 2);
        QCOMPARE(prompts.records.size(), size_t(1));
    }

    void waitsForTheModalDialogToClose()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        PromptsInstaller installed(prompts);
        QWidget window;
        window.show();
        ReportModel model;
        model.insertReportColumn(0, QStringLiteral("员工编号"), Qt::AlignHCenter);
        BatchSession session(unwritablePath(dir));
        session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
        session.restore(&window);

        QDialog other(&window);
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &other);
        change(model);
        session.saveNow();
        QTest::qWait(BatchSession::kSettleMs * 3);
        QVERIFY(prompts.records.empty());

        other.hide();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.records.size(), size_t(1), BatchSession::kSettleMs * 10);
    }

    void toldAgainAfterASuccess()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        PromptsInstaller installed(prompts);
        QWidget window;
        ReportModel model;
        model.insertReportColumn(0, QStringLiteral("员工编号"), Qt::AlignHCenter);
        const QString path = unwritablePath(dir);
        BatchSession session(path);
        session.keep(QStringLiteral("代发工资"), &model, [](std::vector<QStringList> &&) {});
        session.restore(&window);

        change(model);
        session.saveNow();
        QTRY_COMPARE(prompts.records.size(), size_t(1));
        // The folder comes back: the next write lands, and a later failure is news again.
        const QString folder = QFileInfo(path).path();
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
        change(model);
        session.saveNow();
        QTRY_VERIFY(QFile::exists(path));
        QCoreApplication::processEvents();
        QVERIFY(QDir(folder).removeRecursively());
        QFile(folder).open(QIODevice::WriteOnly);
        change(model);
        session.saveNow();
        QTRY_COMPARE(prompts.records.size(), size_t(2));
    }
};

QTEST_MAIN(TestSessionWriteFailure)
#include "test_session_write_failure.moc"
