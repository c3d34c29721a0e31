#include "platform/combo_strings.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>

namespace {
const char sortedProperty[] = "velmoraSorted";

// One fixed Chinese collation, so the order does not depend on the user's locale.
const QCollator &collator()
{
    static const QCollator instance(QLocale(QLocale::Chinese, QLocale::China));
    return instance;
}
} // namespace

void setComboSorted(QComboBox *combo, bool sorted)
{
    combo->setProperty(sortedProperty, sorted);
}

bool isComboSorted(const QComboBox *combo)
{
    return combo->property(sortedProperty).toBool();
}

int addComboString(QComboBox *combo, const QString &text)
{
    if (!isComboSorted(combo)) {
        combo->addItem(text);
        return combo->count() - 1;
    }
    // After every item that sorts before or equal to text: equal texts keep their adding order.
    int low = 0, high = combo->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (collator().compare(combo->itemText(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    combo->insertItem(low, text);
    return low;
}
