#pragma once
// A real ROSTER.WDB in a temporary folder, a stand-in main window that records the
// requests the roster pages post, and the roster page under test.

#include "platform/app_messages.h"
#include "platform/dialog_ex.h"
#include "platform/list_ctrl.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/databases.h"
#include "storage/roster_table.h"
#include "support/list_rows.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QtTest>

// One request as the main window received it.
struct Request {
    int message;
    quintptr wParam;
    qintptr lParam;
    bool operator==(const Request &) const = default;
};

class RecordingMainWindow : public CDialogEx {
public:
    RecordingMainWindow() : CDialogEx(DialogTemplate{}) { setMainWindow(this); }
    ~RecordingMainWindow() override { setMainWindow(nullptr); }

    std::vector<Request> requests;

    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override
    {
        requests.push_back({message, wParam, lParam});
        return true;
    }
};

struct RosterFixture {
    TempDataDir dataDir;
    ScriptedPrompts prompts;
    PromptsInstaller installed{prompts};
    CppSQLite3DB db;
    RecordingMainWindow mainWindow;

    RosterFixture() { openRosterDatabase(db); }

    // Inserts a row and answers its rowid.
    qint64 insert(const RosterTableLayout &layout, const QStringList &cells)
    {
        RosterTable(&db, layout).insert(cells);
        return db.queryInteger(QByteArray("SELECT max(rowid) FROM ").append(layout.name).append(';').constData());
    }

    // Requests posted so far, once the posted events have been delivered.
    std::vector<Request> delivered()
    {
        QCoreApplication::sendPostedEvents();
        return mainWindow.requests;
    }
};

// The fixture with one roster page on it, opened on the roster database or another.
template <class Page> struct RosterPageFixture : RosterFixture {
    std::unique_ptr<Page> page;
    std::vector<qint64> rowids;  // of the rows a test inserted, in table order

    ~RosterPageFixture() { page.reset(); }

    void openPage(CppSQLite3DB *database)
    {
        page = std::make_unique<Page>();
        page->setRosterDatabase(database);
        page->create();
        page->resize(831, 556);  // 554 x 342 dialog units
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    void openPage() { openPage(&db); }
    CListCtrl *list() const { return page->rosterList(); }
    QStringList headers() const
    {
        QStringList texts;
        for (int column = 0; column < list()->columnCount(); ++column)
            texts << list()->columnHeader(column);
        return texts;
    }
    QList<int> widths() const
    {
        QList<int> pixels;
        for (int column = 0; column < list()->columnCount(); ++column)
            pixels << list()->columnWidth(column);
        return pixels;
    }
};
