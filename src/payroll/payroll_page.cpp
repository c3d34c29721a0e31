/*
 * Wires the page's buttons and list clicks to an entry form whose five fields are exchanged with
 * m_entry. The page moves between three states: an idle state (formReset), a new-entry state
 * (onNew, m_editPosition -1) and an edit state (onListClick then onModify, m_editPosition being
 * the clicked row). onConfirm closes both non-idle states: it checks the entry, refuses an
 * employee id already listed, then either appends a row or overwrites the row at m_editPosition,
 * and resets the form. Roster rows posted as UM_ROSTER_ADD_PAYROLL reach the base page's take-over
 * through defWindowProc.
 */
#include "payroll/payroll_page.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/row_key_index.h"
#include "check/batch_kind.h"
#include "payroll/payroll_page_template.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"

CDlgDaifa::CDlgDaifa(QWidget *parent)
    : CBatchPage(payrollPageTemplate(),
                 BatchPageControls{IDC_PAYROLL_LIST, IDC_PRINT, IDC_EXPORT_EXCEL, IDC_IMPORT_EXCEL, IDC_EXPORT_TEXT,
                                   IDC_IMPORT_TEXT, IDC_MARKED},
                 payrollKind(), parent)
{
    onClicked(IDC_NEW, [this] { onNew(); });
    onClicked(IDC_MODIFY, [this] { onModify(); });
    onClicked(IDC_DELETE, [this] { onDelete(); });
    onClicked(IDC_CONFIRM, [this] { onConfirm(); });
    // 取消 goes straight to formReset, which empties m_entry and leaves the list untouched.
    onClicked(IDC_CANCEL, [this] { formReset(); });
    onClicked(IDC_OPEN_ROSTER, [this] { onOpenRoster(); });
    onClicked(IDC_PRINT, [this] { onPrint(); });
    onClicked(IDC_ADD_TO_ROSTER, [this] { onSaveToRoster(); });
    onClicked(IDC_QUERY_ROSTER, [this] { onQueryRoster(); });
    connect(payrollList(), &CListCtrl::itemClicked, this, [this] { onListClick(); });
    setEntryKeys(
        {IDC_CONFIRM, IDC_CANCEL, {IDC_EMPLOYEE_ID, IDC_ACCOUNT, IDC_ACCOUNT_NAME, IDC_AMOUNT, IDC_REMARK}, -1, {}});
}

CDlgDaifa::~CDlgDaifa() = default;

CListCtrl *CDlgDaifa::payrollList() const
{
    return batchList();
}

void CDlgDaifa::doDataExchange(bool save)
{
    // Only the employee id and the remark are limited to kPayrollTextLimit. The count and total
    // labels are exchanged as well, so every updateData(false) also writes m_count and m_total to
    // them.
    ddxText(save, IDC_EMPLOYEE_ID, m_entry.employeeId, kPayrollTextLimit);
    ddxText(save, IDC_ACCOUNT, m_entry.account);
    ddxText(save, IDC_ACCOUNT_NAME, m_entry.accountName);
    ddxText(save, IDC_AMOUNT, m_entry.amount);
    ddxText(save, IDC_REMARK, m_entry.remark, kPayrollTextLimit);
    ddxText(save, IDC_COUNT, m_count);
    ddxText(save, IDC_TOTAL, m_total);
}

bool CDlgDaifa::onInitDialog()
{
    CBatchPage::onInitDialog();
    updateData(false);
    // Columns are inserted before formReset, so the first reset and recount see the list as it
    // will be used.
    payrollList()->insertColumns(columns());
    keepColumnWidthsOf(IDC_PAYROLL_LIST);
    formReset();
    return true;
}

bool CDlgDaifa::defWindowProc(int message, quintptr wParam, qintptr lParam)
{
    // Only this message is handled here, with lParam naming the roster row. Every message, this
    // one included, still goes on to the base class.
    if (message == UM_ROSTER_ADD_PAYROLL)
        takeOverRosterRow(lParam);
    return CBatchPage::defWindowProc(message, wParam, lParam);
}

void CDlgDaifa::afterImport()
{
    formReset();
}

// Remark falls out of the switch to the final return, which also catches any value matching no
// case, such as a failure column cast from an int.
int CDlgDaifa::fieldOf(PayrollColumn column)
{
    switch (column) {
    case PayrollColumn::EmployeeId:
        return IDC_EMPLOYEE_ID;
    case PayrollColumn::Account:
        return IDC_ACCOUNT;
    case PayrollColumn::Name:
        return IDC_ACCOUNT_NAME;
    case PayrollColumn::Amount:
        return IDC_AMOUNT;
    case PayrollColumn::Remark:
        break;
    }
    return IDC_REMARK;
}

