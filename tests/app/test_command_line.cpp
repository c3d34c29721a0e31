// The command line: options with separate or inline values, before or after the command,
// --version, and every refusal.

#include "app/command_line.h"

#include <QtTest>

// Lets StartPage and Command serve as column types of the data tables and be compared by QTEST.
Q_DECLARE_METATYPE(StartPage)
Q_DECLARE_METATYPE(Command)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot gives the rows, and the slot of the same name runs once per row.
    void parse_data();
    void parse();
    void fileCommands_data();
    void fileCommands();
    void versionIsTheProjectVersion();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<StartPage>("page");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("error");  // empty: accepted

    QTest::newRow("no options") << QStringList{} << ""
                                << "" << StartPage::None << false << "";
    QTest::newRow("data folder") << QStringList{"--data-dir", "/tmp/v d"} << "/tmp/v d"
                                 << "" << StartPage::None << false << "";
    // The --opt=value form sets the same fields as a separate value does, and --page names the
    // page by a word.
    QTest::newRow("inline values") << QStringList{"--data-dir=/d", "--screenshot=a.png", "--page=roster"} << "/d"
                                   << "a.png" << StartPage::Roster << false << "";
    QTest::newRow("screenshot of the payroll page") << QStringList{"--screenshot", "b.png", "--page", "payroll"} << ""
                                                    << "b.png" << StartPage::Payroll << false << "";
    QTest::newRow("page before screenshot") << QStringList{"--page", "transfer", "--screenshot", "c.png"} << ""
                                            << "c.png" << StartPage::Transfer << false << "";
    QTest::newRow("short help") << QStringList{"-h"} << ""
                                << "" << StartPage::None << true << "";
    QTest::newRow("long help") << QStringList{"--help"} << ""
                               << "" << StartPage::None << true << "";
    // The version flag has no column. parse checks line.version against whether the arguments
    // contain --version, so here and in the next row it must be set.
    QTest::newRow("version") << QStringList{"--version"} << ""
                             << "" << StartPage::None << false << "";
    // --version is also taken after a command word.
    QTest::newRow("version of a command") << QStringList{"check", "--version"} << ""
                                          << "" << StartPage::None << false << "";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << ""
                                    << "" << StartPage::None << false << "未知参数：--verbose";
    QTest::newRow("stray argument") << QStringList{"file.xls"} << ""
                                    << "" << StartPage::None << false << "未知参数：file.xls";
    // An option at the end of the arguments has no value to take.
    QTest::newRow("missing value") << QStringList{"--screenshot"} << ""
                                   << "" << StartPage::None << false << "参数 --screenshot 缺少取值";
    // An empty inline value is refused with the same text as a missing separate one.
    QTest::newRow("empty inline value") << QStringList{"--data-dir="} << ""
                                        << "" << StartPage::None << false << "参数 --data-dir 缺少取值";
    // The refusal still leaves screenshot as parsed and page as None, so fields read before the
    // refusal keep their values.
    QTest::newRow("unknown page") << QStringList{"--screenshot", "a.png", "--page", "bank"} << ""
                                  << "a.png" << StartPage::None << false
                                  << "未知页面：bank（可选 transfer、payroll、roster）";
    // Here page is parsed as Roster, and only afterwards does the pairing rule refuse the line.
    QTest::newRow("page without screenshot")
        << QStringList{"--page", "roster"} << ""
        << "" << StartPage::Roster << false << "--page 只能与 --screenshot 一起使用";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    const CommandLine line = parseCommandLine(arguments);
    // QTEST compares each field with the current row's column of that name.
    QTEST(line.error, "error");
    QTEST(line.dataDir, "dataDir");
    QTEST(line.screenshotFile, "screenshot");
    QTEST(line.page, "page");
    QTEST(line.help, "help");
    QCOMPARE(line.version, arguments.contains(QStringLiteral("--version")));
}

