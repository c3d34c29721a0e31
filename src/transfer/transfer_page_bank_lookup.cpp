// The transfer page's two bank lookups: "查询" beside the head-office name and beside
// the branch name, each running the lookup dialog and taking its four texts; and the
// directory's update and restore from the transfer list's menu.

#include "check/batch_check.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"
#include "transfer/bank_query_dialog.h"
#include "transfer/directory_update_flow.h"
#include "transfer/transfer_page.h"

#include <QAction>

void CDlgPayment::onQueryHeadOffice()
{
    updateData(true);
    if (!hasBankDirectory())
        return;
    if (m_entry.transferMode != ModeRealTime)
        return;
    runBankQuery(m_entry.headOfficeName);
}

void CDlgPayment::onQueryBranch()
{
    updateData(true);
    if (!hasBankDirectory())
        return;
    if (m_entry.transferMode == ModeRealTime)
        return;
    if (m_entry.branchName.isEmpty()) {
        showNotice(this, QStringLiteral("请在开户网点填写查询条件"));
        return;
    }
    runBankQuery(m_entry.branchName);
}

// The directory counts as missing when its head-office table is, and also when the
// table cannot even be asked for (VLM.WDB failed to open; that was shown at start).
bool CDlgPayment::hasBankDirectory()
{
    bool present = false;
    try {
        present = m_directoryDb.hasTable(QStringLiteral("VELM_BANK"));
    } catch (const CppSQLite3Exception &) {
        present = false;
    }
    if (!present)
        showNotice(this, QStringLiteral("无可查询银行信息"));
    return present;
}

// "确定" replaces all four bank texts: the other lookup's two become empty.
void CDlgPayment::runBankQuery(const QString &key)
{
    CBankQueryDlg dialog(&m_directoryDb, key, m_entry.transferMode, this);
    const int closedWith = dialog.doModal();
    if (dialog.directoryChanged())
        afterDirectoryChange();
    if (closedWith != IDOK)
        return;
    m_entry.headOfficeName = dialog.headOfficeName();
    m_entry.headOfficeNO = dialog.headOfficeNO();
    m_entry.branchName = dialog.branchName();
    m_entry.branchNO = dialog.branchNO();
    updateData(false);
}

// Reachable whatever the entry holds: the lookup dialog opens only for a mode and a key
// it can look up.
void CDlgPayment::addDirectoryCommands()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    auto *update = new QAction(QStringLiteral("更新银行目录…"), this);
    auto *restore = new QAction(QStringLiteral("恢复原目录"), this);
    connect(update, &QAction::triggered, this, [this] {
        if (updateBankDirectory(this, m_directoryDb))
            afterDirectoryChange();
    });
    connect(restore, &QAction::triggered, this, [this] {
        if (restoreBankDirectory(this, m_directoryDb))
            afterDirectoryChange();
    });
    transferList()->addActions({separator, update, restore});
}

// Marks set against the old directory (an unknown clearing number, a name that differs)
// are taken again from the new one.
void CDlgPayment::afterDirectoryChange()
{
    if (listHasEntries())
        runBatchCheck();
}
