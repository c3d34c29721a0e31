/*
 * Maps a hash of each row's key-column texts to the row in a multi-hash, so contains() compares
 * cells only on rows sharing a hash. The index is built in contains() when stale, extended in
 * place when rows are appended, and marked stale by every other watched model signal so the next
 * query rebuilds it.
 */
#include "batch/row_key_index.h"

#include "batch/batch_list_model.h"

#include <QHash>

namespace {

size_t combine(size_t seed, QStringView text)
{
    // Keys fold in order from seed 0, so rowHash and contains() give the same hash for the same
    // texts in the same order.
    return qHashMulti(seed, text);
}

}  // namespace

RowKeyIndex::RowKeyIndex(const BatchListModel &model, std::vector<int> keyColumns)
    : m_model(model), m_keyColumns(std::move(keyColumns))
{
    const auto stale = [this] { m_built = false; };
    // An insert before the end shifts later rows and leaves stored row numbers wrong, so only an
    // insert reaching the last row extends the index; an unbuilt index stays unbuilt.
    m_connections.push_back(QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                                             [this](const QModelIndex &, int first, int last) {
                                                 // Rows appended at the end leave every other row where it was.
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

// The lambdas capture this, so they are disconnected here; the index is no QObject to be
// disconnected automatically.
RowKeyIndex::~RowKeyIndex()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}

size_t RowKeyIndex::rowHash(int row) const
{
    size_t hash = 0;
    for (int column : m_keyColumns)
        hash = combine(hash, m_model.itemTextView(row, column));
    return hash;
}

void RowKeyIndex::build()
{
    m_rows.clear();
    m_rows.reserve(m_model.rowCount());
    m_built = true;
    if (m_model.rowCount() > 0)
        add(0, m_model.rowCount() - 1);
}

void RowKeyIndex::add(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_rows.insert(rowHash(row), row);
}

bool RowKeyIndex::contains(std::initializer_list<QStringView> keys)
{
    if (!m_built)
        build();
    size_t hash = 0;
    for (QStringView key : keys)
        hash = combine(hash, key);
    // Entries with the same key lie together: constFind gives one and ++ walks the rest, stopping
    // at the first other key.
    for (auto it = m_rows.constFind(hash); it != m_rows.cend() && it.key() == hash; ++it) {
        size_t i = 0;
        // A different number of keys than key columns never matches, which also keeps
        // m_keyColumns[i] in range.
        bool equal = keys.size() == m_keyColumns.size();
        for (QStringView key : keys)
            equal = equal && m_model.itemTextView(it.value(), m_keyColumns[i++]) == key;
        if (equal)
            return true;
    }
    return false;
}
