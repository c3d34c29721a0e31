/*
 * Works out what the soak expects without the program's own code. Amounts are integer cents parsed
 * from cells of the form digits, point, two decimals. List figures are a row count plus an exact
 * cents total formatted back to two decimals. Typed amount text becomes the cell each page should
 * show. partsOf splits typed text at its first point and withTwoDecimals pads the decimals, and
 * the cell and cents helpers below are built on these two.
 */
#include "soak_oracle.h"

#include <QRegularExpression>

namespace {

// The integer and decimal digits of a typed amount (digits and at most one point).
struct TypedParts {
    QString integer;
    QString decimals;
};

// Splits at the first point only; without one, the whole text is the integer part. For example
// ".5" gives an empty integer and "5", and "12." gives "12" and an empty decimal part.
TypedParts partsOf(const QString &typed)
{
    const qsizetype point = typed.indexOf(u'.');
    if (point < 0)
        return {typed, QString()};
    return {typed.left(point), typed.mid(point + 1)};
}

// Pads the decimals with zeros up to two and never shortens them: ("3", "5") gives "3.50", and
// ("3", "") gives "3.00".
QString withTwoDecimals(const QString &integer, QString decimals)
{
    while (decimals.size() < 2)
        decimals += u'0';
    return integer + u'.' + decimals;
}

}  // namespace

std::optional<qint64> cellCents(const QString &cell)
{
    // Static, so the pattern is compiled once. It allows 1 to 15 integer digits, so the cents
    // value (at most about 10^17) stays far inside qint64.
    static const QRegularExpression listForm(QStringLiteral("^([0-9]{1,15})\\.([0-9]{2})$"));
    const QRegularExpressionMatch m = listForm.match(cell);
    if (!m.hasMatch())
        return std::nullopt;
    // "12.05" gives 12 * 100 + 5 = 1205 cents.
    return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
}

// The count is every row, including those with a bad amount. A bad amount is left out of the
// total, and only the first one is kept in badAmount. No rows gives count "0" and total "0.00".
ListFigures listFigures(const std::vector<QStringList> &rows, int amountColumn)
{
    ListFigures figures;
    figures.count = QString::number(rows.size());
    qint64 cents = 0;
    for (const QStringList &row : rows) {
        const std::optional<qint64> value = cellCents(row.value(amountColumn));
        if (!value) {
            if (figures.badAmount.isEmpty())
                figures.badAmount = row.value(amountColumn);
            continue;
        }
        cents += *value;
    }
    // Cents are never negative here because cellCents accepts digits only. For example 1205 + 300
    // = 1505 prints as "15.05", with the remainder zero-padded to two digits.
    figures.total = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return figures;
}

// Drops every leading zero and puts back a single "0" when nothing is left. For example "007.5"
// gives "7.50", ".5" gives "0.50" and "" gives "0.00".
QString transferAmountCell(const QString &typed)
{
    const TypedParts parts = partsOf(typed);
    QString integer = parts.integer;
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    return withTwoDecimals(integer.isEmpty() ? QStringLiteral("0") : integer, parts.decimals);
}

// Unlike the transfer cell, leading zeros stay: "007.5" gives "007.50", and only an empty integer
// part becomes "0".
QString payrollAmountCell(const QString &typed)
{
    const TypedParts parts = partsOf(typed);
    return withTwoDecimals(parts.integer.isEmpty() ? QStringLiteral("0") : parts.integer, parts.decimals);
}

// Any digit 1 to 9 anywhere makes the amount positive. "0", "0.00" and "" are not positive, and
// "0.01" is.
bool positiveAmount(const QString &typed)
{
    for (QChar c : typed)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}

// The decimals are padded through withTwoDecimals("0", …), and mid(2) drops the leading "0.". For
// example "3.5" gives 300 + "50" = 350. An empty text gives 0, because toLongLong of an empty
// string is 0.
qint64 typedCents(const QString &typed)
{
    const TypedParts parts = partsOf(typed);
    return parts.integer.toLongLong() * 100 + withTwoDecimals(QStringLiteral("0"), parts.decimals).mid(2).toLongLong();
}
