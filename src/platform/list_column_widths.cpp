#include "platform/list_column_widths.h"

#include "platform/list_ctrl.h"

#include <QHeaderView>
#include <QSettings>

#include <memory>

void keepColumnWidths(CListCtrl &list, const QString &settingsFile, const QString &key)
{
    const QString settingsKey = QStringLiteral("columns/") + key;
    const int kept = list.columnCount() - 1;  // the last column fills the rest
    // Changes are written by QSettings itself soon after, and when the list goes at the latest.
    auto settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    const QStringList stored = settings->value(settingsKey).toStringList();
    for (int column = 0; column < kept && column < stored.size(); ++column) {
        bool ok = false;
        const int width = stored[column].toInt(&ok);
        if (ok && width > 0)
            list.setColumnWidth(column, width);
    }

    QStringList widths;
    for (int column = 0; column < kept; ++column)
        widths << QString::number(list.columnWidth(column));
    QObject::connect(list.horizontalHeader(), &QHeaderView::sectionResized, &list,
                     [settings, settingsKey, kept, widths](int column, int, int width) mutable {
                         if (column >= kept)
                             return;
                         widths[column] = QString::number(width);
                         settings->setValue(settingsKey, widths);
                     });
}
