// The command line: options with separate or inline values, and every refusal.

#include "app/command_line.h"

#include <QtTest>

Q_DECLARE_METATYPE(StartPage)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<StartPage>("page");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("error");  // empty: accepted

    QTest::newRow("no options") << QStringList{} << "" << "" << StartPage::None << false << "";
    QTest::newRow("data folder") << QStringList{"--data-dir", "/tmp/v d"} << "/tmp/v d" << "" << StartPage::None
                                 << false << "";
    QTest::newRow("inline values") << QStringList{"--data-dir=/d", "--screenshot=a.png", "--page=roster"} << "/d"
                                   << "a.png" << StartPage::Roster << false << "";
    QTest::newRow("screenshot of the payroll page")
        << QStringList{"--screenshot", "b.png", "--page", "payroll"} << "" << "b.png" << StartPage::Payroll << false
        << "";
    QTest::newRow("page before screenshot") << QStringList{"--page", "transfer", "--screenshot", "c.png"} << ""
                                            << "c.png" << StartPage::Transfer << false << "";
    QTest::newRow("short help") << QStringList{"-h"} << "" << "" << StartPage::None << true << "";
    QTest::newRow("long help") << QStringList{"--help"} << "" << "" << StartPage::None << true << "";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << "" << "" << StartPage::None << false
                                    << "未知参数：--verbose";
    QTest::newRow("stray argument") << QStringList{"file.xls"} << "" << "" << StartPage::None << false
                                    << "未知参数：file.xls";
    QTest::newRow("missing value") << QStringList{"--screenshot"} << "" << "" << StartPage::None << false
                                   << "参数 --screenshot 缺少取值";
    QTest::newRow("empty inline value") << QStringList{"--data-dir="} << "" << "" << StartPage::None << false
                                        << "参数 --data-dir 缺少取值";
    QTest::newRow("unknown page") << QStringList{"--screenshot", "a.png", "--page", "bank"} << "" << "a.png"
                                  << StartPage::None << false << "未知页面：bank（可选 transfer、payroll、roster）";
    QTest::newRow("page without screenshot") << QStringList{"--page", "roster"} << "" << "" << StartPage::Roster
                                             << false << "--page 只能与 --screenshot 一起使用";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    const CommandLine line = parseCommandLine(arguments);
    QTEST(line.error, "error");
    QTEST(line.dataDir, "dataDir");
    QTEST(line.screenshotFile, "screenshot");
    QTEST(line.page, "page");
    QTEST(line.help, "help");
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
