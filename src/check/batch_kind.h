#pragma once
// The two kinds of batch list, each as one table of what a page and the command line need
// to know about it: its columns, its files' layout and messages, and its batch check.

#include <QString>

#include <vector>

class CppSQLite3DB;
class BatchListModel;
struct BatchCheckResult;
struct ExchangeTable;
struct ListColumns;

struct BatchKind {
    const ListColumns &columns;
    const ExchangeTable &exchange;  // file names, workbook layout and the messages of its files
    // The batch check of a list of this kind. directory (which may be null or closed) and
    // openFailure are read only where readsDirectory; see checkTransferBatch.
    BatchCheckResult (*check)(const BatchListModel &list, CppSQLite3DB *directory, const QString &openFailure);
    bool readsDirectory;  // whether the check looks clearing numbers up in the bank directory
    // The columns that make an entry's key in the export history: the same key exported
    // again is a payment made twice.
    std::vector<int> historyKey;
};

// The transfer list (批量转账) and the payroll list (代发工资).
const BatchKind &transferKind();
const BatchKind &payrollKind();
