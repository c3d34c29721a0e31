/*
 * Runs a page holding one batch list of a given kind: it wires the exchange buttons and a context
 * menu of check, next-marked, undo and redo, and takes keys so F7, F8, undo and redo work wherever
 * the focus is on the page. Checking marks rows through the list model. Imports and session
 * restores go through takeImportedRows, which checks, marks and recounts; undo and redo recount
 * without checking. Exports re-run the check and ask before sending marked rows, ask again when an
 * identical file went out before, and record the export in a history.
 */
#include "pages/batch_page.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/list_totals.h"
#include "batch/row_key_index.h"
#include "check/batch_check.h"
#include "check/batch_kind.h"
#include "check/export_record.h"
#include "check/repeated_payments.h"
#include "exchange/exchange_tables.h"
#include "pages/batch_session.h"
#include "pages/exchange_flow.h"
#include "platform/list_column_widths.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/data_folder.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// What the check could not look at, each on a line of its own after the text.
QString notesAfter(const BatchCheckResult &result)
{
    // Each note is preceded by a line feed, so a result with no notes adds nothing.
    QString notes;
    for (const QString &note : uncheckedNotes(result))
        notes += u'\n' + note;
    return notes;
}

// "N笔需要核对" and up to three entries with their reasons.
QString markedSummary(const BatchCheckResult &result)
{
    // The count line comes first, then the entries from firstReasons, then any notes.
    return QStringLiteral("%1笔需要核对\n").arg(result.markedRows) + firstReasons(result, 3) + notesAfter(result);
}

}  // namespace

CBatchPage::CBatchPage(const DialogTemplate &dialogTemplate, const BatchPageControls &controls, const BatchKind &kind,
                       QWidget *parent)
    : CDialogEx(dialogTemplate, parent), m_controls(controls), m_kind(kind)
{
    onClicked(m_controls.exportExcel, [this] { onExportExcel(); });
    onClicked(m_controls.importExcel, [this] { onImportExcel(); });
    onClicked(m_controls.exportText, [this] { onExportText(); });
    onClicked(m_controls.importText, [this] { onImportText(); });

    // The keys themselves are taken by keyPressEvent, wherever the focus is on the page;
    // the menu only names them.
    auto *check = new QAction(QStringLiteral("检查本批次\tF7"), this);
    auto *next = new QAction(QStringLiteral("下一笔需核对\tF8"), this);
    auto *undo = new QAction(QStringLiteral("撤销\tCtrl+Z"), this);
    auto *redo = new QAction(QStringLiteral("重做\tCtrl+Y"), this);
    connect(check, &QAction::triggered, this, [this] { onCheckBatch(); });
    connect(next, &QAction::triggered, this, [this] { onNextMarked(); });
    connect(undo, &QAction::triggered, this, [this] { onUndo(false); });
    connect(redo, &QAction::triggered, this, [this] { onUndo(true); });
    // The actions show in the list's right-click menu; the text after the tab only displays the
    // key.
    batchList()->setContextMenuPolicy(Qt::ActionsContextMenu);
    batchList()->addActions({check, next, undo, redo});
    // keepInSession clears what undo recorded once a kept list is restored.
    batchList()->listModel()->setUndoEnabled(true);
}

CBatchPage::~CBatchPage() = default;

CListCtrl *CBatchPage::batchList() const
{
    return itemAs<CListCtrl>(m_controls.list);
}

void CBatchPage::keepInSession(BatchSession &session)
{
    // The session holds the list under the kind's exchange base name and calls back with rows to
    // restore; they take the same path as an import, so the check, marks and totals are redone.
    session.keep(QString::fromUtf16(m_kind.exchange.baseName), batchList()->listModel(),
                 [this](std::vector<QStringList> &&rows) {
                     takeImportedRows(CompactRows(std::move(rows)));
                     afterImport();
                     // Undo goes back no further than the lists the program started with.
                     batchList()->listModel()->clearUndo();
                 });
}

void CBatchPage::setEntryKeys(EntryKeys keys)
{
    m_keys = std::move(keys);
}

// True when the focus is one of the listed controls or inside one, so a field within a compound
// control counts; a null focus matches nothing.
bool CBatchPage::focusIn(const QWidget *focus, const std::vector<int> &ids) const
{
    for (int id : ids) {
        const QWidget *control = item(id);
        if (focus && control && (control == focus || control->isAncestorOf(focus)))
            return true;
    }
    return false;
}

