#pragma once
// What a screen reader says a control is called: its accessible name, or for a combo box
// (whose name on Linux is its current text) the text of the label it is labelled by,
// without the colon.

#include <QAccessible>
#include <QWidget>

inline QString announcedLabel(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {};
    if (accessible->role() != QAccessible::ComboBox)
        return accessible->text(QAccessible::Name);
    for (const auto &[label, relation] : accessible->relations(QAccessible::Label)) {
        QString text = label->text(QAccessible::Name);
        while (text.endsWith(u':') || text.endsWith(u'：'))
            text.chop(1);
        return text;
    }
    return {};
}
