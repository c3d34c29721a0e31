#pragma once
// The search of the transfer list by account, account name, type or amount.

#include "batch/list_totals.h"

#include <QString>

#include <vector>

class BatchListModel;

enum class MatchKind { None, Exact, Partial };

struct EntrySearch {
    int column = 0;  // list column searched: type, account, name or amount
    MatchKind match = MatchKind::None;
    QString text;         // for the text columns
    QString lowerAmount;  // exact amount, or the lower bound of a range
    QString upperAmount;  // upper bound of a range
};

struct EntrySearchResult {
    std::vector<int> rows;  // positions of the found rows, ascending
    ListTotals totals;      // their count and exact total
};

// Finds the rows of the transfer list; the totals are taken in the same pass, while each
// row is at hand.
EntrySearchResult searchEntries(const BatchListModel &list, const EntrySearch &search);

// Whether the search finds the row of the transfer list.
bool entryMatches(const BatchListModel &list, int row, const EntrySearch &search);
