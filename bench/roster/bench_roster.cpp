// Roster figures on 10,000 rows: loading each roster page, the heap its list adds against
// the text it holds, deleting every row; "添加转账" of every payee into a transfer list of
// 50,000 entries, and "添加代发" of every employee into an empty payroll list, each with
// the main window on screen.
#include "app/main_window.h"
#include "batch/session_file.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "roster/payroll_roster_page.h"
#include "roster/transfer_roster_page.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_transaction.h"
#include "storage/databases.h"
#include "storage/roster_table.h"
#include "support/bench_data.h"
#include "support/page_bench.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kPayees = 10000;
constexpr int kEmployees = 10000;

using RowMaker = QStringList (*)(int);

// Ten cells. Two rows in three (i % 3 != 0) are other-bank payees with bank names and numbers; the
// rest are "本行" with those cells empty. For i = 4: account "6222021200000000004", name "收款人4",
// amount "4.04".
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

// For i = 5: "E000005", "6222021200000000005", "员工5", "6.05", "6月工资". Names repeat every 1000
// rows.
QStringList employeeRow(int i)
{
    return {QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("62220212%1").arg(i, 11, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i % 1000),
            QStringLiteral("%1.%2").arg(1 + i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1月工资").arg(1 + i % 12)};
}

// Fills the table with `count` rows in one transaction; answers the bytes of their text.
qint64 fillRows(CppSQLite3DB &db, const RosterTableLayout &layout, RowMaker row, int count)
{
    // Counts UTF-16 code units at two bytes each: the text as held in QStrings, not as stored in
    // the database.
    qint64 textBytes = 0;
    RosterTable table(&db, layout);
    CppSQLite3Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        const QStringList cells = row(i);
        table.insert(cells);
        for (const QString &cell : cells)
            textBytes += cell.size() * qint64(sizeof(QChar));
    }
    // All inserts are committed together once the loop ends.
    transaction.commit();
    return textBytes;
}

// Loading a roster page, its heap, and deleting all of its rows.
template <class Page>
void rosterPageFigures(CppSQLite3DB &db, const RosterTableLayout &layout, RowMaker row, const char *rows)
{
    // One figure run: fill 10,000 rows, then create and show the page, refresh 11 times, and
    // delete all rows 5 times.
    constexpr int kRows = 10000;
    const qint64 textBytes = fillRows(db, layout, row, kRows);
    Page page;
    page.setRosterDatabase(&db);
    page.resize(820, 560);
    // Taken after the page is constructed but before create(), so the heap added covers creation
    // and first show with the list loaded.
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
            click(page, Page::IDC_REFRESH);
            QCoreApplication::processEvents();
        });
    }
    const double text = double(textBytes) / (1024.0 * 1024.0);
    std::printf("%s roster page load of %d rows: at creation %s; 刷新 shown %s (target < 150 ms)\n", rows, kRows,
                first.text().constData(), refresh.text().constData());
    std::printf("  first show of the page: %s\n", firstShow.text().constData());
    // The target allows twice the text plus 20 MiB: 3 MiB of text allows 26 MiB.
    std::printf("  list memory: text %.1f MiB, heap added %.1f MiB (target <= %.1f MiB)\n", text, listHeap,
                2 * text + 20);

    const QByteArray count = QByteArray("SELECT count(*) FROM ").append(layout.name).append(';');
    Runs remove;
    for (int i = 0; i < 5; ++i) {
        // The first delete takes the rows filled above. Later runs refill the table and refresh
        // the page so each delete starts from 10,000 rows.
        if (i > 0) {
            fillRows(db, layout, row, kRows);
            click(page, Page::IDC_REFRESH);
        }
        page.rosterList()->selectAll();
        page.enableItem(Page::IDC_DELETE, true);  // as a row click does after a delete
        remove.time([&] {
            click(page, Page::IDC_DELETE);
            QCoreApplication::processEvents();
        });
        // Both the list on the page and the table must be empty afterwards.
        if (page.rosterList()->itemCount() != 0 || db.queryInteger(count.constData()) != 0)
            std::printf("delete left rows behind\n");
    }
    std::printf("  删除 of all %d rows: %s (target < 1000 ms)\n", kRows, remove.text().constData());
}

// Opens the main window on screen with empty lists: the last run's session is not brought back.
void openWithoutSession(CVelmoraDlg &window)
{
    QFile::remove(sessionFilePath());
    // Each caller clears this again with setMainWindow(nullptr) before its window goes out of
    // scope.
    setMainWindow(&window);
    window.create();
    window.show();
}

