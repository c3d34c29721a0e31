/*
 * The batch-transfer page: an entry form whose fields exchange texts with m_entry, a transfer list
 * that confirmed entries are appended to, and a result list that shows a search over it. Buttons
 * move the page between a browse state, where the entry fields are locked, and an entry state
 * opened by New or by clicking a row; confirm, modify, delete and cancel all end through onCancel,
 * back in browse state. Bank type and transfer mode are kept in m_entry and decide which bank
 * fields are editable: real-time mode opens the head-office pair, the other modes open the branch
 * pair. A list click loads its row into m_entry and remembers the row's cells and positions, so a
 * later modify rewrites that entry. When the result list is on view, delete keeps both lists in
 * step, and totals are recounted from whichever list is on view.
 */
#include "transfer/transfer_page.h"

#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "check/batch_check.h"
#include "check/batch_kind.h"
#include "check/entry_rules.h"
#include "controls/amount_edit.h"
#include "controls/capital_figures.h"
#include "platform/app_messages.h"
#include "platform/combo_strings.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/databases.h"
#include "transfer/transfer_page_template.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>

namespace {

// Purpose choices, added to the purpose combo in this order; index 0 is the one selected at
// initialisation and by each entryState.
const char16_t *const kPurposes[] = {u"货款", u"采购款", u"工资",   u"借款", u"往来款",
                                     u"还款", u"差旅费", u"保证金", u"运费"};

}  // namespace

CDlgPayment::CDlgPayment(QWidget *parent)
    : CBatchPage(transferPageTemplate(),
                 BatchPageControls{IDC_TRANSFER_LIST, IDC_PRINT, IDC_EXPORT_EXCEL, IDC_IMPORT_EXCEL, IDC_EXPORT_TEXT,
                                   IDC_IMPORT_TEXT, IDC_MARKED},
                 transferKind(), parent)
{
    // Any roster edit ends first, so the roster button gets its add caption back before the form
    // is cleared.
    onClicked(IDC_NEW, [this] {
        endRosterEdit();
        onNew();
    });
    onClicked(IDC_CONFIRM, [this] { onConfirm(); });
    onClicked(IDC_MODIFY, [this] { onModify(); });
    onClicked(IDC_DELETE, [this] { onDelete(); });
    onClicked(IDC_CANCEL, [this] {
        endRosterEdit();
        onCancel();
    });
    onClicked(IDC_BANK_SAME, [this] { onBankSame(); });
    onClicked(IDC_BANK_OTHER, [this] { onBankOther(); });
    onClicked(IDC_MODE_REALTIME, [this] { onMode(ModeRealTime); });
    onClicked(IDC_MODE_NORMAL, [this] { onMode(ModeNormal); });
    onClicked(IDC_MODE_URGENT, [this] { onMode(ModeUrgent); });
    onClicked(IDC_PAYEE_COMPANY, [this] { onPayeeKind(IDC_PAYEE_COMPANY); });
    onClicked(IDC_PAYEE_PERSON, [this] { onPayeeKind(IDC_PAYEE_PERSON); });
    onClicked(IDC_PRINT, [this] { onPrint(); });
    onClicked(IDC_ADD_TO_ROSTER, [this] { onSaveToRoster(); });
    // The roster page is shown by posting to the main window, so this handler needs no access to
    // the page.
    onClicked(IDC_OPEN_ROSTER, [] { postMessage(mainWindow(), UM_SHOW_PAYMENT_ROSTER, 0, 0); });
    onClicked(IDC_QUERY_ACCOUNT, [this] { onQueryRosterByAccount(); });
    onClicked(IDC_SEARCH, [this] { onSearch(); });
    onClicked(IDC_RETURN, [this] { onReturn(); });
    onClicked(IDC_QUERY_HEADOFFICE, [this] { onQueryHeadOffice(); });
    onClicked(IDC_QUERY_BRANCH, [this] { onQueryBranch(); });
    // Each radio button captures its own id by value, so one handler serves the whole group.
    for (int id : {IDC_SEARCH_ACCOUNT, IDC_SEARCH_NAME, IDC_SEARCH_AMOUNT})
        onClicked(id, [this, id] { onSearchColumn(id); });
    for (int id : {IDC_MATCH_EXACT, IDC_MATCH_PARTIAL})
        onClicked(id, [this, id] { onMatchKind(id); });
    // Leaving the amount field normalises its text and refreshes the amount in capitals.
    connect(itemAs<CAmountEdit>(IDC_AMOUNT), &CAmountEdit::focusLost, this, [this] { onAmountFocusLost(); });
    // Both lists share one click handler; the captured pointer tells loadEntryFromRow which list
    // the row came from.
    for (CListCtrl *list : {transferList(), resultList()})
        connect(list, &CListCtrl::itemClicked, this, [this, list] { onListClick(list); });
    setEntryKeys({IDC_CONFIRM,
                  IDC_CANCEL,
                  {IDC_ACCOUNT, IDC_ACCOUNT_NAME, IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO, IDC_BRANCH_NAME,
                   IDC_BRANCH_NO, IDC_AMOUNT, IDC_CURRENCY, IDC_PURPOSE},
                  IDC_SEARCH,
                  {IDC_SEARCH_TEXT, IDC_AMOUNT_LOWER, IDC_AMOUNT_UPPER}});
    addDirectoryCommands();
}

