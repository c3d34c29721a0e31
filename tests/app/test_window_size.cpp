// The main window at other sizes: at the template's size everything stands where the
// templates put it; made larger, the lists take the extra room and the forms stay; on a
// screen smaller than the window, the window fits it and the page area scrolls.

#include "app/screen_fit.h"
#include "platform/list_ctrl.h"
#include "window_fixture.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using P = CDlgPayment;
using D = CDlgDaifa;

namespace {

const QSize kTemplateSize(929, 596);

std::vector<QStringList> payrollRows(int count)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(i), QStringLiteral("6222"), QStringLiteral("某"), QStringLiteral("1.00"), {}});
    return rows;
}

// Rows of the list whose top lies inside its viewport.
int visibleRows(const CListCtrl &list)
{
    const int last = list.rowAt(list.viewport()->height() - 1);
    return (last < 0 ? list.itemCount() - 1 : last) - list.rowAt(0) + 1;
}

}  // namespace

class TestWindowSize : public QObject {
    Q_OBJECT
    WindowFixture m_fixture;

    void openWindow() { QVERIFY(m_fixture.open()); }

    void resizeTo(QSize size)
    {
        m_fixture.window().resize(size);
        QTRY_COMPARE(m_fixture.window().size(), size);
    }

    // Geometry of every control of the page, by control number.
    static QHash<int, QRect> geometries(const CDialogEx &page, std::initializer_list<int> ids)
    {
        QHash<int, QRect> out;
        for (int id : ids)
            out.insert(id, page.item(id)->geometry());
        return out;
    }

private slots:
    void initTestCase() { useTestDialogs(); }
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    // Larger: the lists grow by the extra width and height, the totals below them move
    // with their lower right corner, the form and its buttons stay. Back at the template's
    // size everything is where it was.
    void largerWindowGivesTheListsRoom()
    {
        openWindow();
        m_fixture.window().showPage(CVelmoraDlg::Page::Payroll);
        CDlgDaifa &payroll = m_fixture.window().payrollPage();
        CDlgPayment &transfer = m_fixture.window().transferPage();
        CListCtrl &list = *payroll.payrollList();
        list.appendRows(payrollRows(200));
        const QHash<int, QRect> form =
            geometries(payroll, {D::IDC_EMPLOYEE_ID, D::IDC_REMARK, D::IDC_NEW, D::IDC_EXPORT_EXCEL});
        const QHash<int, QRect> transferForm = geometries(transfer, {P::IDC_ACCOUNT, P::IDC_PURPOSE, P::IDC_SEARCH});
        const QRect listAt = list.geometry();
        const QRect resultsAt = transfer.resultList()->geometry();
        const QRect totalAt = payroll.item(D::IDC_TOTAL)->geometry();
        const QRect transferTotalAt = transfer.item(P::IDC_TOTAL)->geometry();
        const int rowsBefore = visibleRows(list);
        const int lastColumnBefore = list.columnWidth(4);

        const QSize extra(480, 300);
        resizeTo(kTemplateSize + extra);
        QCOMPARE(list.geometry(), listAt.adjusted(0, 0, extra.width(), extra.height()));
        m_fixture.window().showPage(CVelmoraDlg::Page::Transfer);  // a hidden page takes its new size when shown
        QCOMPARE(transfer.resultList()->geometry(), resultsAt.adjusted(0, 0, extra.width(), extra.height()));
        QCOMPARE(payroll.item(D::IDC_TOTAL)->geometry(), totalAt.translated(extra.width(), extra.height()));
        QCOMPARE(transfer.item(P::IDC_TOTAL)->geometry(), transferTotalAt.translated(extra.width(), extra.height()));
        QCOMPARE(geometries(payroll, {D::IDC_EMPLOYEE_ID, D::IDC_REMARK, D::IDC_NEW, D::IDC_EXPORT_EXCEL}), form);
        QCOMPARE(geometries(transfer, {P::IDC_ACCOUNT, P::IDC_PURPOSE, P::IDC_SEARCH}), transferForm);
        QVERIFY2(visibleRows(list) > rowsBefore + 10, qPrintable(QString::number(visibleRows(list))));
        QCOMPARE(list.columnWidth(4), lastColumnBefore + extra.width());

        resizeTo(kTemplateSize);
        m_fixture.window().showPage(CVelmoraDlg::Page::Payroll);
        QCOMPARE(list.geometry(), listAt);
        QCOMPARE(payroll.item(D::IDC_TOTAL)->geometry(), totalAt);
        QCOMPARE(visibleRows(list), rowsBefore);
    }

