#include "transfer/entry_search.h"

#include "platform/list_ctrl.h"
#include "platform/report_model.h"
#include "transfer/entry_totals.h"
#include "transfer/transfer_record.h"

namespace {

template <class Matches>
EntrySearchResult collect(const ReportModel &model, int column, Matches matches)
{
    EntrySearchResult result;
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (matches(model.itemTextView(row, column))) {
            result.rows.push_back(row);
            result.amountSum += amountOf(model.itemTextView(row, ColumnAmount));
        }
    }
    return result;
}

} // namespace

EntrySearchResult searchEntries(const CListCtrl &list, const EntrySearch &search)
{
    if (search.match == MatchKind::None)
        return {};
    const ReportModel &model = *list.reportModel();
    if (search.column == ColumnAmount) {
        const double lower = leadingNumber(search.lowerAmount);
        if (search.match == MatchKind::Exact)
            return collect(model, search.column, [lower](QStringView t) { return leadingNumber(t) == lower; });
        const double upper = leadingNumber(search.upperAmount);
        return collect(model, search.column, [lower, upper](QStringView t) {
            const double value = leadingNumber(t);
            return lower <= value && value <= upper;
        });
    }
    if (search.match == MatchKind::Exact)
        return collect(model, search.column, [&search](QStringView t) { return t == search.text; });
    return collect(model, search.column, [&search](QStringView t) { return t.contains(search.text); });
}
