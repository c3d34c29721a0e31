#include "platform/list_column_widths.h"

#include "platform/column_fit.h"
#include "platform/list_ctrl.h"

#include <QSettings>

#include <memory>

void keepColumnWidths(CListCtrl &list, const QString &settingsFile, const QString &key)
{
    const QString settingsKey = QStringLiteral("columns/") + key;
    const int kept = list.columnCount() - 1;  // the last column fills the rest
    ColumnFit &fit = ColumnFit::install(list);
    // Changes are written by QSettings itself soon after, and when the list goes at the latest.
    auto settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    const QStringList stored = settings->value(settingsKey).toStringList();
    // Only widths the user set are kept; an empty entry leaves its column at its starting width.
    QStringList widths(kept, QString());
    for (int column = 0; column < kept && column < stored.size(); ++column) {
        bool ok = false;
        const int width = stored[column].toInt(&ok);
        // A width equal to the starting one was kept beside another column's (as earlier runs did).
        if (!ok || width <= 0 || width == fit.baseWidth(column))
            continue;
        fit.setUserWidth(column, width);
        widths[column] = stored[column];
    }

    QObject::connect(&fit, &ColumnFit::userWidthChanged, &list,
                     [settings, settingsKey, kept, widths](int column, int width) mutable {
                         if (column >= kept)
                             return;
                         widths[column] = QString::number(width);
                         settings->setValue(settingsKey, widths);
                     });
}
