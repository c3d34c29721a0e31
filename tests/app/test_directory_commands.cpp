// "velmora directory update" and "directory restore" on a data folder holding the shipped
// directory: invalid lists refused whole with their rows, the shipped directory written out
// as a list and read back unchanged, a list that adds, removes and renames as the lookup and
// the batch check then see it, restore, and a kill during an update.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "directory/bank_directory_queries.h"
#include "directory/clearing_check_digit.h"
#include "directory/directory_names.h"
#include "exchange/text_files.h"
#include "file_command_run.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_query.h"
#include "storage/cpp_sqlite3_statement.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage/text_conversions.h"
#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

using Run = FileCommandRun;

// Every command in this file goes through here, so each case reads the exit code and the out and
// err text from one FileCommandRun.
Run run(const QStringList &arguments)
{
    return runFileCommandLine(arguments);
}

// True only when the file opened and every byte was written, so a short write counts as failure;
// QFile's WriteOnly also empties an existing file first, so the file holds exactly these bytes.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A table's rows as "number|name" lines, ordered, after the table's creating statement.
QStringList tableLines(const QString &path, const char *table)
{
    // The file is opened by path on each call, so it reads whatever is at that path now, including
    // a file the command under test has just replaced.
    CppSQLite3DB db;
    db.open(path);
    // Only two tables are handled: any name other than VELM_BRANCH reads VELM_BANK's columns,
    // while the schema line is still looked up by the name given.
    const bool branches = QByteArray(table) == "VELM_BRANCH";
    QStringList lines;
    CppSQLite3Query rows = db.query(branches ? "SELECT branch_no, branch_name FROM VELM_BRANCH ORDER BY 1;"
                                             : "SELECT bank_no, bank_name FROM VELM_BANK ORDER BY 1;");
    // ORDER BY 1 sorts by number, so two reads of the same rows compare equal line for line
    // whatever order they were stored in.
    for (; !rows.atEnd(); rows.next())
        lines.append(rows.text(0) + u'|' + rows.text(1));
    CppSQLite3Query schema =
        db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1';").arg(table).toUtf8().constData());
    // The creating statement goes first, so a comparison also catches a table rebuilt with other
    // columns; callers that want rows only drop it with mid(1).
    lines.prepend(schema.text(0));
    return lines;
}

// A twelve-digit clearing number with its check digit, from eleven digits.
QString withCheckDigit(const QString &eleven)
{
    // The eleven digits are kept and clearingCheckDigit's result appended, so "10210009998"
    // becomes the twelve-digit number that updateAndRestore adds and the update's check-digit rule
    // accepts.
    return eleven + QString::number(clearingCheckDigit(eleven));
}

}  // namespace

// init writes the shipped directory back before every slot, so no slot sees another's update;
// m_shippedList, built once in initTestCase, is the base every valid list is edited from.
class TestDirectoryCommands : public QObject {
    Q_OBJECT
    TempDataDir m_data;
    // Lists, workbooks and batch files are written here, outside the data folder the commands are
    // pointed at.
    QTemporaryDir m_dir;
    QByteArray m_shipped;       // VLM.WDB as first written
    QStringList m_shippedList;  // the shipped directory as a list's lines, header first

    // The file the commands read and replace; previous() is the copy an update leaves beside it,
    // which restore swaps back in.
    QString directory() const { return m_data.filePath(QStringLiteral("VLM.WDB")); }
    QString previous() const { return directory() + QStringLiteral(".previous"); }

    QString writeList(const QString &name, const QStringList &lines, bool gb18030 = false)
    {
        // Lines end in CRLF, the last one included; with gb18030 set the text is converted by
        // wideToAnsi instead of UTF-8, and an empty path comes back when the write fails.
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const QString path = m_dir.filePath(name);
        return writeFile(path, gb18030 ? wideToAnsi(text) : text.toUtf8()) ? path : QString();
    }

