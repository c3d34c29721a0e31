/*
 * Reads a bank list from a workbook (.xls, .xlsx) or a text file into rows, checks each row, and
 * splits the good rows into branches and head offices. Both readers pass bankListOf the rows
 * together with the file row or line each came from, so every problem names the row the user sees.
 * A failure ends the reading with one reason. A bad row is recorded and skipped.
 * bankListProblemsText turns either into one message.
 */
#include "directory/bank_list.h"

#include "directory/clearing_check_digit.h"
#include "exchange/exchange_messages.h"
#include "exchange/text_files.h"
#include "exchange/whole_file_read.h"
#include "exchange/workbook_file.h"
#include "exchange/workbook_limits.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// At most this many problems are listed in the message; any more are shown as an ellipsis.
constexpr int kShownProblems = 20;

// The columns a list must name in its header row, and the one it may.
struct Columns {
    // -1 means the header does not name the column; of these, only the head-office name may stay
    // unnamed.
    int number = -1;
    int name = -1;
    int headOffice = -1;
    int headOfficeName = -1;
};

Columns columnsOf(const QStringList &header)
{
    Columns columns;
    for (int c = 0; c < header.size(); ++c) {
        const QString title = header[c].trimmed();
        int *column = title == u"行号"       ? &columns.number
                      : title == u"行名"     ? &columns.name
                      : title == u"总行行号" ? &columns.headOffice
                      : title == u"总行名称" ? &columns.headOfficeName
                                             : nullptr;
        // Titles are trimmed, and when a title repeats, the leftmost column is kept.
        if (column && *column < 0)
            *column = c;
    }
    return columns;
}

QString numberProblem(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("没有行号");
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("行号“%1”不全是数字").arg(number);
    if (number.size() > 12)
        return QStringLiteral("行号“%1”超过12位").arg(number);
    // The check digit is tested only at exactly 12 digits; shorter digit strings pass.
    if (number.size() == 12 && !hasValidCheckDigit(number))
        return QStringLiteral("行号“%1”的校验位不对").arg(number);
    return QString();
}

// A list's rows split by "|" (its last cell ended by one too, where the line is) or by commas
// as CSV: a cell in double quotes may hold commas and doubled quotes.
QStringList cellsOf(QStringView line, bool bars)
{
    QStringList cells;
    if (bars) {
        for (QStringView cell : line.split(u'|'))
            cells.append(cell.toString());
        // The trailing bar's empty cell is dropped: "a|b|" gives a and b, while "a||" gives a and
        // one empty cell.
        if (line.endsWith(u'|'))
            cells.removeLast();
        return cells;
    }
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes, a doubled quote gives one quote and a single quote ends quoting, so
        // "x,""y""",z gives x,"y" and z.
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
                cell += line[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells.append(std::exchange(cell, QString()));
        } else {
            cell += c;
        }
    }
    cells.append(cell);
    return cells;
}

BankList failed(const QString &why)
{
    BankList list;
    list.failure = why;
    return list;
}

BankList readTextList(const QString &path)
{
    QByteArray bytes;
    const ReadFailure read = readWholeFile(path, kMaxWorkbookBytes, bytes);
    if (read != ReadFailure::None)
        return failed(QStringLiteral("无法读取此文件：") + unreadableReason(read));
    const QString text = decodeListText(bytes);
    if (text.isNull())
        return failed(QStringLiteral("无法读取此文件：不是UTF-8或GB18030文本"));
    std::vector<QStringList> rows;
    std::vector<int> lines;
    int lineNumber = 0;
    bool bars = false;
    // Blank lines are skipped but still counted, so the line numbers match the file's.
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (rows.empty())
            bars = line.contains(u'|');
        rows.push_back(cellsOf(line, bars));
        lines.push_back(lineNumber);
    }
    return bankListOf(rows, lines);
}

// A number cell gives its digits: a clearing number typed into a spreadsheet becomes one.
QString cellText(const SheetCell &cell)
{
    // Whole non-negative numbers below 1e15 are written as integers, so 102100099996.0 gives
    // 102100099996; other numbers and non-text cells give empty text.
    if (cell.kind == CellKind::Number && cell.number >= 0 && cell.number < 1e15
        && std::floor(cell.number) == cell.number)
        return QString::number(qint64(cell.number));
    return cell.kind == CellKind::Text ? cell.text : QString();
}

