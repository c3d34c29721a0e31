#pragma once
// The rows of a batch list, and of every other list of the window: texts per row and
// column, stored compactly so that 100,000 rows cost little more than their text. Each
// row is one string holding its cell count, the cell lengths and the cell texts; rows may
// hold fewer cells than there are columns (the missing cells are empty).

#include "batch/compact_rows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <optional>
#include <span>
#include <vector>

// A frozen copy of a list's rows that another thread may read while the list changes;
// the row texts are shared with the list, not copied.
class ListRowsSnapshot {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int cellCount(int row) const;  // the cells the row holds, which may be fewer than the columns
    QStringView cell(int row, int column) const;

private:
    friend class BatchListModel;
    std::vector<QString> m_rows;
    std::vector<QString> m_marks;  // empty, or one text per row
    int m_markedRows = 0;

    void dropMarks();
    void announceMarks(int first, int last);
};

class BatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role that reads true on every cell of a marked row; a view chooses how a mark looks.
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit BatchListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Columns: format is the horizontal alignment of the header and the cells.
    int insertListColumn(int column, const QString &header, Qt::Alignment format);
    QString columnHeader(int column) const;
    Qt::Alignment columnFormat(int column) const;

    // Rows. Out-of-range rows or columns read as empty and are ignored when written.
    int insertItem(int row, const QString &firstText);
    void setItemText(int row, int column, const QString &text);
    QString itemText(int row, int column) const;
    QStringView itemTextView(int row, int column) const;  // valid until the row changes
    // The first cells.size() cells of a row in one pass, as views valid until the row
    // changes; cells the row does not hold read as empty.
    void rowTextViews(int row, std::span<QStringView> cells) const;
    QStringList rowTexts(int row) const;
    ListRowsSnapshot snapshot() const;
    bool deleteItem(int row);
    void deleteAllItems();

    // Bulk changes, one notification each.
    void appendRows(std::vector<QStringList> rows);
    void appendRows(CompactRows rows);  // taken whole, not packed again
    // Appends copies of the given rows of source (any order, all in range) with their marks;
    // the row texts are shared with source, not copied.
    void appendRowsOf(const BatchListModel &source, const std::vector<int> &rows);
    void replaceRows(std::vector<QStringList> rows);
    void replaceRows(CompactRows rows);
    // rows: ascending, without duplicates, all in range. Returns true when the change
    // was announced as a model reset (scattered rows) rather than as row removals.
    bool removeSortedRows(const std::vector<int> &rows);

    // Marks: why an entry needs a second look, one text per row (empty: not marked), read as
    // the row's tooltip and its MarkRole. A mark moves with its row; writing a cell of a row
    // drops the row's mark, and replacing or emptying the list drops all marks. marks has one
    // text per row.
    void setRowMarks(std::vector<QString> marks);
    QString rowMark(int row) const;
    int markedRowCount() const { return m_markedRows; }
    // The first marked row after `after`, going round to the top; -1 when none is marked.
    int nextMarkedRow(int after) const;

    // Undo, off until enabled: the changes of rows made within one turn of the event loop,
    // or while a hold lasts, are one step, whatever their size; the last kUndoSteps steps are
    // kept. A step keeps only the rows it replaced, shared with the list, not copied. Marks
    // come back with their rows; a change of marks alone is no step.
    static constexpr size_t kUndoSteps = 100;
    void setUndoEnabled(bool enabled);
    // While held, changes over many turns (rows arriving one message each) make one step.
    void holdUndoStep(bool hold);
    bool canUndo() const;
    bool canRedo() const;
    // False when there was nothing to take back or to do again.
    bool undo();
    bool redo();
    // Forgets every step, the open one included: what the list holds now is where undo stops.
    void clearUndo();

private:
    // The rows [position, position + length) of the list stand where rows (and their marks,
    // none when empty) stood before.
    struct UndoStep {
        size_t position = 0;
        size_t length = 0;
        std::vector<QString> rows;
        std::vector<QString> marks;
    };
    struct ListState {
        std::vector<QString> rows;
        std::vector<QString> marks;
    };
    // At the top of every change: opens a step (when opens) by keeping the list as it is.
    void beforeChange(bool opens = true);
    void closeUndoStep();
    // Puts the step's rows in place of the rows it names; the step then holds what it replaced.
    void applyStep(UndoStep &step);

    struct Column {
        QString header;
        Qt::Alignment format;
    };
    std::vector<Column> m_columns;
    std::vector<QString> m_rows;
    std::vector<QString> m_marks;  // empty, or one text per row
    int m_markedRows = 0;
    bool m_undoEnabled = false;
    bool m_undoHeld = false;
    std::optional<ListState> m_beforeStep;  // the list when the open step began
    std::deque<UndoStep> m_undo;
    std::deque<UndoStep> m_redo;

    void dropMarks();
    void announceMarks(int first, int last);
};
