// The duplicate test's keys stay true to the list: appended rows are found, and any
// other change to the list is seen.

#include "platform/report_model.h"
#include "transfer/entry_keys.h"
#include "transfer/transfer_record.h"

#include <QTest>

namespace {

// Builds a row of TransferColumnCount empty cells with only the account and purpose filled, the
// two texts the keys compare; every other cell stays empty.
QStringList entry(const QString &account, const QString &purpose)
{
    QStringList cells(TransferColumnCount);
    cells[ColumnAccount] = account;
    cells[ColumnPurpose] = purpose;
    return cells;
}

} // namespace

class TestEntryKeys : public QObject {
    Q_OBJECT

private slots:
    // Each row names a change made to the model after the keys were built, and whether A/货款 and
    // D/货款 are then found; the "nothing" row's empty change matches no branch below, so the model
    // stays as it was.
    void followsTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("aFound");   // A/货款 after the change
        QTest::addColumn<bool>("dFound");   // D/货款 after the change
        QTest::newRow("nothing") << "" << true << false;
        QTest::newRow("row appended") << "append D" << true << true;
        QTest::newRow("row inserted in front") << "insert D" << true << true;
        QTest::newRow("row removed") << "remove A" << false << false;
        QTest::newRow("cell rewritten") << "rewrite A as D" << false << true;
        QTest::newRow("rows replaced") << "replace by D" << false << true;
    }
    void followsTheList()
    {
        QFETCH(QString, change);
        QFETCH(bool, aFound);
        QFETCH(bool, dFound);
        ReportModel model;
        // One column is inserted per transfer column, so the model's columns line up with the
        // cells that entry() builds.
        for (int column = 0; column < TransferColumnCount; ++column)
            model.insertReportColumn(column, QString(), Qt::AlignHCenter);
        // Rows start as A/货款, B/货款, A/工资: one account with two purposes and one purpose under two
        // accounts.
        model.appendRows({entry("A", "货款"), entry("B", "货款"), entry("A", "工资")});
        // The keys are built once, before any change; every check after the change shows whether
        // they follow the model rather than a copy taken here.
        EntryKeys keys(model);
        QVERIFY(keys.contains("A", "工资"));
        QVERIFY(!keys.contains("B", "工资"));  // the same account with another purpose
        QVERIFY(!keys.contains("A", "货款 "));  // exact texts

        const QString d = QStringLiteral("D");
        if (change == QLatin1String("append D")) {
            model.appendRows({entry(d, "货款")});
        } else if (change == QLatin1String("insert D")) {
            // Inserting at row 0 moves A/货款 down to row 1, so the keys must not depend on row
            // positions.
            model.insertItem(0, QString());
            model.setItemText(0, ColumnAccount, d);
            model.setItemText(0, ColumnPurpose, QStringLiteral("货款"));
        } else if (change == QLatin1String("remove A")) {
            // Row 0 is the only A/货款 row; A/工资 stays but has another purpose, so A/货款 is no longer
            // found.
            model.deleteItem(0);
        } else if (change == QLatin1String("rewrite A as D")) {
            // Only the account cell of row 0 changes: the row becomes D/货款 and A/货款 disappears
            // without any row being added or removed.
            model.setItemText(0, ColumnAccount, d);
        } else if (change == QLatin1String("replace by D")) {
            // All three rows give way to the single D row.
            model.replaceRows({entry(d, "货款")});
        }
        QCOMPARE(keys.contains("A", "货款"), aFound);
        QCOMPARE(keys.contains(d, "货款"), dFound);
    }
};

QTEST_GUILESS_MAIN(TestEntryKeys)
#include "test_entry_keys.moc"