CDlgPayment::~CDlgPayment()
{
    // Closing the window moves the focus out of the amount field; the page's handlers
    // must not run on a page half destroyed.
    disconnect(item(IDC_AMOUNT), nullptr, this, nullptr);
    disconnect(transferList(), nullptr, this, nullptr);
    disconnect(resultList(), nullptr, this, nullptr);
}

CppSQLite3DB &CDlgPayment::directoryDatabase()
{
    return m_directoryDb;
}

CListCtrl *CDlgPayment::transferList() const
{
    return itemAs<CListCtrl>(IDC_TRANSFER_LIST);
}

CListCtrl *CDlgPayment::resultList() const
{
    return itemAs<CListCtrl>(IDC_RESULT_LIST);
}

void CDlgPayment::doDataExchange(bool save)
{
    // Only the account is given a length argument, 40.
    ddxText(save, IDC_ACCOUNT, m_entry.account, 40);
    ddxText(save, IDC_ACCOUNT_NAME, m_entry.accountName);
    ddxText(save, IDC_HEADOFFICE_NAME, m_entry.headOfficeName);
    ddxText(save, IDC_HEADOFFICE_NO, m_entry.headOfficeNO);
    ddxText(save, IDC_BRANCH_NAME, m_entry.branchName);
    ddxText(save, IDC_BRANCH_NO, m_entry.branchNO);
    ddxText(save, IDC_AMOUNT, m_entry.amount);
    ddxText(save, IDC_PURPOSE, m_entry.purpose);
    // A read with save set also reads count, total and capitals back into their members, so these
    // must be written out before the next read or they would be overwritten.
    ddxText(save, IDC_COUNT, m_count);
    ddxText(save, IDC_TOTAL, m_total);
    ddxText(save, IDC_CAPITALS, m_capitals);
    ddxText(save, IDC_SEARCH_TEXT, m_searchText);
    ddxText(save, IDC_AMOUNT_LOWER, m_lowerAmount);
    ddxText(save, IDC_AMOUNT_UPPER, m_upperAmount);
}

bool CDlgPayment::onInitDialog()
{
    CDialogEx::onInitDialog();
    // Pushes the members' starting texts into the fields before the combos are filled.
    updateData(false);

    auto *currency = itemAs<QComboBox>(IDC_CURRENCY);
    addComboString(currency, QStringLiteral("人民币"));
    currency->setCurrentIndex(0);
    auto *purpose = itemAs<QComboBox>(IDC_PURPOSE);
    for (const char16_t *text : kPurposes)
        addComboString(purpose, QString::fromUtf16(text));
    purpose->setCurrentIndex(0);

    // browseState disables New and Import Excel along with the other buttons; they are enabled
    // again next, the same pair onCancel reopens.
    browseState();
    enableItems({IDC_NEW, IDC_IMPORT_EXCEL}, true);

    // Both lists get the same columns, so that entryCells rows taken from one can be compared with
    // rows of the other.
    transferList()->insertColumns(columns());
    resultList()->insertColumns(columns());
    keepColumnWidthsOf(IDC_TRANSFER_LIST);
    keepColumnWidthsOf(IDC_RESULT_LIST);
    // The result list stays hidden until a search runs; other handlers use its visibility to tell
    // that search results are on view.
    showItem(IDC_RESULT_LIST, false);

    // Without the directory the page still works; the bank lookups say so when used.
    try {
        openDirectoryDatabase(m_directoryDb);
    } catch (const CppSQLite3Exception &e) {
        // Kept for checkBatch, which receives it with the directory handle.
        m_directoryFailure = e.message();
        showNotice(this, e.message());
    }

    showSearchText();
    return true;
}

