/*
 * Searches the transfer list one column at a time. withCellTest picks a cell test from the search.
 * collect runs that test over every row, recording each match and adding it to the totals in the
 * same pass. entryMatches applies the same test to a single row. MatchKind::None finds nothing.
 */
#include "transfer/entry_search.h"

#include "batch/amount_text.h"
#include "batch/batch_list_model.h"
#include "batch/list_columns.h"

namespace {

template <class Matches> EntrySearchResult collect(const BatchListModel &model, int column, Matches matches)
{
    EntrySearchResult result;
    RowTotals totals(transferColumns());
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (matches(model.itemTextView(row, column))) {
            result.rows.push_back(row);
            totals.addRow(model, row);
        }
    }
    result.totals = totals.totals();
    return result;
}

// Hands the cell test of the searched column to use, and returns what use returns.
template <class Use> auto withCellTest(const EntrySearch &search, Use use)
{
    if (search.column == column(TransferColumn::Amount)) {
        // Compared as double-precision numbers, so 100 and 100.00 are equal.
        const double lower = leadingNumber(search.lowerAmount);
        if (search.match == MatchKind::Exact)
            return use([lower](QStringView t) { return leadingNumber(t) == lower; });
        // Any match other than Exact is an inclusive range. With lower 100 and upper 200, it takes
        // 100.00 and 200 but not 200.01. A lower bound above the upper finds nothing, and a text
        // with no leading number reads as 0.
        const double upper = leadingNumber(search.upperAmount);
        return use([lower, upper](QStringView t) {
            const double value = leadingNumber(t);
            return lower <= value && value <= upper;
        });
    }
    // Every branch returns use's result, which has one type whatever lambda use gets, so the
    // deduced return type agrees.
    if (search.match == MatchKind::Exact)
        return use([&search](QStringView t) { return t == search.text; });
    return use([&search](QStringView t) { return t.contains(search.text); });
}

}  // namespace

EntrySearchResult searchEntries(const BatchListModel &list, const EntrySearch &search)
{
    if (search.match == MatchKind::None)
        return EntrySearchResult{{}, RowTotals(transferColumns()).totals()};
    return withCellTest(search, [&](auto matches) { return collect(list, search.column, matches); });
}

bool entryMatches(const BatchListModel &list, int row, const EntrySearch &search)
{
    if (search.match == MatchKind::None)
        return false;
    return withCellTest(search, [&](auto matches) { return matches(list.itemTextView(row, search.column)); });
}
