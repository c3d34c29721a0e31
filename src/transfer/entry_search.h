#pragma once
// The search of the transfer list by account, account name, type or amount.

#include <QString>
#include <vector>

class CListCtrl;

enum class MatchKind { None, Exact, Partial };

struct EntrySearch {
    int column = 0;            // list column searched: 0, 1, 2 or 5 ("金额")
    MatchKind match = MatchKind::None;
    QString text;              // for the text columns
    QString lowerAmount;       // exact amount, or the lower bound of a range
    QString upperAmount;       // upper bound of a range
};

struct EntrySearchResult {
    std::vector<int> rows;     // positions of the found rows, ascending
    double amountSum = 0;      // their amounts summed in list order, as the totals sum them
};

// Finds the rows of list; the sum is taken in the same pass, while each row is at hand.
EntrySearchResult searchEntries(const CListCtrl &list, const EntrySearch &search);
