#pragma once
// How a list shows the marks of the batch check: a tinted background on every cell of a
// marked row and a red sign before its first cell.

#include <QStyledItemDelegate>

class MarkedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The background tint of a marked row's cells.
    static QColor tint();
    // The colour of the sign before a marked row's first cell.
    static QColor sign();

protected:
    // The cell as the model gives it, with the tint and the sign where its row is marked.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
