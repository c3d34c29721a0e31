// The report list: rows and columns, bulk changes, selection and header order.
#include "batch/batch_list_model.h"
#include "platform/list_ctrl.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Tests CListCtrl, a table view over a BatchListModel, through its row and column calls:
// inserting, reading and deleting cells, bulk appends, replacements and scattered removals,
// selection queries, click signals and header order. numberedRows makes rows whose first cell is
// the index and whose second is 户名 plus the index. After any removal the surviving rows can
// therefore be named by their first cells, which firstCells collects in row order. addColumns
// gives every list the same three columns with different alignments and widths.
std::vector<QStringList> numberedRows(int count)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(i), QStringLiteral("户名%1").arg(i)});
    return rows;
}

QStringList firstCells(const CListCtrl &list)
{
    QStringList cells;
    for (int row = 0; row < list.itemCount(); ++row)
        cells << list.itemText(row, 0);
    return cells;
}

void addColumns(CListCtrl &list)
{
    list.insertColumn(0, QStringLiteral("账号"), Qt::AlignHCenter, 100);
    list.insertColumn(1, QStringLiteral("户名"), Qt::AlignLeft, 80);
    list.insertColumn(2, QStringLiteral("金额"), Qt::AlignRight, 60);
}

}  // namespace

class TestListCtrl : public QObject {
    Q_OBJECT
private slots:
    void rowsAndCells();
    void columnsAlignHeaderAndCells();
    void insertedColumnShiftsCells();
    void removeRows_data();
    void removeRows();
    void removeManyScatteredRowsInOneNotification();
    void selectionAscendingAndKeptAfterRemoval();
    void clickAndSelectionSignals();
    void columnOrderAfterHeaderDrag();
};

void TestListCtrl::rowsAndCells()
{
    CListCtrl list;
    addColumns(list);
    // insertItem returns the row the item landed on; inserting a at 0 pushes b down to row 1.
    QCOMPARE(list.insertItem(0, QStringLiteral("b")), 0);
    QCOMPARE(list.insertItem(0, QStringLiteral("a")), 0);
    QCOMPARE(list.insertItem(99, QStringLiteral("c")), 2);  // past the end appends
    list.setItemText(1, 2, QStringLiteral("1.00"));
    list.setItemText(1, 1, QString());
    list.setItemText(1, 0, QStringLiteral("张三"));
    // Cells can be set in any column order, and a cleared cell reads as an empty string.
    QCOMPARE(list.rowTexts(1), (QStringList{QStringLiteral("张三"), QString(), QStringLiteral("1.00")}));
    QCOMPARE(list.itemText(0, 2), QString());
    QCOMPARE(list.itemText(7, 0), QString());     // out of range reads empty
    list.setItemText(7, 0, QStringLiteral("x"));  // and is not written
    QCOMPARE(list.itemCount(), 3);

    // deleteItem reports whether the row existed; removing row 0 (a) leaves 张三 first.
    QVERIFY(list.deleteItem(0));
    QVERIFY(!list.deleteItem(5));
    QCOMPARE(firstCells(list), (QStringList{QStringLiteral("张三"), QStringLiteral("c")}));

    // appendRows adds after the two existing rows, so d lands at row 2.
    list.appendRows({{"d", "", "2.00"}, {"e"}});
    QCOMPARE(list.itemCount(), 4);
    QCOMPARE(list.itemText(2, 2), QStringLiteral("2.00"));
    // replaceRows discards every current row before adding the new ones.
    list.replaceRows(numberedRows(3));
    QCOMPARE(firstCells(list), (QStringList{"0", "1", "2"}));
    list.deleteAllItems();
    QCOMPARE(list.itemCount(), 0);
}