int CBatchPage::enterButtonFor(const QWidget *focus) const
{
    // Search fields are looked at first, so a control listed in both groups gets the search
    // button.
    if (focusIn(focus, m_keys.searchFields))
        return m_keys.search;
    if (focusIn(focus, m_keys.formFields))
        return m_keys.confirm;
    return -1;
}

// Clicks only an enabled button and says whether it did, so with a disabled button the key falls
// through to the dialog.
bool CBatchPage::clickEnabled(int id)
{
    auto *button = itemAs<QAbstractButton>(id);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void CBatchPage::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so it counts as plain.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // Reached only where the focus does not take the keys itself: an edit field undoes its text.
    const bool undoKey = event->matches(QKeySequence::Undo);
    // Ctrl+Y is taken as redo besides the platform's own redo sequence, which need not be Ctrl+Y.
    const bool redoKey =
        event->matches(QKeySequence::Redo) || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier);
    if (undoKey || redoKey) {
        event->accept();
        // onUndo takes redo as its argument; undo is tested first when a key matches both.
        onUndo(!undoKey);
        return;
    }
    if (plain && (event->key() == Qt::Key_F7 || event->key() == Qt::Key_F8)) {
        event->accept();
        if (event->key() == Qt::Key_F7)
            onCheckBatch();
        else
            onNextMarked();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Escape and Enter are consumed only when they click a button; otherwise the dialog's own
    // handling runs.
    if (plain && event->key() == Qt::Key_Escape && clickEnabled(m_keys.cancel)) {
        event->accept();
        return;
    }
    if (plain && enter && clickEnabled(enterButtonFor(focusWidget()))) {
        event->accept();
        return;
    }
    CDialogEx::keyPressEvent(event);
}

const ListColumns &CBatchPage::columns() const
{
    return m_kind.columns;
}

void CBatchPage::recountTotals(const CListCtrl &list)
{
    // Totals come from the model with the kind's columns; the marked count label is refreshed with
    // them.
    const ListTotals totals = listTotals(*list.listModel(), m_kind.columns);
    m_count = totals.count;
    m_total = totals.total;
    showMarkedCount();
}

BatchCheckResult CBatchPage::checkBatch(const BatchListModel &list)
{
    return m_kind.check(list, nullptr, QString());
}

BatchCheckResult CBatchPage::runBatchCheck()
{
    BatchListModel &list = *batchList()->listModel();
    BatchCheckResult result = checkBatch(list);
    // Repeated payments are merged into the result before the row marks are set from it.
    markRepeatedPayments(result, m_kind, list);
    list.setRowMarks(rowMarks(result, list.rowCount()));
    showMarkedCount();
    return result;
}

void CBatchPage::showMarkedCount()
{
    const int marked = batchList()->listModel()->markedRowCount();
    // The label is emptied when nothing is marked.
    setItemText(m_controls.markedCount, marked > 0 ? QStringLiteral("需核对：%1笔").arg(marked) : QString());
}

void CBatchPage::onCheckBatch()
{
    // An empty list is not checked and shows no notice.
    if (!listHasEntries())
        return;
    const BatchCheckResult result = runBatchCheck();
    QString text = result.markedRows == 0 ? QStringLiteral("本批次检查通过") + notesAfter(result)
                                          : QStringLiteral("本批次有") + markedSummary(result);
    showNotice(this, text);
    // After the notice the selection moves to the next marked row.
    if (result.markedRows > 0)
        onNextMarked();
}

// The list as it was before its last change (or again after it), the whole list on view,
// its totals counted; the marks come back with their rows.
void CBatchPage::onUndo(bool redo)
{
    BatchListModel &list = *batchList()->listModel();
    if (!(redo ? list.canRedo() : list.canUndo()))
        return;
    // The whole list is put on view before the change, and only when there is a step to undo or
    // redo.
    showWholeList();
    if (!(redo ? list.redo() : list.undo()))
        return;
    recountTotals(*batchList());
    updateData(false);
    afterImport();
}

// From the current entry on, going round; the transfer list only while it is on view.
void CBatchPage::onNextMarked()
{
    CListCtrl *list = batchList();
    // Nothing happens while the list is hidden or disabled.
    if (!list->isVisibleTo(this) || !list->isEnabled())
        return;
    const QModelIndex current = list->currentIndex();
    // -1 when nothing is current; a negative answer means no marked row to go to.
    const int row = list->listModel()->nextMarkedRow(current.isValid() ? current.row() : -1);
    if (row < 0)
        return;
    const QModelIndex target = list->model()->index(row, 0);
    // The marked row becomes the only selection, and the focus moves to the list.
    list->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(target);
    list->setFocus();
}

