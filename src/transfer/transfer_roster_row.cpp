/*
 * Turns a TransferEntry into a roster row of cells placed by TransferRosterColumn and reads such a
 * row back. Both ways use the same two word tables, so a written bank type and mode read back as
 * they were.
 */
#include "transfer/transfer_roster_row.h"

#include "storage/roster_layouts.h"

#include <array>

namespace {

using RC = TransferRosterColumn;

// Indexed by BankType, so BankSame gives 本行 and BankOther gives 他行.
const std::array<QString, 2> kBankTypes{QStringLiteral("本行"), QStringLiteral("他行")};
const std::array<QString, 3> kModes{QStringLiteral("实时"), QStringLiteral("普通"), QStringLiteral("加急")};

QString cell(const QStringList &cells, RC column)
{
    // QStringList::value gives an empty string for an index past the end, so a short row loads
    // empties.
    return cells.value(int(column));
}

}  // namespace

QStringList transferRosterCells(const TransferEntry &e)
{
    QStringList cells(int(RC::Count));
    cells[int(RC::Account)] = e.account;
    cells[int(RC::Name)] = e.accountName;
    cells[int(RC::BankType)] = kBankTypes[e.bankType == BankOther ? 1 : 0];
    cells[int(RC::HeadOfficeName)] = e.headOfficeName;
    cells[int(RC::HeadOfficeNO)] = e.headOfficeNO;
    cells[int(RC::BranchName)] = e.branchName;
    cells[int(RC::BranchNO)] = e.branchNO;
    cells[int(RC::Money)] = e.amount;
    cells[int(RC::Purpose)] = e.purpose;
    // Only other-bank entries get a mode word; a mode outside 0 to 2 leaves the cell empty.
    if (e.bankType == BankOther && e.transferMode >= ModeRealTime && e.transferMode <= ModeUrgent)
        cells[int(RC::AccountType)] = kModes[size_t(e.transferMode)];
    return cells;
}

void loadTransferRosterCells(const QStringList &cells, TransferEntry &e)
{
    e.account = cell(cells, RC::Account);
    e.accountName = cell(cells, RC::Name);
    const QString bankType = cell(cells, RC::BankType);
    if (bankType == kBankTypes[0])
        e.bankType = BankSame;
    else if (bankType == kBankTypes[1])
        e.bankType = BankOther;
    e.headOfficeName = cell(cells, RC::HeadOfficeName);
    e.headOfficeNO = cell(cells, RC::HeadOfficeNO);
    e.branchName = cell(cells, RC::BranchName);
    e.branchNO = cell(cells, RC::BranchNO);
    e.amount = cell(cells, RC::Money);
    e.purpose = cell(cells, RC::Purpose);
    const QString mode = cell(cells, RC::AccountType);
    // With no matching word, transferMode stays as it was.
    for (int m = ModeRealTime; m <= ModeUrgent; ++m)
        if (mode == kModes[size_t(m)])
            e.transferMode = m;
}
