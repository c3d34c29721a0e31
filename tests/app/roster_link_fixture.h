#pragma once
// The main window on a real ROSTER.WDB in a temporary folder, for a list page and its
// roster page together: rows written before the window opens, a second running copy
// changing the table, the table as stored, and rows sent from a roster page by a user.

#include "app/main_window.h"
#include "platform/app_messages.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage/roster_table.h"
#include "support/list_rows.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QtTest>

#include <memory>

inline QString info(const QString &text)
{
    return boxLine(text, MessageIcon::Information);
}
inline QString warn(const QString &text)
{
    return boxLine(text, MessageIcon::Warning);
}

class RosterLinkFixture {
public:
    std::unique_ptr<CVelmoraDlg> window;

    void start()
    {
        m_data = std::make_unique<TempDataDir>();
        QVERIFY(m_data->isValid());
    }
    void stop()
    {
        window.reset();
        m_data.reset();
    }

    // Rows written before the window opens, through a connection of their own.
    static void seed(const RosterTableLayout &layout, const std::vector<QStringList> &rows)
    {
        CppSQLite3DB db;
        openRosterDatabase(db);
        for (const QStringList &row : rows)
            RosterTable(&db, layout).insert(row);
    }
    void openWindow()
    {
        window = std::make_unique<CVelmoraDlg>();
        setMainWindow(window.get());
        window->create();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void showPage(int navigationButton) { QTest::mouseClick(window->item(navigationButton), Qt::LeftButton); }

    // The table as stored: every row's cells, in table order.
    std::vector<QStringList> stored(const RosterTableLayout &layout) const
    {
        std::vector<RosterRow> rows;
        RosterTable(&window->rosterDatabase(), layout).selectAll(rows);
        std::vector<QStringList> cells;
        for (const RosterRow &row : rows)
            cells.push_back(row.cells);
        return cells;
    }
    // A second running copy of the program.
    static void otherCopy(const char *sql)
    {
        CppSQLite3DB other;
        other.open(rosterDatabasePath());
        other.execute(sql);
    }
    // Shows the roster window, selects the rows of the page and presses one of its buttons.
    void sendRows(CRosterPage &page, const QList<int> &rows, int button)
    {
        showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        clickRows(page.rosterList(), rows);
        QTest::mouseClick(page.item(button), Qt::LeftButton);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    }

private:
    std::unique_ptr<TempDataDir> m_data;
};