// Roster-page messages carry a rowid in lParam; every message, handled here or not, is still
// passed on to the base procedure.
bool CDlgPayment::defWindowProc(int message, quintptr wParam, qintptr lParam)
{
    switch (message) {
    case UM_ROSTER_NEW_PAYEE:
        onRosterNewPayee();
        break;
    case UM_ROSTER_EDIT_PAYEE:
        onRosterEditPayee(lParam);
        break;
    case UM_ROSTER_ADD_TRANSFER:
        takeOverRosterRow(lParam);
        break;
    default:
        break;
    }
    return CDialogEx::defWindowProc(message, wParam, lParam);
}

void CDlgPayment::enableOutputButtonsWithEntries()
{
    // This only ever enables the buttons; callers wanting them off must disable them first, as
    // browseState does.
    if (listHasEntries())
        enableOutputButtons(true);
}

void CDlgPayment::afterImport()
{
    enableOutputButtonsWithEntries();
}

BatchCheckResult CDlgPayment::checkBatch(const BatchListModel &list)
{
    return checkTransferBatch(list, &m_directoryDb, m_directoryFailure);
}

// Fields locked; the search row keeps whatever inputs it shows.
void CDlgPayment::browseState()
{
    enableItems({IDC_ACCOUNT, IDC_ACCOUNT_NAME, IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO, IDC_BRANCH_NAME, IDC_BRANCH_NO,
                 IDC_AMOUNT, IDC_CURRENCY, IDC_PURPOSE, IDC_BANK_SAME, IDC_BANK_OTHER, IDC_PAYEE_COMPANY,
                 IDC_PAYEE_PERSON, IDC_MODE_REALTIME, IDC_MODE_NORMAL, IDC_MODE_URGENT},
                false);
    enableItems({IDC_NEW, IDC_MODIFY, IDC_DELETE, IDC_IMPORT_TEXT, IDC_IMPORT_EXCEL, IDC_ADD_TO_ROSTER, IDC_CONFIRM,
                 IDC_CANCEL, IDC_PRINT, IDC_EXPORT_TEXT, IDC_EXPORT_EXCEL},
                false);
    // Opening the roster stays possible in browse state; entryState keeps it enabled too.
    enableItem(IDC_OPEN_ROSTER, true);
    enableOutputButtonsWithEntries();
    enableItems({IDC_QUERY_ACCOUNT, IDC_QUERY_HEADOFFICE, IDC_QUERY_BRANCH}, false);
}

void CDlgPayment::entryState()
{
    // Account and name are editable, while the bank texts stay locked until another bank is
    // chosen. The checked defaults are same bank, person payee and real-time mode, matching what
    // onNew sets in m_entry.
    enableItems({IDC_ACCOUNT, IDC_ACCOUNT_NAME}, true);
    enableItems({IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO, IDC_BRANCH_NAME, IDC_BRANCH_NO}, false);
    enableItems(
        {IDC_AMOUNT, IDC_BANK_SAME, IDC_BANK_OTHER, IDC_CURRENCY, IDC_PURPOSE, IDC_PAYEE_COMPANY, IDC_PAYEE_PERSON},
        true);
    enableItems({IDC_MODE_REALTIME, IDC_MODE_NORMAL, IDC_MODE_URGENT}, false);
    enableItems({IDC_NEW, IDC_MODIFY, IDC_DELETE, IDC_IMPORT_TEXT, IDC_IMPORT_EXCEL}, false);
    enableItems({IDC_ADD_TO_ROSTER, IDC_OPEN_ROSTER, IDC_CONFIRM, IDC_CANCEL}, true);
    enableItems({IDC_PRINT, IDC_EXPORT_TEXT, IDC_EXPORT_EXCEL}, false);
    checkItem(IDC_BANK_SAME, true);
    checkItem(IDC_BANK_OTHER, false);
    checkItem(IDC_PAYEE_PERSON, true);
    checkItem(IDC_PAYEE_COMPANY, false);
    checkItem(IDC_MODE_REALTIME, true);
    checkItem(IDC_MODE_NORMAL, false);
    checkItem(IDC_MODE_URGENT, false);
    enableItem(IDC_QUERY_ACCOUNT, true);
    enableItems({IDC_QUERY_HEADOFFICE, IDC_QUERY_BRANCH}, false);
    itemAs<QComboBox>(IDC_CURRENCY)->setCurrentIndex(0);
    itemAs<QComboBox>(IDC_PURPOSE)->setCurrentIndex(0);
}

