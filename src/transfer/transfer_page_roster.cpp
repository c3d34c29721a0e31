// The transfer page's side of the transfer-account roster: saving the entry to the
// roster (a new row, or in roster-edit mode the row under edit), filling the entry from
// the roster by account, and the requests of the roster page, which name rows by rowid.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "controls/capital_figures.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/roster_failure.h"
#include "storage/roster_table.h"
#include "transfer/transfer_page.h"
#include "transfer/transfer_roster_row.h"

namespace {

using RC = TransferRosterColumn;

const QString kAddCaption = QStringLiteral("添加到账户名册");
const QString kSaveCaption = QStringLiteral("保存账户信息");

}  // namespace

void CDlgPayment::startRosterEdit(qint64 rowid)
{
    m_rosterEditRowid = rowid;
    setItemText(IDC_ADD_TO_ROSTER, kSaveCaption);
}

void CDlgPayment::endRosterEdit()
{
    m_rosterEditRowid.reset();
    setItemText(IDC_ADD_TO_ROSTER, kAddCaption);
}

// A new roster row, or in roster-edit mode the row under edit and no other. Another
// row with the same account and purpose refuses the save in either mode.
void CDlgPayment::onSaveToRoster()
{
    updateData(true);
    if (!checkEntry())
        return;
    RosterTable roster(m_rosterDb, transferRosterLayout());
    try {
        if (roster.contains({{RC::Account, m_entry.account}, {RC::Purpose, m_entry.purpose}}, m_rosterEditRowid)) {
            showWarning(this, QStringLiteral("已存在此记录"));
            return;
        }
        const QStringList cells = transferRosterCells(m_entry);
        if (m_rosterEditRowid && roster.update(*m_rosterEditRowid, cells) == 0) {
            showWarning(this, QStringLiteral("账户名册中已无此记录"));
            return;
        }
        if (!m_rosterEditRowid)
            roster.insert(cells);
    } catch (const CppSQLite3Exception &e) {
        showWarning(this, rosterFailureMessage(e));
        return;
    }
    showInformation(this, QStringLiteral("添加成功"));
    endRosterEdit();
}

// Fills the entry from the first roster row with the typed account.
void CDlgPayment::onQueryRosterByAccount()
{
    updateData(true);
    if (m_entry.account.isEmpty()) {
        showInformation(this, QStringLiteral("查询前请输入收款账号"));
        return;
    }
    std::optional<QStringList> row;
    try {
        row = RosterTable(m_rosterDb, transferRosterLayout()).first({{RC::Account, m_entry.account}});
    } catch (const CppSQLite3Exception &e) {
        showWarning(this, rosterFailureMessage(e));
        return;
    }
    if (!row) {
        showNotice(this, QStringLiteral("无此账号记录"));
        return;
    }
    const QStringList &cells = *row;
    // A row with bank names is another bank's: its mode, when it names one, follows.
    if (!cells[int(RC::HeadOfficeName)].isEmpty() || !cells[int(RC::BranchName)].isEmpty()) {
        onBankOther();
        const QString mode = cells[int(RC::AccountType)];
        if (mode.contains(QStringLiteral("加急")))
            onMode(ModeUrgent);
        else if (mode.contains(QStringLiteral("普通")))
            onMode(ModeNormal);
        else if (mode.contains(QStringLiteral("实时")))
            onMode(ModeRealTime);
    }
    m_entry.account = cells[int(RC::Account)];
    m_entry.accountName = cells[int(RC::Name)];
    m_entry.headOfficeName = cells[int(RC::HeadOfficeName)];
    m_entry.headOfficeNO = cells[int(RC::HeadOfficeNO)];
    m_entry.branchName = cells[int(RC::BranchName)];
    m_entry.branchNO = cells[int(RC::BranchNO)];
    m_entry.amount = cells[int(RC::Money)];
    m_entry.purpose = cells[int(RC::Purpose)];
    m_capitals = amountInCapitals(m_entry.amount);
    updateData(false);
}

// A payee to type for the roster: an empty entry that only "添加到账户名册" can take.
void CDlgPayment::onRosterNewPayee()
{
    endRosterEdit();
    onCancel();
    onNew();
    enableItem(IDC_CONFIRM, false);
}

// A row that cannot be read is said and leaves the form as it was; a row gone leaves it empty.
void CDlgPayment::onRosterEditPayee(qint64 rowid)
{
    std::optional<QStringList> row;
    try {
        row = RosterTable(m_rosterDb, transferRosterLayout()).read(rowid);
    } catch (const CppSQLite3Exception &e) {
        showWarning(this, rosterFailureMessage(e));
        return;
    }
    endRosterEdit();
    onCancel();
    onNew();
    if (!row)
        return;
    loadTransferRosterCells(*row, m_entry);
    m_capitals = amountInCapitals(m_entry.amount);
    updateData(false);
    enableItem(IDC_CONFIRM, false);
    startRosterEdit(rowid);
    if (m_entry.bankType == BankSame) {
        onBankSame();
    } else {
        onBankOther();
        onMode(m_entry.transferMode);
    }
}

const RosterTableLayout &CDlgPayment::rosterLayout() const
{
    return transferRosterLayout();
}

std::vector<int> CDlgPayment::entryKeyColumns() const
{
    return {column(TransferColumn::Account), column(TransferColumn::Purpose)};
}

// Adds the row to the transfer list unless the list holds its account and purpose. The
// search runs once after the last row of a take-over, with the search text the last
// accepted row would have searched.
void CDlgPayment::takeRosterRow(const QStringList &cells)
{
    loadTransferRosterCells(cells, m_entry);
    if (!checkEntry()) {
        onCancel();
        return;
    }
    if (listedDuringTakeOver({m_entry.account, m_entry.purpose})) {
        showWarning(this, QStringLiteral("已存在此条记录"));
        onCancel();
        return;
    }
    writeEntryRow(-1);
    for (int id : {IDC_SEARCH_NAME, IDC_SEARCH_AMOUNT, IDC_MATCH_EXACT})
        checkItem(id, false);
    checkItem(IDC_SEARCH_ACCOUNT, true);
    checkItem(IDC_MATCH_PARTIAL, true);
    updateData(true);  // what the search reads
    m_takeOverSearchText = m_searchText;
    onCancel();
}

void CDlgPayment::finishRosterTakeOver()
{
    if (!m_takeOverSearchText)
        return;
    m_searchText = *m_takeOverSearchText;
    m_takeOverSearchText.reset();
    runSearch();
    // The last accepted row cancelled after its search: the search text is empty again.
    m_searchText.clear();
    updateData(false);
}
