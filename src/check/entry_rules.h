#pragma once
// The rules that make a typed entry a transfer order: the entry checks, the
// classification into a list row, the reverse classification of a row, and the
// duplicate rule.

#include "check/transfer_record.h"

#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class BatchListModel;

struct EntryCheckFailure {
    enum class Focus { Unchanged, Account, Amount };
    QString message;
    Focus focus = Focus::Unchanged;
    int column = 0;  // the list column the failing text stands in
};

// Every failing entry check, in the order the checks run; empty when the entry passes.
std::vector<EntryCheckFailure> failedChecks(const TransferEntryView &entry);
// The first failing entry check, or nothing when the entry passes.
std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &entry);

// The eight cells of the entry's list row, classified by bank type and mode.
QStringList entryRowTexts(const TransferEntry &entry);

// How a list row reads back into the form, decided by its type and mode texts.
enum class RowClass {
    SameBank,             // "行内转账"
    OtherBankUrgent,      // "跨行转账"/"澄禾跨省转账" with "加急"
    OtherBankNormal,      //   ... with "普通"
    OtherBankRealTime,    //   ... with "实时"
    OtherBankRemoteCard,  //   ... with "异地卡"
    OtherBankNoMode,      //   ... with no known mode
    Unknown,              // no known type
};
RowClass classifyRow(QStringView typeText, QStringView modeText);

// The entry a row of the given class holds, as the form reads it back: account, name,
// amount and purpose, and the bank texts the class addresses (head office for real time,
// branch for normal, urgent and remote card). Bank type and mode follow the class; a row
// without a known mode keeps the mode "实时", one without a known type the type "本行".
// cells: the row's eight texts in list column order.
TransferEntryView rowEntry(std::span<const QStringView> cells, RowClass rowClass);

// The eight cells of a row of a transfer list; an imported row may hold fewer.
QStringList entryCells(const BatchListModel &list, int row);

// First row whose account and purpose cells equal the texts exactly; -1 when none.
int findEntry(const BatchListModel &list, const QString &account, const QString &purpose);