// "添加转账" of every payee, a third of them refused as already listed, into a list of 50,000.
void addTransferFigures()
{
    constexpr int kEntries = 50000;
    Runs burst;
    int added = 0;
    // Each of the three runs uses a fresh window; added keeps the last run's figure.
    for (int run = 0; run < 3; ++run) {
        CVelmoraDlg window;
        openWithoutSession(window);
        CDlgPayment &transfers = window.transferPage();
        std::vector<QStringList> rows;
        for (int i = 0; i < kEntries; ++i)
            rows.push_back(otherBankTransferRow(i, QStringLiteral("62220313")));  // accounts no payee has
        transfers.transferList()->appendRows(std::move(rows));
        {
            RosterTable table(&window.rosterDatabase(), transferRosterLayout());
            CppSQLite3Transaction transaction(window.rosterDatabase());
            // The payee table is emptied in the same transaction, so each run starts from exactly
            // kPayees rows.
            window.rosterDatabase().execute("DELETE FROM VELM_PAYMENT;");
            for (int i = 0; i < kPayees; ++i) {
                // For example, i = 0 inserts payeeRow(1), the same as i = 1, and i = 3 inserts
                // payeeRow(4), the same as i = 4.
                table.insert(payeeRow(i % 3 ? i : i + 1));  // every third repeats the next payee
            }
            transaction.commit();
        }
        CDlgPaymentRoster &roster = window.rosterWindow().transferRosterPage();
        window.showPage(CVelmoraDlg::Page::Roster);
        // After the refresh the roster list holds the rows just written, and every one is
        // selected.
        click(roster, CDlgPaymentRoster::IDC_REFRESH);
        roster.rosterList()->selectAll();
        QCoreApplication::processEvents();
        burst.time([&] {
            click(roster, CDlgPaymentRoster::IDC_ADD_TRANSFER);
            // The transfer page shows its result list when the add is done; the wait gives up
            // after 60 s.
            QDeadlineTimer deadline(60000);
            while (!transfers.isItemVisible(CDlgPayment::IDC_RESULT_LIST) && !deadline.hasExpired())
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        if (!transfers.isItemVisible(CDlgPayment::IDC_RESULT_LIST)) {
            std::printf("添加转账 never showed the search result\n");
            return;
        }
        // Entries beyond the 50,000 appended are the payees actually added.
        added = transfers.transferList()->itemCount() - kEntries;
        setMainWindow(nullptr);
    }
    std::printf("添加转账 of %d payees into %d entries (%d added, the rest already listed): %s (target < 3000 ms)\n",
                kPayees, kEntries, added, burst.text().constData());
}

// "添加代发" of every employee into an empty payroll list: the window repaints between
// the rows, the totals are counted once at the end.
void addPayrollFigures()
{
    Runs burst;
    int added = 0;
    for (int run = 0; run < 3; ++run) {
        CVelmoraDlg window;
        openWithoutSession(window);
        // The table is emptied first, so the roster holds exactly the kEmployees rows filled next.
        window.rosterDatabase().execute("DELETE FROM VELM_PAYROLL;");
        fillRows(window.rosterDatabase(), payrollRosterLayout(), employeeRow, kEmployees);
        CDlgProxyRoster &roster = window.rosterWindow().payrollRosterPage();
        window.showPage(CVelmoraDlg::Page::Roster);
        click(roster, CDlgProxyRoster::IDC_REFRESH);
        roster.rosterList()->selectAll();
        QCoreApplication::processEvents();
        CDlgDaifa &payroll = window.payrollPage();
        const QString done = QString::number(kEmployees);
        burst.time([&] {
            click(roster, CDlgProxyRoster::IDC_ADD_PAYROLL);
            // Done when the count label reads "10000"; unlike the transfer burst, this wait has no
            // deadline.
            while (payroll.itemText(CDlgDaifa::IDC_COUNT) != done)
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        added = payroll.payrollList()->itemCount();
        setMainWindow(nullptr);
    }
    std::printf("添加代发 of %d employees into an empty payroll list (%d added): %s (target < 2000 ms)\n", kEmployees,
                added, burst.text().constData());
}

}  // namespace

// "bench_roster payee" or "bench_roster payroll" gives one roster's figures only.
int main(int argc, char **argv)
{
    PageBenchApp app(argc, argv);
    // Only the first argument is read. A value other than "payee" or "payroll" turns both figure
    // sets off, so nothing is printed.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool payees = only.isEmpty() || only == "payee";
    const bool payroll = only.isEmpty() || only == "payroll";
    {
        // This database is used by the two page figures only; it goes out of scope before the
        // window-based figures, which use the window's roster database.
        CppSQLite3DB db;
        openRosterDatabase(db);
        if (payees)
            rosterPageFigures<CDlgPaymentRoster>(db, transferRosterLayout(), payeeRow, "payee");
        if (payroll)
            rosterPageFigures<CDlgProxyRoster>(db, payrollRosterLayout(), employeeRow, "payroll");
    }
    if (payees)
        addTransferFigures();
    if (payroll)
        addPayrollFigures();
    return 0;
}
