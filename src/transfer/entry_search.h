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

// The positions of the rows of list that the search finds, ascending.
std::vector<int> searchEntries(const CListCtrl &list, const EntrySearch &search);
