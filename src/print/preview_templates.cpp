/*
 * Builds the print preview's three dialog templates, each once on first use and kept in a
 * function-local static. The frame is sizable and can be minimised, and holds two separator lines.
 * The page view is a child inside the frame. The go-to-page dialog has a label, an edit box, a
 * spin control and two buttons.
 */
#include "print/preview_templates.h"

#include <QFrame>

namespace {

// The font face used by all three templates.
const QString kFace = QStringLiteral("宋体");

// A sunken line across the frame: the lines above and below the toolbar.
QWidget *makeSeparatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

DialogTemplate buildFrame()
{
    DialogTemplate t;
    t.id = 227;
    t.caption = QStringLiteral("打印预览");
    t.fontFace = kFace;
    t.pointSize = 9;
    t.cx = 450;
    t.cy = 299;
    t.child = false;
    t.minimizeBox = true;
    t.sizable = true;
    t.controls = {
        control(1115, ControlKind::Label, QString(), 0, 0, 449, 1, StyleNone, 0, makeSeparatorLine),
        control(1116, ControlKind::Label, QString(), 0, 17, 449, 1, StyleNone, 0, makeSeparatorLine),
    };
    return t;
}

DialogTemplate buildView()
{
    DialogTemplate t;
    t.id = 220;
    t.fontFace = kFace;
    t.pointSize = 9;
    t.cx = 450;
    t.cy = 300;
    // A child template, so the view is drawn inside the frame.
    t.child = true;
    return t;
}

DialogTemplate buildGoto()
{
    using K = ControlKind;
    DialogTemplate t;
    t.id = 385;
    t.caption = QStringLiteral("转到页");
    t.fontFace = kFace;
    t.pointSize = 9;
    t.cx = 139;
    t.cy = 73;
    t.child = false;
    // The label comes first so that its mnemonic moves the focus to the edit.
    t.controls = {
        control(0, K::Label, QStringLiteral("页码(&P):"), 25, 18, 33, 8),
        control(1018, K::Edit, QString(), 63, 15, 39, 14, StyleBorder | StyleAutoHScroll),
        control(1117, K::SpinControl, QString(), 103, 15, 10, 14),
        control(1094, K::PushButton, QStringLiteral("确定(&O)"), 16, 44, 50, 15),
        control(1095, K::PushButton, QStringLiteral("取消(&C)"), 73, 44, 50, 15),
    };
    return t;
}

}  // namespace

const DialogTemplate &previewFrameTemplate()
{
    // Built on the first call and shared by every later caller.
    static const DialogTemplate t = buildFrame();
    return t;
}

const DialogTemplate &previewViewTemplate()
{
    static const DialogTemplate t = buildView();
    return t;
}

const DialogTemplate &gotoPageTemplate()
{
    static const DialogTemplate t = buildGoto();
    return t;
}
