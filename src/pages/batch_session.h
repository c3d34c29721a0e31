#pragma once
// Keeps the batch lists in the session file: they come back on start, and every change is
// written in the background once the list has been still for a moment, so that typing
// never waits for the disk and a crash loses at most the last moment's change.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;
class BatchListModel;

class BatchSession : public QObject {
    Q_OBJECT
public:
    // Takes the rows of a list as they were kept.
    using Restore = std::function<void(std::vector<QStringList> &&rows)>;

    explicit BatchSession(const QString &path, QObject *parent = nullptr);
    // Writes a change still waiting and waits for the writes under way.
    ~BatchSession() override;

    // Keeps model under key: restored by restore(), written after every change.
    void keep(const QString &key, BatchListModel *model, Restore restore);
    // Reads the file and hands each kept list its rows. A damaged file (or a link, FIFO,
    // folder or oversized file at its name) is renamed unread, the lists start empty and the
    // user is told once, above parent, where it went or why it stays. A later write that
    // fails is told above parent too, once until a write succeeds again.
    void restore(QWidget *parent);
    // Writes the lists now and waits until they are on disk.
    void saveNow();
    // Waits for the background writes; for the exit and for tests.
    void waitForWrites();

    // How long a list has to be still before it is written.
    static constexpr int kSettleMs = 500;

private:
    struct Kept {
        QString key;
        BatchListModel *model;
        Restore restore;
    };

    void listChanged();
    void startWrite();
    // Runs on the user-interface thread after each background write.
    void writeDone(bool written);
    // Tells the failed write once no other box or dialog is up; else tries again later.
    void tellWriteFailure();

    QString m_path;
    std::vector<Kept> m_lists;
    QTimer m_settle;
    QThreadPool m_writer;
    bool m_restoring = false;
    QPointer<QWidget> m_parent;
    QTimer m_failureRetry;
    bool m_failureTold = false;
};
