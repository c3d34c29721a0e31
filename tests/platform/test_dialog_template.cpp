// Dialog units to pixels, and the widgets the builder makes from a template.
#include "platform/dialog_ex.h"
#include "platform/list_ctrl.h"
#include "platform/tab_ctrl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Checks how CDialogEx builds a widget from a DialogTemplate, making one child widget for each
// control. Dialog units are scaled by base units that depend on face and point size, and each edge
// of a rectangle is rounded on its own. Control kinds and style flags become Qt widget classes and
// their properties. Each control is fetched back by its template id through item and itemAs, and
// page helpers such as isItemVisible, addString and curSel are run against them. Later slots check
// stacking and focus: a group box sits beneath the controls it frames, Tab follows table order,
// and a label's mnemonic focuses the control after it.
class TestDialogTemplate : public QObject {
    Q_OBJECT
private slots:
    void pageSize_data();
    void pageSize();
    void controlRect_data();
    void controlRect();
    void buildsKindsAndStyles();
    void groupBoxLiesBelowFramedControls();
    void tabOrderFollowsTemplate();
    void madeWidgetKeepsTemplateStyles();
    void childAndPopupWindows();
    void tabsStayAbovePages();
    void labelMnemonicFocusesNextControl();
};

// The 8 point rows use 6 x 13 pixels per 4 x 8 du, so 554 du wide is 554 * 6 / 4 = 831 and 365 du
// high is 365 * 13 / 8 = 593.125, rounded to 593.
void TestDialogTemplate::pageSize_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("du");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("page 8pt") << "MS Shell Dlg" << 8 << QSize(554, 365) << QSize(831, 593);
    // At 9 point the base is 7 x 15: 531 * 7 / 4 = 929.25 -> 929 and 318 * 15 / 8 = 596.25 -> 596.
    QTest::newRow("main window 9pt") << "MS Shell Dlg" << 9 << QSize(531, 318) << QSize(929, 596);
    // This face at 9 point gives the same pixels as the row above, so the face does not change the
    // base units for these rows.
    QTest::newRow("other face 9pt") << QStringLiteral("宋体") << 9 << QSize(531, 318) << QSize(929, 596);
    // Other sizes scale from 8 point: 12 point is 9 x 20.
    QTest::newRow("12pt") << "MS Shell Dlg" << 12 << QSize(100, 80) << QSize(225, 200);
}

void TestDialogTemplate::pageSize()
{
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(QSize, du);
    QFETCH(QSize, pixels);
    QCOMPARE(dialogUnitsToPixels(du, dialogBaseUnits(face, points)), pixels);

    DialogTemplate dialogTemplate;
    dialogTemplate.fontFace = face;
    dialogTemplate.pointSize = points;
    dialogTemplate.cx = du.width();
    dialogTemplate.cy = du.height();
    // A page built from the same template must come out at the size the free conversion gives, so
    // the constructor sizes itself from cx and cy.
    CDialogEx page(dialogTemplate);
    QCOMPARE(page.size(), pixels);
}

void TestDialogTemplate::controlRect_data()
{
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QRect>("du");
    QTest::addColumn<QRect>("pixels");
    // x * 6 / 4 and y * 13 / 8, rounded: 365 * 13 / 8 = 593.1 -> 593, 22 * 13 / 8 = 35.75 -> 36.
    QTest::newRow("edit") << ControlKind::Edit << QRect(69, 22, 247, 14) << QRect(104, 36, 371, 23);
    // Halves round up: 7 * 1.5 = 10.5 -> 11, 244 * 13 / 8 = 396.5 -> 397, 82 * 13 / 8 = 133.25 ->
    // 133. The edit row shows that width is scaled on its own: 247 * 1.5 = 370.5 -> 371, not the
    // 474 - 104 = 370 that rounding the right edge would give.
    QTest::newRow("list") << ControlKind::ListView << QRect(7, 244, 540, 82) << QRect(11, 397, 810, 133);
    // A combo's template height includes its list; the closed box is 14 du high.
    QTest::newRow("combo") << ControlKind::ComboDropDownList << QRect(71, 143, 68, 30) << QRect(107, 232, 102, 23);
}

