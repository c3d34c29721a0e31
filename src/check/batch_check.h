#pragma once
// The check of a whole batch list before it leaves the office: every entry through the
// checks of its page's entry form, plus what only a batch can show (duplicates) and what
// the bank refuses (accounts and amounts that are not plain numbers, clearing numbers
// with a wrong check digit, unknown to the bank directory, or named otherwise there).

#include <QString>
#include <QStringList>

#include <vector>

class CppSQLite3DB;
class BatchListModel;

// One reason an entry does not pass.
struct EntryProblem {
    int row;     // the entry's position in the list
    int column;  // the list column the reason concerns
    QString reason;
};

struct BatchCheckResult {
    std::vector<EntryProblem> problems;  // by row; within a row in the order of the checks
    int markedRows = 0;                  // entries with at least one problem
    // Why the bank directory could not be read when entries needed it; empty otherwise.
    // Those entries' clearing numbers were then tested for their check digit only, and each
    // is marked as not checked.
    QString directoryFailure;
    // Why the export history could not be read; entries were then not looked for in it.
    QString historyFailure;
};

// The transfer list: the form's eight checks on each row as its type and mode classify
// it, a type or mode the form cannot classify, duplicate account and purpose, account and
// amount form, and for other-bank rows the clearing number against the directory
// (VELM_BANK for real time, VELM_BRANCH otherwise). directory may be null or closed;
// openFailure then says why, for the result's directoryFailure.
BatchCheckResult checkTransferBatch(const BatchListModel &list, CppSQLite3DB *directory,
                                    const QString &openFailure = QString());

// The payroll list: the form's four checks, duplicate employee ids, account and amount form.
BatchCheckResult checkPayrollBatch(const BatchListModel &list);

// The reasons of each row joined by line breaks, one text per row of a list of the given
// size; the empty text for an entry without problems.
std::vector<QString> rowMarks(const BatchCheckResult &result, int rows);

// The first reasons of the result as lines "第N笔：reason；reason", at most maxLines.
QString firstReasons(const BatchCheckResult &result, int maxLines);

// What the check could not look at, a line each: the bank directory, the export history.
QStringList uncheckedNotes(const BatchCheckResult &result);
