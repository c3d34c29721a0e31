#pragma once
// Adding strings to a combo box that may keep its items sorted.

#include <QString>

class QComboBox;

// Marks a combo box as sorted: addComboString then inserts in collation order.
void setComboSorted(QComboBox *combo, bool sorted);
bool isComboSorted(const QComboBox *combo);
// Adds text (sorted position for a sorted box, otherwise at the end); returns its index.
// The selection stays as it was: adding to a box with no selected item selects nothing.
int addComboString(QComboBox *combo, const QString &text);
