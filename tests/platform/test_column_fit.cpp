// How a list shares its width: room goes to the cut columns first, up to their widest text,
// then to the last column; a double-click on a header divider fits the column to its widest
// text among all rows; widths the user sets stay and are kept; an account column holds 19 digits.
#include "batch/list_columns.h"
#include "platform/column_fit.h"
#include "platform/list_column_widths.h"
#include "platform/list_ctrl.h"

#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <numeric>

namespace {

const QString kLongName = QStringLiteral("北京某某科技发展有限责任公司第一分公司");
const QString kLongBank = QStringLiteral("中国工商银行股份有限公司北京市分行营业部第一支行");

QStringList transferRow(int i, const QString &name = QStringLiteral("张三"),
                        const QString &bank = QStringLiteral("工行"))
{
    return {QStringLiteral("行内转账"),
            QStringLiteral("62220212345678%1").arg(i % 100000, 5, 10, QLatin1Char('0')),
            name,
            QStringLiteral("102100099996"),
            bank,
            QStringLiteral("1.00"),
            QStringLiteral("普通"),
            QStringLiteral("货款")};
}

// A transfer list with its columns at their starting widths, shown at width pixels.
struct TransferList {
    explicit TransferList(int width)
    {
        list.insertColumns(transferColumns());
        list.resize(width, 300);
        list.show();
    }
    // Resizes the list until its viewport is width wide (scroll bars come and go meanwhile).
    void resizeViewport(int width)
    {
        for (int tries = 0; tries < 3 && list.viewport()->width() != width; ++tries) {
            list.resize(list.width() + width - list.viewport()->width(), list.height());
            QCoreApplication::processEvents();
        }
        QCOMPARE(list.viewport()->width(), width);
    }
    // The cells whose text is cut, as "row:column".
    QStringList cutCells() const
    {
        QStringList cut;
        for (int row = 0; row < list.itemCount(); ++row) {
            for (int column = 0; column < list.columnCount(); ++column) {
                if (!list.cellToolTip(list.model()->index(row, column)).isEmpty())
                    cut << QStringLiteral("%1:%2").arg(row).arg(column);
            }
        }
        return cut;
    }
    int sumOfWidths() const
    {
        int sum = 0;
        for (int column = 0; column < list.columnCount(); ++column)
            sum += list.columnWidth(column);
        return sum;
    }
    CListCtrl list;
};

constexpr int kAccount = column(TransferColumn::Account);
constexpr int kName = column(TransferColumn::Name);
constexpr int kBankName = column(TransferColumn::BankName);
constexpr int kPurpose = column(TransferColumn::Purpose);

}  // namespace

class TestColumnFit : public QObject {
    Q_OBJECT
private slots:
    // Ample room: every cut column to its widest text, the rest to the last column. Less
    // room: the cut columns share it and the last column keeps its starting width. Back at
    // the starting size every column is at its starting width again.
    void roomGoesToCutColumnsFirst()
    {
        TransferList t(900);
        t.list.appendRows({transferRow(1, kLongName), transferRow(2, QStringLiteral("李四"), kLongBank)});
        ColumnFit &fit = *ColumnFit::of(t.list);
        std::vector<int> starting;
        for (int column = 0; column < t.list.columnCount(); ++column)
            starting.push_back(fit.baseWidth(column));
        const int startingSum = std::accumulate(starting.begin(), starting.end(), 0);
        QVERIFY(fit.widestTextWidth(kName) > starting[kName] && fit.widestTextWidth(kBankName) > starting[kBankName]);

        t.resizeViewport(startingSum + 1000);
        QCOMPARE(t.cutCells(), QStringList());
        QCOMPARE(t.list.columnWidth(kName), fit.widestTextWidth(kName));
        QCOMPARE(t.list.columnWidth(kBankName), fit.widestTextWidth(kBankName));
        QCOMPARE(t.list.columnWidth(kAccount), starting[kAccount]);  // not cut: no more
        QCOMPARE(t.sumOfWidths(), startingSum + 1000);
        QVERIFY(t.list.columnWidth(kPurpose) > starting[kPurpose]);

        const int wanted =
            fit.widestTextWidth(kName) - starting[kName] + fit.widestTextWidth(kBankName) - starting[kBankName];
        t.resizeViewport(startingSum + wanted / 2);
        QVERIFY(t.list.columnWidth(kPurpose) - starting[kPurpose] <= 2);  // what the shares round off
        QVERIFY(t.list.columnWidth(kName) > starting[kName] && t.list.columnWidth(kName) < fit.widestTextWidth(kName));
        QVERIFY(t.list.columnWidth(kBankName) > starting[kBankName]
                && t.list.columnWidth(kBankName) < fit.widestTextWidth(kBankName));

        t.resizeViewport(startingSum - 50);
        for (int column = 0; column + 1 < t.list.columnCount(); ++column)
            QCOMPARE(t.list.columnWidth(column), starting[size_t(column)]);
    }

