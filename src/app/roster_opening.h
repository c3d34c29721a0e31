#pragma once
// Opens ROSTER.WDB for the main window without keeping the window from appearing. When another
// copy of the program holds the file locked, the open gives up at once instead of after the
// minute a lock is waited for, the window's caption says that the roster waits, and the open is
// tried again every second until it succeeds. Meanwhile the roster handle stays closed, so the
// pages go on without the roster and report that when they need it; the file is not touched.
// A file that is not a database (or is damaged) is renamed aside, never deleted, a fresh roster
// takes its place, and the user is told once where the old file is.

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class CppSQLite3DB;
class CppSQLite3Exception;
class QWidget;

class RosterOpening : public QObject {
    Q_OBJECT
public:
    RosterOpening(CppSQLite3DB &db, QWidget &window);

    // The first try. A failure other than the lock is shown as at any start.
    void start();
    bool waiting() const { return m_retry.isActive(); }

signals:
    void opened();

private:
    // One open that gives up at once on a lock; the handle keeps its own wait afterwards.
    std::optional<CppSQLite3Exception> tryOpen();
    void attempt();
    void setWaiting(bool waiting);

    CppSQLite3DB &m_db;
    QWidget &m_window;
    QString m_caption;  // the window's own caption while the roster waits
    QTimer m_retry;
};
