#include "pages/batch_session.h"

#include "batch/report_model.h"
#include "batch/session_file.h"
#include "platform/prompts.h"

#include <QDir>

BatchSession::BatchSession(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &BatchSession::startWrite);
    // One writer, so that the writes land in the order they were started.
    m_writer.setMaxThreadCount(1);
}

BatchSession::~BatchSession()
{
    if (m_settle.isActive())
        saveNow();
    waitForWrites();
}

void BatchSession::keep(const QString &key, ReportModel *model, Restore restore)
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
    SessionContents contents = readSessionFile(m_path);
    if (contents.status == SessionReadStatus::Damaged) {
        const QString aside = setDamagedSessionAside(m_path);
        showWarning(parent, QStringLiteral("上次的批量列表文件已损坏，本次从空列表开始。损坏的文件已保存为：\n%1")
                                .arg(QDir::toNativeSeparators(aside.isEmpty() ? m_path : aside)));
        return;
    }
    m_restoring = true;
    for (SessionList &list : contents.lists) {
        for (const Kept &kept : m_lists) {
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
    m_settle.stop();
    std::vector<SessionListSnapshot> lists;
    lists.reserve(m_lists.size());
    for (const Kept &kept : m_lists)
        lists.push_back({kept.key, kept.model->snapshot()});
    m_writer.start([path = m_path, lists = std::move(lists)] { writeSessionFile(path, lists); });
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
