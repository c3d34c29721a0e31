#include "check/batch_check.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "check/entry_rules.h"
#include "check/payroll_entry.h"
#include "directory/clearing_check_digit.h"
#include "directory/directory_names.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool plainDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Digits, then at most a point and two digits: "12", "12.5", "12.50", "12.".
bool plainAmount(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return plainDigits(text);
    const QStringView decimals = text.mid(point + 1);
    return plainDigits(text.first(point)) && decimals.size() <= 2
           && std::all_of(decimals.begin(), decimals.end(), isAsciiDigit);
}

// Collects the problems of one row at a time.
class ProblemList {
public:
    explicit ProblemList(BatchCheckResult &result) : m_result(result) {}
    void add(int row, int column, QString reason)
    {
        if (row != m_lastRow) {
            ++m_result.markedRows;
            m_lastRow = row;
        }
        m_result.problems.push_back({row, column, std::move(reason)});
    }

private:
    BatchCheckResult &m_result;
    int m_lastRow = -1;
};

// Account not all digits (only when it is there: an empty one fails the form's check),
// amount not a plain number of at most two decimals (only when it passed the form's).
void addFormProblems(ProblemList &problems, int row, QStringView account, int accountColumn, QStringView amount,
                     int amountColumn, bool amountPassed)
{
    if (!account.isEmpty() && !plainDigits(account))
        problems.add(row, accountColumn, QStringLiteral("账号不是纯数字"));
    if (amountPassed && !plainAmount(amount))
        problems.add(row, amountColumn, QStringLiteral("金额不是纯数字或超过两位小数"));
}

// The texts that make two entries the same, as views of the list's own texts.
using DuplicateKey = std::pair<QStringView, QStringView>;

// For each entry, the first earlier entry with an equal key; -1 when there is none. One
// open-addressing table holds the first entry of each key: every entry is placed or matched
// in a probe or two, no node per entry, and a batch of identical entries stays linear. The
// process's random hash seed keeps a crafted batch from piling its keys on one place.
std::vector<int> firstEqualRows(const std::vector<DuplicateKey> &keys)
{
    struct Place {
        quint32 hash;
        int row;  // -1: free
    };
    size_t size = 64;
    while (size < 2 * keys.size())
        size *= 2;
    std::vector<Place> places(size, Place{0, -1});
    const size_t mask = size - 1;
    const size_t seed = QHashSeed::globalSeed();
    std::vector<int> first(keys.size(), -1);
    for (size_t row = 0; row < keys.size(); ++row) {
        const size_t hash = qHashMulti(seed, keys[row].first, keys[row].second);
        for (size_t place = hash & mask;; place = (place + 1) & mask) {
            Place &p = places[place];
            if (p.row < 0) {
                p = Place{quint32(hash), int(row)};
                break;
            }
            if (p.hash == quint32(hash) && keys[size_t(p.row)] == keys[row]) {
                first[row] = p.row;
                break;
            }
        }
    }
    return first;
}

void addDuplicate(ProblemList &problems, int row, int firstRow, int column, const QString &what)
{
    if (firstRow >= 0)
        problems.add(row, column, QStringLiteral("与第%1笔%2重复").arg(firstRow + 1).arg(what));
}

struct TransferRow {
    TransferEntryView entry;
    RowClass rowClass;
};

// The row read in place: views of the list's own texts, valid while the list is unchanged.
TransferRow transferRow(const BatchListModel &list, int row)
{
    std::array<QStringView, 8> cells;
    list.rowTextViews(row, cells);
    const RowClass rowClass = classifyRow(cells[column(TransferColumn::Type)], cells[column(TransferColumn::Mode)]);
    TransferRow result{rowEntry(cells, rowClass), rowClass};
    // Without a known type or mode the row names no bank the form could ask for.
    if (rowClass == RowClass::Unknown || rowClass == RowClass::OtherBankNoMode)
        result.entry.bankType = BankSame;
    return result;
}

bool addressedByHeadOffice(const TransferEntryView &e)
{
    return e.transferMode == ModeRealTime;
}

}  // namespace