void TestDialogTemplate::controlRect()
{
    QFETCH(ControlKind, kind);
    QFETCH(QRect, du);
    QFETCH(QRect, pixels);
    // An 8 point child page, so positions use the 6 x 13 base of the first pageSize row; id 1002
    // only serves to fetch the control back.
    DialogTemplate dialogTemplate{0, {}, QStringLiteral("MS Shell Dlg"), 8, 554, 365, true, {}};
    ControlTemplate control;
    control.id = 1002;
    control.kind = kind;
    control.x = du.x();
    control.y = du.y();
    control.cx = du.width();
    control.cy = du.height();
    dialogTemplate.controls.push_back(control);
    CDialogEx page(dialogTemplate);
    QCOMPARE(page.item(1002)->geometry(), pixels);
}

void TestDialogTemplate::buildsKindsAndStyles()
{
    DialogTemplate dialogTemplate{0, {}, QStringLiteral("MS Shell Dlg"), 8, 200, 200, true, {}};
    // One control per kind or style under test; ids 1 to 8 let item and itemAs fetch each one
    // back, itemAs as the asked widget type.
    dialogTemplate.controls = {
        {1, ControlKind::DefPushButton, QStringLiteral("确定"), 0, 0, 50, 14, StyleNone, 0, {}},
        {2, ControlKind::Label, QStringLiteral("右"), 0, 20, 50, 8, StyleRight, 0, {}},
        {3, ControlKind::Edit, {}, 0, 30, 50, 14, StyleDigitsOnly | StyleDisabled, 0, {}},
        {4, ControlKind::Edit, {}, 0, 50, 50, 14, StyleReadOnly | StyleHidden, 0, {}},
        {5, ControlKind::ComboDropDown, {}, 0, 70, 50, 40, StyleSorted, 0, {}},
        {6, ControlKind::ListView, {}, 0, 90, 100, 50, StyleMultiSelect, 0, {}},
        {7, ControlKind::ListView, {}, 0, 140, 100, 50, StyleNone, 0, {}},
        {8, ControlKind::TabControl, {}, 100, 0, 100, 50, StyleNone, 0, {}},
    };
    CDialogEx page(dialogTemplate);

    QVERIFY(page.itemAs<QPushButton>(1)->isDefault());
    // Built widgets are named item followed by their id.
    QCOMPARE(page.item(1)->objectName(), QStringLiteral("item1"));
    QCOMPARE(page.itemAs<QLabel>(2)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    auto *digits = page.itemAs<QLineEdit>(3);
    QVERIFY(!page.isItemEnabled(3));
    QString text = QStringLiteral("12a");
    int position = 0;
    QVERIFY(digits->validator());
    // StyleDigitsOnly installs a validator that refuses any non-digit, and it accepts leading
    // zeros, as 0123 shows.
    QCOMPARE(digits->validator()->validate(text, position), QValidator::Invalid);
    text = QStringLiteral("0123");
    QCOMPARE(digits->validator()->validate(text, position), QValidator::Acceptable);

    QVERIFY(page.itemAs<QLineEdit>(4)->isReadOnly());
    QVERIFY(!page.isItemVisible(4));
    // isItemVisible reads the control's own hidden flag rather than QWidget::isVisible, which is
    // false for every child of this page because the page is never shown.
    QVERIFY(page.isItemVisible(3));  // the control's own flag, though the page is hidden

    // A sorted combo keeps its order whatever the adding order; equal texts keep adding order.
    // Adding selects nothing and leaves the typed text alone.
    page.setItemText(5, QStringLiteral("自填"));
    for (const QString &purpose : {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")})
        page.addString(5, purpose);
    auto *combo = page.itemAs<QComboBox>(5);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"a", "a", "b", "c"}));
    QCOMPARE(page.curSel(5), -1);
    QCOMPARE(page.itemText(5), QStringLiteral("自填"));
    // Index 2 of a, a, b, c is b. Adding 0 sorts before every letter, so b moves to index 3 and
    // the selection follows it.
    page.setCurSel(5, 2);
    page.addString(5, QStringLiteral("0"));  // the selected item stays selected where it moves
    QCOMPARE(page.itemText(5), QStringLiteral("b"));
    QCOMPARE(page.curSel(5), 3);

    // StyleMultiSelect gives extended selection; without it the list view selects one row.
    QCOMPARE(page.itemAs<CListCtrl>(6)->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(page.itemAs<CListCtrl>(7)->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(page.itemAs<CTabCtrl>(8));
    // An id not in the template yields null rather than a widget.
    QCOMPARE(page.item(9999), nullptr);
}

void TestDialogTemplate::groupBoxLiesBelowFramedControls()
{
    // The group box comes after the button in the template, yet a click inside the
    // frame on the button reaches the button.
    DialogTemplate dialogTemplate{0, {}, QStringLiteral("MS Shell Dlg"), 8, 200, 100, true, {}};
    dialogTemplate.controls = {
        {10, ControlKind::PushButton, QStringLiteral("新增"), 20, 20, 50, 20, StyleNone, 0, {}},
        {-1, ControlKind::GroupBox, QStringLiteral("框"), 5, 5, 150, 80, StyleNone, 0, {}},
    };
    CDialogEx page(dialogTemplate);
    const QPoint inButton = page.item(10)->geometry().center();
    QCOMPARE(page.childAt(inButton), page.item(10));
}

void TestDialogTemplate::tabOrderFollowsTemplate()
{
    DialogTemplate dialogTemplate{0, {}, QStringLiteral("MS Shell Dlg"), 8, 200, 100, true, {}};
    // Positions deliberately out of order: the focus follows the table, not the geometry.
    dialogTemplate.controls = {
        {1, ControlKind::Edit, {}, 100, 60, 50, 14, StyleNone, 0, {}},
        {-1, ControlKind::Label, QStringLiteral("标签"), 0, 0, 20, 8, StyleNone, 0, {}},
        {2, ControlKind::Edit, {}, 0, 0, 50, 14, StyleNone, 0, {}},
        {3, ControlKind::PushButton, QStringLiteral("按钮"), 50, 30, 50, 14, StyleNone, 0, {}},
    };
    // Made a top-level window so it can be shown and take keyboard focus for the Tab presses.
    dialogTemplate.child = false;
    CDialogEx dialog(dialogTemplate);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Starting on item 1, which is last by position, shows that focus follows the table; the label
    // between items 1 and 2 takes no focus.
    dialog.focusItem(1);
    QList<QWidget *> order;
    // Each pass records the focused widget and then presses Tab, so the list holds the widgets in
    // the order focus reached them.
    for (int i = 0; i < 3; ++i) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QList<QWidget *>{dialog.item(1), dialog.item(2), dialog.item(3)}));
}

