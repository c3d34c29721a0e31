// The screenshot mode: the main window with a chosen page rendered to a PNG, in the
// process and through the program's command line, without ever waiting for a user.

#include "app/command_line.h"
#include "app/screenshot.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

Q_DECLARE_METATYPE(StartPage)

namespace {

const QSize kWindowSize(929, 596);

// A pixel inside the page area, well away from every control of the three pages.
const QPoint kPageAreaPixel(103, 3);

QString velmoraProgram()
{
    return qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/velmora");
}

}  // namespace

class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTestDialogs(); }
    void rendersThePage_data();
    void rendersThePage();
    void unwritableFileIsAFailure();
    void programWritesScreenshot();
    void programReportsOnStandardError_data();
    void programReportsOnStandardError();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
    void screenshotPrintsNothingElse();
};

void TestScreenshot::rendersThePage_data()
{
    QTest::addColumn<StartPage>("page");
    QTest::addColumn<bool>("backgroundShows");  // the tiled picture shows where no page covers it
    QTest::newRow("start-up window") << StartPage::None << true;
    QTest::newRow("transfer") << StartPage::Transfer << false;
    QTest::newRow("payroll") << StartPage::Payroll << false;
    QTest::newRow("roster") << StartPage::Roster << false;
}

void TestScreenshot::rendersThePage()
{
    QFETCH(StartPage, page);
    QFETCH(bool, backgroundShows);
    TempDataDir data;
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    const QString file = data.filePath(QStringLiteral("shot.png"));

    QCOMPARE(saveScreenshot(file, StartPage::None), QString());
    const QImage startUp(file);
    QCOMPARE(saveScreenshot(file, page), QString());
    const QImage shot(file);

    QCOMPARE(shot.size(), kWindowSize);
    QCOMPARE(shot.pixel(kPageAreaPixel) == startUp.pixel(kPageAreaPixel), backgroundShows);
    QVERIFY(prompts.records.empty());
}

void TestScreenshot::unwritableFileIsAFailure()
{
    TempDataDir data;
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    // A folder stands where the picture should go.
    const QString failure = saveScreenshot(data.path(), StartPage::Transfer);
    QVERIFY2(failure.startsWith(QStringLiteral("无法写入截图 ") + data.path()), qPrintable(failure));
}

void TestScreenshot::programWritesScreenshot()
{
    TempDataDir data;
    const QString file = data.filePath(QStringLiteral("roster.png"));
    QVERIFY2(QFile::exists(velmoraProgram()), "VELMORA_BINARY_DIR must name the build folder (ctest sets it)");
    QProcess velmora;
    velmora.start(velmoraProgram(), {"--data-dir", data.path(), "--screenshot", file, "--page", "roster"});
    QVERIFY2(velmora.waitForFinished(60000), "the screenshot mode did not end by itself");
    QCOMPARE(velmora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(velmora.exitCode(), 0);
    QCOMPARE(QImage(file).size(), kWindowSize);
    QVERIFY(QFile::exists(data.filePath(QStringLiteral("ROSTER.WDB"))));
    QVERIFY(QFile::exists(data.filePath(QStringLiteral("VLM.WDB"))));
}

void TestScreenshot::programReportsOnStandardError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrText");
    QTest::newRow("unknown page") << QStringList{"--screenshot", "x.png", "--page", "bank"} << 2 << "未知页面：bank";
    QTest::newRow("unwritable picture") << QStringList{"--screenshot", "/proc/velmora.png"} << 1
                                        << "无法写入截图 /proc/velmora.png";
    // No box waits for a click: the storage message goes to standard error and the picture is made.
    QTest::newRow("data folder cannot be made")
        << QStringList{"--data-dir", "/proc/velmora", "--screenshot", "$TMP/shot.png"} << 0 << "提示: ";
}

void TestScreenshot::programReportsOnStandardError()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrText);
    TempDataDir data;
    for (QString &argument : arguments)
        argument.replace(QLatin1String("$TMP"), data.path());
    QVERIFY2(QFile::exists(velmoraProgram()), "VELMORA_BINARY_DIR must name the build folder (ctest sets it)");
    QProcess velmora;
    velmora.start(velmoraProgram(), QStringList{"--data-dir", data.path()} + arguments);
    QVERIFY(velmora.waitForFinished(60000));
    QCOMPARE(velmora.exitCode(), exitCode);
    const QString errors = QString::fromUtf8(velmora.readAllStandardError());
    QVERIFY2(errors.contains(stderrText), qPrintable(errors));
}

// Help, the version and a refused line are answered on the console, with no display to be
// had, and nothing but the program's own text is printed: no note of Qt's about a missing
// runtime folder either (as under cron).
void TestScreenshot::programAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << QStringList{"--help"} << 0 << commandLineHelp() << "";
    QTest::newRow("help of a command") << QStringList{"check", "--help"} << 0 << commandLineHelp() << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << commandLineVersion() << "";
    QTest::newRow("refused") << QStringList{"--colour"} << 2 << ""
                             << QStringLiteral("未知参数：--colour\n\n") + commandLineHelp();
}

void TestScreenshot::programAnswersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    QProcess velmora;
    velmora.setProcessEnvironment(environment);
    velmora.start(velmoraProgram(), arguments);
    QVERIFY(velmora.waitForFinished(60000));
    QCOMPARE(velmora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(velmora.exitCode(), exitCode);
    QTEST(QString::fromUtf8(velmora.readAllStandardOutput()), "out");
    QTEST(QString::fromUtf8(velmora.readAllStandardError()), "err");
}

// The screenshot mode starts the window system, and prints nothing of it either.
void TestScreenshot::screenshotPrintsNothingElse()
{
    TempDataDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess velmora;
    velmora.setProcessEnvironment(environment);
    velmora.start(velmoraProgram(), {"--screenshot", data.filePath(QStringLiteral("shot.png")), "--data-dir",
                                     data.path(), "--page", "transfer"});
    QVERIFY(velmora.waitForFinished(60000));
    QCOMPARE(velmora.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(velmora.readAllStandardOutput() + velmora.readAllStandardError()), QString());
}

QTEST_MAIN(TestScreenshot)
#include "test_screenshot.moc"