bool CDlgPayment::checkEntry()
{
    // Only the first failing check is reported; focus moves only when the failure names the
    // account or the amount.
    const std::optional<EntryCheckFailure> failure = firstFailedCheck(m_entry);
    if (!failure)
        return true;
    showWarning(this, failure->message);
    if (failure->focus == EntryCheckFailure::Focus::Account)
        focusItem(IDC_ACCOUNT);
    else if (failure->focus == EntryCheckFailure::Focus::Amount)
        focusItem(IDC_AMOUNT);
    return false;
}

void CDlgPayment::writeEntryRow(int position)
{
    const QStringList row = entryRowTexts(m_entry);
    CListCtrl *list = transferList();
    // A negative position appends. Any other position must be an existing row of the transfer
    // list, and its cells are overwritten in place.
    if (position < 0) {
        list->appendRows({row});
        return;
    }
    for (int column = 0; column < row.size(); ++column)
        list->setItemText(position, column, row[column]);
}

void CDlgPayment::loadEntryFromRow(CListCtrl *list, int row)
{
    const QStringList cells = entryCells(*list->listModel(), row);

    // The classification drives the same handlers the radio buttons use, so checks and enabled
    // fields match the row. For Unknown, and for the two cases with no mode, the previous bank
    // type or mode carries over; for example, a previous urgent other-bank entry followed by an
    // Unknown row keeps BankOther and ModeUrgent.
    const RowClass rowClass = classifyRow(cells[column(TransferColumn::Type)], cells[column(TransferColumn::Mode)]);
    switch (rowClass) {
    case RowClass::SameBank:
        onBankSame();
        break;
    case RowClass::OtherBankUrgent:
        onBankOther();
        onMode(ModeUrgent);
        break;
    case RowClass::OtherBankNormal:
        onBankOther();
        onMode(ModeNormal);
        break;
    case RowClass::OtherBankRealTime:
        onBankOther();
        onMode(ModeRealTime);
        break;
    case RowClass::OtherBankRemoteCard:
    case RowClass::OtherBankNoMode:
        onBankOther();
        break;
    case RowClass::Unknown:
        break;
    }
    // Only the row's own bank reaches the fields; a row whose bank cannot be told
    // leaves them empty rather than keeping another entry's bank. Bank type and mode
    // are what the handlers above made them.
    std::vector<QStringView> cellViews(cells.begin(), cells.end());
    TransferEntry fromRow = entryOf(rowEntry(cellViews, rowClass));
    fromRow.bankType = m_entry.bankType;
    fromRow.transferMode = m_entry.transferMode;
    m_entry = std::move(fromRow);
    // Capitals are recomputed from the row's own amount.
    m_capitals = amountInCapitals(m_entry.amount);

    m_selectedCells = cells;
    // A result-list row is located in the transfer list by all of its cells; the position is -1
    // when no row there matches.
    if (list == transferList()) {
        m_selectedPosition = row;
        m_selectedResultRow = -1;
    } else {
        m_selectedPosition = findRowByCells(*transferList()->listModel(), cells);
        m_selectedResultRow = row;
    }
}

int CDlgPayment::findEntry() const
{
    // Duplicates are judged by account and purpose only, so the same account with another purpose
    // counts as a separate entry.
    return ::findEntry(*transferList()->listModel(), m_entry.account, m_entry.purpose);
}

void CDlgPayment::forgetSelection()
{
    m_selectedCells.clear();
    m_selectedPosition = -1;
    m_selectedResultRow = -1;
}

int CDlgPayment::selectedEntryPosition() const
{
    // With nothing selected the answer is -1, and onModify then rewrites no row.
    if (m_selectedCells.isEmpty())
        return -1;
    return findRowByCells(*transferList()->listModel(), m_selectedCells, m_selectedPosition);
}

void CDlgPayment::clearBankTexts()
{
    m_entry.headOfficeName.clear();
    m_entry.headOfficeNO.clear();
    m_entry.branchName.clear();
    m_entry.branchNO.clear();
}

