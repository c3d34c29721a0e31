/*
 * Runs the check and convert commands on batch files, and hands the directory and history commands
 * to their own runners. Both batch commands take the same path: read the file as text or workbook,
 * fill a BatchListModel with the kind's columns, then check it against the bank directory and mark
 * repeated payments. Check reports each problem by its row and column in the file. Convert refuses
 * when entries are marked, unless forced, and then writes the list. It can also enter the written
 * file in the export history.
 */
#include "app/file_commands.h"

#include "app/batch_heap.h"
#include "app/directory_commands.h"
#include "app/history_command.h"
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "check/batch_check.h"
#include "check/batch_kind.h"
#include "check/export_record.h"
#include "check/repeated_payments.h"
#include "exchange/exchange_messages.h"
#include "exchange/exchange_tables.h"
#include "exchange/import_place.h"
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/data_folder.h"
#include "storage/databases.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Problems and Refused share 1, and Unreadable and NotChecked share 2, so both commands use the
// exit numbers in the header.
enum ExitCode { Done = 0, Problems = 1, Refused = 1, Unreadable = 2, NotChecked = 2 };

bool isTextFile(const QString &path)
{
    // Only the suffix decides, compared without case: "a.TXT" is text, and every other suffix goes
    // to the workbook reader.
    return QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

const BatchKind &batchKind(const CommandLine &line)
{
    // The payroll flag picks the payroll kind; without it every command works on transfers.
    return line.payroll ? payrollKind() : transferKind();
}

// The file read as the page's import reads it; a refusal is told on err with the page's message.
ImportResult readBatchFile(const QString &path, const BatchKind &kind, QTextStream &err)
{
    const bool text = isTextFile(path);
    // A text file is split into the kind's column count, and a workbook is read by the kind's
    // exchange layout.
    ImportResult result =
        text ? readListText(path, kind.columns.count()) : readLayoutWorkbook(path, kind.exchange.layout);
    if (result.ok())
        return result;
    const QString refusal =
        text ? textImportMessage(kind.columns.count(), result) : workbookImportMessage(kind.exchange, result);
    err << path << QStringLiteral("：") << refusal << Qt::endl;
    // The failed result is returned as well, so the caller tests ok() itself.
    return result;
}

void fillList(BatchListModel &list, const BatchKind &kind, CompactRows rows)
{
    // The columns go in before the rows, with the kind's headers, so the model already has the
    // kind's width when the rows arrive.
    for (int c = 0; c < kind.columns.count(); ++c)
        list.insertListColumn(c, kind.columns.header(c), Qt::AlignHCenter);
    list.appendRows(std::move(rows));
}

BatchCheckResult checkList(const BatchListModel &list, const BatchKind &kind, QTextStream &err)
{
    CppSQLite3DB directory;
    QString openFailure;
    // The directory is opened only for kinds that read it. Otherwise the check gets an unopened
    // handle and an empty failure.
    if (kind.readsDirectory) {
        try {
            openDirectoryDatabase(directory);
        } catch (const CppSQLite3Exception &e) {
            // An open failure is kept as text and passed to the check instead of being thrown. The
            // check still runs and records that it could not look numbers up.
            openFailure = e.message();
        }
    }
    BatchCheckResult result = kind.check(list, &directory, openFailure);
    // Repeated payments are marked after the kind's own check, in the same result.
    markRepeatedPayments(result, kind, list);
    // Notes on what the check could not cover go to err, so they stay out of the report on out.
    for (const QString &note : uncheckedNotes(result))
        err << note << Qt::endl;
    return result;
}

int runCheck(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString path = line.files.at(0);
    const BatchKind &kind = batchKind(line);
    ImportResult read = readBatchFile(path, kind, err);
    if (!read.ok())
        return Unreadable;
    // The row numbers are taken before the rows are moved into the model. They map each list index
    // back to its row in the file.
    const std::vector<int> rowNumbers = std::move(read.rowNumbers);
    const bool text = isTextFile(path);
    BatchListModel list;
    fillList(list, kind, std::move(read.rows));
    const BatchCheckResult result = checkList(list, kind, err);

    QJsonArray problems;
    for (const EntryProblem &problem : result.problems) {
        // problem.row indexes the list. rowNumbers turns it into the file's row, and at() throws
        // if the index is out of range.
        const int row = rowNumbers.at(size_t(problem.row));
        // Text columns count from 1. Workbook columns count from the first column of the read
        // area. For example, a firstColumn of 3 puts problem column 0 at column 3, which is then
        // shown by columnLetters.
        const int column = (text ? 1 : read.firstColumn) + problem.column;
        const QString field = kind.columns.header(problem.column);
        // In JSON mode each problem is added to the array, and no plain line is written.
        if (line.json) {
            problems.append(
                QJsonObject{{QStringLiteral("row"), row},
                            {QStringLiteral("column"), text ? QString::number(column) : columnLetters(column)},
                            {QStringLiteral("field"), field},
                            {QStringLiteral("reason"), problem.reason}});
        } else {
            const QString place = text ? QStringLiteral("第%1行 第%2栏").arg(row).arg(column)
                                       : QStringLiteral("第%1行 %2列").arg(row).arg(columnLetters(column));
            out << place << QStringLiteral("（") << field << QStringLiteral("）：") << problem.reason << '\n';
        }
    }
    // The JSON report is written once, after all problems are gathered, with the entry and marked
    // counts beside them.
    if (line.json) {
        const QJsonObject report{{QStringLiteral("file"), path},
                                 {QStringLiteral("entries"), list.rowCount()},
                                 {QStringLiteral("marked"), result.markedRows},
                                 {QStringLiteral("problems"), problems}};
        out << QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
    }
    // out is flushed first, so the report is complete before the summary appears on err.
    out.flush();
    err << QStringLiteral("共%1笔，%2笔需要核对").arg(list.rowCount()).arg(result.markedRows) << Qt::endl;
    // A check that could not look the clearing numbers up is not a clean check.
    if (!result.directoryFailure.isEmpty())
        return NotChecked;
    // With the directory read, any marked row gives 1 and none gives 0.
    return result.markedRows > 0 ? Problems : Done;
}

int runConvert(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString input = line.files.at(0);
    const QString output = line.files.at(1);
    // The output suffix is lowercased and checked before the input is read. A wrong suffix returns
    // 2 without touching either file.
    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool workbook = suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx");
    if (!workbook && suffix != QLatin1String("txt")) {
        err << QStringLiteral("输出文件须为 .xls、.xlsx 或 .txt：%1").arg(output) << Qt::endl;
        return Unreadable;
    }
    const BatchKind &kind = batchKind(line);
    ImportResult read = readBatchFile(input, kind, err);
    if (!read.ok())
        return Unreadable;
    BatchListModel list;
    fillList(list, kind, std::move(read.rows));
    // The workbook row limit is tested before the check runs, so an oversized list is refused
    // early.
    if (workbook && list.rowCount() > maxWorkbookEntries()) {
        err << tooManyRowsText(list.rowCount()) << Qt::endl;
        return Refused;
    }
    const BatchCheckResult check = checkList(list, kind, err);
    // --force lets a list with marked entries be written anyway.
    if (check.markedRows > 0 && !line.force) {
        err << QStringLiteral("本批次有%1笔记录未通过检查，未写出（用 velmora check 查看，或加 --force 仍然写出）")
                   .arg(check.markedRows)
            << Qt::endl;
        return Refused;
    }
    // The writer follows the output's suffix, whatever the input's type, so a text file can become
    // a workbook and a workbook can become text.
    const ExportFailure written =
        workbook ? writeLayoutWorkbook(output, kind.exchange.layout, list) : writeListText(output, list);
    if (written != ExportFailure::None) {
        err << writeFailureText(written) << ' ' << output << Qt::endl;
        return Refused;
    }
    out << QStringLiteral("已写出%1笔记录：%2").arg(list.rowCount()).arg(output) << Qt::endl;
    // A plain convert is a change of format; --record says the file goes to the bank.
    if (line.record) {
        const QString failure = recordInHistory(kind, list, output);
        // A failure to record is told on err, but the exit stays Done because the file is already
        // written.
        if (!failure.isEmpty())
            err << failure << Qt::endl;
    }
    return Done;
}

}  // namespace

int runFileCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // The data folder override is set before any command opens storage, so every database below
    // uses it.
    if (!line.dataDir.isEmpty())
        setDataDirectoryOverride(line.dataDir);
    // The directory and history commands are sent on before the heap step, and they do not read
    // line.files here.
    if (line.command == Command::DirectoryUpdate || line.command == Command::DirectoryRestore)
        return runDirectoryCommand(line, out, err);
    if (line.command == Command::History)
        return runHistoryCommand(line, out, err);
    // Reading a .xlsx allocates and frees many small pieces along its XML, which a heap never
    // trimmed would keep (15 MB more at the peak for 50,000 entries, for no gain in time).
    if (!line.files.at(0).endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        reserveBatchHeap();
    // Any command that is not Check is a convert.
    return line.command == Command::Check ? runCheck(line, out, err) : runConvert(line, out, err);
}
