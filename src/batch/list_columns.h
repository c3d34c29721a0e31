#pragma once
// The columns of the batch lists: header, width and alignment of each in list order,
// which column holds the amounts, and the scoped column numbers the code uses.

#include <QString>
#include <Qt>

#include <span>

struct ListColumn {
    const char16_t *header;
    int width;  // pixels
    Qt::Alignment alignment;
};

// A column whose header and cells stand centred, as every column of the lists does.
constexpr ListColumn centredColumn(const char16_t *header, int width)
{
    return {header, width, Qt::AlignHCenter};
}

// How a list's totals read its amount texts.
enum class AmountReading {
    Wide,          // the leading number of the text as it stands
    NarrowBuffer,  // through the narrow code page's 256-byte buffer: a longer text adds nothing
};

struct ListColumns {
    std::span<const ListColumn> columns;
    int amountColumn;
    AmountReading amountReading;

    int count() const { return int(columns.size()); }
    QString header(int column) const { return QString::fromUtf16(columns[size_t(column)].header); }
};

// The transfer list's columns in list order, one per field of a transfer entry.
enum class TransferColumn { Type, Account, Name, BankNO, BankName, Amount, Mode, Purpose };
// The payroll list's columns in list order, one per field of a payroll entry.
enum class PayrollColumn { EmployeeId, Account, Name, Amount, Remark };

constexpr int column(TransferColumn c)
{
    return int(c);
}
constexpr int column(PayrollColumn c)
{
    return int(c);
}

const ListColumns &transferColumns();
const ListColumns &payrollColumns();