// Account, name, the four bank texts and the amount; purpose, bank type and mode stay.
void CDlgPayment::clearEntryTexts()
{
    m_entry.account.clear();
    m_entry.accountName.clear();
    clearBankTexts();
    m_entry.amount.clear();
}

void CDlgPayment::onNew()
{
    clearEntryTexts();
    m_capitals.clear();
    updateData(false);
    m_entry.bankType = BankSame;
    m_entry.transferMode = ModeRealTime;
    forgetSelection();
    entryState();
    focusItem(IDC_ACCOUNT);
}

void CDlgPayment::onConfirm()
{
    updateData(true);
    if (!checkEntry())
        return;
    if (findEntry() >= 0) {
        showWarning(this, QStringLiteral("已存在此条记录"));
        return;
    }
    writeEntryRow(-1);
    showInResultsIfFound(transferList()->itemCount() - 1);
    recountTotals(*listOnView());
    onCancel();
}

// Rewrites the entry the last selection loaded, even when the fields were read
// (or the list changed) since; the result list on view follows the change. An entry
// gone from the list is rewritten nowhere; the form is cleared all the same.
void CDlgPayment::onModify()
{
    // The position is taken from the remembered cells before the fields are read, so edits typed
    // into the form cannot change which row is targeted.
    const int position = selectedEntryPosition();
    updateData(true);
    if (position >= 0 && checkEntry()) {
        // The old cells are captured before the overwrite because the matching result row can only
        // be found by them.
        const QStringList oldCells = entryCells(*transferList()->listModel(), position);
        writeEntryRow(position);
        if (isItemVisible(IDC_RESULT_LIST)) {
            const int resultRow = findRowByCells(*resultList()->listModel(), oldCells, m_selectedResultRow);
            if (resultRow >= 0) {
                const QStringList newCells = entryCells(*transferList()->listModel(), position);
                for (int column = 0; column < newCells.size(); ++column)
                    resultList()->setItemText(resultRow, column, newCells[column]);
            }
        }
        recountTotals(*listOnView());
    }
    onCancel();
}

void CDlgPayment::onDelete()
{
    const bool resultOnView = isItemVisible(IDC_RESULT_LIST);
    // With nothing selected in the list on view, Delete acts as Cancel.
    if (listOnView()->selectedCount() == 0) {
        onCancel();
        return;
    }
    // Refusing the confirmation leaves the form and both lists untouched.
    if (!confirmDelete())
        return;
    if (resultOnView)
        deleteFromResultList();
    else
        deleteFromTransferList();
    updateData(false);
    onCancel();
}

// Each selected result row takes with it one transfer-list row equal in all eight
// cells; a result row whose entry is gone from the transfer list stays.
void CDlgPayment::deleteFromResultList()
{
    CListCtrl *results = resultList();
    CListCtrl *transfers = transferList();
    const std::vector<int> selected = results->selectedRows();

    // A count for each distinct selected row of cells. For example, two selected identical rows
    // give a count of 2, so only the first two identical transfer rows are taken.
    QHash<QStringList, int> wanted;
    for (int row : selected)
        ++wanted[entryCells(*results->listModel(), row)];

    QHash<QStringList, int> matched;
    std::vector<int> transferRows;
    const int count = transfers->itemCount();
    // Stops scanning once every wanted row has found its transfer row.
    for (int row = 0; row < count && !wanted.isEmpty(); ++row) {
        const QStringList cells = entryCells(*transfers->listModel(), row);
        auto it = wanted.find(cells);
        if (it == wanted.end())
            continue;
        transferRows.push_back(row);
        ++matched[cells];
        if (--it.value() == 0)
            wanted.erase(it);
    }

    std::vector<int> resultRows;
    // Removes only as many result rows as transfer rows matched for each cell set. For example,
    // three identical selected rows with one transfer match remove only the last selected row. The
    // resulting list is in descending order, while transferRows is ascending.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        auto match = matched.find(entryCells(*results->listModel(), *it));
        if (match != matched.end() && match.value() > 0) {
            --match.value();
            resultRows.push_back(*it);
        }
    }
    transfers->removeRows(std::move(transferRows));
    results->removeRows(std::move(resultRows));
    // Totals are recounted from the result list, which stays on view.
    recountTotals(*results);
}

void CDlgPayment::deleteFromTransferList()
{
    transferList()->removeSelectedRows();
    recountTotals(*transferList());
}

