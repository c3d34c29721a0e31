// The transfer page's search row: which inputs it shows, "查询" into the result list, "返回",
// and which list is on view.

#include "batch/list_columns.h"
#include "platform/list_ctrl.h"
#include "transfer/entry_search.h"
#include "transfer/transfer_page.h"

// Shows the single text field and hides the amount inputs; the lower-amount edit sits where the
// text field does (243, 226 in the template), so only one of them may show.
void CDlgPayment::showSearchText()
{
    showItem(IDC_AMOUNT_LOWER, false);
    showItem(IDC_AMOUNT_UPPER, false);
    showItem(IDC_AMOUNT_DASH, false);
    showItem(IDC_SEARCH_TEXT, true);
}

// With range the lower edit, dash and upper edit all show; without it only the lower edit shows,
// as for an exact amount.
void CDlgPayment::showAmountInputs(bool range)
{
    showItem(IDC_SEARCH_TEXT, false);
    showItem(IDC_AMOUNT_LOWER, true);
    showItem(IDC_AMOUNT_DASH, range);
    showItem(IDC_AMOUNT_UPPER, range);
}

// Any match state but exact, including none checked, gives the range.
void CDlgPayment::onSearchColumn(int id)
{
    if (id == IDC_SEARCH_AMOUNT)
        showAmountInputs(!isItemChecked(IDC_MATCH_EXACT));
    else
        showSearchText();
}

// Here id is the match radio just clicked: only partial opens the range, and a non-amount column
// keeps the text field.
void CDlgPayment::onMatchKind(int id)
{
    if (isItemChecked(IDC_SEARCH_AMOUNT))
        showAmountInputs(id == IDC_MATCH_PARTIAL);
    else
        showSearchText();
}

void CDlgPayment::onSearch()
{
    // runSearch takes m_searchText and the two amount members as they stand, so updateData(true)
    // runs before it.
    updateData(true);
    runSearch();
}

void CDlgPayment::runSearch()
{
    // Cleared first, since appendRowsOf adds after whatever rows are already there.
    resultList()->deleteAllItems();
    EntrySearch search;
    // With none of the three column radios checked, the search falls to the type column.
    const TransferColumn searched = isItemChecked(IDC_SEARCH_ACCOUNT)  ? TransferColumn::Account
                                    : isItemChecked(IDC_SEARCH_NAME)   ? TransferColumn::Name
                                    : isItemChecked(IDC_SEARCH_AMOUNT) ? TransferColumn::Amount
                                                                       : TransferColumn::Type;
    search.column = column(searched);
    search.match = isItemChecked(IDC_MATCH_EXACT)     ? MatchKind::Exact
                   : isItemChecked(IDC_MATCH_PARTIAL) ? MatchKind::Partial
                                                      : MatchKind::None;
    search.text = m_searchText;
    search.lowerAmount = m_lowerAmount;
    search.upperAmount = m_upperAmount;
    // The found rows are positions in the transfer list, which is also the list appendRowsOf
    // copies from.
    const EntrySearchResult found = searchEntries(*transferList()->listModel(), search);
    // Kept so showInResultsIfFound tests later entries against this same search.
    m_shownSearch = search;
    resultList()->appendRowsOf(*transferList(), found.rows);

    // The totals of the result list, summed during the search.
    m_count = found.totals.count;
    m_total = found.totals.total;
    updateData(false);
    // An amount search with no match kind checked leaves the inputs as they are.
    if (searched == TransferColumn::Account || searched == TransferColumn::Name)
        showSearchText();
    else if (searched == TransferColumn::Amount && search.match != MatchKind::None)
        showAmountInputs(search.match == MatchKind::Partial);
    // The two lists share one rectangle, so only one of them shows.
    showItem(IDC_RESULT_LIST, true);
    showItem(IDC_TRANSFER_LIST, false);
    showItem(IDC_RESULT_NOTE, true);
}

void CDlgPayment::onReturn()
{
    showWholeList();
    // The count and total held the result's sums, so they are counted again over the whole list.
    recountTotals(*transferList());
    updateData(false);
}

void CDlgPayment::showWholeList()
{
    resultList()->deleteAllItems();
    showItem(IDC_RESULT_LIST, false);
    showItem(IDC_TRANSFER_LIST, true);
    showItem(IDC_RESULT_NOTE, false);
}

CListCtrl *CDlgPayment::listOnView() const
{
    return isItemVisible(IDC_RESULT_LIST) ? resultList() : transferList();
}

// Entries are appended to the transfer list, so the results keep its order.
void CDlgPayment::showInResultsIfFound(int position)
{
    if (isItemVisible(IDC_RESULT_LIST) && entryMatches(*transferList()->listModel(), position, m_shownSearch))
        resultList()->appendRowsOf(*transferList(), {position});
}
