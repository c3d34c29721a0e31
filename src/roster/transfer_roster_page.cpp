/*
 * Wires the transfer roster page's buttons onto the shared roster page. Refresh reloads and delete
 * removes the selected table rows. New, modify and add-transfer only post messages to the main
 * window, and the last two name rows by rowid. The ten columns show VELM_PAYMENT's columns in
 * layout order.
 */
#include "roster/transfer_roster_page.h"

#include "batch/list_columns.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "roster/transfer_roster_page_template.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/roster_failure.h"

#include <array>

namespace {

// One column per column of VELM_PAYMENT, shown exactly as stored.
constexpr std::array<ListColumn, 10> kColumns{{
    centredColumn(u"账号", 120),
    centredColumn(u"账户", 80),
    centredColumn(u"转入银行", 80),
    centredColumn(u"开户行总行", 100),
    centredColumn(u"总号行号", 100),
    centredColumn(u"开户网点", 120),
    centredColumn(u"联行号", 100),
    centredColumn(u"金额", 100),
    centredColumn(u"用途", 80),
    centredColumn(u"转账方式", 50),
}};
// The list must have one column per layout column; a change to either side alone fails to compile.
static_assert(kColumns.size() == size_t(TransferRosterColumn::Count));

}  // namespace

CDlgPaymentRoster::CDlgPaymentRoster(QWidget *parent)
    : CRosterPage(transferRosterPageTemplate(), IDC_ROSTER_LIST, kColumns, transferRosterLayout(), parent)
{
    onClicked(IDC_REFRESH, [this] { refresh(); });
    onClicked(IDC_NEW, [] { postMessage(mainWindow(), UM_ROSTER_NEW_PAYEE, 0, 0); });
    onClicked(IDC_MODIFY, [this] { onEditPayee(); });
    onClicked(IDC_DELETE, [this] { onDelete(); });
    onClicked(IDC_ADD_TRANSFER, [this] { postSelectedRows(UM_ROSTER_ADD_TRANSFER); });
}

CDlgPaymentRoster::~CDlgPaymentRoster() = default;

void CDlgPaymentRoster::onEditPayee()
{
    // Modify acts on the remembered first-selected row, not the current selection, and does
    // nothing when none is remembered.
    if (rememberedRow() >= 0)
        postMessage(mainWindow(), UM_ROSTER_EDIT_PAYEE, 0, qintptr(rowidAt(rememberedRow())));
}

// Deletes exactly the selected rows; a storage failure deletes none and reads as nothing
// deleted, except a roster another program holds locked, which is said as such.
void CDlgPaymentRoster::onDelete()
{
    if (rosterList()->selectedCount() == 0)
        return;
    int deleted = 0;
    try {
        deleted = deleteSelectedRows();
    } catch (const CppSQLite3Exception &e) {
        // Any other failure is caught with deleted still 0, so the user sees "删除失败".
        if (e.busy()) {
            showWarning(this, rosterFailureMessage(e));
            return;
        }
    }
    if (deleted > 0) {
        // The remembered row is dropped before reloading, since the rows it pointed at may be
        // gone.
        forgetRememberedRow();
        load();
        showInformation(this, QStringLiteral("删除成功"));
    } else {
        showWarning(this, QStringLiteral("删除失败"));
    }
}
