#pragma once
// Column widths the user sets (dragging a divider, double-clicking it) are kept per list
// across runs, in a settings file under the list's key. The last column fills the rest of
// the view and is not kept.

#include <QString>

class CListCtrl;

// Gives the list's columns the widths kept under key (call once its columns exist) and
// keeps every later change of them.
void keepColumnWidths(CListCtrl &list, const QString &settingsFile, const QString &key);
