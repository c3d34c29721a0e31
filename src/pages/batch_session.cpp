/*
 * Keeps registered batch lists in step with the session file. restore() reads the file once. After
 * that, every change restarts a short timer; when it fires, all lists are snapshotted on the
 * user-interface thread and written on a one-thread pool. Each write's result comes back as a
 * queued call. A failure is shown once until a write succeeds, and is held back while another
 * modal window is up.
 */
#include "pages/batch_session.h"

#include "batch/batch_list_model.h"
#include "batch/session_file.h"
#include "platform/prompts.h"
#include "storage/damaged_file.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cerrno>

namespace {

// Why a file could not be renamed, in the user's words.
QString renameFailureText(int error)
{
    // Only access and read-only errors get words; any other error number is shown as it is.
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("文件夹不可写");
    case EROFS:
        return QStringLiteral("磁盘为只读");
    default:
        return QStringLiteral("错误代码%1").arg(error);
    }
}

// The news of a damaged session file at path: where it went, or that it stays, and why.
QString damagedSessionText(const QString &path, const DamagedFileAside &aside)
{
    // An empty aside path means the rename failed, so the text names the original path and the
    // reason taken from aside.error.
    if (!aside.path.isEmpty())
        return QStringLiteral("上次的批量列表文件已损坏，本次从空列表开始。损坏的文件已保存为：\n%1")
            .arg(QDir::toNativeSeparators(aside.path));
    return QStringLiteral("上次的批量列表文件已损坏，本次从空列表开始。损坏的文件无法改名保存（%1），仍在原处：\n%2\n"
                          "在移走或删除它之前，每次启动都会这样提示。")
        .arg(renameFailureText(aside.error), QDir::toNativeSeparators(path));
}

}  // namespace

BatchSession::BatchSession(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    // Each change restarts this one-shot timer, so edits 500 ms apart or closer end in a single
    // write 500 ms after the last one.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &BatchSession::startWrite);
    // One writer, so that the writes land in the order they were started.
    m_writer.setMaxThreadCount(1);
    m_failureRetry.setSingleShot(true);
    m_failureRetry.setInterval(kSettleMs);
    connect(&m_failureRetry, &QTimer::timeout, this, &BatchSession::tellWriteFailure);
}

BatchSession::~BatchSession()
{
    // A change whose timer has not fired yet is written here, before the wait, so that exit does
    // not lose it.
    if (m_settle.isActive())
        saveNow();
    waitForWrites();
}

void BatchSession::keep(const QString &key, BatchListModel *model, Restore restore)
{
    m_lists.push_back({key, model, std::move(restore)});
    const auto changed = [this] { listChanged(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

void BatchSession::restore(QWidget *parent)
{
    m_parent = parent;
    SessionContents contents = readSessionFile(m_path);
    // On a damaged file nothing is restored. The file is set aside before the warning so that the
    // text can say where it went.
    if (contents.status == SessionReadStatus::Damaged) {
        showWarning(parent, damagedSessionText(m_path, setDamagedFileAside(m_path)));
        return;
    }
    // Restored rows fire the models' change signals; this flag keeps them from scheduling a write
    // of what was just read.
    m_restoring = true;
    for (SessionList &list : contents.lists) {
        for (const Kept &kept : m_lists) {
            // A stored list whose key matches no kept list, or that has no rows, is skipped, and
            // that list stays as it was.
            if (kept.key == list.key && !list.rows.empty())
                kept.restore(std::move(list.rows));
        }
    }
    m_restoring = false;
}

void BatchSession::listChanged()
{
    if (!m_restoring)
        m_settle.start();
}

void BatchSession::startWrite()
{
    // saveNow calls this while the timer may still be pending; stopping it avoids a second write
    // of the same state.
    m_settle.stop();
    std::vector<SessionListSnapshot> lists;
    lists.reserve(m_lists.size());
    // Snapshots are taken here on the user-interface thread, and the background task captures only
    // them and the path.
    for (const Kept &kept : m_lists)
        lists.push_back({kept.key, kept.model->snapshot()});
    m_writer.start([this, path = m_path, lists = std::move(lists)] {
        const bool written = writeSessionFile(path, lists);
        // Dropped with the session if it goes first; it waits for its writes anyway.
        QMetaObject::invokeMethod(
            this, [this, written] { writeDone(written); }, Qt::QueuedConnection);
    });
}

void BatchSession::writeDone(bool written)
{
    if (written) {
        m_failureTold = false;
        m_failureRetry.stop();
    } else if (!m_failureTold) {
        tellWriteFailure();
    }
}

void BatchSession::tellWriteFailure()
{
    // Never a box inside another handler's box or dialog: the window the session belongs
    // to may be the modal one, nothing else.
    const QWidget *modal = QApplication::activeModalWidget();
    // With the parent gone, any modal window defers the message; otherwise only a modal window
    // other than the parent's own top-level window does.
    if (modal && (!m_parent || modal != m_parent->window())) {
        m_failureRetry.start();
        return;
    }
    m_failureTold = true;
    showWarning(m_parent, QStringLiteral("批量列表无法保存到文件：\n%1\n请检查磁盘空间和文件夹权限；"
                                         "在能保存之前，请勿退出程序，或先导出Excel。")
                              .arg(QDir::toNativeSeparators(m_path)));
}

void BatchSession::saveNow()
{
    startWrite();
    waitForWrites();
}

void BatchSession::waitForWrites()
{
    m_writer.waitForDone();
}
