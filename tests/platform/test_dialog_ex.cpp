// The dialog base: radio groups, field exchange, creation, modal runs and keys inside a page.
#include "platform/combo_strings.h"
#include "platform/dialog_ex.h"
#include "platform/prompts.h"
#include "platform/tab_ctrl.h"
#include "support/modal_driver.h"
#include "support/test_environment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

// Builds one 40 by 10 radio button at x 10 whose caption is "r" followed by its id;
// radioGroupsAreIndependent shows that buttons sharing a group number clear each other, while
// buttons in other groups are left alone.
ControlTemplate radio(int id, int group, int y)
{
    return {id, ControlKind::RadioButton, QStringLiteral("r%1").arg(id), 10, y, 40, 10, StyleNone, group, {}};
}

// Five independent radio groups, as on the transfer page.
DialogTemplate radioPage()
{
    DialogTemplate page{129, {}, QStringLiteral("MS Shell Dlg"), 8, 300, 300, true, {}};
    // Twelve buttons in five groups, 12 units apart from y 0 to 132. Groups 3 and 4 hold three
    // buttons each, so a check can clear a button that is not its neighbour.
    page.controls = {radio(1021, 1, 0),  radio(1022, 1, 12),  radio(1025, 2, 24),  radio(1026, 2, 36),
                     radio(1038, 3, 48), radio(1039, 3, 60),  radio(1040, 3, 72),  radio(1030, 4, 84),
                     radio(1031, 4, 96), radio(1032, 4, 108), radio(1045, 5, 120), radio(1046, 5, 132)};
    return page;
}

// The three strings are copied to and from the edit 1002, the sorted editable combo 1024 and the
// drop-down list 1020 through doDataExchange. initCount counts the runs of onInitDialog.
class ExchangePage : public CDialogEx {
public:
    ExchangePage() : CDialogEx(makeTemplate()) {}
    QString account, purpose, kind;
    int initCount = 0;

    // Static, so other tests can build a plain CDialogEx with the same controls but without the
    // list strings or exchange that ExchangePage adds.
    static DialogTemplate makeTemplate()
    {
        DialogTemplate page{0, {}, QStringLiteral("MS Shell Dlg"), 8, 300, 100, true, {}};
        page.controls = {
            {1002, ControlKind::Edit, {}, 10, 10, 100, 14, StyleNone, 0, {}},
            {1024, ControlKind::ComboDropDown, {}, 10, 30, 100, 60, StyleSorted, 0, {}},
            {1020, ControlKind::ComboDropDownList, {}, 10, 50, 100, 60, StyleNone, 0, {}},
            {1008, ControlKind::PushButton, QStringLiteral("新增"), 120, 10, 50, 14, StyleNone, 0, {}},
        };
        return page;
    }
    // Fills the drop-down list with two texts and selects the first. fieldExchange relies on these
    // two entries when kind "美元" moves the selection to index 1.
    bool onInitDialog() override
    {
        ++initCount;
        addString(1020, QStringLiteral("人民币"));
        addString(1020, QStringLiteral("美元"));
        setCurSel(1020, 0);
        return true;
    }

protected:
    // With save false the members go into the controls; with save true they are read back. The 5
    // limits account both ways: "6222021234" shows as "62220", and a typed "1234567" reads back as
    // "12345".
    void doDataExchange(bool save) override
    {
        ddxText(save, 1002, account, 5);
        ddxText(save, 1024, purpose);
        ddxText(save, 1020, kind);
    }
};

}  // namespace

class TestDialogEx : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestDialogs(); }
    void radioGroupsAreIndependent();
    void userClickOnCheckedRadioKeepsIt();
    void fieldExchange();
    void dropDownListWithoutSelectionReadsEmpty();
    void comboStringsInOneStep();
    void plainPopupDropsBelowTheBox();
    void createRunsInitOnce();
    void doModalResults_data();
    void doModalResults();
    void endDuringInitialisationShowsNothing();
    void enterAndEscapeDoNotHideAPage_data();
    void enterAndEscapeDoNotHideAPage();
    void selectionFromCodeRaisesNoNotification();
};