void CDlgPayment::onCancel()
{
    clearEntryTexts();
    // Cancel also clears the search text, along with the entry texts.
    m_searchText.clear();
    m_capitals.clear();
    updateData(false);
    browseState();
    enableItems({IDC_NEW, IDC_IMPORT_EXCEL}, true);
    forgetSelection();
}

void CDlgPayment::onBankSame()
{
    checkItem(IDC_BANK_SAME, true);
    checkItem(IDC_BANK_OTHER, false);
    m_entry.bankType = BankSame;
    enableItems({IDC_MODE_REALTIME, IDC_MODE_NORMAL, IDC_MODE_URGENT}, false);
    enableItem(IDC_QUERY_ACCOUNT, true);
    enableItems({IDC_QUERY_HEADOFFICE, IDC_QUERY_BRANCH}, false);
    enableItems({IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO, IDC_BRANCH_NAME, IDC_BRANCH_NO}, false);
    // The fields are read first so other typed texts survive; the bank texts are then cleared and
    // written back empty.
    updateData(true);
    clearBankTexts();
    updateData(false);
}

void CDlgPayment::onBankOther()
{
    checkItem(IDC_BANK_OTHER, true);
    checkItem(IDC_BANK_SAME, false);
    m_entry.bankType = BankOther;
    enableItems({IDC_MODE_REALTIME, IDC_MODE_NORMAL, IDC_MODE_URGENT}, true);
    enableItems({IDC_QUERY_ACCOUNT, IDC_QUERY_HEADOFFICE, IDC_QUERY_BRANCH}, true);
    // The stored mode decides which bank pair opens; bank texts are kept, unlike in onBankSame.
    const bool realTime = m_entry.transferMode == ModeRealTime;
    enableItems({IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO}, realTime);
    enableItems({IDC_BRANCH_NAME, IDC_BRANCH_NO}, !realTime);
}

void CDlgPayment::onMode(int mode)
{
    const int buttons[] = {IDC_MODE_REALTIME, IDC_MODE_NORMAL, IDC_MODE_URGENT};
    // The array is indexed by mode, so the modes must run from ModeRealTime at 0 to ModeUrgent in
    // button order.
    for (int m = ModeRealTime; m <= ModeUrgent; ++m)
        checkItem(buttons[m], m == mode);
    const bool realTime = mode == ModeRealTime;
    enableItems({IDC_HEADOFFICE_NAME, IDC_HEADOFFICE_NO}, realTime);
    enableItems({IDC_BRANCH_NAME, IDC_BRANCH_NO}, !realTime);
    m_entry.transferMode = mode;
}

void CDlgPayment::onPayeeKind(int id)
{
    checkItem(id, true);
    checkItem(id == IDC_PAYEE_PERSON ? IDC_PAYEE_COMPANY : IDC_PAYEE_PERSON, false);
}

void CDlgPayment::onAmountFocusLost()
{
    updateData(true);
    // The amount is read from its field, normalised, and written back together with its capitals.
    m_entry.amount = stripLeadingZeros(m_entry.amount);
    m_capitals = amountInCapitals(m_entry.amount);
    updateData(false);
}

void CDlgPayment::onListClick(CListCtrl *list)
{
    // Only the first selected row is used; a click that leaves nothing selected changes nothing.
    const int row = list->nextSelected(-1);
    if (row < 0)
        return;
    // Browse state comes first so that the bank handlers called while loading set the bank fields'
    // enablement last. Confirm stays disabled, so a loaded row can only be modified, deleted or
    // cancelled.
    browseState();
    enableItems({IDC_BANK_SAME, IDC_BANK_OTHER, IDC_PAYEE_COMPANY, IDC_PAYEE_PERSON, IDC_MODE_REALTIME, IDC_MODE_NORMAL,
                 IDC_MODE_URGENT, IDC_CURRENCY, IDC_PURPOSE, IDC_ADD_TO_ROSTER},
                true);
    loadEntryFromRow(list, row);
    enableItems(
        {IDC_ACCOUNT, IDC_ACCOUNT_NAME, IDC_AMOUNT, IDC_CURRENCY, IDC_PURPOSE, IDC_DELETE, IDC_MODIFY, IDC_CANCEL},
        true);
    // Writes the loaded entry into the fields; the bank handlers' earlier reads were overwritten
    // when m_entry was replaced.
    updateData(false);
}
