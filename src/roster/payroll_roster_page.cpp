#include "roster/payroll_roster_page.h"

#include "batch/list_columns.h"
#include "check/payroll_entry.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "roster/payroll_roster_page_template.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/roster_failure.h"

#include <array>

namespace {

using RC = PayrollRosterColumn;

// One column per column of VELM_PAYROLL, shown exactly as stored.
constexpr std::array<ListColumn, 5> kColumns{{
    centredColumn(u"员工编号", 100),
    centredColumn(u"账号", 200),
    centredColumn(u"账户", 180),
    centredColumn(u"金额", 100),
    centredColumn(u"备注", 120),
}};
static_assert(kColumns.size() == size_t(RC::Count));

}  // namespace

CDlgProxyRoster::CDlgProxyRoster(QWidget *parent)
    : CRosterPage(payrollRosterPageTemplate(), IDC_ROSTER_LIST, kColumns, payrollRosterLayout(), parent),
      m_texts(int(RC::Count))
{
    onClicked(IDC_REFRESH, [this] { load(); });
    onClicked(IDC_MODIFY, [this] { onSave(); });
    onClicked(IDC_CANCEL, [this] { onCancel(); });
    onClicked(IDC_DELETE, [this] { onDelete(); });
    onClicked(IDC_ADD_PAYROLL, [this] { postSelectedRows(UM_ROSTER_ADD_PAYROLL); });
    onClicked(IDC_ROSTER_LIST, [this] { onRowClick(); });
}

CDlgProxyRoster::~CDlgProxyRoster() = default;

bool CDlgProxyRoster::onInitDialog()
{
    updateData(false);
    return CRosterPage::onInitDialog();
}

void CDlgProxyRoster::doDataExchange(bool save)
{
    ddxText(save, IDC_EMPLOYEE_ID, m_texts[int(RC::Id)], kPayrollTextLimit);
    ddxText(save, IDC_ACCOUNT, m_texts[int(RC::Account)]);
    ddxText(save, IDC_ACCOUNT_NAME, m_texts[int(RC::Name)]);
    ddxText(save, IDC_AMOUNT, m_texts[int(RC::Money)]);
    ddxText(save, IDC_REMARK, m_texts[int(RC::Mark)], kPayrollTextLimit);
}

// The first selected row into the fields, to be corrected and saved back into it.
void CDlgProxyRoster::onRowClick()
{
    const int row = rosterList()->nextSelected(-1);
    if (row < 0)
        return;
    m_clickedRowid = rowidAt(row);
    m_texts = rosterList()->rowTexts(row);
    m_keyId = m_texts[int(RC::Id)];
    enableItems({IDC_EMPLOYEE_ID, IDC_MODIFY, IDC_CANCEL}, true);
    updateData(false);
    enableItem(IDC_DELETE, true);
}

void CDlgProxyRoster::onSave()
{
    updateData(true);
    for (RC required : {RC::Id, RC::Account, RC::Name, RC::Money}) {
        if (m_texts[int(required)].isEmpty()) {
            showWarning(this, QStringLiteral("信息输入有误,请检查。"));
            return;
        }
    }
    if (!m_clickedRowid)
        return;
    const QString &employeeId = m_texts[int(RC::Id)];
    bool saved = false;
    try {
        // Changing to the id of another row would make two rows of one employee: refused,
        // fields kept.
        if (employeeId != m_keyId && rosterTable().contains({{RC::Id, employeeId}}, m_clickedRowid)) {
            showWarning(this, QStringLiteral("已存在此员工记录,不可重复添加."));
            return;
        }
        saved = rosterTable().update(*m_clickedRowid, m_texts) == 1;
    } catch (const CppSQLite3Exception &e) {
        // Locked by another program: said, and the fields stay as typed for another try.
        // Any other failure reads as not saved.
        if (e.busy()) {
            showWarning(this, rosterFailureMessage(e));
            return;
        }
    }
    if (saved) {
        const int row = rowOf(*m_clickedRowid);
        for (int column = 0; row >= 0 && column < m_texts.size(); ++column)
            rosterList()->setItemText(row, column, m_texts[column]);
        showInformation(this, QStringLiteral("保存成功"));
    } else {
        // The row is gone, or the storage failed: the list row stays as it was.
        showWarning(this, QStringLiteral("保存失败"));
    }
    onCancel();
}

void CDlgProxyRoster::onCancel()
{
    m_texts = QStringList(int(RC::Count));
    enableItem(IDC_EMPLOYEE_ID, true);
    m_clickedRowid.reset();
    updateData(false);
}

// Deletes exactly the selected rows; a storage failure deletes none, quietly unless another
// program holds the roster locked. Deleting ends the editing as 取消 does, so that no later
// 修改 writes into a row now gone.
void CDlgProxyRoster::onDelete()
{
    if (rosterList()->selectedCount() == 0)
        return;
    int deleted = 0;
    try {
        deleted = deleteSelectedRows();
    } catch (const CppSQLite3Exception &e) {
        if (e.busy())
            showWarning(this, rosterFailureMessage(e));
        return;
    }
    if (deleted == 0)
        return;
    onCancel();
    enableItem(IDC_DELETE, false);
    load();
}
