/*
 * Runs the bank lookup. The constructor wires each control's click. onInitDialog enables the
 * head-office pair or the branch pair by m_mode and fills that pair with the matches for m_key.
 * onOK copies the four list texts into the fields the getters return. The update and restore
 * buttons replace the directory through the shared flow, set m_directoryChanged and refill the
 * same pair. A click in a name list or its number list selects the same position in the other.
 */
#include "transfer/bank_query_dialog.h"

#include "check/transfer_record.h"
#include "directory/bank_directory_queries.h"
#include "platform/combo_strings.h"
#include "platform/prompts.h"
#include "transfer/bank_query_dialog_template.h"
#include "transfer/directory_update_flow.h"

#include <QComboBox>

CBankQueryDlg::CBankQueryDlg(CppSQLite3DB *directory, const QString &key, int mode, QWidget *parent)
    : CDialogEx(bankQueryDialogTemplate(), parent), m_mode(mode), m_key(key), m_directory(directory)
{
    // All four lists get the plain popup, including the pair the mode leaves disabled.
    for (int id : {IDC_HEADOFFICE_NAMES, IDC_HEADOFFICE_NOS, IDC_BRANCH_NAMES, IDC_BRANCH_NOS})
        usePlainComboPopup(itemAs<QComboBox>(id));
    onClicked(IDC_HEADOFFICE_NAMES, [this] { mirrorSelection(IDC_HEADOFFICE_NAMES, IDC_HEADOFFICE_NOS); });
    onClicked(IDC_HEADOFFICE_NOS, [this] { mirrorSelection(IDC_HEADOFFICE_NOS, IDC_HEADOFFICE_NAMES); });
    onClicked(IDC_BRANCH_NAMES, [this] { mirrorSelection(IDC_BRANCH_NAMES, IDC_BRANCH_NOS); });
    onClicked(IDC_BRANCH_NOS, [this] { mirrorSelection(IDC_BRANCH_NOS, IDC_BRANCH_NAMES); });
    onClicked(IDOK, [this] { onOK(); });
    onClicked(IDCANCEL, [this] { endDialog(IDCANCEL); });
    // The refill runs only when the flow reports the directory replaced, so a cancelled or refused
    // update leaves the lists as they were.
    onClicked(IDC_UPDATE_DIRECTORY, [this] {
        if (updateBankDirectory(this, *m_directory))
            afterDirectoryChange();
    });
    onClicked(IDC_RESTORE_DIRECTORY, [this] {
        if (restoreBankDirectory(this, *m_directory))
            afterDirectoryChange();
    });
}

CBankQueryDlg::~CBankQueryDlg() = default;

void CBankQueryDlg::doDataExchange(bool save)
{
    ddxText(save, IDC_HEADOFFICE_NAMES, m_headOfficeName);
    ddxText(save, IDC_HEADOFFICE_NOS, m_headOfficeNO);
    ddxText(save, IDC_BRANCH_NAMES, m_branchName);
    ddxText(save, IDC_BRANCH_NOS, m_branchNO);
}

bool CBankQueryDlg::onInitDialog()
{
    CDialogEx::onInitDialog();
    // For example, ModeRealTime enables 1076 and 1077 and disables 1078 and 1079, and any other
    // mode does the reverse; fill then lists into the enabled pair only, so the other pair stays
    // empty.
    const bool headOffices = m_mode == ModeRealTime;
    enableItem(IDC_BRANCH_NAMES, !headOffices);
    enableItem(IDC_BRANCH_NOS, !headOffices);
    enableItem(IDC_HEADOFFICE_NAMES, headOffices);
    enableItem(IDC_HEADOFFICE_NOS, headOffices);
    fill();
    return true;
}

void CBankQueryDlg::afterDirectoryChange()
{
    m_directoryChanged = true;
    fill();
}

void CBankQueryDlg::fill()
{
    if (m_mode == ModeRealTime)
        fillBanks();
    else
        fillBranches();
}

void CBankQueryDlg::fillBanks()
{
    fillLists(IDC_HEADOFFICE_NAMES, IDC_HEADOFFICE_NOS, findHeadOffices(*m_directory, m_key));
}

void CBankQueryDlg::fillBranches()
{
    fillLists(IDC_BRANCH_NAMES, IDC_BRANCH_NOS, findBranches(*m_directory, m_key));
}

// Both lists get their items in one step. The first pair is preselected after a
// complete read; a failed read keeps the rows read before it, selects nothing and
// says why, so that it does not pass for "no match".
void CBankQueryDlg::fillLists(int namesId, int numbersId, const DirectoryMatches &matches)
{
    setComboStrings(itemAs<QComboBox>(namesId), matches.names);
    setComboStrings(itemAs<QComboBox>(numbersId), matches.numbers);
    if (matches.error) {
        showWarning(this, matches.error->message());
        return;
    }
    if (!matches.names.isEmpty()) {
        setCurSel(namesId, 0);
        setCurSel(numbersId, 0);
    }
}

void CBankQueryDlg::mirrorSelection(int from, int to)
{
    const int position = curSel(from);
    // -1 means no selection, so the partner list keeps what it showed.
    if (position != -1)
        setCurSel(to, position);
}

void CBankQueryDlg::onOK()
{
    // The combo texts must reach the fields before the dialog ends, because the getters are read
    // after doModal returns.
    updateData(true);
    endDialog(IDOK);
}