void CDlgDaifa::enableFields(bool enable)
{
    enableItems({IDC_EMPLOYEE_ID, IDC_ACCOUNT, IDC_ACCOUNT_NAME, IDC_AMOUNT, IDC_REMARK}, enable);
}

// Idle: fields locked and emptied; the labels count the list as it is now.
void CDlgDaifa::formReset()
{
    enableFields(false);
    enableItems({IDC_NEW, IDC_IMPORT_EXCEL}, true);
    enableItems({IDC_MODIFY, IDC_DELETE, IDC_CONFIRM, IDC_CANCEL, IDC_ADD_TO_ROSTER, IDC_QUERY_ROSTER}, false);
    const bool entries = listHasEntries();
    enableItem(IDC_PAYROLL_LIST, entries);
    enableOutputButtons(entries);
    // A take-over of roster rows counts once, after its last row.
    if (!takingOverRoster())
        recountTotals(*payrollList());
    // m_entry is cleared after the recount, so the following updateData(false) writes the empty
    // fields together with the fresh count and total.
    m_entry = {};
    updateData(false);
}

void CDlgDaifa::onNew()
{
    enableFields(true);
    // The list is disabled while a new entry is typed, so no click can move m_editPosition away
    // from -1 before 确定.
    enableItems({IDC_NEW, IDC_MODIFY, IDC_DELETE, IDC_IMPORT_EXCEL, IDC_EXPORT_EXCEL, IDC_PAYROLL_LIST}, false);
    enableItems({IDC_CONFIRM, IDC_CANCEL, IDC_QUERY_ROSTER, IDC_ADD_TO_ROSTER}, true);
    m_entry = {};
    updateData(false);
    m_editPosition = -1;
    focusItem(IDC_EMPLOYEE_ID);
}

void CDlgDaifa::onListClick()
{
    // nextSelected(-1) gives the first selected row, so with several rows selected only that one
    // is loaded. A click that leaves nothing selected changes nothing.
    const int row = payrollList()->nextSelected(-1);
    if (row < 0)
        return;
    m_editPosition = row;
    m_entry = payrollEntryOf(payrollList()->rowTexts(row));
    enableItems({IDC_DELETE, IDC_MODIFY, IDC_ADD_TO_ROSTER}, true);
    updateData(false);
}

void CDlgDaifa::onModify()
{
    enableFields(true);
    // The list stays enabled here, and m_editPosition keeps the last clicked row, which 确定 then
    // overwrites.
    enableItems({IDC_NEW, IDC_MODIFY, IDC_PRINT, IDC_IMPORT_EXCEL, IDC_EXPORT_EXCEL}, false);
    enableItems({IDC_DELETE, IDC_CONFIRM, IDC_CANCEL, IDC_QUERY_ROSTER, IDC_ADD_TO_ROSTER}, true);
}

bool CDlgDaifa::onConfirm()
{
    updateData(true);
    // The form keeps its texts when a check fails; the failure's column is cast to PayrollColumn
    // only to focus its field.
    if (const std::optional<PayrollCheckFailure> failure = firstFailedCheck(m_entry)) {
        showNotice(this, failure->message);
        focusItem(fieldOf(PayrollColumn(failure->column)));
        return false;
    }
    // A duplicate is reported but the form is reset and true returned, so the entry is dropped
    // rather than kept for correcting.
    if (employeeListed()) {
        showInformation(this, QStringLiteral("已经添加此员工记录"));
        formReset();
        return true;
    }
    const QStringList row = payrollRow(m_entry);
    if (m_editPosition < 0) {
        payrollList()->appendRows({row});
    } else {
        // Overwriting cell by cell keeps the row's position: with m_editPosition 2 and a five-cell
        // row, cells 0 to 4 of row 2 are replaced.
        for (int column = 0; column < row.size(); ++column)
            payrollList()->setItemText(m_editPosition, column, row[column]);
    }
    formReset();
    return true;
}

void CDlgDaifa::onDelete()
{
    // With nothing selected the form still resets, so the buttons and totals follow the list
    // either way.
    if (payrollList()->selectedCount() > 0) {
        if (!confirmDelete())
            return;
        payrollList()->removeSelectedRows();
    }
    formReset();
}

void CDlgDaifa::onOpenRoster()
{
    // The main window receives the request after this handler returns; with no main window set,
    // postMessage does nothing.
    postMessage(mainWindow(), UM_SHOW_PROXY_ROSTER, 0, 0);
}
