// The transfer page's two bank lookups: "查询" beside the head-office name and beside
// the branch name, each running the lookup dialog and taking its four texts.

#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"
#include "transfer/bank_query_dialog.h"
#include "transfer/payment_page.h"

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
    if (dialog.doModal() != IDOK)
        return;
    m_entry.headOfficeName = dialog.headOfficeName();
    m_entry.headOfficeNO = dialog.headOfficeNO();
    m_entry.branchName = dialog.branchName();
    m_entry.branchNO = dialog.branchNO();
    updateData(false);
}
