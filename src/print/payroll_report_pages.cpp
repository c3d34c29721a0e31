#include "print/payroll_report_pages.h"

#include <algorithm>

int payrollPageCount(int entries)
{
    const int beyondFirst = entries - kFirstPageRows;
    // Division truncating toward zero: up to 29 entries leave no further page.
    return 1 + beyondFirst / kRowsPerPage + (beyondFirst % kRowsPerPage > 0 ? 1 : 0);
}

PageRows payrollPageRows(int page, int rowCount)
{
    if (page < 1)
        return {};
    const int first = page == 1 ? 0 : kFirstPageRows + (page - 2) * kRowsPerPage;
    const int size = page == 1 ? kFirstPageRows : kRowsPerPage;
    return {first, std::clamp(rowCount - first, 0, size)};
}