BankList readWorkbookList(const QString &path)
{
    const SheetReadResult read = readWorkbookFile(path);
    if (!read.ok)
        return failed(QStringLiteral("无法读取此文件：") + unreadableReason(read.failure));
    const SheetData &sheet = read.sheet;
    std::vector<QStringList> rows;
    std::vector<int> numbers;
    for (int r = sheet.firstRow; r < sheet.firstRow + sheet.rowCount; ++r) {
        QStringList row;
        bool blank = true;
        // Cells are taken from column 1 up to the last used column, so the header's positions
        // match every row's. All-blank rows are skipped, and r keeps the sheet row number.
        for (int c = 1; c < sheet.firstColumn + sheet.columnCount; ++c) {
            row.append(cellText(sheet.cell(r, c)));
            blank = blank && row.constLast().trimmed().isEmpty();
        }
        if (blank)
            continue;
        rows.push_back(row);
        numbers.push_back(r);
    }
    return bankListOf(rows, numbers);
}

}  // namespace

BankList bankListOf(const std::vector<QStringList> &rows, const std::vector<int> &rowNumbers)
{
    // rows[0] is the header and rowNumbers[i] is the file row or line of rows[i], so both vectors
    // need the same length.
    if (rows.empty())
        return failed(QStringLiteral("名单是空的"));
    const Columns columns = columnsOf(rows.front());
    if (columns.number < 0 || columns.name < 0 || columns.headOffice < 0)
        return failed(QStringLiteral("第%1行不是表头：须有“行号”“行名”“总行行号”三列").arg(rowNumbers.front()));
    if (rows.size() == 1)
        return failed(QStringLiteral("名单是空的：表头下没有一行"));

    BankList list;
    const auto text = [](const QStringList &row, int column) {
        // A column the header lacks, or one beyond the end of a short row, reads as empty text.
        return column >= 0 ? row.value(column).trimmed() : QString();
    };
    // Head offices first: a branch may come before its head office in the list.
    QHash<QString, int> firstRowOf;
    QSet<QString> headOfficeNumbers;
    firstRowOf.reserve(qsizetype(rows.size()));
    // A row is a head office when its number equals its own head-office number. These are gathered
    // before any check, so a branch may come before its head office.
    for (size_t i = 1; i < rows.size(); ++i) {
        const QString number = text(rows[i], columns.number);
        if (number == text(rows[i], columns.headOffice))
            headOfficeNumbers.insert(number);
    }
    list.branches.reserve(rows.size() - 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const int rowNumber = rowNumbers[i];
        DirectoryEntry branch{text(row, columns.number), text(row, columns.name), text(row, columns.headOffice)};
        // Only the first failing check of a row is reported, in this order: number, name,
        // unreadable characters, head office, duplicate.
        QString problem = numberProblem(branch.number);
        if (problem.isEmpty() && branch.name.isEmpty())
            problem = QStringLiteral("没有行名");
        if (problem.isEmpty() && branch.name.contains(QChar::ReplacementCharacter))
            problem = QStringLiteral("行名含有无法识别的字符");
        if (problem.isEmpty() && !branch.headOffice.isEmpty() && !headOfficeNumbers.contains(branch.headOffice))
            problem = QStringLiteral("总行行号“%1”不是名单中的总行").arg(branch.headOffice);
        if (problem.isEmpty()) {
            const auto first = firstRowOf.constFind(branch.number);
            // A duplicate names the first accepted row with that number: if rows 3 and 7 share
            // one, row 7 gets "与第3行重复". Rejected rows are not recorded.
            if (first != firstRowOf.constEnd())
                problem = QStringLiteral("行号“%1”与第%2行重复").arg(branch.number).arg(*first);
            else
                firstRowOf.insert(branch.number, rowNumber);
        }
        if (!problem.isEmpty()) {
            list.problems.push_back({rowNumber, problem});
            continue;
        }
        // A head office goes into both lists. Its entry takes 总行名称 when given, otherwise 行名, and
        // has an empty head office.
        if (branch.number == branch.headOffice) {
            const QString headOfficeName = text(row, columns.headOfficeName);
            list.headOffices.push_back(
                {branch.number, headOfficeName.isEmpty() ? branch.name : headOfficeName, QString()});
        }
        list.branches.push_back(std::move(branch));
    }
    return list;
}

BankList readBankList(const QString &path)
{
    // The extension alone, in any letter case, picks the reader; any other path is read as text.
    const bool workbook = path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)
                          || path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    return workbook ? readWorkbookList(path) : readTextList(path);
}

QString bankListProblemsText(const BankList &list)
{
    if (!list.failure.isEmpty())
        return list.failure;
    // The count covers every problem even when only the first 20 are listed. A failure replaces
    // the whole message.
    QString text = QStringLiteral("名单有%1行不符合要求，银行目录未更新：").arg(list.problems.size());
    for (size_t i = 0; i < list.problems.size() && i < size_t(kShownProblems); ++i)
        text += QStringLiteral("\n第%1行：%2").arg(list.problems[i].row).arg(list.problems[i].reason);
    if (list.problems.size() > size_t(kShownProblems))
        text += QStringLiteral("\n……");
    return text;
}
