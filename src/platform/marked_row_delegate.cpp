#include "platform/marked_row_delegate.h"

#include "batch/batch_list_model.h"

#include <QIcon>
#include <QPixmap>

QColor MarkedRowDelegate::tint()
{
    return QColor(255, 228, 214);
}

QColor MarkedRowDelegate::sign()
{
    return QColor(214, 64, 24);
}

void MarkedRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(BatchListModel::MarkRole).toBool())
        return;
    // Selection paints over the tint, never over the sign, so a marked row stays
    // recognisable and its text keeps the colours of the selection.
    option->backgroundBrush = tint();
    if (index.column() != 0)
        return;
    QPixmap pixmap(option->decorationSize);
    pixmap.fill(sign());
    // The same pixmap for a selected row: the style would otherwise blend it with the
    // selection's colour.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    option->icon = icon;
    option->features |= QStyleOptionViewItem::HasDecoration;
}
