/*
 * Keeps a multi-hash from the hash of each row's account and purpose to that row. contains builds
 * it on first use, and again after any change the table cannot follow. The model's signals decide
 * this: an append at the end extends the table through add, and every other connected change
 * clears m_built, so the next contains rebuilds from all rows.
 */
#include "transfer/entry_keys.h"

#include "platform/report_model.h"
#include "transfer/transfer_record.h"

#include <QHash>

namespace {

size_t keyHash(QStringView account, QStringView purpose)
{
    // Different pairs can share a hash, which is why contains compares the cells again.
    return qHashMulti(0, account, purpose);
}

} // namespace

EntryKeys::EntryKeys(const ReportModel &model) : m_model(model)
{
    const auto stale = [this] { m_built = false; };
    // Example: with 10 rows, appending 2 gives first 10, last 11 and rowCount 12, so only rows 10
    // and 11 are added. An insert at row 3 shifts the later rows and marks the table stale.
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                                             [this](const QModelIndex &, int first, int last) {
                                                 // Rows appended at the end keep every other row's position.
                                                 if (m_built && last == m_model.rowCount() - 1)
                                                     add(first, last);
                                                 else
                                                     m_built = false;
                                             }));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model, stale));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model, stale));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::modelReset, &model, stale));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::layoutChanged, &model, stale));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, stale));
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::columnsInserted, &model, stale));
}

EntryKeys::~EntryKeys()
{
    // The lambdas capture this, so they are cut here in case the model outlives the keys.
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}

void EntryKeys::build()
{
    m_rows.clear();
    m_rows.reserve(m_model.rowCount());
    m_built = true;
    if (m_model.rowCount() > 0)
        add(0, m_model.rowCount() - 1);
}

void EntryKeys::add(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_rows.insert(keyHash(m_model.itemTextView(row, ColumnAccount), m_model.itemTextView(row, ColumnPurpose)), row);
}

bool EntryKeys::contains(const QString &account, const QString &purpose)
{
    if (!m_built)
        build();
    const size_t hash = keyHash(account, purpose);
    // Equal keys sit together in the multi-hash, so the walk ends at the first other key.
    for (auto it = m_rows.constFind(hash); it != m_rows.cend() && it.key() == hash; ++it) {
        const int row = it.value();
        if (m_model.itemTextView(row, ColumnAccount) == account && m_model.itemTextView(row, ColumnPurpose) == purpose)
            return true;
    }
    return false;
}
