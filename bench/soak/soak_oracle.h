#pragma once
// What the soak expects, worked out on its own rather than by the program's code: the
// count and exact total of a list from integer cents, and the amount cell an entry typed
// into the amount field becomes on each page.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A list's count and total as the labels should show them; badAmount names the first
// amount cell that is not in list form (digits, a point, two decimals), empty when none.
struct ListFigures {
    QString count;
    QString total;
    QString badAmount;
};

// The cents of an amount cell in list form, nothing for any other text.
std::optional<qint64> cellCents(const QString &cell);
// The figures of rows whose amounts stand in amountColumn.
ListFigures listFigures(const std::vector<QStringList> &rows, int amountColumn);

// The amount cell of a transfer typed as typed: leading zeros dropped, two decimals.
QString transferAmountCell(const QString &typed);
// The amount cell of a payroll entry typed as typed: the integer digits kept as typed
// ("0" when none), two decimals.
QString payrollAmountCell(const QString &typed);
// True when the typed amount is worth more than zero.
bool positiveAmount(const QString &typed);
// The typed amount in cents, for comparing searched amounts; 0 for an empty text.
qint64 typedCents(const QString &typed);
