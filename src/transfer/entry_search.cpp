#include "transfer/entry_search.h"

#include "platform/list_ctrl.h"
#include "platform/report_model.h"
#include "transfer/entry_totals.h"
#include "transfer/transfer_record.h"

#include <functional>

std::vector<int> searchEntries(const CListCtrl &list, const EntrySearch &search)
{
    std::vector<int> found;
    if (search.match == MatchKind::None)
        return found;

    std::function<bool(QStringView)> matches;
    if (search.column == ColumnAmount) {
        const double lower = leadingNumber(search.lowerAmount);
        const double upper = leadingNumber(search.upperAmount);
        if (search.match == MatchKind::Exact)
            matches = [lower](QStringView t) { return leadingNumber(t) == lower; };
        else
            matches = [lower, upper](QStringView t) {
                const double value = leadingNumber(t);
                return lower <= value && value <= upper;
            };
    } else if (search.match == MatchKind::Exact) {
        matches = [&search](QStringView t) { return t == search.text; };
    } else {
        matches = [&search](QStringView t) { return t.contains(search.text); };
    }

    const ReportModel &model = *list.reportModel();
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (matches(model.itemTextView(row, search.column)))
            found.push_back(row);
    }
    return found;
}