    void putShipped()
    {
        // The .previous copy is removed first: several slots require that none exists, or that
        // restore with none fails, and a copy left by an earlier slot would break them.
        QFile::remove(previous());
        QVERIFY(writeFile(directory(), m_shipped));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid() && m_dir.isValid());
        CppSQLite3DB db;
        // After the directory database has been opened once, VLM.WDB must exist and be non-empty;
        // its bytes become m_shipped, the baseline that slots compare against and putShipped
        // writes back.
        openDirectoryDatabase(db);
        db.close();
        m_shipped = fileBytes(directory());
        QVERIFY(!m_shipped.isEmpty());
        // Every branch, a head office's own row with its number as 总行行号 and the head office's
        // name beside it; the shipped branches name no head office.
        QHash<QString, QString> headOffices;
        // mid(1) skips the schema line; each bank row maps its number to its name, so a branch
        // whose number is also a bank number is written as its own head office.
        for (const QString &line : tableLines(directory(), "VELM_BANK").mid(1))
            headOffices.insert(line.section(u'|', 0, 0), line.section(u'|', 1, 1));
        // Header and rows use "|" with a trailing "|": a bank row "n|A" with branch row "n|B"
        // gives "n|B|n|A|", and a branch that is no bank gives "n|B|||".
        m_shippedList.append(QStringLiteral("行号|行名|总行行号|总行名称|"));
        for (const QString &line : tableLines(directory(), "VELM_BRANCH").mid(1)) {
            const QString number = line.section(u'|', 0, 0);
            const bool head = headOffices.contains(number);
            m_shippedList.append(
                QStringLiteral("%1|%2|%3|%4|")
                    .arg(number, line.section(u'|', 1, 1), head ? number : QString(), headOffices.value(number)));
        }
    }

    void init() { putShipped(); }

    void invalidListsRefusedWhole_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("gb18030");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        // Each list breaks one rule, and the expected err counts the header as row 1, so a bad
        // line right after icbc is reported as row 3.
        const QString header = QStringLiteral("行号,行名,总行行号");
        const QString icbc = QStringLiteral("102100099996,中国工商银行,102100099996");
        const QString refused = QStringLiteral("名单有1行不符合要求，银行目录未更新：\n");
        QTest::newRow("bad check digit") << QStringList{header, icbc, "102100099997,某支行,102100099996"} << false << 1
                                         << refused + "第3行：行号“102100099997”的校验位不对\n";
        QTest::newRow("letters in a 行号") << QStringList{header, icbc, "10210009999X,某支行,102100099996"} << false
                                           << 1 << refused + "第3行：行号“10210009999X”不全是数字\n";
        QTest::newRow("thirteen digits") << QStringList{header, icbc, "1021000999961,某支行,102100099996"} << false << 1
                                         << refused + "第3行：行号“1021000999961”超过12位\n";
        QTest::newRow("missing head office, \"|\"-separated GB18030")
            << QStringList{"行号|行名|总行行号|", "102100099996|中国工商银行|102100099996|",
                           "103100000026|中国农业银行某支行|103100000026x|"}
            << true << 1 << refused + "第3行：总行行号“103100000026x”不是名单中的总行\n";
        // The blank line still counts in the numbering: the duplicate is reported as row 4 against
        // row 2.
        QTest::newRow("twice the same 行号") << QStringList{header, icbc, "", "102100099996,又一行,102100099996"}
                                             << false << 1 << refused + "第4行：行号“102100099996”与第2行重复\n";
        // The quoted cells are read without their quotes; for this row only the missing name is
        // reported.
        QTest::newRow("no name") << QStringList{header, icbc, "\"1\",\"\",\"102100099996\""} << false << 1
                                 << refused + "第3行：没有行名\n";
        // A list with no header, or an empty one, exits with 2 instead of 1, and neither message
        // has the refused-rows first line.
        QTest::newRow("no header") << QStringList{icbc} << false << 2
                                   << "第1行不是表头：须有“行号”“行名”“总行行号”三列\n";
        QTest::newRow("empty") << QStringList{} << false << 2 << "名单是空的\n";
        // Rows "A0" to "A24" each fail the all-digits rule at rows 3 to 27; the count names all
        // 25, but only the first 20 are listed, followed by "……".
        QStringList many{header, icbc};
        QString first20;
        for (int i = 0; i < 25; ++i) {
            many.append(QStringLiteral("A%1,支行,102100099996").arg(i));
            if (i < 20)
                first20 += QStringLiteral("第%1行：行号“A%2”不全是数字\n").arg(i + 3).arg(i);
        }
        QTest::newRow("25 rows, 20 named")
            << many << false << 1 << "名单有25行不符合要求，银行目录未更新：\n" + first20 + "……\n";
    }
    void invalidListsRefusedWhole()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, gb18030);
        // The empty case writes a zero-byte file itself, because writeList would write a lone CRLF
        // even for no lines.
        const QString list = lines.isEmpty() ? m_dir.filePath("empty.txt") : writeList("invalid.csv", lines, gb18030);
        if (lines.isEmpty())
            QVERIFY(writeFile(list, QByteArray()));
        const Run result = run({"directory", "update", list, "--data-dir", m_data.path()});
        QTEST(result.err, "err");
        QTEST(result.code, "code");
        QCOMPARE(result.out, QString());
        // After a refusal the directory bytes are the shipped ones and no .previous copy exists,
        // so a refused list left the data folder as it was.
        QCOMPARE(fileBytes(directory()), m_shipped);
        QVERIFY(!QFile::exists(previous()));
    }

    // The shipped directory as a list changes nothing, and the tables read back as they were.
    void shippedDirectoryReadBackUnchanged()
    {
        // Both tables, schema lines included, are read before the update, to be compared with the
        // tables after it.
        const QStringList before[] = {tableLines(directory(), "VELM_BANK"), tableLines(directory(), "VELM_BRANCH")};
        // The shipped list goes in as GB18030 with "|" separators, the form initTestCase built.
        const Run result =
            run({"directory", "update", writeList("shipped.txt", m_shippedList, true), "--data-dir", m_data.path()});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.code, 0);
        // Every change count is 0, and the totals are the shipped directory's: 127 head offices
        // and 121911 branches.
        QCOMPARE(result.out, QStringLiteral("总行：新增0家，撤销0家，更名0家\n网点：新增0家，撤销0家，更名0家\n"
                                            "银行目录已更新：127家总行，121911个网点\n"));
        QCOMPARE(tableLines(directory(), "VELM_BANK"), before[0]);
        QCOMPARE(tableLines(directory(), "VELM_BRANCH"), before[1]);
        // Even an update that changes nothing leaves the replaced file as .previous, byte for byte
        // the shipped one.
        QCOMPARE(fileBytes(previous()), m_shipped);
    }

    // A list that adds a branch, removes one and renames a head office and a branch: the
    // summary, --dry-run changing nothing, then the lookup and the batch check on the new
    // directory, and restore back and forth.
    void updateAndRestore()
    {
        QStringList lines = m_shippedList;
        // Removing the last line first means renamedAt points at the former second-to-last line,
        // so the removed and renamed branches are different rows.
        const int removedAt = int(lines.size()) - 1;
        const QString removed = lines[removedAt].section(u'|', 0, 0);
        const QString removedName = lines[removedAt].section(u'|', 1, 1);
        lines.removeAt(removedAt);
        const int renamedAt = int(lines.size()) - 1;
        const QString renamedName = lines[renamedAt].section(u'|', 1, 1);
        const QString renamed = lines[renamedAt].section(u'|', 0, 0);
        // The renamed row keeps its number and gets empty head-office cells.
        lines[renamedAt] = renamed + QStringLiteral("|澄禾路新网点|||");
        const int icbc = int(lines.indexOf(QRegularExpression("^102100099996\\|.*")));
        // Index 0 is the header, so a real match is above 0; -1 means the row is missing.
        QVERIFY(icbc > 0);
        // The summary expects a head-office rename from the old bank name to 澄禾工商银行, the name
        // given in the fourth cell.
        lines[icbc] = QStringLiteral("102100099996|中国工商银行股份有限公司清算中心|102100099996|澄禾工商银行|");
        const QString added = withCheckDigit(QStringLiteral("10210009998"));
        // The added branch names 102100099996 as its head office and leaves the head-office name
        // empty.
        lines.append(added + QStringLiteral("|中国工商银行澄禾新区支行|102100099996||"));
        const QString list = writeList("changes.csv", lines);
        const QString summary = QStringLiteral("总行：新增0家，撤销0家，更名1家\n"
                                               "  更名：中国工商银行 → 澄禾工商银行\n"
                                               "网点：新增1家，撤销1家，更名1家\n"
                                               "  新增：中国工商银行澄禾新区支行\n"
                                               "  撤销：%1\n"
                                               "  更名：%2 → 澄禾路新网点\n")
                                    .arg(removedName, renamedName);

        // --dry-run prints the same summary as a real update but leaves VLM.WDB's bytes as
        // shipped.
        const Run dry = run({"directory", "update", list, "--dry-run", "--data-dir", m_data.path()});
        QCOMPARE(dry.code, 0);
        QCOMPARE(dry.out, summary);
        QCOMPARE(fileBytes(directory()), m_shipped);

        const Run update = run({"directory", "update", list, "--data-dir", m_data.path()});
        QCOMPARE(update.err, QString());
        QCOMPARE(update.code, 0);
        // The totals match the shipped ones, since one branch is added and one removed.
        QCOMPARE(update.out, summary + QStringLiteral("银行目录已更新：127家总行，121911个网点\n"));
        // The new file must give no read access to group or others: the masked permissions must be
        // empty.
        QCOMPARE(QFileInfo(directory()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        CppSQLite3DB db;
        openDirectoryDatabase(db);
        QCOMPARE(findBranches(db, QStringLiteral("澄禾新区")).numbers, QStringList{added});
        QCOMPARE(findBranches(db, QStringLiteral("澄禾路新网点")).numbers, QStringList{renamed});
        QCOMPARE(findHeadOffices(db, QStringLiteral("澄禾工商")).numbers, QStringList{"102100099996"});
        // Only added and removed are asked for; directoryNamesOf looks them up, and just the added
        // one must be found.
        ClearingNames wanted;
        wanted.want(added);
        wanted.want(removed);
        const DirectoryNames names = directoryNamesOf(&db, {}, std::move(wanted));
        QVERIFY(names.read);
        QCOMPARE(names.branches.foundCount(), size_t(1));
        QCOMPARE(*names.branches.nameOf(added), QStringLiteral("中国工商银行澄禾新区支行"));
        QVERIFY(!names.branches.nameOf(removed));
        // Reads the added branch's bank_no from the new file, which must be the head office its
        // list row named.
        CppSQLite3Statement headOffice = db.prepare("SELECT bank_no FROM VELM_BRANCH WHERE branch_no = ?;");
        headOffice.bindText(1, added);
        QCOMPARE(headOffice.query().text(0), QStringLiteral("102100099996"));
        db.close();

        // The batch check: the added branch passes, the removed one is unknown.
        BatchListModel batch;
        // A batch with transfer columns and two other-bank entries: the added branch, and the
        // removed one with its old name.
        for (int c = 0; c < transferColumns().count(); ++c)
            batch.insertListColumn(c, transferColumns().header(c), Qt::AlignHCenter);
        batch.appendRows(std::vector<QStringList>{
            {"跨行转账", "6222020200005678", "张三", added, "中国工商银行澄禾新区支行", "100.00", "普通", "货款"},
            {"跨行转账", "6222020200005679", "李四", removed, removedName, "100.00", "普通", "货款"}});
        const QString batchFile = m_dir.filePath("batch.txt");
        QCOMPARE(writeListText(batchFile, batch), ExportFailure::None);
        const Run check = run({"check", batchFile, "--data-dir", m_data.path()});
        // Exit code 1 means the check found problems. In the text file entries count from 1, so
        // 第2行 is the removed branch and 第1行 must not appear.
        QCOMPARE(check.code, 1);
        QVERIFY2(check.out.startsWith(QStringLiteral("第2行")) && !check.out.contains(QStringLiteral("第1行")),
                 qPrintable(check.out));

        // Restore brings the shipped file back; restoring again brings the update back.
        const QByteArray updated = fileBytes(directory());
        // Restore swaps the current file with .previous, so a second restore brings the update
        // back.
        const Run restore = run({"directory", "restore", "--data-dir", m_data.path()});
        QCOMPARE(restore.code, 0);
        QCOMPARE(fileBytes(directory()), m_shipped);
        QCOMPARE(run({"directory", "restore", "--data-dir", m_data.path()}).code, 0);
        QCOMPARE(fileBytes(directory()), updated);
        QFile::remove(previous());
        // With no .previous file, restore exits with 1, says there is nothing to restore and
        // leaves VLM.WDB as it is.
        const Run nothing = run({"directory", "restore", "--data-dir", m_data.path()});
        QCOMPARE(nothing.code, 1);
        QVERIFY(nothing.err.startsWith(QStringLiteral("没有可恢复的银行目录")));
        QCOMPARE(fileBytes(directory()), updated);
    }

    // A workbook list: its rows from the sheet, clearing numbers typed as numbers taken as digits.
    void workbookList()
    {
        const QString book = m_dir.filePath("list.xlsx");
        QProcess python;
        // The sheet puts 行名 first, holds the 行号 as numbers in one row and as text in another, and
        // has an empty row between them.
        python.start("/usr/bin/python3", {"-c",
                                          "import openpyxl, sys\n"
                                          "wb = openpyxl.Workbook(); ws = wb.active\n"
                                          "ws.append(['行名', '行号', '总行行号'])\n"
                                          "ws.append(['中国工商银行', 102100099996, 102100099996])\n"
                                          "ws.append([])\n"
                                          "ws.append(['中国工商银行澄禾支行', '102290012341', 102100099996])\n"
                                          "wb.save(sys.argv[1])",
                                          book});
        // python3 with openpyxl must be at this path, or the slot fails here.
        QVERIFY(python.waitForFinished() && python.exitCode() == 0);
        const Run result = run({"directory", "update", book, "--data-dir", m_data.path()});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.code, 0);
        // Only the listed rows remain, 1 head office and 2 branches, so the list replaces the
        // directory's rows.
        QVERIFY(result.out.endsWith(QStringLiteral("银行目录已更新：1家总行，2个网点\n")));
        // The numeric cells come back as the twelve digits 102100099996.
        QCOMPARE(tableLines(directory(), "VELM_BRANCH").mid(1),
                 (QStringList{"102100099996|中国工商银行", "102290012341|中国工商银行澄禾支行"}));
    }

    // A link at VLM.WDB is replaced, never written through.
    void linkNeverWrittenThrough()
    {
        const QString outside = m_dir.filePath("outside.WDB");
        QVERIFY(writeFile(outside, m_shipped));
        QFile::remove(directory());
        // VLM.WDB becomes a symbolic link to a copy of the shipped file outside the data folder.
        QVERIFY(QFile::link(outside, directory()));
        const QStringList lines{QStringLiteral("行号,行名,总行行号"),
                                QStringLiteral("102100099996,中国工商银行,102100099996")};
        QCOMPARE(run({"directory", "update", writeList("one.csv", lines), "--data-dir", m_data.path()}).code, 0);
        // After the update VLM.WDB is a regular file, the link's target still holds the shipped
        // bytes, and the branch table holds its schema line plus one row.
        QVERIFY(!QFileInfo(directory()).isSymLink());
        QCOMPARE(fileBytes(outside), m_shipped);
        QCOMPARE(tableLines(directory(), "VELM_BRANCH").size(), 2);
    }

    // Killed at any moment, an update leaves the old directory whole or the new one complete,
    // never a part of it.
    void killDuringUpdateLeavesADirectoryWhole()
    {
        QStringList lines = m_shippedList;
        // Only the first row's name changes, so a complete new directory has the shipped counts
        // yet differs from the shipped bytes.
        QStringList cells = lines[1].split(u'|');
        cells[1] += QStringLiteral("改");
        lines[1] = cells.join(u'|');
        const QString list = writeList("kill.txt", lines);
        // The built program runs as its own process so it can be killed; VELMORA_BINARY_DIR must
        // name the folder holding it.
        const QString program = qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/velmora");
        int oldSeen = 0;
        // The delays are milliseconds, spread so the kill lands at different points of the update;
        // later ones may find it already finished.
        for (int delay : {20, 60, 120, 200, 300, 450, 650, 900}) {
            putShipped();
            QProcess process;
            process.start(program, {"directory", "update", list, "--data-dir", m_data.path()});
            QVERIFY(process.waitForStarted());
            const pid_t pid = pid_t(process.processId());
            QVERIFY(pid > 0);
            QTest::qWait(delay);
            // A finished update has been reaped and its id may be reused; an id of 0 would
            // kill this test's whole process group.
            if (process.state() == QProcess::Running)
                ::kill(pid, SIGKILL);
            process.waitForFinished();
            const QByteArray now = fileBytes(directory());
            // The shipped bytes are counted as the old directory; any other content must open as a
            // complete one with full counts in both tables.
            if (now == m_shipped) {
                ++oldSeen;
                continue;
            }
            CppSQLite3DB db;
            db.open(directory());
            QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_BRANCH;"), 121911);
            QCOMPARE(db.queryInteger("SELECT count(*) FROM VELM_BANK;"), 127);
        }
        // At least one kill must land before the new file takes its place, or the loop has shown
        // nothing about the old directory surviving.
        QVERIFY(oldSeen > 0);
        // The next update clears what a killed one left.
        QCOMPARE(run({"directory", "update", list, "--data-dir", m_data.path()}).code, 0);
        // Leftover VLM.WDB.update-* files from the killed runs must be gone after this update.
        QCOMPARE(QDir(m_data.path()).entryList({QStringLiteral("VLM.WDB.update-*")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestDirectoryCommands)
#include "test_directory_commands.moc"
