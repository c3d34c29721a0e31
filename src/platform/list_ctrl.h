#pragma once
// Report-style list control over QTableView: rows of texts held in one table model.
// No per-cell widgets; built for 100,000 rows.

#include "batch/compact_rows.h"

#include <QStringList>
#include <QTableView>

#include <span>
#include <vector>

class BatchListModel;
struct ListColumn;
struct ListColumns;

class CListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CListCtrl(QWidget *parent = nullptr);
    ~CListCtrl() override;

    // Columns. format: Qt::AlignLeft / AlignHCenter / AlignRight; width in pixels.
    int insertColumn(int column, const QString &header, Qt::Alignment format, int width);
    int columnCount() const;
    QString columnHeader(int column) const;
    // Column numbers in display order, after the user dragged headers.
    std::vector<int> columnOrder() const;
    // Widens the last displayed column to fill the rest of the view (and keeps it so on resize),
    // after the cut columns took what they need of it (ColumnFit).
    void autoSizeLastColumn();
    // Inserts the columns of a column table in order, the last one filling the rest of the view.
    void insertColumns(const ListColumns &columns);
    void insertColumns(std::span<const ListColumn> columns);

    // Rows. insertItem makes a row whose first cell is text and the others empty; returns its index.
    int itemCount() const;
    int insertItem(int row, const QString &text);
    void setItemText(int row, int column, const QString &text);
    QString itemText(int row, int column) const;
    QStringList rowTexts(int row) const;
    bool deleteItem(int row);
    void deleteAllItems();

    // Bulk operations: one model reset or one insert notification for many rows.
    void appendRows(std::vector<QStringList> rows);
    // Appends copies of rows of another list with the same columns, sharing their text.
    void appendRowsOf(const CListCtrl &source, const std::vector<int> &rows);
    void replaceRows(std::vector<QStringList> rows);
    void replaceRows(CompactRows rows);
    void removeRows(std::vector<int> rows);  // any order; duplicates ignored
    void removeSelectedRows();

    // Selection: selected rows in ascending order.
    std::vector<int> selectedRows() const;
    int selectedCount() const;
    void selectRow(int row, bool select = true);
    void clearSelection();
    // First selected row after 'after' (-1 starts from the top), -1 when none.
    int nextSelected(int after = -1) const;

    BatchListModel *listModel() const;

    // The tooltip of a cell: the model's tooltip for it or its row when it gives one,
    // otherwise the cell's whole text when the column is too narrow to show it; else empty.
    QString cellToolTip(const QModelIndex &index) const;

protected:
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

signals:
    void itemClicked(int row);    // a row was clicked (also when the click selects nothing new)
    void selectionChangedRows();  // the set of selected rows changed
};
