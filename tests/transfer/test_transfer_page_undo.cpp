// 撤销 and 重做 on the transfer page, driven as a user: an entry added, changed or deleted,
// a delete of many selected rows and an import each taken back by Ctrl+Z and done again by
// Ctrl+Y, the list, its count and total following; the list's menu names both.

#include "page_driver.h"
#include "support/file_buttons.h"
#include "support/list_rows.h"

#include <QAction>
#include <QFile>

using P = CDlgPayment;

namespace {

using Action = std::function<void(PageDriver &, const TempDataDir &)>;

// Each click of a user is a turn of the event loop of its own: one change, one undo step.
void endTurn()
{
    QCoreApplication::processEvents();
}

// What the user sees of the list.
QStringList seen(const PageDriver &d)
{
    return joinedRows(*d.transfers()) << d.text(P::IDC_COUNT) << d.text(P::IDC_TOTAL);
}

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestTransferPageUndo : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

private slots:
    void initTestCase() { useTestDialogs(); }
    void init()
    {
        m_fixture.start();
        PageDriver &d = m_fixture.driver();
        for (const char *account : {"1230000000001", "1230000000002", "1230000000003"}) {
            d.add(payee(account, QStringLiteral("张三"), QStringLiteral("10")));
            endTurn();
        }
    }
    void cleanup() { m_fixture.stop(); }

    void takenBackAndDoneAgain_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("add") << Action([](PageDriver &d, const TempDataDir &) {
            d.add(payee("1230000000009", QStringLiteral("李四"), QStringLiteral("5")));
        });
        QTest::newRow("change") << Action([](PageDriver &d, const TempDataDir &) {
            d.clickRow(d.transfers(), 1);
            d.type(P::IDC_AMOUNT, QStringLiteral("99"));
            d.click(P::IDC_MODIFY);
        });
        QTest::newRow("delete many") << Action([](PageDriver &d, const TempDataDir &) {
            d.clickRow(d.transfers(), 0);
            d.clickRow(d.transfers(), 2, Qt::ControlModifier);
            d.click(P::IDC_DELETE);
        });
        QTest::newRow("import") << Action([](PageDriver &d, const TempDataDir &folder) {
            const FileButtons text{P::IDC_EXPORT_TEXT, P::IDC_IMPORT_TEXT, QStringLiteral("one.txt"), {}};
            QFile file(folder.filePath(text.fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("行内转账|1230000000007|王五|||7.00||货款|\r\n");
            file.close();
            importThrough(d, text, file.fileName());
        });
    }

    void takenBackAndDoneAgain()
    {
        QFETCH(Action, action);
        PageDriver &d = m_fixture.driver();
        const QStringList before = seen(d);
        action(d, m_fixture.data());
        endTurn();
        const QStringList after = seen(d);
        QVERIFY(after != before);
        QTest::keyClick(d.page, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(seen(d), before);
        QTest::keyClick(d.page, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(seen(d), after);
        QTest::keyClick(d.page, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(seen(d), before);
    }

    // The menu's 撤销 takes back the adds one by one; a field keeps Ctrl+Z for its own text.
    void menuAndFields()
    {
        PageDriver &d = m_fixture.driver();
        QAction *undo = nullptr;
        for (QAction *a : d.transfers()->actions())
            if (a->text() == QStringLiteral("撤销\tCtrl+Z"))
                undo = a;
        QVERIFY(undo);
        undo->trigger();
        QCOMPARE(d.transfers()->itemCount(), 2);
        QCOMPARE(d.text(P::IDC_TOTAL), QStringLiteral("20.00"));

        d.fill(payee("1230000000009", QStringLiteral("李四")));
        QTest::keyClick(d.page->item(P::IDC_ACCOUNT_NAME), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.transfers()->itemCount(), 2);
    }
};

QTEST_MAIN(TestTransferPageUndo)
#include "test_transfer_page_undo.moc"