    // Texts that come later (an import, an edit) get their room without a resize.
    void newTextsGetRoom()
    {
        TransferList t(1800);
        t.list.appendRows({transferRow(1)});
        QTRY_COMPARE(t.cutCells(), QStringList());
        t.list.appendRows({transferRow(2, kLongName)});
        QTRY_COMPARE(t.cutCells(), QStringList());
        t.list.setItemText(0, kBankName, kLongBank);
        QTRY_COMPARE(t.cutCells(), QStringList());
    }

    // A double-click on the divider right of a header fits its column to the widest text
    // of all the rows, or to the header where that is wider; the width is the user's then.
    void doubleClickOnDividerFitsTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");  // placed in the last of many rows
        QTest::newRow("widest text far down") << kName << kLongName;
        QTest::newRow("narrower than the column") << kName << QStringLiteral("王");
        QTest::newRow("header wider than texts") << int(column(TransferColumn::BankNO)) << QStringLiteral("1");
    }

    void doubleClickOnDividerFitsTheColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        TransferList t(700);
        std::vector<QStringList> rows(5000, transferRow(0, QStringLiteral("王"), QStringLiteral("工行")));
        for (QStringList &row : rows)
            row[column] = QStringLiteral("1");
        rows.back()[column] = text;
        t.list.appendRows(rows);
        QHeaderView *header = t.list.horizontalHeader();
        const QPoint divider(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                             header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, divider);

        // Not cut, header included, and no wider than that needs.
        const int fitted = t.list.columnWidth(column);
        const int textWidth = t.list.fontMetrics().horizontalAdvance(text);
        QVERIFY(fitted >= header->sectionSizeHint(column));
        QVERIFY(t.list.cellToolTip(t.list.model()->index(4999, column)).isEmpty());
        QVERIFY2(fitted <= std::max(header->sectionSizeHint(column), textWidth + 12),
                 qPrintable(QString::number(fitted)));
        t.resizeViewport(1800);
        QCOMPARE(t.list.columnWidth(column), fitted);  // the user's width stays
    }

    // Widths the user sets stay whatever the list's width, and only they are kept.
    void userWidthsStayAndAreKept()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("columns.ini"));
        {
            TransferList t(900);
            keepColumnWidths(t.list, file, QStringLiteral("list"));
            t.list.appendRows({transferRow(1, kLongName)});
            t.list.horizontalHeader()->resizeSection(kName, 60);
            t.resizeViewport(1600);
            QCOMPARE(t.list.columnWidth(kName), 60);
        }
        QStringList kept = QSettings(file, QSettings::IniFormat).value(QStringLiteral("columns/list")).toStringList();
        QCOMPARE(kept.value(kName), QStringLiteral("60"));
        kept.removeAt(kName);
        QCOMPARE(kept.join(QString()), QString());

        TransferList again(900);
        keepColumnWidths(again.list, file, QStringLiteral("list"));
        again.list.appendRows({transferRow(1, kLongName)});
        again.resizeViewport(1600);
        QCOMPARE(again.list.columnWidth(kName), 60);
    }

    // At their starting width, account columns show a 19-digit account whole.
    void accountColumnHoldsNineteenDigits()
    {
        for (const ListColumns *columns : {&transferColumns(), &payrollColumns()}) {
            CListCtrl list;
            list.insertColumns(*columns);
            list.resize(300, 200);  // no room to share
            list.show();
            std::vector<QStringList> rows{QStringList(columns->count(), QString())};
            const int account = columns == &transferColumns() ? kAccount : column(PayrollColumn::Account);
            rows[0][account] = QStringLiteral("6222021234567889920");
            list.appendRows(rows);
            QCoreApplication::processEvents();
            QCOMPARE(list.cellToolTip(list.model()->index(0, account)), QString());
        }
    }
};

QTEST_MAIN(TestColumnFit)
#include "test_column_fit.moc"
