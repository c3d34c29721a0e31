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
#include <type_traits>

inline QString info(const QString &text)
{
    return boxLine(text, MessageIcon::Information);
}
inline QString warn(const QString &text)
{
    return boxLine(text, MessageIcon::Warning);
}

// Driver drives the list page (the main window's page that listPage answers), Roster is
// the roster page that rosterPage answers and layout its table.
template <class Driver, class Roster> class RosterLinkFixture {
public:
    using ListPage = std::remove_pointer_t<decltype(Driver::page)>;

    RosterLinkFixture(const RosterTableLayout &layout, ListPage &(CVelmoraDlg::*listPage)(),
                      Roster &(CDlgMingCe::*rosterPage)())
        : m_layout(layout), m_listPage(listPage), m_rosterPage(rosterPage)
    {}

    std::unique_ptr<CVelmoraDlg> window;
    std::unique_ptr<Driver> driver;

    void start()
    {
        m_data = std::make_unique<TempDataDir>();
        QVERIFY(m_data->isValid());
    }
    void stop()
    {
        driver.reset();
        window.reset();
        m_data.reset();
    }

    // Rows written before the window opens, through a connection of their own.
    void seed(const std::vector<QStringList> &rows) const
    {
        CppSQLite3DB db;
        openRosterDatabase(db);
        for (const QStringList &row : rows)
            RosterTable(&db, m_layout).insert(row);
    }
    // Opens the main window and the driver of its list page.
    void openWindow()
    {
        window = std::make_unique<CVelmoraDlg>();
        setMainWindow(window.get());
        window->create();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        driver = std::make_unique<Driver>(&(window.get()->*m_listPage)());
    }
    void showPage(int navigationButton) { QTest::mouseClick(window->item(navigationButton), Qt::LeftButton); }
    Roster &roster() { return (window->rosterWindow().*m_rosterPage)(); }
    void clickRoster(int button) { QTest::mouseClick(roster().item(button), Qt::LeftButton); }

    // The table as stored: every row's cells, in table order.
    std::vector<QStringList> stored() const
    {
        std::vector<RosterRow> rows;
        RosterTable(&window->rosterDatabase(), m_layout).selectAll(rows);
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
    // Shows the roster window, selects the rows of the roster page and presses one of its
    // buttons; the requests are delivered.
    void sendRows(const QList<int> &rows, int button)
    {
        showPage(CVelmoraDlg::IDC_SHOW_ROSTERS);
        clickRows(roster().rosterList(), rows);
        clickRoster(button);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    }

private:
    const RosterTableLayout &m_layout;
    ListPage &(CVelmoraDlg::*m_listPage)();
    Roster &(CDlgMingCe::*m_rosterPage)();
    std::unique_ptr<TempDataDir> m_data;
};
