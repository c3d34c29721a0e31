#include "app/roster_opening.h"

#include "app/storage_failure.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/databases.h"

#include <QWidget>

#include <sqlite3.h>

namespace {
constexpr int kLockWaitMs = 60000;  // what every later roster operation waits for a lock
constexpr int kRetryIntervalMs = 1000;
}  // namespace

RosterOpening::RosterOpening(CppSQLite3DB &db, QWidget &window) : m_db(db), m_window(window)
{
    m_retry.setInterval(kRetryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &RosterOpening::attempt);
}

void RosterOpening::start()
{
    attempt();
}

void RosterOpening::attempt()
{
    m_db.setBusyTimeout(0);
    try {
        openRosterDatabase(m_db);
    } catch (const CppSQLite3Exception &failure) {
        m_db.setBusyTimeout(kLockWaitMs);
        const bool locked = failure.code() == SQLITE_BUSY;
        setWaiting(locked);
        if (!locked)
            showStorageFailure(&m_window, failure);
        return;
    }
    m_db.setBusyTimeout(kLockWaitMs);
    setWaiting(false);
    emit opened();
}

void RosterOpening::setWaiting(bool waiting)
{
    if (waiting == m_retry.isActive())
        return;
    if (waiting) {
        m_caption = m_window.windowTitle();
        m_window.setWindowTitle(m_caption + QStringLiteral("（账户名册被另一程序占用，正在等待）"));
        m_retry.start();
    } else {
        m_retry.stop();
        m_window.setWindowTitle(m_caption);
    }
}