void TestDialogTemplate::madeWidgetKeepsTemplateStyles()
{
    DialogTemplate dialogTemplate{0, {}, QStringLiteral("MS Shell Dlg"), 8, 200, 100, true, {}};
    QLineEdit *made = nullptr;
    // The last field is a factory: the builder calls it with the page as parent and uses the
    // widget it returns in place of its own.
    dialogTemplate.controls = {
        {7, ControlKind::Edit, {}, 10, 10, 50, 14, StyleDigitsOnly | StyleDisabled, 0, [&made](QWidget *parent) {
             return made = new QLineEdit(parent);
         }}};
    CDialogEx page(dialogTemplate);
    QCOMPARE(page.item(7), made);
    // The template's styles and geometry are still applied to the made widget: 10 by 10 du becomes
    // 15 by 16 px (16.25 rounded), and 50 by 14 du becomes 75 by 23.
    QVERIFY(made->validator());
    QVERIFY(!made->isEnabled());
    QCOMPARE(made->geometry(), QRect(15, 16, 75, 23));
}

void TestDialogTemplate::childAndPopupWindows()
{
    QWidget owner;
    DialogTemplate pageTemplate{129, {}, QStringLiteral("MS Shell Dlg"), 8, 100, 100, true, {}};
    // A child template with an owner becomes an embedded widget, not a window.
    CDialogEx page(pageTemplate, &owner);
    QVERIFY(!page.isWindow());
    QVERIFY(page.isHidden());  // shown only when its owner says so
    owner.show();
    // Showing the owner does not show the page, because the page was left explicitly hidden.
    QVERIFY(!page.isVisible());

    DialogTemplate popupTemplate{200, QStringLiteral("查询"), QStringLiteral("MS Shell Dlg"), 8, 100, 50, false, {}};
    // A non-child template gives a top-level window titled from the template.
    CDialogEx popup(popupTemplate, &owner);
    QVERIFY(popup.isWindow());
    QCOMPARE(popup.windowTitle(), QStringLiteral("查询"));
    QCOMPARE(popup.minimumSize(), popup.maximumSize());  // fixed size

    popupTemplate.sizable = true;
    CDialogEx preview(popupTemplate, &owner);
    // A sizable popup starts at its converted size, 100 * 1.5 = 150 by 50 * 13 / 8 = 81.25 -> 81,
    // but it can be resized and maximized.
    QCOMPARE(preview.size(), QSize(150, 81));
    QVERIFY(preview.minimumSize() != preview.maximumSize());
    QVERIFY(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
}

void TestDialogTemplate::tabsStayAbovePages()
{
    // The roster window places its pages 22 pixels below the top of the tab control,
    // whatever height the style gives the tabs.
    CTabCtrl tabs;
    tabs.resize(400, 300);
    tabs.insertItem(0, QStringLiteral("批量转账账户名册"));
    tabs.insertItem(1, QStringLiteral("代发工资账户名册"));
    QWidget page(&tabs);
    // The page covers the tab control from 22 pixels down, so it overlaps the tab bar if the style
    // draws the bar taller.
    page.setGeometry(tabs.rect().adjusted(1, 22, -4, -4));
    const QRect secondTab = tabs.tabBar()->tabRect(1);
    // The bottom row of the second tab still hits the tab bar, so the bar is stacked above the
    // page.
    QCOMPARE(tabs.childAt(QPoint(secondTab.center().x(), secondTab.bottom())), tabs.tabBar());
    QCOMPARE(tabs.childAt(QPoint(390, 23)), &page);  // beside the tabs the page is reachable
}

void TestDialogTemplate::labelMnemonicFocusesNextControl()
{
    // At 9 point this face uses the 7 x 15 base; the label sits between the button and the edit in
    // the table.
    DialogTemplate gotoTemplate{385, QStringLiteral("转到页"), QStringLiteral("宋体"), 9, 139, 73, false, {}};
    gotoTemplate.controls = {
        {1094, ControlKind::DefPushButton, QStringLiteral("确定(&O)"), 16, 44, 50, 15, StyleNone, 0, {}},
        {-1, ControlKind::Label, QStringLiteral("页码(&P):"), 25, 18, 33, 8, StyleNone, 0, {}},
        {1018, ControlKind::Edit, {}, 63, 15, 39, 14, StyleNone, 0, {}},
    };
    CDialogEx dialog(gotoTemplate);
    dialog.show();
    // Waits for activation rather than exposure, because shortcuts only fire in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus starts on the button so that a move to the edit can be seen.
    dialog.focusItem(1094);
    // Alt+P matches the label's &P and moves focus to the control that follows the label in the
    // template.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.item(1018));
}

QTEST_MAIN(TestDialogTemplate)
#include "test_dialog_template.moc"
