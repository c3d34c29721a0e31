#include "platform/label_names.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// Kinds a label can name: entry fields, lists and the value texts (numbered labels).
bool nameable(const ControlTemplate &control)
{
    switch (control.kind) {
    case ControlKind::Edit:
    case ControlKind::ComboDropDownList:
    case ControlKind::ComboDropDown:
    case ControlKind::ListView:
    case ControlKind::SpinControl:
        return true;
    case ControlKind::Label:
        return control.id > 0;
    default:
        return false;
    }
}

// The height a control shows on its line.
int shownHeight(const ControlTemplate &control)
{
    const bool combo = control.kind == ControlKind::ComboDropDownList || control.kind == ControlKind::ComboDropDown;
    return combo ? std::min(control.cy, kComboEditHeightDu) : control.cy;
}

// "账号:" and "付款用途：" name "账号" and "付款用途"; mnemonic marks are dropped.
QString nameOf(QString text)
{
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

// The control right of the label whose height spans the label's middle line, nearest first;
// a button or radio button there means the label names none.
const std::pair<const ControlTemplate *, QWidget *> *fieldRightOf(const ControlTemplate &label,
                                                                  const BuiltControls &built)
{
    const int middle2 = 2 * label.y + label.cy;
    const std::pair<const ControlTemplate *, QWidget *> *nearest = nullptr;
    for (const auto &entry : built) {
        const ControlTemplate &c = *entry.first;
        if (&c == &label || c.kind == ControlKind::GroupBox || c.x < label.x + label.cx - 2)
            continue;
        if (2 * c.y > middle2 || 2 * (c.y + shownHeight(c)) < middle2)
            continue;
        if (!nearest || c.x < nearest->first->x)
            nearest = &entry;
    }
    return nearest && nameable(*nearest->first) ? nearest : nullptr;
}

}  // namespace

void nameFieldsByLabels(const BuiltControls &built)
{
    for (const auto &[control, widget] : built) {
        if (control->kind != ControlKind::Label || control->id > 0)
            continue;
        const QString name = nameOf(control->text);
        if (name.isEmpty())
            continue;
        if (const auto *field = fieldRightOf(*control, built)) {
            field->second->setAccessibleName(name);
            auto *label = qobject_cast<QLabel *>(widget);
            if (label && !label->buddy() && (field->second->focusPolicy() & Qt::TabFocus))
                label->setBuddy(field->second);
        }
    }
}
