/*
 * Opens the roster database for the main window without blocking it. Each attempt opens with no
 * busy wait. A damaged file is set aside and the open is tried once more. A lock starts a
 * one-second retry timer and marks the caption. Success stops the waiting and emits opened. Any
 * other failure is shown once.
 */
#include "app/roster_opening.h"

#include "app/storage_failure.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/damaged_file.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "storage/roster_failure.h"

#include <QWidget>

namespace {
constexpr int kRetryIntervalMs = 1000;
}  // namespace

RosterOpening::RosterOpening(CppSQLite3DB &db, QWidget &window) : m_db(db), m_window(window)
{
    // The interval is set here, but the timer starts only when setWaiting sees a lock.
    m_retry.setInterval(kRetryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &RosterOpening::attempt);
}

void RosterOpening::start()
{
    attempt();
}

std::optional<CppSQLite3Exception> RosterOpening::tryOpen()
{
    // The busy timeout is set to 0 so that a lock fails at once. The saved wait is restored
    // whether or not the open threw.
    const int wait = m_db.busyTimeout();
    m_db.setBusyTimeout(0);
    std::optional<CppSQLite3Exception> failure;
    try {
        openRosterDatabase(m_db);
    } catch (const CppSQLite3Exception &e) {
        failure = e;
    }
    m_db.setBusyTimeout(wait);
    return failure;
}

void RosterOpening::attempt()
{
    std::optional<CppSQLite3Exception> failure = tryOpen();
    if (failure && failure->damagedFile()) {
        // The first failure is copied for the message, because failure is replaced by the second
        // try.
        const CppSQLite3Exception damage = *failure;
        const QString path = rosterDatabasePath();
        const QString aside = setDamagedFileAside(path).path;
        if (!aside.isEmpty())
            failure = tryOpen();
        // The warning is shown whether the rename worked or not. If it failed, the return below
        // leaves the roster closed with no retry.
        showWarning(&m_window, damagedRosterMessage(damage, path, aside));
        if (aside.isEmpty())
            return;  // the message says that the roster cannot be used
    }
    // Only a busy failure keeps the timer running. Success and other failures stop it and restore
    // the caption.
    const bool locked = failure && failure->busy();
    setWaiting(locked);
    if (!failure)
        emit opened();
    else if (!locked)
        showStorageFailure(&m_window, *failure);
}

void RosterOpening::setWaiting(bool waiting)
{
    // Nothing is done when the state is unchanged, so the caption is never suffixed twice and the
    // saved caption is never overwritten.
    if (waiting == m_retry.isActive())
        return;
    if (waiting) {
        // The caption is saved before the suffix is added, so it can be put back when the wait
        // ends.
        m_caption = m_window.windowTitle();
        m_window.setWindowTitle(m_caption + QStringLiteral("（账户名册被另一程序占用，正在等待）"));
        m_retry.start();
    } else {
        m_retry.stop();
        m_window.setWindowTitle(m_caption);
    }
}
