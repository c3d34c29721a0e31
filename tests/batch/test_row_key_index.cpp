// The key index of a batch list stays true to the list: appended rows are found, and
// any other change to the list is seen.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "batch/row_key_index.h"

#include <QTest>

namespace {

// Column indices of the key fields, taken from the transfer layout.
constexpr int kAccount = column(TransferColumn::Account);
constexpr int kPurpose = column(TransferColumn::Purpose);

QStringList entry(const QString &account, const QString &purpose)
{
    // One cell for each transfer column, all empty except the two key fields.
    QStringList cells(transferColumns().count());
    cells[kAccount] = account;
    cells[kPurpose] = purpose;
    return cells;
}

}  // namespace

class TestRowKeyIndex : public QObject {
    Q_OBJECT

private slots:
    void followsTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("aFound");  // A/货款 after the change
        QTest::addColumn<bool>("dFound");  // D/货款 after the change
        // An empty change matches no branch below, so the list stays as filled.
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
        BatchListModel model;
        // The model needs its columns before rows can hold cells in them; the headers are left
        // empty.
        for (int c = 0; c < transferColumns().count(); ++c)
            model.insertListColumn(c, QString(), Qt::AlignHCenter);
        model.appendRows({entry("A", "货款"), entry("B", "货款"), entry("A", "工资")});
        // The index is built after the three rows are in, and keys on account plus purpose, so
        // A/货款 and A/工资 are different keys.
        RowKeyIndex keys(model, {kAccount, kPurpose});
        QVERIFY(keys.contains({u"A", u"工资"}));
        QVERIFY(!keys.contains({u"B", u"工资"}));   // the same account with another purpose
        QVERIFY(!keys.contains({u"A", u"货款 "}));  // exact texts

        if (change == QLatin1String("append D")) {
            model.appendRows({entry("D", "货款")});
        } else if (change == QLatin1String("insert D")) {
            // The row is inserted empty and its key cells are then written one at a time, so the
            // index must follow later cell edits of a new row.
            model.insertItem(0, QString());
            model.setItemText(0, kAccount, QStringLiteral("D"));
            model.setItemText(0, kPurpose, QStringLiteral("货款"));
        } else if (change == QLatin1String("remove A")) {
            // Row 0 is the only A/货款 row, so after it is removed that key is gone.
            model.deleteItem(0);
        } else if (change == QLatin1String("rewrite A as D")) {
            // Only the account changes, which turns the key A/货款 into D/货款.
            model.setItemText(0, kAccount, QStringLiteral("D"));
        } else if (change == QLatin1String("replace by D")) {
            // All three old rows go at once, so A/货款 must leave the index as D/货款 comes in.
            model.replaceRows({entry("D", "货款")});
        }
        // The same index object built before the change is asked, so it must have seen the model's
        // change.
        QCOMPARE(keys.contains({u"A", u"货款"}), aFound);
        QCOMPARE(keys.contains({u"D", u"货款"}), dFound);
    }
};

// The model and the index need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestRowKeyIndex)
#include "test_row_key_index.moc"