    // At 1920 x 1080 the transfer list cuts nothing: 19-digit accounts, long names and bank
    // names get the room they need before the purpose column takes the rest; at the
    // template's size the accounts are still whole.
    void wideWindowCutsNoTransferText()
    {
        openWindow();
        m_fixture.window().showPage(CVelmoraDlg::Page::Transfer);
        CListCtrl &list = *m_fixture.window().transferPage().transferList();
        std::vector<QStringList> rows;
        for (int i = 0; i < 50; ++i)
            rows.push_back(
                {QStringLiteral("跨行转账"), QStringLiteral("62220212345678%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("北京某某科技发展有限责任公司第%1分公司").arg(i), QStringLiteral("102100099996"),
                 QStringLiteral("中国工商银行股份有限公司北京市分行营业部第%1支行").arg(i),
                 QStringLiteral("1234567.89"), QStringLiteral("普通"), QStringLiteral("货款")});
        list.appendRows(rows);
        const auto cut = [&list](int column) {
            QStringList texts;
            for (int row = 0; row < list.itemCount(); ++row) {
                const QString tip = list.cellToolTip(list.model()->index(row, column));
                if (!tip.isEmpty())
                    texts << tip;
            }
            return texts;
        };
        QTRY_COMPARE(cut(1), QStringList());

        const int purposeBefore = list.columnWidth(7);
        resizeTo(QSize(1920, 1040));
        for (int column = 0; column < list.columnCount(); ++column)
            QTRY_COMPARE(cut(column), QStringList());
        QVERIFY(list.columnWidth(7) > purposeBefore);
    }

    // The roster window's tab control grows, and the roster pages in it follow.
    void rosterPagesFollowTheirTabs()
    {
        openWindow();
        m_fixture.window().showPage(CVelmoraDlg::Page::Roster);
        CDlgMingCe &roster = m_fixture.window().rosterWindow();
        const QSize pageBefore = roster.transferRosterPage().size();
        const QSize extra(300, 200);
        resizeTo(kTemplateSize + extra);
        QCOMPARE(roster.transferRosterPage().size(), pageBefore + extra);
        QCOMPARE(roster.payrollRosterPage().size(), pageBefore + extra);
    }

    // A screen smaller than the window: the window, frame included, fits its free area; the
    // page keeps its size and the area beside the navigation buttons scrolls to show all of it.
    void smallScreenScrollsThePage()
    {
        openWindow();
        const QRect available = m_fixture.window().screen()->availableGeometry();
        if (available.width() >= kTemplateSize.width() + 50 && available.height() >= kTemplateSize.height() + 50)
            QSKIP("the screen is larger than the window");
        m_fixture.window().showPage(CVelmoraDlg::Page::Transfer);
        fitToScreen(m_fixture.window());
        QTRY_VERIFY(m_fixture.window().frameGeometry().width() <= available.width());
        QVERIFY(m_fixture.window().frameGeometry().height() <= available.height());
        QVERIFY(available.contains(m_fixture.window().frameGeometry()));

        CDlgPayment &page = m_fixture.window().transferPage();
        QCOMPARE(page.size(), kTemplateSize - QSize(100, 0));
        auto *area = m_fixture.window().findChild<QScrollArea *>();
        QVERIFY(area);
        QScrollBar *scroll = area->horizontalScrollBar();
        QTRY_VERIFY(scroll->isVisible());
        scroll->setValue(scroll->maximum());
        // Scrolled to the end, the page's right edge meets the window's.
        QCOMPARE(page.mapTo(&m_fixture.window(), QPoint(page.width(), 0)).x(),
                 area->geometry().left() + area->viewport()->width());
    }
};

QTEST_MAIN(TestWindowSize)
#include "test_window_size.moc"
