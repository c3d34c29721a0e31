#pragma once
// The batch-transfer page (CDlgPayment): entry form, transfer list, totals and the search row.

#include "check/transfer_record.h"
#include "pages/batch_page.h"
#include "storage/cpp_sqlite3_db.h"
#include "transfer/entry_search.h"

#include <QStringList>

#include <optional>

class CListCtrl;

class CDlgPayment : public CBatchPage {
    Q_OBJECT
public:
    // Control numbers of dialog 129 that the page and its tests use by name.
    enum {
        IDC_TRANSFER_LIST = 1001,
        IDC_ACCOUNT = 1002,
        IDC_ACCOUNT_NAME = 1003,
        IDC_HEADOFFICE_NAME = 1004,
        IDC_HEADOFFICE_NO = 1005,
        IDC_BRANCH_NAME = 1006,
        IDC_BRANCH_NO = 1007,
        IDC_NEW = 1008,
        IDC_MODIFY = 1009,
        IDC_DELETE = 1010,
        IDC_IMPORT_TEXT = 1011,
        IDC_IMPORT_EXCEL = 1012,
        IDC_ADD_TO_ROSTER = 1013,
        IDC_OPEN_ROSTER = 1014,
        IDC_CONFIRM = 1015,
        IDC_CANCEL = 1016,
        IDC_PRINT = 1017,
        IDC_EXPORT_TEXT = 1018,
        IDC_EXPORT_EXCEL = 1019,
        IDC_CURRENCY = 1020,
        IDC_BANK_SAME = 1021,
        IDC_BANK_OTHER = 1022,
        IDC_AMOUNT = 1023,
        IDC_PURPOSE = 1024,
        IDC_PAYEE_COMPANY = 1025,
        IDC_PAYEE_PERSON = 1026,
        IDC_RESULT_LIST = 1027,
        IDC_SEARCH_ACCOUNT = 1030,
        IDC_SEARCH_NAME = 1031,
        IDC_SEARCH_AMOUNT = 1032,
        IDC_SEARCH_TEXT = 1033,
        IDC_SEARCH = 1036,
        IDC_RETURN = 1037,
        IDC_MODE_REALTIME = 1038,
        IDC_MODE_NORMAL = 1039,
        IDC_MODE_URGENT = 1040,
        IDC_CAPITALS = 1041,
        IDC_COUNT = 1042,
        IDC_TOTAL = 1043,
        IDC_RESULT_NOTE = 1044,
        IDC_MATCH_EXACT = 1045,
        IDC_MATCH_PARTIAL = 1046,
        IDC_AMOUNT_LOWER = 1047,
        IDC_AMOUNT_UPPER = 1048,
        IDC_AMOUNT_DASH = 1049,
        IDC_MARKED = 1050,
        IDC_QUERY_ACCOUNT = 1074,
        IDC_QUERY_HEADOFFICE = 1075,
        IDC_QUERY_BRANCH = 1076,
    };

    explicit CDlgPayment(QWidget *parent = nullptr);
    ~CDlgPayment() override;

    // The page's own handle of the bank directory, opened at initialisation.
    CppSQLite3DB &directoryDatabase();

    bool onInitDialog() override;
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override;

    CListCtrl *transferList() const;
    CListCtrl *resultList() const;

protected:
    void doDataExchange(bool save) override;
    void afterImport() override;
    void showWholeList() override;
    BatchCheckResult checkBatch(const BatchListModel &list) override;

private:
    // Entry operations on the page's texts.
    bool checkEntry();                 // false after showing the first failing check
    void writeEntryRow(int position);  // -1 appends a row to the transfer list
    void loadEntryFromRow(CListCtrl *list, int row);
    int findEntry() const;  // by account and purpose in the transfer list

    // Page states.
    void browseState();
    void entryState();

    void onNew();
    void onConfirm();
    void onModify();
    void onDelete();
    void deleteFromResultList();
    void deleteFromTransferList();
    void onCancel();
    void onBankSame();
    void onBankOther();
    void onMode(int mode);
    void onPayeeKind(int id);
    void onAmountFocusLost();
    void onListClick(CListCtrl *list);
    void onSearch();
    void runSearch();  // with the texts as the page holds them
    void onReturn();
    // The result list while a search result is on view, else the transfer list.
    CListCtrl *listOnView() const;
    // Shows the entry at position among the results on view when their search finds it.
    void showInResultsIfFound(int position);
    void onSearchColumn(int id);
    void onPrint();
    void onMatchKind(int id);
    void enableOutputButtonsWithEntries();
    void onQueryHeadOffice();
    void onQueryBranch();
    bool hasBankDirectory();
    void runBankQuery(const QString &key);
    // 更新银行目录… and 恢复原目录 in the transfer list's menu.
    void addDirectoryCommands();
    void afterDirectoryChange();
    void showSearchText();
    void showAmountInputs(bool range);
    void clearBankTexts();
    void clearEntryTexts();
    void forgetSelection();
    int selectedEntryPosition() const;

    // The transfer-account roster (transfer_page_roster.cpp): saving the entry to it,
    // filling the entry from it, and the roster page's requests, which name rows by rowid.
    void onSaveToRoster();
    void onQueryRosterByAccount();
    void onRosterNewPayee();
    void onRosterEditPayee(qint64 rowid);
    const RosterTableLayout &rosterLayout() const override;
    std::vector<int> entryKeyColumns() const override;
    void takeRosterRow(const QStringList &cells) override;
    void finishRosterTakeOver() override;
    void startRosterEdit(qint64 rowid);
    void endRosterEdit();

    CppSQLite3DB m_directoryDb;
    QString m_directoryFailure;  // why VLM.WDB could not be opened, for the batch check

    // The page's texts, exchanged with the fields.
    TransferEntry m_entry;
    QString m_capitals;
    QString m_searchText;
    QString m_lowerAmount;
    QString m_upperAmount;
    // The search whose result list is on view.
    EntrySearch m_shownSearch;

    // The entry loaded by the last selection: its cells and where it stood, so that
    // "修改" rewrites exactly that entry whatever the fields hold by then.
    QStringList m_selectedCells;
    int m_selectedPosition = -1;   // in the transfer list
    int m_selectedResultRow = -1;  // in the result list, when loaded from there

    // Roster-edit mode: the roster row that "保存账户信息" writes.
    std::optional<qint64> m_rosterEditRowid;
    // During a take-over of roster rows: the search text of its last accepted row,
    // searched once after the last row.
    std::optional<QString> m_takeOverSearchText;
};
