// Roster figures on 10,000 payees: loading the transfer-account roster page, the heap
// its list adds against the text it holds, deleting every row, and "添加转账" of every
// payee into a transfer list of 50,000 entries with the main window on screen.
#include "support/bench_data.h"
#include "app/main_window.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "roster/payment_roster_page.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage/databases.h"
#include "storage/roster_table.h"
#include "support/page_bench.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPayees = 10000;

QStringList payeeRow(int i)
{
    const bool other = i % 3;
    return {QStringLiteral("62220212%1").arg(i, 11, 10, QLatin1Char('0')),
            QStringLiteral("收款人%1").arg(i % 1000),
            other ? QStringLiteral("他行") : QStringLiteral("本行"),
            other ? QStringLiteral("某某银行股份有限公司") : QString(),
            other ? QStringLiteral("102100099996") : QString(),
            other ? QStringLiteral("某某银行股份有限公司第%1支行").arg(i % 500) : QString(),
            other ? QStringLiteral("10258%1").arg(i % 10000000, 7, 10, QLatin1Char('0')) : QString(),
            QStringLiteral("%1.%2").arg(i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("货款"),
            other ? QStringLiteral("普通") : QString()};
}

// Fills VELM_PAYMENT with `count` payees in one transaction; answers the bytes of their text.
qint64 fillPayees(CppSQLite3DB &db, int count)
{
    qint64 textBytes = 0;
    RosterTable table(&db, paymentRosterLayout());
    CppSQLite3Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        const QStringList cells = payeeRow(i);
        table.insert(cells);
        for (const QString &cell : cells)
            textBytes += cell.size() * qint64(sizeof(QChar));
    }
    transaction.commit();
    return textBytes;
}

// Loading the roster page, its heap, and deleting all of its rows.
void rosterPageFigures(CppSQLite3DB &db)
{
    const qint64 textBytes = fillPayees(db, kPayees);
    CDlgPaymentRoster page;
    page.setRosterDatabase(&db);
    page.resize(820, 560);
    const double before = heapMiB();
    Runs first, firstShow;
    first.time([&] { page.create(); });
    firstShow.time([&] {
        page.show();
        QCoreApplication::processEvents();
    });
    const double listHeap = heapMiB() - before;
    Runs refresh;
    for (int i = 0; i < 11; ++i) {
        refresh.time([&] {
            click(page, CDlgPaymentRoster::IDC_REFRESH);
            QCoreApplication::processEvents();
        });
    }
    const double text = double(textBytes) / (1024.0 * 1024.0);
    std::printf("roster page load of %d payees: at creation %s; 刷新 shown %s (target < 150 ms)\n", kPayees,
                first.text().constData(), refresh.text().constData());
    std::printf("  first show of the page (the application's first window): %s\n", firstShow.text().constData());
    std::printf("roster list memory: text %.1f MiB, heap added %.1f MiB (target <= %.1f MiB)\n", text, listHeap,
                2 * text + 20);

    Runs remove;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            fillPayees(db, kPayees);
            click(page, CDlgPaymentRoster::IDC_REFRESH);
        }
        page.rosterList()->selectAll();
        remove.time([&] {
            click(page, CDlgPaymentRoster::IDC_DELETE);
            QCoreApplication::processEvents();
        });
        if (page.rosterList()->itemCount() != 0 || db.queryInteger("SELECT count(*) FROM VELM_PAYMENT;") != 0)
            std::printf("delete left rows behind\n");
    }
    std::printf("删除 of all %d payees: %s (target < 1000 ms)\n", kPayees, remove.text().constData());
}

// "添加转账" of every payee, a third of them refused as already listed, into a list of 50,000.
void addTransferFigures()
{
    constexpr int kEntries = 50000;
    Runs burst;
    int added = 0;
    for (int run = 0; run < 3; ++run) {
        // A data folder of its own, so that no run starts from the session an earlier run left.
        QTemporaryDir runData;
        qputenv("VELMORA_DATA_DIR", runData.path().toLocal8Bit());
        CVelmoraDlg window;
        setMainWindow(&window);
        window.create();
        window.show();
        CDlgPayment &transfers = window.transferPage();
        std::vector<QStringList> rows;
        for (int i = 0; i < kEntries; ++i)
            rows.push_back(otherBankTransferRow(i, QStringLiteral("62220313")));  // accounts no payee has
        transfers.transferList()->appendRows(std::move(rows));
        {
            RosterTable table(&window.rosterDatabase(), paymentRosterLayout());
            CppSQLite3Transaction transaction(window.rosterDatabase());
            window.rosterDatabase().execute("DELETE FROM VELM_PAYMENT;");
            for (int i = 0; i < kPayees; ++i) {
                table.insert(payeeRow(i % 3 ? i : i + 1));  // every third repeats the next payee
            }
            transaction.commit();
        }
        CDlgPaymentRoster &roster = window.rosterWindow().paymentRosterPage();
        window.showPage(CVelmoraDlg::Page::Roster);
        click(roster, CDlgPaymentRoster::IDC_REFRESH);
        roster.rosterList()->selectAll();
        QCoreApplication::processEvents();
        burst.time([&] {
            click(roster, CDlgPaymentRoster::IDC_ADD_TRANSFER);
            QDeadlineTimer deadline(60000);
            while (!transfers.isItemVisible(CDlgPayment::IDC_RESULT_LIST) && !deadline.hasExpired())
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        if (!transfers.isItemVisible(CDlgPayment::IDC_RESULT_LIST)) {
            std::printf("添加转账 never showed the search result\n");
            return;
        }
        added = transfers.transferList()->itemCount() - kEntries;
        setMainWindow(nullptr);
    }
    std::printf("添加转账 of %d payees into %d entries (%d added, the rest already listed): %s (target < 3000 ms)\n",
                kPayees, kEntries, added, burst.text().constData());
}

}  // namespace

int main(int argc, char **argv)
{
    PageBenchApp app(argc, argv);
    {
        CppSQLite3DB db;
        openRosterDatabase(db);
        rosterPageFigures(db);
    }
    addTransferFigures();
    return 0;
}
