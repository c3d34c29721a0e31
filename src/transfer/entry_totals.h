#pragma once
// Count and total of a list's entries: amounts summed in double precision,
// shown with "%f" and cut, not rounded, to two decimals.

#include <QString>
#include <QStringView>

class CListCtrl;

// The leading decimal number of a text: blanks skipped, optional sign, digits, optional
// point and digits, optional exponent; 0 when the text starts with no number.
double leadingNumber(QStringView text);

// The amount a list cell adds to a total: its leading number, read as the narrow code
// page's 256-byte buffer allows (a longer text adds nothing).
double amountOf(QStringView cell);

// The sum formatted with "%f" and cut two characters after the point.
QString formatTotal(double sum);

struct ListTotals {
    QString count;
    QString total;
};

// Counts the rows of list and sums the amounts of their "金额" column.
ListTotals listTotals(const CListCtrl &list);
