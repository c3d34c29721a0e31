#pragma once
// The bank's published list of clearing numbers, read from a workbook (.xls, .xlsx) or a
// text file (CSV or "|"-separated, UTF-8 or GB18030) whose header row names its columns
// 行号, 行名 and 总行行号 (and, where the list has one, 总行名称), and checked row by row
// before it may become the directory.

#include "directory/directory_database_writer.h"

#include <QString>
#include <QStringList>

#include <vector>

// A row of the list that cannot be taken, and why.
struct BankListProblem {
    int row = 0;  // the file's row (workbook) or line (text), 1-based
    QString reason;
};

struct BankList {
    QString failure;                        // why the file gives no list at all (unreadable, no header, empty)
    std::vector<BankListProblem> problems;  // every invalid row, in file order
    // What the directory becomes, in the list's order: a row whose 行号 is its 总行行号 is a
    // head office (named by 总行名称 where given, else by 行名); every row is a branch.
    std::vector<DirectoryEntry> headOffices;
    std::vector<DirectoryEntry> branches;

    bool ok() const { return failure.isEmpty() && problems.empty(); }
};

// The list in rows of cell texts, the header row first; rowNumbers gives each row's place
// in the file. Every row is checked: a 行号 of at most 12 digits, a 12-digit one with its
// ISO 7064 MOD 11,10 check digit; a name; a 总行行号, when given, that is a head office of
// the list; no 行号 twice. An empty 总行行号 leaves the branch without a head office.
BankList bankListOf(const std::vector<QStringList> &rows, const std::vector<int> &rowNumbers);

// Reads the list at path: a file whose name ends in .xls or .xlsx as a workbook (its active
// sheet), any other as text.
BankList readBankList(const QString &path);

// The refusal shown for a list with problems: how many rows, and the first 20 with reasons.
QString bankListProblemsText(const BankList &list);