// --version prints the version CMakeLists.txt gives the project.
void TestCommandLine::versionIsTheProjectVersion()
{
    // With VELMORA_SOURCE_DIR unset, the path becomes /CMakeLists.txt at the root, and the open
    // below normally fails with the message naming the variable.
    QFile cmake(qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/CMakeLists.txt"));
    QVERIFY2(cmake.open(QIODevice::ReadOnly), "VELMORA_SOURCE_DIR must name the sources (ctest sets it)");
    // Captures the dotted number after "project(Velmora VERSION"; for a captured text N, the
    // expected output is "velmora N" followed by a newline.
    const QRegularExpressionMatch project = QRegularExpression(QStringLiteral("project\\(Velmora VERSION ([0-9.]+)"))
                                                .match(QString::fromUtf8(cmake.readAll()));
    // Without a match the test fails here, rather than comparing against an empty capture.
    QVERIFY(project.hasMatch());
    QCOMPARE(commandLineVersion(), QStringLiteral("velmora %1\n").arg(project.captured(1)));
}

void TestCommandLine::fileCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("flags");  // p: --payroll, j: --json, f: --force
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("error");

    // Both usage texts are the refusals for rows that give the wrong number of files.
    const QString checkUsage = QStringLiteral("check 需要一个文件：velmora check FILE [--payroll] [--json]");
    const QString convertUsage =
        QStringLiteral("convert 需要输入和输出两个文件：velmora convert IN OUT [--payroll] [--force] [--record]");
    QTest::newRow("check") << QStringList{"check", "a.xls"} << Command::Check << QStringList{"a.xls"} << ""
                           << ""
                           << "";
    // Options may sit between and after the command's arguments; p and j in flags expect payroll
    // and json to be set.
    QTest::newRow("check, every option") << QStringList{"check", "--payroll", "a.txt", "--json", "--data-dir=/d"}
                                         << Command::Check << QStringList{"a.txt"} << "pj"
                                         << "/d"
                                         << "";
    QTest::newRow("convert") << QStringList{"convert", "a.xlsx", "b.txt", "--force", "--data-dir", "/d"}
                             << Command::Convert << QStringList{"a.xlsx", "b.txt"} << "f"
                             << "/d"
                             << "";
    // A usage refusal still reports the command and the files it saw.
    QTest::newRow("check without a file") << QStringList{"check"} << Command::Check << QStringList() << ""
                                          << "" << checkUsage;
    QTest::newRow("check of two files") << QStringList{"check", "a", "b"} << Command::Check << QStringList{"a", "b"}
                                        << ""
                                        << "" << checkUsage;
    QTest::newRow("convert with one file")
        << QStringList{"convert", "a.xls"} << Command::Convert << QStringList{"a.xls"} << ""
        << "" << convertUsage;
    // --json belongs to check only, so under convert it is an unknown argument.
    QTest::newRow("json is for check") << QStringList{"convert", "a", "b", "--json"} << Command::Convert
                                       << QStringList{"a", "b"} << ""
                                       << ""
                                       << "未知参数：--json";
    // Window options such as --screenshot are refused once a file command is given.
    QTest::newRow("window options refused")
        << QStringList{"check", "a", "--screenshot", "x.png"} << Command::Check << QStringList{"a"} << ""
        << ""
        << "未知参数：--screenshot";
    // Options placed before the command word still count toward it.
    QTest::newRow("options before the command") << QStringList{"--data-dir", "/d", "--payroll", "check", "a", "--json"}
                                                << Command::Check << QStringList{"a"} << "pj"
                                                << "/d"
                                                << "";
    QTest::newRow("options around convert's files")
        << QStringList{"--force", "convert", "--data-dir=/d", "a.txt", "--payroll", "b.xls"} << Command::Convert
        << QStringList{"a.txt", "b.xls"} << "pf"
        << "/d"
        << "";
    // A check option placed before convert is judged against convert, the command that follows it.
    QTest::newRow("an option of check before convert")
        << QStringList{"--json", "convert", "a", "b"} << Command::Convert << QStringList{"a", "b"} << ""
        << ""
        << "未知参数：--json";
    // Unlike the usage refusals, this row and the ones below expect Window and no files.
    QTest::newRow("a file before the command")
        << QStringList{"a.xls", "check"} << Command::Window << QStringList() << ""
        << ""
        << "未知参数：a.xls";
    QTest::newRow("data folder without its value")
        << QStringList{"check", "a", "--data-dir"} << Command::Window << QStringList() << ""
        << ""
        << "参数 --data-dir 缺少取值";
    // A flag may not take a value, so the whole text is named as unknown.
    QTest::newRow("a flag given a value")
        << QStringList{"check", "a", "--json=yes"} << Command::Window << QStringList() << ""
        << ""
        << "未知参数：--json=yes";
}

void TestCommandLine::fileCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, flags);
    const CommandLine line = parseCommandLine(arguments);
    QTEST(line.error, "error");
    QTEST(line.command, "command");
    QTEST(line.files, "files");
    QTEST(line.dataDir, "dataDir");
    // Each flag is expected set exactly when its letter is in flags, so an empty flags column
    // expects all three unset.
    QCOMPARE(line.payroll, flags.contains(u'p'));
    QCOMPARE(line.json, flags.contains(u'j'));
    QCOMPARE(line.force, flags.contains(u'f'));
}

// Runs the slots with no application object, since parsing needs none.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
