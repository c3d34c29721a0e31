#pragma once
// The rules that make a typed entry a transfer order: the entry checks, the
// classification into a list row, the reverse classification of a row, and the
// duplicate rule.

#include "transfer/transfer_record.h"

#include <QStringList>
#include <optional>

class ReportModel;

struct EntryCheckFailure {
    enum class Focus { Unchanged, Account, Amount };
    QString message;
    Focus focus = Focus::Unchanged;
};

// The first failing entry check, or nothing when the entry passes.
std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &entry);

// The eight cells of the entry's list row, classified by bank type and mode.
QStringList entryRowTexts(const TransferEntry &entry);

// How a list row reads back into the form, decided by its type and mode texts.
enum class RowClass {
    SameBank,            // "行内转账"
    OtherBankUrgent,     // "跨行转账"/"澄禾跨省转账" with "加急"
    OtherBankNormal,     //   ... with "普通"
    OtherBankRealTime,   //   ... with "实时"
    OtherBankRemoteCard, //   ... with "异地卡"
    OtherBankNoMode,     //   ... with no known mode
    Unknown,             // no known type
};
RowClass classifyRow(const QString &typeText, const QString &modeText);

// The eight cells of a row of a transfer list; an imported row may hold fewer.
QStringList entryCells(const ReportModel &list, int row);

// First row whose account and purpose cells equal the texts exactly; -1 when none.
int findEntry(const ReportModel &list, const QString &account, const QString &purpose);
