// Undo and redo of a list's rows: every kind of change taken back and done again with its
// marks; the changes of one turn of the event loop, or of a hold, are one step; a new change
// drops what could be done again; the last hundred steps are kept; rows come back shared.

#include "batch/batch_list_model.h"

#include <QtTest>

#include <functional>

namespace {

using Change = std::function<void(BatchListModel &)>;

// Ten rows "0".."9", two columns, rows 2 and 7 marked.
void fill(BatchListModel &list)
{
    list.insertListColumn(0, QStringLiteral("A"), Qt::AlignLeft);
    list.insertListColumn(1, QStringLiteral("B"), Qt::AlignLeft);
    std::vector<QStringList> texts;
    for (int row = 0; row < 10; ++row)
        texts.push_back({QString::number(row), QStringLiteral("x")});
    list.appendRows(std::move(texts));
    std::vector<QString> marks(10);
    marks[2] = QStringLiteral("bad 2");
    marks[7] = QStringLiteral("bad 7");
    list.setRowMarks(std::move(marks));
}

// Each row as "A|B", with "!mark" when marked.
QStringList state(const BatchListModel &list)
{
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QString text = list.itemText(row, 0) + u'|' + list.itemText(row, 1);
        if (!list.rowMark(row).isEmpty())
            text += u'!' + list.rowMark(row);
        rows.append(text);
    }
    return rows;
}

// Ends the turn in which changes were made.
void endTurn()
{
    QCoreApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestListUndo : public QObject {
    Q_OBJECT

private slots:
    void everyChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("append") << Change([](BatchListModel &l) {
            l.appendRows(std::vector<QStringList>{{"10", "y"}, {"11", "y"}});
        });
        QTest::newRow("insert at the top") << Change([](BatchListModel &l) { l.insertItem(0, QStringLiteral("n")); });
        QTest::newRow("edit a marked row")
            << Change([](BatchListModel &l) { l.setItemText(2, 1, QStringLiteral("z")); });
        QTest::newRow("edit every cell") << Change([](BatchListModel &l) {
            for (int row = 0; row < 10; ++row)
                l.setItemText(row, 0, QStringLiteral("e"));
        });
        QTest::newRow("delete one") << Change([](BatchListModel &l) { l.deleteItem(7); });
        QTest::newRow("delete scattered") << Change([](BatchListModel &l) { l.removeSortedRows({0, 2, 3, 5, 9}); });
        QTest::newRow("delete twice in a turn") << Change([](BatchListModel &l) {
            l.removeSortedRows({0, 2, 4, 6, 8});
            l.removeSortedRows({0, 1});
        });
        QTest::newRow("import") << Change([](BatchListModel &l) {
            l.replaceRows(std::vector<QStringList>{{"i", "j"}});
        });
        QTest::newRow("empty") << Change([](BatchListModel &l) { l.deleteAllItems(); });
        QTest::newRow("new marks with a change") << Change([](BatchListModel &l) {
            l.appendRows(std::vector<QStringList>{{"10", "y"}});
            std::vector<QString> marks(11);
            marks[10] = QStringLiteral("bad 10");
            l.setRowMarks(std::move(marks));
        });
    }

    void everyChange()
    {
        QFETCH(Change, change);
        BatchListModel list;
        fill(list);
        list.setUndoEnabled(true);
        const QStringList before = state(list);
        change(list);
        endTurn();
        const QStringList after = state(list);
        QVERIFY(after != before);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(list.undo());
            QCOMPARE(state(list), before);
            QCOMPARE(list.markedRowCount(), int(before.filter(QStringLiteral("!")).size()));
            QVERIFY(!list.canUndo());
            QVERIFY(list.redo());
            QCOMPARE(state(list), after);
            QVERIFY(!list.canRedo());
        }
    }

    void stepsAndTheirBounds()
    {
        BatchListModel list;
        fill(list);
        list.setUndoEnabled(true);
        const QStringList start = state(list);
        // One turn, one step.
        list.appendRows(std::vector<QStringList>{{"a", ""}});
        list.setItemText(0, 0, QStringLiteral("b"));
        list.deleteItem(5);
        endTurn();
        // A hold spans turns.
        list.holdUndoStep(true);
        list.appendRows(std::vector<QStringList>{{"c", ""}});
        endTurn();
        list.appendRows(std::vector<QStringList>{{"d", ""}});
        endTurn();
        list.holdUndoStep(false);
        const QStringList held = state(list);
        // Marks alone are no step.
        list.setRowMarks(std::vector<QString>(size_t(list.rowCount()), QStringLiteral("m")));
        endTurn();
        QVERIFY(list.undo());
        QCOMPARE(state(list).size(), held.size() - 2);
        QVERIFY(list.undo());
        QCOMPARE(state(list), start);
        QVERIFY(!list.undo());
        // A new change drops what redo would have done.
        QVERIFY(list.redo());
        list.deleteItem(0);
        endTurn();
        QVERIFY(!list.canRedo());

        for (int step = 0; step < int(BatchListModel::kUndoSteps) + 5; ++step) {
            list.appendRows(std::vector<QStringList>{{QString::number(step), ""}});
            endTurn();
        }
        int undone = 0;
        while (list.undo())
            ++undone;
        QCOMPARE(undone, int(BatchListModel::kUndoSteps));
        list.clearUndo();
        QVERIFY(!list.canUndo() && !list.canRedo());
    }

    // The rows an import replaced come back as they were kept, not copied.
    void replacedRowsComeBackShared()
    {
        BatchListModel list;
        fill(list);
        list.setUndoEnabled(true);
        const QChar *text = list.itemTextView(3, 0).data();
        list.replaceRows(std::vector<QStringList>{{"new", ""}});
        endTurn();
        QVERIFY(list.undo());
        QCOMPARE(list.itemTextView(3, 0).data(), text);
    }

    void offUnlessEnabled()
    {
        BatchListModel list;
        fill(list);
        list.appendRows(std::vector<QStringList>{{"a", ""}});
        endTurn();
        QVERIFY(!list.canUndo() && !list.undo());
    }
};

QTEST_MAIN(TestListUndo)
#include "test_list_undo.moc"