bool CBatchPage::confirmDelete()
{
    return confirmOk(this, QStringLiteral("确定删除此记录吗？"), MessageIcon::Information);
}

bool CBatchPage::listHasEntries() const
{
    return batchList()->itemCount() > 0;
}

void CBatchPage::enableOutputButtons(bool enable)
{
    enableItems({m_controls.print, m_controls.exportExcel}, enable);
}

void CBatchPage::keepColumnWidthsOf(int listId)
{
    // Widths are kept per dialog template and list, under a key like "<template id>-<list id>".
    keepColumnWidths(*itemAs<CListCtrl>(listId), columnWidthsFile(),
                     QStringLiteral("%1-%2").arg(dialogTemplate().id).arg(listId));
}

QString CBatchPage::takeImportedRows(CompactRows &&rows)
{
    batchList()->replaceRows(std::move(rows));
    showWholeList();
    // Check first, then totals: recountTotals also refreshes the marked count label.
    const BatchCheckResult result = runBatchCheck();
    recountTotals(*batchList());
    updateData(false);
    // The return is added to the import message: empty when nothing is marked, otherwise a comma
    // and the marked summary.
    return result.markedRows == 0 ? QString() : QStringLiteral("，其中") + markedSummary(result);
}

bool CBatchPage::confirmReplaceList()
{
    const int entries = batchList()->itemCount();
    // An empty list has nothing to lose, so no question is asked.
    if (entries == 0)
        return true;
    return confirmOk(this, QStringLiteral("导入将替换当前列表中的%1笔记录，是否继续？").arg(entries),
                     MessageIcon::Question, MessageDefault::Cancel);
}

bool CBatchPage::confirmExportMarked()
{
    // Checked afresh: entries typed since the last check, and payments made since, are marked
    // before anything goes out.
    if (listHasEntries())
        runBatchCheck();
    const int marked = batchList()->listModel()->markedRowCount();
    if (marked == 0)
        return true;
    return confirmOk(this, QStringLiteral("本批次有%1笔记录未通过检查，仍要导出吗？").arg(marked),
                     MessageIcon::Question, MessageDefault::Cancel);
}

void CBatchPage::onExportExcel()
{
    if (!confirmExportMarked())
        return;
    // The callback decides, for the file written, whether the export stands; recordExport ignores
    // an empty path.
    recordExport(exportWorkbook(this, m_kind.exchange, *batchList()->listModel(),
                                [this](const QString &written) { return keepUnlessSentBefore(written); }));
}

// A failed import leaves the list as it was, so the labels keep counting it.
void CBatchPage::onImportExcel()
{
    if (!confirmReplaceList())
        return;
    importWorkbook(this, m_kind.exchange, [this](CompactRows &&rows) { return takeImportedRows(std::move(rows)); });
    // afterImport runs even when the import was refused or failed.
    afterImport();
}

void CBatchPage::onExportText()
{
    if (!confirmExportMarked())
        return;
    recordExport(exportText(this, m_kind.exchange, *batchList()->listModel(),
                            [this](const QString &written) { return keepUnlessSentBefore(written); }));
}

bool CBatchPage::keepUnlessSentBefore(const QString &written)
{
    // Only an earlier export of identical content raises the question, with its date shown as
    // yyyy-MM-dd.
    const std::optional<ExportRecord> earlier = earlierExportOfFile(written);
    if (!earlier)
        return true;
    return confirmOk(this,
                     QStringLiteral("此文件与%1导出的文件内容相同，仍要导出吗？")
                         .arg(earlier->time.toString(QStringLiteral("yyyy-MM-dd"))),
                     MessageIcon::Question, MessageDefault::Cancel);
}

// A history that cannot be written is said once; the file written stands.
void CBatchPage::recordExport(const QString &path)
{
    if (path.isEmpty())
        return;
    // An empty answer means the history was written.
    const QString failure = recordInHistory(m_kind, *batchList()->listModel(), path);
    if (!failure.isEmpty())
        showWarning(this, failure);
}

void CBatchPage::onImportText()
{
    if (!confirmReplaceList())
        return;
    // Text import takes the list's column count rather than the kind's exchange tables.
    importText(this, batchList()->columnCount(),
               [this](CompactRows &&rows) { return takeImportedRows(std::move(rows)); });
    afterImport();
}
