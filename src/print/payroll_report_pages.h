#pragma once
// Which payroll rows each report page shows: 29 on page 1, 30 on every later page.

constexpr int kFirstPageRows = 29;
constexpr int kRowsPerPage = 30;

// 1 for up to 29 entries, then one more page for every 30 entries or part of 30.
int payrollPageCount(int entries);

struct PageRows {
    int first = 0;  // zero-based row of the list
    int count = 0;
};
// The rows of page (from 1) in a list of rowCount rows, found by arithmetic.
PageRows payrollPageRows(int page, int rowCount);
