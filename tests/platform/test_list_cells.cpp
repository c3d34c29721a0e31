// What a list shows of its cells beyond their columns: a cut cell's whole text as its
// tooltip (or the model's own tooltip of the row), the marks of the batch check, and
// column widths kept across runs.

#include "batch/batch_list_model.h"
#include "platform/list_column_widths.h"
#include "platform/list_ctrl.h"
#include "platform/marked_row_delegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

const QString kLong = QStringLiteral("中国农业银行股份有限公司上海浦东分行营业部");

void addColumns(CListCtrl &list)
{
    list.insertColumn(0, QStringLiteral("账号"), Qt::AlignHCenter, 100);
    list.insertColumn(1, QStringLiteral("行名"), Qt::AlignLeft, 80);
    list.insertColumn(2, QStringLiteral("金额"), Qt::AlignRight, 60);
    list.autoSizeLastColumn();
}

// A model whose rows carry a tooltip of their own, in the first column, where a check
// puts the reasons it refused a row.
class ReasonModel : public BatchListModel {
public:
    using BatchListModel::BatchListModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole && index.column() == 0 && index.row() == 1)
            return QStringLiteral("账号不能为空");
        return BatchListModel::data(index, role);
    }
};

// Hovers the cell as the mouse does and returns the tooltip shown, empty for none.
QString hover(CListCtrl &list, int row, int column)
{
    QToolTip::hideText();
    const QRect cell = list.visualRect(list.model()->index(row, column));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The pixels of the cell as the list shows it that have the colour.
int pixelsOf(const QImage &shown, const CListCtrl &list, int row, int column, QColor colour)
{
    const QRect cell = list.visualRect(list.model()->index(row, column));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += shown.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

}  // namespace

class TestListCells : public QObject {
    Q_OBJECT
private slots:
    void cutCellsShowTheirText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("fits") << 1 << "农行"
                              << "";
        QTest::newRow("cut") << 1 << kLong << kLong;
        QTest::newRow("empty") << 1 << ""
                               << "";
        QTest::newRow("wide column") << 0 << "62220000"
                                     << "";
    }

    void cutCellsShowTheirText()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        CListCtrl list;
        addColumns(list);
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.appendRows({{QStringLiteral("6222"), QString(), QStringLiteral("1.00")}});
        list.setItemText(0, column, text);
        QTEST(hover(list, 0, column), "tip");
    }

    void rowTooltipOfTheModelComesFirst()
    {
        CListCtrl list;
        list.setModel(new ReasonModel(&list));
        addColumns(list);
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.appendRows(
            {{QStringLiteral("6222"), kLong, QStringLiteral("1.00")}, {QString(), kLong, QStringLiteral("2.00")}});
        QCOMPARE(hover(list, 0, 1), kLong);
        QCOMPARE(hover(list, 1, 1), QStringLiteral("账号不能为空"));
        QCOMPARE(hover(list, 1, 2), QStringLiteral("账号不能为空"));
    }

    // A marked row shows a tinted background in every cell and a sign before its first cell;
    // the sign stays when the row is selected. Unmarked rows show neither.
    void marksShowTintAndSign_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("unselected") << false;
        QTest::newRow("selected") << true;
    }

    void marksShowTintAndSign()
    {
        QFETCH(bool, selected);
        CListCtrl list;
        addColumns(list);
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1.00")},
                         {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2.00")}});
        list.listModel()->setRowMarks({QString(), QStringLiteral("账号不能为空")});
        if (selected)
            list.selectRow(1);
        const QImage shown = list.viewport()->grab().toImage();
        const QColor tint = MarkedRowDelegate::tint();
        const QColor sign = MarkedRowDelegate::sign();
        QVERIFY(pixelsOf(shown, list, 1, 0, sign) > 0);
        for (int column = 1; column < 3; ++column)
            QCOMPARE(pixelsOf(shown, list, 1, column, sign), 0);
        if (!selected)
            for (int column = 0; column < 3; ++column)
                QVERIFY(pixelsOf(shown, list, 1, column, tint) > 0);
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(pixelsOf(shown, list, 0, column, tint), 0);
            QCOMPARE(pixelsOf(shown, list, 0, column, sign), 0);
        }
    }

    // Widths dragged in one run are there in the next, per list; the last column fills
    // the rest and keeps nothing.
    void draggedWidthsAreKeptPerList()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("columns.ini"));
        {
            CListCtrl list;
            addColumns(list);
            keepColumnWidths(list, file, QStringLiteral("129-1001"));
            list.horizontalHeader()->resizeSection(0, 150);
            list.horizontalHeader()->resizeSection(1, 33);
        }
        CListCtrl same;
        addColumns(same);
        keepColumnWidths(same, file, QStringLiteral("129-1001"));
        QCOMPARE(same.columnWidth(0), 150);
        QCOMPARE(same.columnWidth(1), 33);

        CListCtrl other;
        addColumns(other);
        keepColumnWidths(other, file, QStringLiteral("130-1070"));
        QCOMPARE(other.columnWidth(0), 100);
        QCOMPARE(other.columnWidth(1), 80);
    }
};

QTEST_MAIN(TestListCells)
#include "test_list_cells.moc"
