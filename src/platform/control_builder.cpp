/*
 * Turns one template control into a placed Qt widget. buildControl takes the widget from the
 * template's own maker, or else from makeDefault, which picks a Qt or platform widget by kind. It
 * then makes the widget a child of parent and converts the dialog-unit rectangle to pixels,
 * cutting combo boxes to one edit line. Last, it names the widget by its id and applies the style
 * bits through applyStyles, which handles made and default widgets alike.
 */
#include "platform/control_builder.h"

#include "platform/combo_strings.h"
#include "platform/list_ctrl.h"
#include "platform/spin_button_ctrl.h"
#include "platform/tab_ctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// One widget per kind, with text and kind-specific settings taken from the template; kind alone
// decides the class.
QWidget *makeDefault(const ControlTemplate &control, QWidget *parent)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto *button = new QPushButton(control.text, parent);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(control.text, parent);
        Qt::Alignment horizontal = Qt::AlignLeft;
        // When both bits are set, StyleCenter wins over StyleRight.
        if (control.styles & StyleCenter)
            horizontal = Qt::AlignHCenter;
        else if (control.styles & StyleRight)
            horizontal = Qt::AlignRight;
        label->setAlignment(horizontal | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(control.text, parent);
    case ControlKind::Edit: {
        return new QLineEdit(control.text, parent);
    }
    case ControlKind::ComboDropDownList:
    case ControlKind::ComboDropDown: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(control.kind == ControlKind::ComboDropDown);
        // Text typed into an editable combo never becomes a new item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case ControlKind::RadioButton: {
        // Exclusivity is per template group, kept by the dialog, not by Qt's sibling rule.
        auto *radio = new QRadioButton(control.text, parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(control.text, parent);
    case ControlKind::ListView: {
        auto *list = new CListCtrl(parent);
        list->setSelectionMode(control.styles & StyleMultiSelect ? QAbstractItemView::ExtendedSelection
                                                                 : QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlKind::TabControl:
        return new CTabCtrl(parent);
    case ControlKind::SpinControl:
        return new CSpinButtonCtrl(parent);
    case ControlKind::Picture:
        return new QLabel(parent);
    }
    // Reached only by a kind value outside the listed cases.
    return new QWidget(parent);
}

// Styles that hold for a made widget as much as for the default one.
void applyStyles(const ControlTemplate &control, QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // A validator the maker already set is kept; "*" still lets the edit be empty.
        if ((control.styles & StyleDigitsOnly) && !edit->validator())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (control.styles & StyleReadOnly)
            edit->setReadOnly(true);
    }
    // Every combo gets the flag, so a combo without StyleSorted is marked unsorted.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        setComboSorted(combo, control.styles & StyleSorted);
    if (control.styles & StyleDisabled)
        widget->setEnabled(false);
    if (control.styles & StyleHidden)
        widget->setVisible(false);
}

}  // namespace

QWidget *buildControl(const ControlTemplate &control, QWidget *parent, DialogBaseUnits base)
{
    QWidget *widget = control.make ? control.make(parent) : makeDefault(control, parent);
    // A maker may return a widget with no parent or another parent.
    if (widget->parentWidget() != parent)
        widget->setParent(parent);

    // With base 6 x 13, a control at 10, 8 du lands at 15, 13 pixels.
    QRect rect = dialogUnitsToPixels(QRect(control.x, control.y, control.cx, control.cy), base);
    const bool isCombo = control.kind == ControlKind::ComboDropDownList || control.kind == ControlKind::ComboDropDown;
    // The template's cy covers the open list too, so only the closed box's height is used.
    if (isCombo)
        rect.setHeight(dialogUnitsToPixels(QSize(0, kComboEditHeightDu), base).height());
    widget->setGeometry(rect);

    // Id 42 gives "item42"; controls with id 0 or -1 share a name.
    widget->setObjectName(QStringLiteral("item%1").arg(control.id));
    applyStyles(control, widget);
    return widget;
}
