#pragma once
// A dialog's table of controls as data, and the conversion of dialog units to pixels.

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

enum class ControlKind {
    PushButton,
    DefPushButton,
    Label,  // static text, left-aligned unless a style says otherwise
    GroupBox,
    Edit,               // single-line edit
    ComboDropDownList,  // drop-down list: no editable text
    ComboDropDown,      // drop-down with editable text
    RadioButton,
    CheckBox,
    ListView,  // report-style list (CListCtrl)
    TabControl,
    SpinControl,
    Picture,
};

// Style bits of a control; they combine.
enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleDisabled = 1u << 0,
    StyleHidden = 1u << 1,
    StyleSorted = 1u << 2,  // combo box keeps its items sorted when added with addString
    StyleVScroll = 1u << 3,
    StyleMultiSelect = 1u << 4,  // list view: several rows may be selected (otherwise one)
    StyleBorder = 1u << 5,
    StyleDigitsOnly = 1u << 6,  // edit accepts only the digits 0-9
    StyleAutoHScroll = 1u << 7,
    StyleReadOnly = 1u << 8,
    StyleCenter = 1u << 9,  // label text centred
    StyleRight = 1u << 10,  // label text right-aligned
};

// A closed combo box is one edit line high; its template height includes the drop-down list.
constexpr int kComboEditHeightDu = 14;

struct ControlTemplate {
    int id = 0;  // 0 or -1 for controls without a number (labels, group boxes)
    ControlKind kind = ControlKind::Label;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    unsigned styles = StyleNone;
    int radioGroup = 0;  // radio buttons with the same non-zero group number exclude each other
    // Makes the widget instead of the kind's default (for example CAmountEdit for an edit).
    std::function<QWidget *(QWidget *parent)> make;
};

// One line of a template's table of controls; the style, radio group and maker default to none.
ControlTemplate control(int id, ControlKind kind, const QString &text, int x, int y, int cx, int cy,
                        unsigned styles = StyleNone, int radioGroup = 0, std::function<QWidget *(QWidget *)> make = {});

struct DialogTemplate {
    int id = 0;
    QString caption;  // empty for child pages
    QString fontFace = QStringLiteral("MS Shell Dlg");
    int pointSize = 8;
    int cx = 0, cy = 0;                     // dialog units
    bool child = true;                      // child page (no frame) or popup dialog with a caption
    std::vector<ControlTemplate> controls;  // in tab order
    // Popups only: a minimise box; a sizing border with maximise box instead of a fixed size.
    bool minimizeBox = false;
    bool sizable = false;
};

// Fixed base units per template font: "MS Shell Dlg" 8 is 6 x 13 pixels, 9 point is 7 x 15.
struct DialogBaseUnits {
    int x;
    int y;
};
DialogBaseUnits dialogBaseUnits(const QString &fontFace, int pointSize);
QRect dialogUnitsToPixels(const QRect &dialogUnits, DialogBaseUnits base);
QSize dialogUnitsToPixels(const QSize &dialogUnits, DialogBaseUnits base);
