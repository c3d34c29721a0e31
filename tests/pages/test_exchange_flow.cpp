// The exchange flow of both lists: the file dialogs it asks with, every message it shows,
// and that a failed import never hands rows to the page.

#include "exchange/compound_file_writer.h"
#include "exchange/exchange_tables.h"
#include "exchange/layout_fixture.h"
#include "pages/exchange_flow.h"
#include "platform/prompts.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Any name other than "transfer" selects the payroll table, so a misspelt list name in a data row
// quietly tests payroll.
const ExchangeTable &tableNamed(const QString &name)
{
    return name == u"transfer" ? transferExchange() : payrollExchange();
}

// Follows the same rule as tableNamed, so a row's table and its columns always belong to the same
// list.
const ListColumns &columnsNamed(const QString &name)
{
    return name == u"transfer" ? transferColumns() : payrollColumns();
}

// Gives a dash followed by the current date as eight digits. The expected proposed name is the
// list's name with this appended.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"));
}

}  // namespace

// The prompts, the captured rows and the temporary folder are shared by all test functions. init()
// clears the records, the queued file answers and m_taken before each row, so every row starts
// with no prompts and no rows.
class TestExchangeFlow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    TempDataDir m_data;  // where the last folders are kept
    // Passed to every flow call as the page. It is never shown.
    QWidget m_page;
    // Records each dialog and message box the flow raises, and answers file dialogs from the
    // answers queued with answerFile.
    ScriptedPrompts m_prompts;
    // Created once in initTestCase and kept for the whole run, so every prompt in every row goes
    // to m_prompts.
    std::unique_ptr<PromptsInstaller> m_installer;
    std::vector<Rows> m_taken;  // the rows each successful import handed over

    // Each call of the returned callback converts the handed-over rows with rowsOf and appends
    // them to m_taken. It returns an empty QString each time.
    TakeRows take()
    {
        return [this](CompactRows &&rows) {
            m_taken.push_back(rowsOf(rows));
            return QString();
        };
    }

    // On a failed open or a short write it returns an empty path instead of failing here, so the
    // dialog is then answered with an empty string.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    // A password-protected .xlsx: a compound file holding an encrypted package.
    QString writeEncryptedWorkbook()
    {
        // Only the compound-file stream name matters to the import. The 600 bytes are fixed
        // filler.
        QFile file(m_dir.filePath("encrypted.xlsx"));
        if (!file.open(QIODevice::WriteOnly)
            || !writeCompoundFile(file, QStringLiteral("EncryptedPackage"), QByteArray(600, '\x5a')))
            return {};
        return file.fileName();
    }

