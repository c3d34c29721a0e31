#pragma once
// Adding strings to a combo box that may keep its items sorted, and giving a
// drop-down list a long list of items.

#include <QString>
#include <QStringList>

class QComboBox;

// Marks a combo box as sorted: addComboString then inserts in collation order.
void setComboSorted(QComboBox *combo, bool sorted);
bool isComboSorted(const QComboBox *combo);
// Adds text (sorted position for a sorted box, otherwise at the end); returns its index.
// The selection stays as it was: adding to a box with no selected item selects nothing.
int addComboString(QComboBox *combo, const QString &text);

// Gives a drop-down list all its items in one step, in the given order, replacing
// those it had; nothing is selected afterwards and no notification is raised.
void setComboStrings(QComboBox *combo, const QStringList &texts);
// For lists of many thousand items: the popup drops down below the box with items of
// one height, instead of opening over the current item, which measures every item.
void usePlainComboPopup(QComboBox *combo);