void TestDialogEx::radioGroupsAreIndependent()
{
    CDialogEx page(radioPage());
    const QList<int> all{1021, 1022, 1025, 1026, 1038, 1039, 1040, 1030, 1031, 1032, 1045, 1046};
    for (int id : all)
        QVERIFY2(!page.isItemChecked(id), "no radio button is checked at creation");

    // One button from each group is checked, so all five stay checked. The next two checks each
    // clear only the button already checked in their own group.
    for (int id : {1021, 1026, 1039, 1032, 1045})
        page.checkItem(id, true);
    page.checkItem(1022, true);  // clears 1021 only
    page.checkItem(1040, true);  // clears 1039 only
    QList<int> checked;
    for (int id : all)
        if (page.isItemChecked(id))
            checked << id;
    QCOMPARE(checked, (QList<int>{1022, 1026, 1040, 1032, 1045}));

    // Unchecking from code may leave a group without a checked button.
    page.checkItem(1040, false);
    QVERIFY(!page.isItemChecked(1038) && !page.isItemChecked(1039) && !page.isItemChecked(1040));
}

void TestDialogEx::userClickOnCheckedRadioKeepsIt()
{
    QWidget owner;
    // The page lives inside a shown owner so that real mouse clicks can reach its buttons.
    CDialogEx page(radioPage(), &owner);
    owner.resize(page.size());
    page.show();
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    int clicks = 0;
    // The handler is on 1039 only, so the click on 1038 is not counted. Both clicks on 1039 count,
    // including the second, which leaves the button checked.
    page.onClicked(1039, [&clicks] { ++clicks; });

    QTest::mouseClick(page.item(1038), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(page.item(1039), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!page.isItemChecked(1038));
    QVERIFY(page.isItemChecked(1039));
    QTest::mouseClick(page.item(1039), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(page.isItemChecked(1039));
    QCOMPARE(clicks, 2);
}

void TestDialogEx::fieldExchange()
{
    ExchangePage page;
    // create runs onInitDialog before the members are set, so the list already holds both texts
    // and "美元" can select index 1.
    page.create();
    page.account = QStringLiteral("6222021234");
    page.purpose = QStringLiteral("差旅费");
    page.kind = QStringLiteral("美元");
    page.updateData(false);
    // The limit holds in the field, and the editable combo shows any text.
    QCOMPARE(page.itemText(1002), QStringLiteral("62220"));
    QCOMPARE(page.itemText(1024), QStringLiteral("差旅费"));
    QCOMPARE(page.itemAs<QComboBox>(1020)->currentIndex(), 1);

    // A drop-down list cannot show a text it does not hold: the selection stays.
    page.kind = QStringLiteral("日元");
    page.updateData(false);
    QCOMPARE(page.itemText(1020), QStringLiteral("美元"));

    // With the edit's own limit lifted, the field accepts all seven characters, and the cut to
    // five seen next comes from ddxText alone.
    page.itemAs<QLineEdit>(1002)->setMaxLength(32767);
    page.setItemText(1002, QStringLiteral("1234567"));
    page.updateData(true);
    QCOMPARE(page.account, QStringLiteral("12345"));  // cut on reading too
    QCOMPARE(page.kind, QStringLiteral("美元"));
}

void TestDialogEx::dropDownListWithoutSelectionReadsEmpty()
{
    // A plain CDialogEx runs no onInitDialog, so the list holds one text but has no selection;
    // reading it gives an empty text instead of the first entry.
    CDialogEx page(ExchangePage::makeTemplate());
    page.addString(1020, QStringLiteral("人民币"));
    QCOMPARE(page.curSel(1020), -1);
    QCOMPARE(page.itemText(1020), QString());
    page.setCurSel(1020, 0);
    QCOMPARE(page.itemText(1020), QStringLiteral("人民币"));
}

void TestDialogEx::comboStringsInOneStep()
{
    ExchangePage page;
    page.create();
    auto *combo = page.itemAs<QComboBox>(1020);
    // A QPointer becomes null once its object is destroyed, so isNull below shows that
    // setComboStrings replaced the model and freed the old one.
    const QPointer<QAbstractItemModel> firstModel = combo->model();
    QSignalSpy changes(combo, &QComboBox::currentIndexChanged);

    // Given order kept, equal texts kept apart, nothing selected, nothing notified.
    setComboStrings(combo, {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("乙")});
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("乙"));
    QCOMPARE(combo->itemText(1), QStringLiteral("甲"));
    QCOMPARE(page.curSel(1020), -1);
    QCOMPARE(page.itemText(1020), QString());
    QVERIFY(changes.isEmpty());
    QVERIFY(firstModel.isNull());  // the replaced item store is freed

    // Index 2 exists before the replacement but not in the one-entry list after it, and the
    // selection falls back to -1 rather than being clamped.
    page.setCurSel(1020, 2);
    setComboStrings(combo, {QStringLiteral("丙")});
    QCOMPARE(combo->count(), 1);
    QCOMPARE(page.curSel(1020), -1);
    QCOMPARE(page.addString(1020, QStringLiteral("丁")), 1);  // adding one by one still works
    QCOMPARE(combo->itemText(1), QStringLiteral("丁"));
    setComboStrings(combo, {});
    QCOMPARE(combo->count(), 0);
}

void TestDialogEx::plainPopupDropsBelowTheBox()
{
    ExchangePage page;
    page.create();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *combo = page.itemAs<QComboBox>(1020);
    QStringList texts;
    // 2000 entries are far more than the popup can show at once, so seeing item 1000 proves the
    // view scrolled to the current item.
    for (int i = 0; i < 2000; ++i)
        texts << QStringLiteral("支行%1").arg(i);
    usePlainComboPopup(combo);
    setComboStrings(combo, texts);
    page.setCurSel(1020, 1000);

    combo->showPopup();
    QWidget *popup = combo->view()->window();
    QTRY_VERIFY(popup->isVisible());
    // Below the box, not over it, and scrolled to the current item.
    QVERIFY(popup->geometry().top() >= combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
    QCOMPARE(combo->view()->currentIndex().row(), 1000);
    QVERIFY(combo->view()->viewport()->rect().intersects(combo->view()->visualRect(combo->view()->currentIndex())));
    combo->hidePopup();
}

void TestDialogEx::createRunsInitOnce()
{
    ExchangePage page;
    // The second create also returns true but runs no second initialisation, so the list still
    // holds 2 texts, not 4.
    QVERIFY(page.create());
    QVERIFY(page.create());
    QCOMPARE(page.initCount, 1);
    QCOMPARE(page.itemAs<QComboBox>(1020)->count(), 2);
}

void TestDialogEx::doModalResults_data()
{
    QTest::addColumn<int>("ending");  // 0 accept, 1 reject, 2 Esc key, other: endDialog(value)
    QTest::addColumn<int>("result");
    QTest::newRow("accept") << 0 << int(IDOK);
    QTest::newRow("reject") << 1 << int(IDCANCEL);
    QTest::newRow("escape") << 2 << int(IDCANCEL);
    QTest::newRow("endDialog") << int(IDNO) << int(IDNO);
}

void TestDialogEx::doModalResults()
{
    QFETCH(int, ending);
    QFETCH(int, result);
    DialogTemplate popup{300, QStringLiteral("转到"), QStringLiteral("MS Shell Dlg"), 8, 100, 50, false, {}};
    popup.controls = {{1, ControlKind::Edit, {}, 5, 5, 50, 14, StyleNone, 0, {}}};
    CDialogEx dialog(popup);
    ModalDriver driver;
    // The callback runs once the dialog is modal and ends it in one of four ways. The IDNO row
    // takes the endDialog branch. A QCOMPARE inside the lambda returns only from the lambda, so
    // its outcome is reported through waitUntilFinished and failures.
    driver.runWhenModal([&dialog, ending](QWidget *modal) {
        QCOMPARE(modal, &dialog);
        if (ending == 0)
            dialog.accept();
        else if (ending == 1)
            dialog.reject();
        else if (ending == 2)
            QTest::keyClick(dialog.item(1), Qt::Key_Escape);
        else
            dialog.endDialog(ending);
    });
    QCOMPARE(dialog.doModal(), result);
    QVERIFY2(driver.waitUntilFinished(), qPrintable(driver.failures().join('\n')));
}

namespace {
// Ends the dialog from inside its own initialisation; showEvent records whether it was ever shown.
class EndingAtOnce : public CDialogEx {
public:
    EndingAtOnce() : CDialogEx({385, QStringLiteral("打印预览"), QStringLiteral("宋体"), 9, 100, 50, false, {}}) {}
    bool shown = false;
    bool onInitDialog() override
    {
        endDialog(0);
        return true;
    }

protected:
    void showEvent(QShowEvent *) override { shown = true; }
};
}  // namespace

void TestDialogEx::endDuringInitialisationShowsNothing()
{
    EndingAtOnce dialog;
    // doModal returns the 0 passed to endDialog, and no show event reached the dialog.
    QCOMPARE(dialog.doModal(), 0);
    QVERIFY(!dialog.shown);
}

void TestDialogEx::enterAndEscapeDoNotHideAPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ownerRejects");
    QTest::newRow("return") << int(Qt::Key_Return) << false;
    QTest::newRow("enter") << int(Qt::Key_Enter) << false;
    // Esc goes on to the window holding the page, which decides about closing.
    QTest::newRow("escape") << int(Qt::Key_Escape) << true;
}

void TestDialogEx::enterAndEscapeDoNotHideAPage()
{
    QFETCH(int, key);
    QFETCH(bool, ownerRejects);
    // The owner stands in for the window that holds the page. Only its rejected signal is watched,
    // through the flag connected below.
    DialogTemplate mainTemplate{102, QStringLiteral("主窗口"), QStringLiteral("MS Shell Dlg"), 9, 300, 200, false, {}};
    CDialogEx owner(mainTemplate);
    bool rejected = false;
    connect(&owner, &QDialog::rejected, this, [&rejected] { rejected = true; });
    CDialogEx page(ExchangePage::makeTemplate(), &owner);
    int clicks = 0;
    page.onClicked(1008, [&clicks] { ++clicks; });
    page.show();
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    page.focusItem(1002);
    // The key goes to the focused edit inside the page. Return and Enter must neither hide the
    // page nor press 新增 (1008); Esc must reach the owner and make it reject.
    QTest::keyClick(page.item(1002), Qt::Key(key));
    QVERIFY(!page.isHidden());
    QCOMPARE(clicks, 0);  // no button of the page is pressed on the user's behalf
    QCOMPARE(rejected, ownerRejects);
}

void TestDialogEx::selectionFromCodeRaisesNoNotification()
{
    DialogTemplate roster{131, {}, QStringLiteral("MS Shell Dlg"), 8, 300, 200, true, {}};
    // A tab control and a drop-down list, each with a click handler that records the selection it
    // sees.
    roster.controls = {{1050, ControlKind::TabControl, {}, 4, 4, 200, 100, StyleNone, 0, {}},
                       {1020, ControlKind::ComboDropDownList, {}, 4, 120, 100, 60, StyleNone, 0, {}}};
    CDialogEx page(roster);
    // addString on a tab control adds a tab and returns its index.
    QCOMPARE(page.addString(1050, QStringLiteral("批量转账账户名册")), 0);
    QCOMPARE(page.addString(1050, QStringLiteral("代发工资账户名册")), 1);
    page.addString(1020, QStringLiteral("人民币"));
    page.addString(1020, QStringLiteral("美元"));
    QList<int> tabs, combos;
    page.onClicked(1050, [&] { tabs << page.curSel(1050); });
    page.onClicked(1020, [&] { combos << page.curSel(1020); });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Selections made from code change the controls but run neither handler, as the empty lists
    // below show.
    page.setCurSel(1050, 1);
    page.setCurSel(1020, 1);
    QCOMPARE(page.curSel(1050), 1);
    QVERIFY(tabs.isEmpty() && combos.isEmpty());

    auto *tabBar = page.itemAs<CTabCtrl>(1050)->tabBar();
    // A user click on tab 0 and Up in the list (from index 1 to 0) each run their handler once,
    // and each handler already sees the new selection.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    QTest::keyClick(page.item(1020), Qt::Key_Up);
    QCOMPARE(tabs, QList<int>{0});
    QCOMPARE(combos, QList<int>{0});
}

QTEST_MAIN(TestDialogEx)
#include "test_dialog_ex.moc"
