// "velmora check" and "velmora convert": their outputs and exit codes on good, bad and
// unreadable files, real workbooks and text files in a temporary folder.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_layout.h"
#include "exchange/text_files.h"
#include "file_command_run.h"
#include "storage/data_folder.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

namespace {

using Rows = QList<QStringList>;

// A clean entry in transferColumns order: cell 2 is the account name, 5 the amount, 7 the purpose;
// cells 3, 4 and 6 stay empty for an in-bank transfer. Cases copy it and change single cells.
const QStringList kCleanTransfer{QStringLiteral("行内转账"),
                                 QStringLiteral("6222020200001234"),
                                 QStringLiteral("张三"),
                                 {},
                                 {},
                                 QStringLiteral("100.00"),
                                 {},
                                 QStringLiteral("货款")};

using Run = FileCommandRun;

// Every command in this file goes through here, so each case reads the exit code and the out and
// err text from one FileCommandRun.
Run run(const QStringList &arguments)
{
    return runFileCommandLine(arguments);
}

}  // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
    TempDataDir m_data;  // the bank directory is written here on first use
    // Inputs and converted outputs are written here, outside the data folder.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A list of the given kind written as a workbook or text file by the exporting code.
    QString write(const QString &name, const ListColumns &columns, const Rows &rows)
    {
        // The list is exported by the code the program itself uses, so a check reads files made
        // the way real exports are.
        BatchListModel list;
        for (int c = 0; c < columns.count(); ++c)
            list.insertListColumn(c, columns.header(c), Qt::AlignHCenter);
        list.appendRows(std::vector<QStringList>(rows.begin(), rows.end()));
        // The column count picks the sheet layout, so only the payroll and transfer column sets
        // are told apart.
        const bool payroll = columns.count() == payrollColumns().count();
        const ExportFailure written =
            name.endsWith(QLatin1String(".txt"))
                ? writeListText(path(name), list)
                : writeLayoutWorkbook(path(name), payroll ? payrollSheetLayout() : transferSheetLayout(), list);
        // An empty path comes back when the export fails.
        return written == ExportFailure::None ? path(name) : QString();
    }

    // Writes raw bytes, not through the exporting code, for the encoding cases.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName() : QString();
    }

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QStringList blankName = kCleanTransfer;
        // Changing the purpose keeps this entry from also being a duplicate of the first; the
        // third entry, an exact copy of the first, is reported as one.
        blankName[2] = QStringLiteral(" ");
        blankName[7] = QStringLiteral("运费");
        const Rows badTransfer{kCleanTransfer, blankName, kCleanTransfer};
        // A clean file exits 0 with nothing on out, and the summary goes to err.
        QTest::newRow("clean workbook") << write("clean.xls", transferColumns(), {kCleanTransfer}) << QStringList() << 0
                                        << ""
                                        << "共1笔，0笔需要核对\n";
        // Row 1 holds the headers: the second entry stands in row 3.
        QTest::newRow("workbook with problems")
            << write("bad.xls", transferColumns(), badTransfer) << QStringList() << 1
            << "第3行 C列（账户）：请输入正确的账户名称\n第4行 B列（账号）：与第1笔账号和付款用途重复\n"
            << "共3笔，2笔需要核对\n";
        // In a text file entries are numbered from 1 with no header row, and columns are counted
        // as 栏 rather than named by letter.
        QTest::newRow("text file with problems")
            << write("bad.txt", transferColumns(), badTransfer) << QStringList() << 1
            << "第2行 第3栏（账户）：请输入正确的账户名称\n第3行 第2栏（账号）：与第1笔账号和付款用途重复\n"
            << "共3笔，2笔需要核对\n";
        // The amount 1.999 has three decimals, which --payroll checks report in column D.
        QTest::newRow("payroll workbook")
            << write(
                   "payroll.xls", payrollColumns(),
                   {{QStringLiteral("E1"), QStringLiteral("6222"), QStringLiteral("甲"), QStringLiteral("1.999"), {}}})
            << QStringList{"--payroll"} << 1 << "第2行 D列（金额）：金额不是纯数字或超过两位小数\n"
            << "共1笔，1笔需要核对\n";
        // A list with too few columns exits 2 with the file's path and the column counts, and no
        // rows are checked.
        QTest::newRow("payroll file read as transfer")
            << write("five.xls", payrollColumns(), {{"E1", "6222", "甲", "1.00", ""}}) << QStringList() << 2 << ""
            << path("five.xls") + "：excel文件格式不匹配（找到5列，至少需要8列）\n";
        QTest::newRow("text line of another list")
            << write("five.txt", payrollColumns(), {{"E1", "6222", "甲", "1.00", ""}}) << QStringList() << 2 << ""
            << path("five.txt") + "：导入失败（第1行：有5个“|”，应为8个）\n";
        QFile plain(path("plain.xls"));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("just text\r\n") > 0);
        plain.close();
        QTest::newRow("not a workbook") << plain.fileName() << QStringList() << 2 << ""
                                        << plain.fileName() + "：无法读取此文件：不是Excel工作簿\n";
        QTest::newRow("missing file") << path("missing.txt") << QStringList() << 2 << ""
                                      << path("missing.txt") + "：无法读取此文件：无法打开文件\n";
        // Saved as UTF-8 by an editor: read as UTF-8, not garbled as GB18030.
        QTest::newRow("UTF-8 payroll text") << writeBytes("utf8.txt", "E0|6222020200000000|\xe5\x91\x98\xe5\xb7\xa5"
                                                                      "0|100.00||\r\n")
                                            << QStringList{"--payroll"} << 0 << ""
                                            << "共1笔，0笔需要核对\n";
        // These bytes decode as neither GB18030 nor UTF-8, so the whole file fails to import with
        // exit 2.
        QTest::newRow("bytes neither GB18030 nor UTF-8")
            << writeBytes("mixed.txt", "E0|6222020200000000|\xd5\xc5\x81\xff|100.00||\r\n") << QStringList{"--payroll"}
            << 2 << "" << path("mixed.txt") + "：导入失败（第1行：含有无法识别的字符）\n";
        const QString fifo = path("fifo.txt");
        // Opening a FIFO with no writer would wait, so check must refuse it as not a regular file
        // or this case would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::newRow("a FIFO never blocks")
            << fifo << QStringList() << 2 << "" << fifo + "：无法读取此文件：不是普通文件\n";
    }

    void check()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        // Options go after the file name, as a user would type them.
        const Run result = run(QStringList{"check", file} + options);
        QTEST(result.out, "out");
        QTEST(result.err, "err");
        QTEST(result.code, "code");
    }

    void checkAsJson()
    {
        QStringList zero = kCleanTransfer;
        // An amount of 0.00 is reported as missing; the changed purpose keeps the entry from being
        // a duplicate of the first.
        zero[5] = QStringLiteral("0.00");
        zero[7] = QStringLiteral("运费");
        const QString file = write("json.xls", transferColumns(), {kCleanTransfer, zero});
        const Run result = run({"check", file, "--json"});
        QCOMPARE(result.code, 1);
        const QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(report.value("entries").toInt(), 2);
        QCOMPARE(report.value("marked").toInt(), 1);
        // The report's row counts the workbook's header as row 1, so the second entry is row 3,
        // column F.
        QCOMPARE(report.value("problems").toArray(),
                 QJsonArray({QJsonObject{{"row", 3}, {"column", "F"}, {"field", "金额"}, {"reason", "请输入金额"}}}));
    }

    void convert_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("written");

        const Rows payroll{{"E1", "6222020200001234", "甲", "3000.00", "一月"},
                           {"E2", "6222020200005678", "乙", "12.50", ""}};
        // The same payroll text feeds several cases below.
        const QString payrollText = write("payroll.txt", payrollColumns(), payroll);
        QTest::newRow("text to workbook")
            << QStringList{"convert", payrollText, path("out.xls"), "--payroll"} << 0 << "" << true;
        QTest::newRow("workbook to text")
            << QStringList{"convert", write("t.xls", transferColumns(), {kCleanTransfer}), path("out.txt")} << 0 << ""
            << true;
        QStringList zero = kCleanTransfer;
        zero[5] = QStringLiteral("0.00");
        // A zero amount marks the entry, so convert without --force refuses with 1 and writes
        // nothing.
        const QString marked = write("marked.xls", transferColumns(), {zero});
        QTest::newRow("marked entries refused")
            << QStringList{"convert", marked, path("refused.txt")} << 1
            << "本批次有1笔记录未通过检查，未写出（用 velmora check 查看，或加 --force 仍然写出）\n"
            << false;
        QTest::newRow("marked entries forced")
            << QStringList{"convert", marked, path("forced.txt"), "--force"} << 0 << "" << true;
        QTest::newRow("text to .xlsx") << QStringList{"convert", payrollText, path("out.xlsx"), "--payroll"} << 0 << ""
                                       << true;
        // An output that is not .xls, .xlsx or .txt exits 2 and names the path.
        QTest::newRow("no workbook or text suffix")
            << QStringList{"convert", payrollText, path("out.csv"), "--payroll"} << 2
            << "输出文件须为 .xls、.xlsx 或 .txt：" + path("out.csv") + "\n"
            << false;
        QTest::newRow("unreadable input") << QStringList{"convert", path("missing.xls"), path("never.txt")} << 2
                                          << path("missing.xls") + "：无法读取此文件：无法打开文件\n"
                                          << false;
    }

    void convert()
    {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QTEST(result.err, "err");
        QTEST(result.code, "code");
        QFETCH(bool, written);
        // The output path is the third argument; it exists exactly when the case expects a write.
        QCOMPARE(QFile::exists(arguments.at(2)), written);
        if (!written)
            return;
        // What was written reads back as what was read.
        const bool payroll = arguments.contains("--payroll");
        // Each file is read with the reader its suffix and list kind call for, so the test passes
        // only if converting kept every row.
        const auto read = [&](const QString &file) {
            const int columns = payroll ? payrollColumns().count() : transferColumns().count();
            return file.endsWith(".txt")
                       ? readListText(file, columns).rows
                       : readLayoutWorkbook(file, payroll ? payrollSheetLayout() : transferSheetLayout()).rows;
        };
        // A non-empty input keeps two empty reads from passing as equal.
        QVERIFY(!read(arguments.at(1)).empty());
        QCOMPARE(read(arguments.at(2)), read(arguments.at(1)));
    }

    // A check that could not look the clearing numbers up is no clean check: exit 2 with
    // the reason, each other-bank entry marked, and no convert without --force.
    void directoryUnusable()
    {
        QTemporaryDir data;
        // A folder named VLM.WDB stands where the directory file is expected, so it cannot be
        // opened.
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("VLM.WDB")));  // a folder where the file belongs
        // Clears the data-folder override when the slot returns or fails, so later slots are not
        // left pointing at this temporary folder.
        const auto restore = qScopeGuard([] { setDataDirectoryOverride(QString()); });
        const QString file = write("other_bank.txt", transferColumns(),
                                   {{QStringLiteral("跨行转账"), QStringLiteral("6222020200005678"),
                                     QStringLiteral("张三"), QStringLiteral("102100000013"), QStringLiteral("某某银行"),
                                     QStringLiteral("100.00"), QStringLiteral("普通"), QStringLiteral("货款")},
                                    kCleanTransfer});
        const QString reasonLine = QStringLiteral("无法打开银行目录，联行号未核对：");
        const Run check = run({"check", file, "--data-dir", data.path()});
        QCOMPARE(check.code, 2);
        // Only the other-bank entry is marked; the reason goes to err before the summary, and the
        // exit is 2, not 1.
        QCOMPARE(check.out, QStringLiteral("第1行 第4栏（收款行行号）：联行号未核对：无法打开银行目录\n"));
        QVERIFY2(check.err.startsWith(reasonLine) && check.err.endsWith("\n共2笔，1笔需要核对\n"),
                 qPrintable(check.err));
        // Without --force, convert exits 1 and creates no file; with --force it writes the file
        // and exits 0.
        const Run refused = run({"convert", file, path("unchecked.xls"), "--data-dir", data.path()});
        QCOMPARE(refused.code, 1);
        QVERIFY(!QFile::exists(path("unchecked.xls")));
        const Run forced = run({"convert", file, path("unchecked.xls"), "--force", "--data-dir", data.path()});
        QCOMPARE(forced.code, 0);
        QVERIFY(QFile::exists(path("unchecked.xls")));
    }

    // Only convert --record enters the file in the export history; check then names the entries
    // that went out, and history lists the export.
    void recordedConvertAndHistory()
    {
        QTemporaryDir data;
        const auto restore = qScopeGuard([] { setDataDirectoryOverride(QString()); });
        const QString file = write("record.txt", transferColumns(), {kCleanTransfer});
        // A convert without --record leaves history empty.
        QCOMPARE(run({"convert", file, path("plain.xls"), "--data-dir", data.path()}).code, 0);
        QCOMPARE(run({"history", "--data-dir", data.path()}).out, QString());
        const Run recorded = run({"convert", file, path("sent.xls"), "--record", "--data-dir", data.path()});
        QCOMPARE(recorded.code, 0);
        QCOMPARE(recorded.err, QString());

        // With --days 1 the history lists this export alone, with its count, total and a
        // 64-character sha256.
        const Run listed = run({"history", "--json", "--days", "1", "--data-dir", data.path()});
        QCOMPARE(listed.code, 0);
        const QJsonArray exports = QJsonDocument::fromJson(listed.out.toUtf8()).array();
        QCOMPARE(exports.size(), 1);
        const QJsonObject sent = exports.at(0).toObject();
        QCOMPARE(sent.value("file").toString(), path("sent.xls"));
        QCOMPARE(sent.value("kind").toString(), QStringLiteral("批量转账"));
        QCOMPARE(sent.value("count").toInt(), 1);
        QCOMPARE(sent.value("total").toString(), QStringLiteral("100.00"));
        QCOMPARE(sent.value("sha256").toString().size(), 64);

        // Checking the same file again reports its account as a possible duplicate payment, naming
        // today's date and the file it went out in.
        const Run check = run({"check", file, "--data-dir", data.path()});
        QCOMPARE(check.code, 1);
        QCOMPARE(check.out, QStringLiteral("第1行 第2栏（账号）：可能重复付款：%1 已导出（sent.xls）\n")
                                .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        // 0 days turns the look off.
        QSettings(data.filePath(QStringLiteral("history.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("duplicateDays"), 0);
        QCOMPARE(run({"check", file, "--data-dir", data.path()}).code, 0);
    }

    // convert never writes through a link onto a device or into a folder, and says why.
    void convertRefusesTargetsThatAreNoFiles()
    {
        const QString file = write("target.txt", transferColumns(), {kCleanTransfer});
        const QString link = path("null.xls");
        // The output path is a link to /dev/null; convert exits 1, names the link, and the link is
        // left as a link.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
        const Run linked = run({"convert", file, link});
        QCOMPARE(linked.code, 1);
        QCOMPARE(linked.err, QStringLiteral("无法写入：目标不是普通文件 ") + link + "\n");
        QVERIFY(QFileInfo(link).isSymLink() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // The program itself runs the commands without any display.
    void runsWithoutDisplay()
    {
        const QString program = qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/velmora");
        QVERIFY(QFile::exists(program));
        QProcess velmora;
        // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed, so the program must run
        // without any display, finish within 60 seconds and print the summary to stderr.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        velmora.setProcessEnvironment(environment);
        velmora.start(program,
                      {"check", write("run.xls", transferColumns(), {kCleanTransfer}), "--data-dir", m_data.path()});
        QVERIFY(velmora.waitForFinished(60000));
        QCOMPARE(velmora.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(velmora.readAllStandardError()), QStringLiteral("共1笔，0笔需要核对\n"));
    }
};

// QTEST_GUILESS_MAIN runs these slots on a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestFileCommands)
#include "test_file_commands.moc"
