#pragma once
// The rules that make a typed entry a transfer order: the entry checks, the
// classification into a list row, the reverse classification of a row, and the
// duplicate and identity searches in a list.

#include "transfer/transfer_record.h"

#include <QStringList>
#include <optional>

class CListCtrl;

struct EntryCheckFailure {
    enum class Focus { Unchanged, Account, Amount };
    QString message;
    Focus focus = Focus::Unchanged;
};

// The first failing entry check, or nothing when the entry passes.
std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &entry);

// True when the amount text is a plain decimal number greater than zero ("12.", "0.01").
bool isPositiveAmount(const QString &amount);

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

// The eight cells of a row; an imported row may hold fewer, the rest read as empty.
QStringList entryCells(const CListCtrl &list, int row);

// First row of the list whose account and purpose cells equal the texts exactly; -1 when none.
int findEntry(const CListCtrl &list, const QString &account, const QString &purpose);

// A row equal to cells in all eight columns: hint when it still holds them, else the first; -1 when none.
int findRowByCells(const CListCtrl &list, const QStringList &cells, int hint = -1);
