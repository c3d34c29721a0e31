#pragma once
// What both list pages share: the batch list set up from its column table, the count and
// total texts, the question of 删除, the enabling of 打印 and 导出Excel, the four file
// buttons, which go through the one exchange flow, and the batch check with its marks
// (F7 or the list's menu "检查本批次"; F8 goes to the next marked entry); undo and redo of
// the list's changes; and the roster rows taken over into the list.

#include "batch/compact_rows.h"
#include "platform/dialog_ex.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class BatchSession;
class CListCtrl;
class CppSQLite3DB;
class BatchListModel;
class RowKeyIndex;
struct BatchCheckResult;
struct BatchKind;
struct ListColumns;
struct RosterTableLayout;

// The keys of the entry form: Esc clicks 取消 while it is enabled (an entry is being typed or
// an entry is loaded); Enter clicks 确定 from a field of the form and 查询 from the search
// row, each only while enabled. -1 and an empty list stand for none.
struct EntryKeys {
    int confirm = -1;
    int cancel = -1;
    std::vector<int> formFields;
    int search = -1;
    std::vector<int> searchFields;
};

// The controls that make a page a list page.
struct BatchPageControls {
    int list;         // the batch list
    int print;        // 打印
    int exportExcel;  // 导出Excel
    int importExcel;  // 导入Excel
    int exportText;   // 导出文本
    int importText;   // 导入文本
    int markedCount;  // the label that counts the entries the batch check marked
};

class CBatchPage : public CDialogEx {
    Q_OBJECT
public:
    CListCtrl *batchList() const;
    // The main window lends its roster database before it creates the page.
    void setRosterDatabase(CppSQLite3DB *db);
    // Keeps the batch list in the session under the list's name; call once the page exists.
    void keepInSession(BatchSession &session);

protected:
    CBatchPage(const DialogTemplate &dialogTemplate, const BatchPageControls &controls, const BatchKind &kind,
               QWidget *parent);
    ~CBatchPage() override;

    const ListColumns &columns() const;

    // The count and total texts from a list with the page's columns; the label of marked
    // entries from the batch list.
    void recountTotals(const CListCtrl &list);

    // The page's batch check of its list, without showing anything: the kind's check without
    // a bank directory. A page whose kind reads the directory gives its own.
    virtual BatchCheckResult checkBatch(const BatchListModel &list);
    // Checks the batch list, marks its entries and shows their count; the result.
    BatchCheckResult runBatchCheck();
    // Asks "确定删除此记录吗？" with OK and Cancel; true on OK.
    bool confirmDelete();
    bool listHasEntries() const;
    // Enables or disables 打印 and 导出Excel.
    void enableOutputButtons(bool enable);
    // Keeps the column widths of a list of the page across runs; call once its columns exist.
    void keepColumnWidthsOf(int listId);

    // The page's own step after an import, whatever its result; the list and the texts
    // already show the imported entries when it succeeded.
    virtual void afterImport() {}
    // Puts the whole batch list on view in place of any narrower view of it; an import
    // calls it before the labels count the new list.
    virtual void showWholeList() {}
    // Esc anywhere but in an entry goes on to the main window, which asks before closing.
    void setEntryKeys(EntryKeys keys);

    void keyPressEvent(QKeyEvent *event) override;

    // Takes the roster row (by rowid) over into the batch list through the page's own 确定
    // rules and messages; a row gone or unreadable adds nothing. Rows that arrive one after
    // another, a message each, share one index of the list's keys, and the page finishes once
    // after the last of them.
    void takeOverRosterRow(qint64 rowid);
    bool takingOverRoster() const { return m_takeOverKeys != nullptr; }
    // During a take-over, whether the list holds an entry with these key texts.
    bool listedDuringTakeOver(std::initializer_list<QStringView> keys);
    // The page's parts of a take-over: its roster, the list columns that name an entry once,
    // one row through 确定, and the step after the last row.
    virtual const RosterTableLayout &rosterLayout() const = 0;
    virtual std::vector<int> entryKeyColumns() const = 0;
    virtual void takeRosterRow(const QStringList &cells) = 0;
    virtual void finishRosterTakeOver() = 0;

    CppSQLite3DB *m_rosterDb = nullptr;
    // The texts of the count and total labels.
    QString m_count = QStringLiteral("0");
    QString m_total = QStringLiteral("0.00");

private:
    void onExportExcel();
    void onImportExcel();
    void onExportText();
    void onImportText();
    // Asks before a file goes out whose bytes went out before (Cancel the default); true to
    // go on.
    bool keepUnlessSentBefore(const QString &written);
    // Enters the file just written (none when path is empty) in the export history.
    void recordExport(const QString &path);
    // Takes the entries in and checks them; what the success message adds about marks.
    QString takeImportedRows(CompactRows &&rows);
    // Asks before an import replaces a list that holds entries; true to go on.
    bool confirmReplaceList();
    // Checks the batch and asks before one with marked entries is exported; true to go on.
    bool confirmExportMarked();
    void onCheckBatch();
    void onNextMarked();
    // 撤销 (Ctrl+Z) and 重做 (Ctrl+Y, Ctrl+Shift+Z) of the batch list's changes.
    void onUndo(bool redo);
    void showMarkedCount();
    // The button Enter clicks with the focus in focus; -1 for none.
    int enterButtonFor(const QWidget *focus) const;
    // True when focus is one of the controls or inside it (the edit of a combo box).
    bool focusIn(const QWidget *focus, const std::vector<int> &ids) const;
    // Clicks the button when it is enabled; true when it did.
    bool clickEnabled(int id);

    BatchPageControls m_controls;
    const BatchKind &m_kind;
    EntryKeys m_keys;
    // The list's keys while a take-over of roster rows lasts; null otherwise.
    std::unique_ptr<RowKeyIndex> m_takeOverKeys;
};
