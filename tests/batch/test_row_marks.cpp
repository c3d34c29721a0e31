// Marks of the batch check on the list model: the roles a view reads, and how marks
// follow their rows through inserts, removals, copies and edits.

#include "batch/batch_list_model.h"

#include <QtTest>

namespace {

// Rows "0".."n-1", one column; the given rows marked "bad <row>".
void fill(BatchListModel &list, int rows, std::initializer_list<int> marked)
{
    // Two columns are made, and the second one is left empty in every row.
    list.insertListColumn(0, QStringLiteral("A"), Qt::AlignLeft);
    list.insertListColumn(1, QStringLiteral("B"), Qt::AlignLeft);
    std::vector<QStringList> texts;
    for (int row = 0; row < rows; ++row)
        texts.push_back({QString::number(row), {}});
    list.appendRows(std::move(texts));
    // One mark for each row, where an empty text means the row is unmarked.
    std::vector<QString> marks(static_cast<size_t>(rows), QString());
    for (int row : marked)
        marks[size_t(row)] = QStringLiteral("bad %1").arg(row);
    // The marks are set after the rows, with a vector as long as the row count.
    list.setRowMarks(std::move(marks));
}

// The first cells of the marked rows.
QStringList markedRows(const BatchListModel &list)
{
    // The first cells are compared, not the positions, so the tests can follow a row as it moves.
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        if (!list.rowMark(row).isEmpty())
            rows.append(list.itemText(row, 0));
    return rows;
}

}  // namespace

class TestRowMarks : public QObject {
    Q_OBJECT

private slots:
    void roles()
    {
        BatchListModel list;
        fill(list, 3, {1});
        QCOMPARE(list.markedRowCount(), 1);
        // The tooltip comes from column 1, which shows the mark is given on every column of the
        // row.
        QCOMPARE(list.data(list.index(1, 1), Qt::ToolTipRole).toString(), QStringLiteral("bad 1"));
        QVERIFY(list.data(list.index(1, 0), BatchListModel::MarkRole).toBool());
        QVERIFY(list.data(list.index(1, 1), BatchListModel::MarkRole).toBool());
        // A mark does not change the displayed text.
        QCOMPARE(list.data(list.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("1"));
        // The colours are the view's: the model gives none.
        for (int role : {int(Qt::BackgroundRole), int(Qt::DecorationRole)})
            QVERIFY(!list.data(list.index(1, 0), role).isValid());
        // An unmarked row gives no value at all for these roles, not a false one.
        for (int role : {int(Qt::ToolTipRole), int(BatchListModel::MarkRole)})
            QVERIFY(!list.data(list.index(0, 0), role).isValid());
    }

    void marksFollowTheirRows()
    {
        BatchListModel list;
        fill(list, 40, {2, 5, 30});
        // Deleting row "0" and inserting "new" at the top shifts row positions, and the appended
        // row has no mark.
        list.deleteItem(0);
        list.insertItem(0, QStringLiteral("new"));
        list.appendRows({{QStringLiteral("40"), {}}});
        QCOMPARE(markedRows(list), (QStringList{"2", "5", "30"}));
        list.removeSortedRows({2, 3});  // rows "2" and "3"
        QCOMPARE(markedRows(list), (QStringList{"5", "30"}));
        // Many scattered rows go in one reset; the marks still follow.
        std::vector<int> even;
        // The list is now new, 1, 4, 5, … 40, so "5" sits at odd index 3 and stays, while "30"
        // sits at even index 28 and goes.
        for (int row = 0; row < list.rowCount(); row += 2)
            even.push_back(row);
        // This returns true when rows were removed.
        QVERIFY(list.removeSortedRows(even));
        QCOMPARE(markedRows(list), (QStringList{"5"}));
        QCOMPARE(list.markedRowCount(), 1);
    }

    void copiedRowsKeepTheirMarks()
    {
        BatchListModel list;
        fill(list, 6, {1, 4});
        BatchListModel found;
        fill(found, 1, {0});  // a marked row already there stays marked
        // Rows are copied in the order given and appended after found's own row, giving 0, 4, 2,
        // 1; the source's rows 4 and 1 bring their marks.
        found.appendRowsOf(list, {4, 2, 1});
        QCOMPARE(markedRows(found), (QStringList{"0", "4", "1"}));
        QCOMPARE(found.markedRowCount(), 3);
        QCOMPARE(found.rowMark(1), QStringLiteral("bad 4"));
        // The next marked row after index 1 is index 3, which holds the copy of "1".
        QCOMPARE(found.nextMarkedRow(1), 3);
        BatchListModel unmarked;
        fill(unmarked, 3, {});
        // A row copied from a list with no marks arrives unmarked, so the marked count stays 3.
        found.appendRowsOf(unmarked, {0});
        QCOMPARE(found.rowCount(), 5);
        QCOMPARE(found.rowMark(4), QString());
        QCOMPARE(found.markedRowCount(), 3);
    }

    void editingOrReplacingDropsMarks()
    {
        BatchListModel list;
        fill(list, 3, {0, 2});
        QSignalSpy changed(&list, &BatchListModel::dataChanged);
        // Editing a cell of a marked row clears that row's mark, while row 0 keeps its own.
        list.setItemText(2, 1, QStringLiteral("edited"));
        QCOMPARE(markedRows(list), QStringList{"0"});
        QCOMPARE(list.markedRowCount(), 1);
        QVERIFY(changed.size() >= 2);  // the cell, then the row's mark
        // Replacing the rows clears every mark.
        list.replaceRows({{QStringLiteral("x")}});
        QCOMPARE(list.markedRowCount(), 0);
        QCOMPARE(list.rowMark(0), QString());
    }

    void nextMarkedRowGoesRound_data()
    {
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("next");
        // A start of -1 searches from row 0.
        QTest::newRow("from the top") << -1 << 1;
        QTest::newRow("from a marked row") << 1 << 4;
        // Past the last mark the search wraps round to the first one.
        QTest::newRow("past the last") << 4 << 1;
    }

    void nextMarkedRowGoesRound()
    {
        QFETCH(int, after);
        QFETCH(int, next);
        BatchListModel list;
        fill(list, 6, {1, 4});
        QCOMPARE(list.nextMarkedRow(after), next);
        BatchListModel unmarked;
        fill(unmarked, 6, {});
        // With no marks the result is -1, whatever the start.
        QCOMPARE(unmarked.nextMarkedRow(after), -1);
    }
};

QTEST_MAIN(TestRowMarks)
#include "test_row_marks.moc"