void TestListCtrl::columnsAlignHeaderAndCells()
{
    CListCtrl list;
    addColumns(list);
    list.insertItem(0, QStringLiteral("x"));
    const BatchListModel *model = list.listModel();
    QCOMPARE(list.columnCount(), 3);
    QCOMPARE(list.columnHeader(2), QStringLiteral("金额"));
    QCOMPARE(list.columnWidth(0), 100);
    // The mask drops the vertical bits, so only the horizontal part of the stored alignment is
    // compared.
    const auto alignment = [](const QVariant &value) {
        return value.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    // A column's alignment is reported both for its header and for each cell in it.
    QCOMPARE(alignment(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignHCenter);
    QCOMPARE(alignment(model->data(model->index(0, 0), Qt::TextAlignmentRole)), Qt::AlignHCenter);
    QCOMPARE(alignment(model->data(model->index(0, 2), Qt::TextAlignmentRole)), Qt::AlignRight);
    QCOMPARE(alignment(model->data(model->index(0, 1), Qt::TextAlignmentRole)), Qt::AlignLeft);
}

void TestListCtrl::insertedColumnShiftsCells()
{
    CListCtrl list;
    addColumns(list);
    list.appendRows({{"a", "b", "c"}});
    list.insertColumn(1, QStringLiteral("新"), Qt::AlignLeft, 40);
    // Cells right of the insertion point shift one column right, the new column starts empty, and
    // the headers move with their cells.
    QCOMPARE(list.rowTexts(0), (QStringList{"a", "", "b", "c"}));
    QCOMPARE(list.columnHeader(2), QStringLiteral("户名"));
}

void TestListCtrl::removeRows_data()
{
    QTest::addColumn<std::vector<int>>("remove");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("one") << std::vector<int>{2} << QStringList{"0", "1", "3", "4", "5"};
    // Order and duplicates do not matter: row 1, listed twice, is removed once.
    QTest::newRow("unsorted with duplicates") << std::vector<int>{5, 1, 3, 1} << QStringList{"0", "2", "4"};
    QTest::newRow("ends and a run") << std::vector<int>{0, 2, 3, 5} << QStringList{"1", "4"};
    // Indexes below 0, or at or past the row count, are skipped without affecting the rest.
    QTest::newRow("out of range ignored") << std::vector<int>{-1, 6, 4} << QStringList{"0", "1", "2", "3", "5"};
    QTest::newRow("all") << std::vector<int>{0, 1, 2, 3, 4, 5} << QStringList{};
    QTest::newRow("none") << std::vector<int>{} << QStringList{"0", "1", "2", "3", "4", "5"};
}

void TestListCtrl::removeRows()
{
    QFETCH(std::vector<int>, remove);
    QFETCH(QStringList, left);
    CListCtrl list;
    addColumns(list);
    list.appendRows(numberedRows(6));
    list.removeRows(remove);
    QCOMPARE(firstCells(list), left);
    // Checking column 1 as well shows that whole rows were removed, not only their first cells.
    for (int row = 0; row < list.itemCount(); ++row)
        QCOMPARE(list.itemText(row, 1), QStringLiteral("户名") + left[row]);
}

void TestListCtrl::removeManyScatteredRowsInOneNotification()
{
    CListCtrl list;
    addColumns(list);
    list.appendRows(numberedRows(1000));
    std::vector<int> odd;
    for (int row = 1; row < 1000; row += 2)
        odd.push_back(row);
    // Either one rowsRemoved or one model reset is accepted, but not one notification per removed
    // row, which here would be 500.
    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    list.removeRows(odd);
    QCOMPARE(removed.count() + reset.count(), 1);
    QCOMPARE(list.itemCount(), 500);
    // Rows 0, 2, ..., 998 remain, so row 499 holds 998 and row 250 holds 500.
    QCOMPARE(list.itemText(499, 0), QStringLiteral("998"));
    QCOMPARE(list.itemText(250, 1), QStringLiteral("户名500"));
}

void TestListCtrl::selectionAscendingAndKeptAfterRemoval()
{
    CListCtrl list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    addColumns(list);
    list.appendRows(numberedRows(100));
    // Rows are selected out of order; selectRow with false then drops 17 again.
    for (int row : {40, 3, 17, 18, 90})
        list.selectRow(row);
    list.selectRow(17, false);
    // selectedRows comes back ascending, whatever the order of selecting.
    QCOMPARE(list.selectedRows(), (std::vector<int>{3, 18, 40, 90}));
    QCOMPARE(list.selectedCount(), 4);
    // With no argument nextSelected gives the first selected row, with a row it gives the next
    // selected row after it, and past the last it gives -1.
    QCOMPARE(list.nextSelected(), 3);
    QCOMPARE(list.nextSelected(3), 18);
    QCOMPARE(list.nextSelected(90), -1);

    // Many scattered rows removed at once: the surviving selection moves with its rows.
    std::vector<int> even;
    for (int row = 0; row < 100; row += 2)
        even.push_back(row);
    // Removing the even rows leaves 1, 3, 5, ..., so the row showing 3 is now index 1.
    list.removeRows(even);
    QCOMPARE(list.selectedRows(), (std::vector<int>{1}));  // row "3"; 18, 40 and 90 were removed
    QCOMPARE(list.itemText(1, 0), QStringLiteral("3"));

    // In a single-selection list selecting a row drops the other.
    CListCtrl single;
    addColumns(single);
    single.appendRows(numberedRows(5));
    single.selectRow(1);
    single.selectRow(3);
    QCOMPARE(single.selectedRows(), (std::vector<int>{3}));
    single.clearSelection();
    QCOMPARE(single.nextSelected(), -1);
}

void TestListCtrl::clickAndSelectionSignals()
{
    CListCtrl list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    addColumns(list);
    list.appendRows(numberedRows(5));
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &CListCtrl::itemClicked);
    QSignalSpy changed(&list, &CListCtrl::selectionChangedRows);

    // A point in column 1 of row 2; the click still selects the whole row.
    const QPoint row2 = list.visualRect(list.model()->index(2, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row2);  // nothing new selected: still a click
    QCOMPARE(clicked.count(), 2);
    // The signal's first argument is the clicked row.
    QCOMPARE(clicked.at(1).at(0).toInt(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(list.selectedRows(), (std::vector<int>{2}));  // the whole row

    // A click below the rows is no row click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, list.viewport()->height() - 2));
    // Five rows fill only the top of the 300 pixel view, so the point two pixels above the bottom
    // lies below every row.
    QCOMPARE(clicked.count(), 2);
}

void TestListCtrl::columnOrderAfterHeaderDrag()
{
    CListCtrl list;
    addColumns(list);
    QCOMPARE(list.columnOrder(), (std::vector<int>{0, 1, 2}));
    QVERIFY(list.horizontalHeader()->sectionsMovable());
    list.horizontalHeader()->moveSection(2, 0);  // what a drag of the header does
    // columnOrder lists model columns in display order, so after column 2 is moved to the front it
    // reads 2, 0, 1.
    QCOMPARE(list.columnOrder(), (std::vector<int>{2, 0, 1}));

    // The last displayed column fills the view.
    list.resize(500, 200);
    // The last displayed column is now model column 1, so that column stretches to fill the view
    // while column 2 keeps its 60 pixels.
    list.autoSizeLastColumn();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.horizontalHeader()->length(), list.viewport()->width());
    QCOMPARE(list.columnWidth(2), 60);
}

QTEST_MAIN(TestListCtrl)
#include "test_list_ctrl.moc"
