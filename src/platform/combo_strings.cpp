#include "platform/combo_strings.h"

#include <QCollator>
#include <QComboBox>
#include <QListView>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringListModel>

namespace {
const char sortedProperty[] = "velmoraSorted";

// One fixed Chinese collation, so the order does not depend on the user's locale.
const QCollator &collator()
{
    static const QCollator instance(QLocale(QLocale::Chinese, QLocale::China));
    return instance;
}
}  // namespace

void setComboSorted(QComboBox *combo, bool sorted)
{
    combo->setProperty(sortedProperty, sorted);
}

bool isComboSorted(const QComboBox *combo)
{
    return combo->property(sortedProperty).toBool();
}

namespace {

// After every item that sorts before or equal to text: equal texts keep their adding order.
int sortedPosition(const QComboBox *combo, const QString &text)
{
    int low = 0, high = combo->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (collator().compare(combo->itemText(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

int addComboString(QComboBox *combo, const QString &text)
{
    const int position = isComboSorted(combo) ? sortedPosition(combo, text) : combo->count();
    if (combo->currentIndex() >= 0) {
        combo->insertItem(position, text);
        return position;
    }
    // Adding an item selects nothing: Qt would select the first item of an empty box
    // (and put its text in an editable box's field), so undo that quietly.
    const QString editText = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->insertItem(position, text);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(editText);
    return position;
}

void setComboStrings(QComboBox *combo, const QStringList &texts)
{
    const QSignalBlocker blocker(combo);
    if (auto *model = qobject_cast<QStringListModel *>(combo->model()); model && model->parent() == combo)
        model->setStringList(texts);
    else
        combo->setModel(new QStringListModel(texts, combo));  // the box deletes the model it owned
    combo->setCurrentIndex(-1);
}

void usePlainComboPopup(QComboBox *combo)
{
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    if (auto *list = qobject_cast<QListView *>(combo->view()))
        list->setUniformItemSizes(true);
    // The box keeps its template size; its size hint need not measure every item either.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}