BatchCheckResult checkTransferBatch(const BatchListModel &list, CppSQLite3DB *directory, const QString &openFailure)
{
    using C = TransferColumn;
    const int rows = list.rowCount();
    // Each row is read twice rather than held between the passes: reading it again costs less
    // than the 144 bytes a row of views would take, 7 MB for 50,000 entries.
    std::vector<DuplicateKey> keys;
    keys.reserve(size_t(rows));
    ClearingNames headOfficeNumbers;
    ClearingNames branchNumbers;
    for (int row = 0; row < rows; ++row) {
        const TransferEntryView e = transferRow(list, row).entry;
        keys.emplace_back(e.account, e.purpose);
        if (e.bankType != BankOther)
            continue;
        if (addressedByHeadOffice(e))
            headOfficeNumbers.want(e.headOfficeNO);
        else
            branchNumbers.want(e.branchNO);
    }
    const std::vector<int> firstRows = firstEqualRows(keys);
    const bool directoryNeeded = headOfficeNumbers.wantedCount() > 0 || branchNumbers.wantedCount() > 0;
    const DirectoryNames names = directoryNamesOf(directory, std::move(headOfficeNumbers), std::move(branchNumbers));

    BatchCheckResult result;
    if (directoryNeeded && !names.read)
        result.directoryFailure = openFailure.isEmpty() ? names.failure : openFailure;
    ProblemList problems(result);
    for (int row = 0; row < rows; ++row) {
        const TransferRow r = transferRow(list, row);
        const TransferEntryView &e = r.entry;
        if (r.rowClass == RowClass::Unknown)
            problems.add(row, column(C::Type), QStringLiteral("转账类型不明"));
        else if (r.rowClass == RowClass::OtherBankNoMode)
            problems.add(row, column(C::Mode), QStringLiteral("转账方式不明"));
        bool amountPassed = true;
        for (EntryCheckFailure &failure : failedChecks(e)) {
            amountPassed = amountPassed && failure.column != column(C::Amount);
            problems.add(row, failure.column, std::move(failure.message));
        }
        addFormProblems(problems, row, e.account, column(C::Account), e.amount, column(C::Amount), amountPassed);
        addDuplicate(problems, row, firstRows[size_t(row)], column(C::Account), QStringLiteral("账号和付款用途"));

        if (e.bankType != BankOther)
            continue;
        const bool headOffice = addressedByHeadOffice(e);
        const QStringView number = headOffice ? e.headOfficeNO : e.branchNO;
        const QStringView name = headOffice ? e.headOfficeName : e.branchName;
        if (number.isEmpty())
            continue;  // the form's check said so
        if (number.size() == 12 && plainDigits(number) && !hasValidCheckDigit(number)) {
            problems.add(row, column(C::BankNO), QStringLiteral("收款行行号的校验位不对"));
            continue;
        }
        if (!names.read) {
            problems.add(row, column(C::BankNO), QStringLiteral("联行号未核对：无法打开银行目录"));
            continue;
        }
        const QString *known = (headOffice ? names.headOffices : names.branches).nameOf(number);
        if (!known)
            problems.add(row, column(C::BankNO),
                         headOffice ? QStringLiteral("收款行行号不在银行目录的总行中")
                                    : QStringLiteral("收款行行号不在银行目录的网点中"));
        else if (!name.isEmpty() && QStringView(*known).trimmed() != name.trimmed())
            problems.add(row, column(C::BankName), QStringLiteral("收款行行名与银行目录不符（目录中为“%1”）").arg(*known));
    }
    return result;
}

BatchCheckResult checkPayrollBatch(const BatchListModel &list)
{
    using C = PayrollColumn;
    BatchCheckResult result;
    ProblemList problems(result);
    const int rows = list.rowCount();
    std::vector<DuplicateKey> keys;
    keys.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row)
        keys.emplace_back(list.itemTextView(row, column(C::EmployeeId)), QStringView());
    const std::vector<int> firstRows = firstEqualRows(keys);
    for (int row = 0; row < rows; ++row) {
        const PayrollEntry e = payrollEntryOf(rowCells(list, row, payrollColumns().count()));
        bool amountPassed = true;
        for (PayrollCheckFailure &failure : failedChecks(e)) {
            amountPassed = amountPassed && failure.column != column(C::Amount);
            problems.add(row, failure.column, std::move(failure.message));
        }
        addFormProblems(problems, row, e.account, column(C::Account), e.amount, column(C::Amount), amountPassed);
        if (!e.employeeId.isEmpty())  // no id is no duplicate: the form's check says it is missing
            addDuplicate(problems, row, firstRows[size_t(row)], column(C::EmployeeId), QStringLiteral("员工编号"));
    }
    return result;
}

std::vector<QString> rowMarks(const BatchCheckResult &result, int rows)
{
    std::vector<QString> marks(size_t(std::max(rows, 0)));
    for (const EntryProblem &problem : result.problems) {
        if (problem.row < 0 || problem.row >= rows)
            continue;
        QString &mark = marks[size_t(problem.row)];
        if (!mark.isEmpty())
            mark += u'\n';
        mark += problem.reason;
    }
    return marks;
}

QString firstReasons(const BatchCheckResult &result, int maxLines)
{
    QStringList lines;
    int lastRow = -1;
    for (const EntryProblem &problem : result.problems) {
        if (problem.row != lastRow) {
            if (lines.size() == maxLines)
                break;
            lines.append(QStringLiteral("第%1笔：").arg(problem.row + 1) + problem.reason);
            lastRow = problem.row;
        } else {
            lines.last() += u'；' + problem.reason;
        }
    }
    return lines.join(u'\n');
}

QStringList uncheckedNotes(const BatchCheckResult &result)
{
    QStringList notes;
    if (!result.directoryFailure.isEmpty())
        notes.append(QStringLiteral("无法打开银行目录，联行号未核对：") + result.directoryFailure);
    if (!result.historyFailure.isEmpty())
        notes.append(QStringLiteral("无法读取导出记录，未核对重复付款：") + result.historyFailure);
    return notes;
}