private slots:
    // The workbook files that workbookImport_data names are read from m_dir, so this script must
    // have written them before any row runs. If it fails, the run stops here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_installer = std::make_unique<PromptsInstaller>(m_prompts);
        QVERIFY(runFixtureScript(QStringLiteral("layout_fixtures.py"), {m_dir.path()}));
    }
    // Runs before every data row of every test function.
    void init()
    {
        m_prompts.clearRecords();
        m_prompts.fileAnswers.clear();
        m_taken.clear();
    }

    // The payroll text row expects an empty default suffix, while the transfer text row expects
    // "txt".
    void saveDialogs_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("filter");
        QTest::newRow("transfer workbook") << "transfer" << true << "批量转账"
                                           << "xls"
                                           << "Excel 文件(*.xls);;Excel 工作簿(*.xlsx)";
        QTest::newRow("payroll workbook") << "payroll" << true << "代发工资"
                                          << "xls"
                                          << "Excel 文件(*.xls);;Excel 工作簿(*.xlsx)";
        QTest::newRow("transfer text") << "transfer" << false << "批量转账"
                                       << "txt"
                                       << "Text Files (*.txt)";
        QTest::newRow("payroll text") << "payroll" << false << "代发工资"
                                      << ""
                                      << "Text Files (*.txt)";
    }
    // No file answer is queued after init(), so the save dialog comes back empty. The flow must
    // then return an empty string without any message box, leaving the dialog as the only record.
    void saveDialogs()
    {
        QFETCH(QString, list);
        QFETCH(bool, workbook);
        // A single row in which every column holds "1".
        const auto rows = listOf(columnsNamed(list), {QStringList(columnsNamed(list).count(), "1")});
        const bool done = !(workbook ? exportWorkbook(&m_page, tableNamed(list), *rows)
                                     : exportText(&m_page, tableNamed(list), *rows))
                               .isEmpty();
        QVERIFY(!done);  // cancelled, quietly
        QCOMPARE(m_prompts.records.size(), size_t(1));
        const PromptRecord dialog = m_prompts.records[0];
        QCOMPARE(dialog.kind, PromptKind::SaveFile);
        QFETCH(QString, name);
        QCOMPARE(dialog.file.proposedName, name + today());
        QTEST(dialog.file.defaultSuffix, "suffix");
        QTEST(dialog.file.filter, "filter");
    }

    // Each kind of file opens where that kind was last chosen, also in a later run (the
    // folders are kept on disk); at first the documents folder, never the working folder.
    void dialogsOpenInLastFolderOfTheirKind()
    {
        // Removing the stored folders makes the first dialog of this test behave as on a first
        // run.
        QFile::remove(m_data.filePath(QStringLiteral("folders.ini")));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The expected starting folder is the documents folder, or the home folder when the
        // documents folder does not exist.
        const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        const auto rows = listOf(transferColumns(), {QStringList(transferColumns().count(), "1")});
        QDir(m_dir.path()).mkpath(QStringLiteral("books"));
        const QString book = m_dir.filePath(QStringLiteral("books/out.xls"));

        // Trace of the expected folders. The workbook export opens at `first` and chooses
        // books/out.xls. The workbook import then opens in books. The text import and the text
        // export have no remembered folder of their own, so both open at `first`.
        m_prompts.answerFile(book);
        exportWorkbook(&m_page, transferExchange(), *rows);
        m_prompts.answerFile(QString());
        importWorkbook(&m_page, transferExchange(), take());
        importText(&m_page, transferColumns().count(), take());
        exportText(&m_page, transferExchange(), *rows);

        // Message boxes, such as the export's success box, carry no folder and are skipped.
        QStringList folders;
        for (const PromptRecord &record : m_prompts.records)
            if (record.kind != PromptKind::MessageBox)
                folders << record.file.directory;
        QCOMPARE(folders, (QStringList{first, m_dir.filePath("books"), first, first}));
        // The working folder may appear only when it happens to be the default folder itself.
        QVERIFY(!folders.contains(QDir::currentPath()) || QDir::currentPath() == first);
    }

    // "dialogs" counts save dialogs. The 65,536-row case expects 0 because the limit of 65,535
    // rows per sheet is checked before any dialog opens.
    void exportMessages_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");  // the file that must exist afterwards
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("dialogs");
        const QString tooMany = QStringLiteral("一张工作表最多容纳65535笔记录，本批有65536笔，无法导出Excel。");
        const QString failed = QStringLiteral("创建文件失败！");
        QTest::newRow("workbook written") << "transfer" << true << sampleTransferRows(2) << "batch.xls"
                                          << "batch.xls" << QStringList{boxLine("导出Excel成功!")} << 1;
        QTest::newRow(".xlsx workbook written") << "payroll" << true << samplePayrollRows(2) << "batch.xlsx"
                                                << "batch.xlsx" << QStringList{boxLine("导出Excel成功!")} << 1;
        QTest::newRow("65,536 entries refused before the dialog")
            << "transfer" << true << sampleTransferRows(65536) << "big.xls"
            << "" << QStringList{boxLine(tooMany, MessageIcon::Warning)} << 0;
        // A name of 40,000 characters must make both workbook formats fail after the dialog, with
        // the generic failure box.
        QTest::newRow("workbook write failed")
            << "payroll" << true << Rows{{"E1", "6222", QString(40000, u'名'), "1.00", ""}} << "long.xls"
            << "" << QStringList{boxLine(failed, MessageIcon::Warning)} << 1;
        QTest::newRow(".xlsx write failed")
            << "payroll" << true << Rows{{"E1", "6222", QString(40000, u'名'), "1.00", ""}} << "long.xlsx"
            << "" << QStringList{boxLine(failed, MessageIcon::Warning)} << 1;
        // A chosen name without ".txt" gets it appended. "pay.txt.bak" already contains ".txt" and
        // is written as chosen.
        QTest::newRow("text, .txt appended") << "transfer" << false << sampleTransferRows(1) << "batch"
                                             << "batch.txt" << QStringList{boxLine("导出文本成功!")} << 1;
        QTest::newRow("text, .txt in the middle kept") << "payroll" << false << samplePayrollRows(1) << "pay.txt.bak"
                                                       << "pay.txt.bak" << QStringList{boxLine("导出文本成功!")} << 1;
        // The folder does not exist, so the file cannot be created and the failure box is shown.
        QTest::newRow("text write failed") << "transfer" << false << sampleTransferRows(1) << "no_such_folder/batch"
                                           << "" << QStringList{boxLine(failed, MessageIcon::Warning)} << 1;
    }
    // An export counts as done exactly when it returns a non-empty string. When no file is
    // expected, the chosen path must not exist either, so a failed export leaves nothing behind.
    void exportMessages()
    {
        QFETCH(QString, list);
        QFETCH(bool, workbook);
        QFETCH(Rows, rows);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QStringList, boxes);
        const auto model = listOf(columnsNamed(list), rows);
        m_prompts.answerFile(m_dir.filePath(chosen));
        const bool done = !(workbook ? exportWorkbook(&m_page, tableNamed(list), *model)
                                     : exportText(&m_page, tableNamed(list), *model))
                               .isEmpty();
        QCOMPARE(done, !written.isEmpty());
        QCOMPARE(m_prompts.boxLines(), boxes);
        QTEST(int(m_prompts.recordsOf(PromptKind::SaveFile).size()), "dialogs");
        if (!written.isEmpty())
            QVERIFY(QFile::exists(m_dir.filePath(written)));
        else
            QVERIFY(!QFile::exists(m_dir.filePath(chosen)));
    }

    // An export never writes through a link onto a device or into a folder, and a write that
    // fails says why; the file that was there stays as it was.
    void exportFailuresSayWhy_data()
    {
        // "target" picks what the chosen path is before the export: a link to /dev/null, a link to
        // a missing path, a folder, or an ordinary path written under a small file-size limit.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("box");
        const QString notRegular = QStringLiteral("无法写入：目标不是普通文件");
        QTest::newRow("text onto a link to a device") << "txt"
                                                      << "device link" << notRegular;
        QTest::newRow("workbook onto a link to a device") << "xls"
                                                          << "device link" << notRegular;
        QTest::newRow("workbook onto a folder") << "xls"
                                                << "folder" << notRegular;
        QTest::newRow(".xlsx onto a link to a device") << "xlsx"
                                                       << "device link" << notRegular;
        QTest::newRow("text onto a link that leads nowhere") << "txt"
                                                             << "dangling link" << notRegular;
        QTest::newRow("workbook past the file size allowed")
            << "xls"
            << "size limit" << QStringLiteral("创建文件失败！（磁盘已满）");
        QTest::newRow(".xlsx past the file size allowed")
            << "xlsx"
            << "size limit" << QStringLiteral("创建文件失败！（磁盘已满）");
        QTest::newRow("text past the file size allowed")
            << "txt"
            << "size limit" << QStringLiteral("创建文件失败！（磁盘已满）");
    }
    // Each row must end with one warning naming the cause, no success, /dev/null untouched, and no
    // *.tmp file left in the folder.
    void exportFailuresSayWhy()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, target);
        const bool workbook = suffix != u"txt";
        // The data tag is part of the file name, so every row writes to its own target and a link
        // or folder from an earlier row cannot get in the way.
        const QString path = m_dir.filePath(QStringLiteral("target-%1.%2").arg(QTest::currentDataTag(), suffix));
        if (target == "device link")
            QVERIFY(QFile::link("/dev/null", path));
        else if (target == "dangling link")
            QVERIFY(QFile::link(m_dir.filePath("nowhere/at/all"), path));
        else if (target == "folder")
            QVERIFY(QDir().mkpath(path));
        // A write past RLIMIT_FSIZE fails as a full disk does (EFBIG instead of ENOSPC).
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process. It is set for every row and restored once the export returns.
        const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
        if (target == "size limit") {
            // With only 4096 bytes allowed, exporting 200 sample rows is expected to run past the
            // limit in all three formats.
            rlimit small = before;
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        // The dialog answers with the prepared target, so the flow writes to the link, folder or
        // limited path.
        m_prompts.answerFile(path);
        // Two hundred rows are enough to pass the 4096-byte limit in the size-limit rows.
        const auto model = listOf(transferColumns(), sampleTransferRows(200));
        const bool done = !(workbook ? exportWorkbook(&m_page, transferExchange(), *model)
                                     : exportText(&m_page, transferExchange(), *model))
                               .isEmpty();
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldSignal);
        // The flow must report failure, because an empty result means nothing was exported.
        QVERIFY(!done);
        QFETCH(QString, box);
        QCOMPARE(m_prompts.boxLines(), QStringList{boxLine(box, MessageIcon::Warning)});
        // If /dev/null had been replaced through the link, it would now be a regular file.
        QCOMPARE(QFileInfo(QStringLiteral("/dev/null")).isFile(), false);
        // Hidden files are included in the search, so no leftover *.tmp file in the folder can
        // escape the check.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Each import either hands its rows over and says so, or says why and hands nothing.
    void workbookImport_data()
    {
        // "encrypted" and "damaged" are not files in the fixture folder. workbookImport builds
        // them before it answers the dialog.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("file");  // empty: the dialog is cancelled
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<Rows>("taken");
        const QString format = QStringLiteral("excel格式错误，请将单元格设置成文本格式");
        const QString unreadable = QStringLiteral("无法读取此文件：");
        const QString mismatch = QStringLiteral("excel文件格式不匹配");
        // Wraps a text as the single warning box that most failing rows expect.
        const auto warning = [](const QString &text) { return QStringList{boxLine(text, MessageIcon::Warning)}; };
        // The second row's empty cells must come through as empty strings and not be dropped.
        QTest::newRow("imported") << "transfer"
                                  << "transfer_range_from_row_3.xlsx" << QStringList{boxLine("导入成功")}
                                  << Rows{{"跨行转账", "6222", "王五", "1021", "某行", "5.00", "实时", "货款"},
                                          {"行内转账", "6223", "赵六", "", "", "3.00", "", "还款"}};
        QTest::newRow("dialog cancelled") << "transfer"
                                          << "" << QStringList() << Rows{};
        QTest::newRow("file missing") << "transfer"
                                      << "no_such_file.xls" << warning(unreadable + "无法打开文件") << Rows{};
        QTest::newRow("not a workbook") << "payroll"
                                        << "not_a_workbook.xls" << warning(unreadable + "不是Excel工作簿") << Rows{};
        QTest::newRow("encrypted") << "transfer"
                                   << "encrypted" << warning(unreadable + "文件已加密") << Rows{};
        QTest::newRow("damaged") << "transfer"
                                 << "damaged" << warning(unreadable + "文件已损坏") << Rows{};
        QTest::newRow("transfer: seven columns")
            << "transfer"
            << "transfer_seven_columns.xlsx" << warning(mismatch + "（找到7列，至少需要8列）") << Rows{};
        // Cell-format errors for the transfer list use no icon and take the application name as
        // the caption. The payroll date row instead expects a plain warning without the advice to
        // set cells to text.
        QTest::newRow("transfer: date in the ninth column")
            << "transfer"
            << "transfer_date_in_ninth_column.xls"
            << QStringList{boxLine(format + "（第2行 I列：日期、时间或货币）", MessageIcon::None, MessageButtons::Ok,
                                   QCoreApplication::applicationName())}
            << Rows{};
        QTest::newRow("transfer: boolean")
            << "transfer"
            << "transfer_boolean.xlsx"
            << QStringList{boxLine(format + "（第2行 F列：逻辑值）", MessageIcon::None, MessageButtons::Ok,
                                   QCoreApplication::applicationName())}
            << Rows{};
        QTest::newRow("payroll: four columns")
            << "payroll"
            << "payroll_four_columns.xlsx" << warning(mismatch + "（找到4列，需要5列）") << Rows{};
        QTest::newRow("payroll: date cell")
            << "payroll"
            << "payroll_date.xlsx" << warning("excel格式错误（第2行 D列：日期、时间或货币）") << Rows{};
    }
    // Checks that the return value is true only when rows were handed over, and that the shown
    // boxes and the captured rows match the row's columns.
    void workbookImport()
    {
        QFETCH(QString, list);
        QFETCH(QString, file);
        QFETCH(Rows, taken);
        if (file == u"encrypted")
            m_prompts.answerFile(writeEncryptedWorkbook());
        else if (file == u"damaged")  // a compound file's signature and nothing that follows it
            m_prompts.answerFile(
                writeFile("damaged.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, 0)));
        else
            m_prompts.answerFile(file.isEmpty() ? QString() : m_dir.filePath(file));
        // A cancelled dialog and every failure must return false and leave m_taken empty. Only the
        // first row returns true.
        QCOMPARE(importWorkbook(&m_page, tableNamed(list), take()), !taken.isEmpty());
        QTEST(m_prompts.boxLines(), "boxes");
        QCOMPARE(m_taken, taken.isEmpty() ? std::vector<Rows>{} : std::vector<Rows>{taken});
        // Even the cancelled row records the open dialog, so at(0) exists in every row.
        QCOMPARE(m_prompts.recordsOf(PromptKind::OpenFile).at(0).file.filter,
                 QStringLiteral("Microsoft Office Excel 工作簿(*.xls *.xlsx)"));
    }

    // Each accepted line holds five fields, each followed by "|", to match the five payroll
    // columns passed in textImport.
    void textImport_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // null: the dialog is cancelled; "missing": no such file
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<Rows>("taken");
        QTest::newRow("imported") << QByteArray("a|b|c|d|e|\r\n") << QStringList{boxLine("导入成功")}
                                  << Rows{{"a", "b", "c", "d", "e"}};
        QTest::newRow("dialog cancelled") << QByteArray() << QStringList() << Rows{};
        // The good first line and the empty second line do not save the import. The short third
        // line fails it, and no rows are handed over.
        QTest::newRow("a short line after good ones")
            << QByteArray("a|b|c|d|e|\r\n\r\na|b|c|\r\n")
            << QStringList{boxLine("导入失败（第3行：有3个“|”，应为5个）", MessageIcon::Warning)} << Rows{};
        // The second line is 1100 'x' bytes and a "|", which is over the 1023-byte limit the
        // message names.
        QTest::newRow("a line too long") << QByteArray("a|b|c|d|e|\r\n") + QByteArray(1100, 'x') + QByteArray("|\r\n")
                                         << QStringList{boxLine("导入失败（第2行：超过1023字节或511个字符）",
                                                                MessageIcon::Warning)}
                                         << Rows{};
        // "missing" is a sentinel: textImport answers the dialog with a path in m_dir that does
        // not exist.
        QTest::newRow("no such file") << QByteArray("missing")
                                      << QStringList{boxLine("无法读取此文件：无法打开文件", MessageIcon::Warning)}
                                      << Rows{};
    }
    // A null byte array queues no answer, so the dialog is cancelled.
    void textImport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, taken);
        if (bytes == "missing")
            m_prompts.answerFile(m_dir.filePath("no_such_file.txt"));
        else if (!bytes.isNull())
            m_prompts.answerFile(writeFile("in.txt", bytes));
        // The payroll column count sets how many "|" each line must hold.
        QCOMPARE(importText(&m_page, payrollColumns().count(), take()), !taken.isEmpty());
        QTEST(m_prompts.boxLines(), "boxes");
        QCOMPARE(m_taken, taken.isEmpty() ? std::vector<Rows>{} : std::vector<Rows>{taken});
        QCOMPARE(m_prompts.recordsOf(PromptKind::OpenFile).at(0).file.filter, QStringLiteral("Text Files (*.txt)"));
    }
};

// A full application object is needed because the flows are given a QWidget as their page.
QTEST_MAIN(TestExchangeFlow)
#include "test_exchange_flow.moc"
