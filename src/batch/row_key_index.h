#pragma once
// Rows of a batch list found by the texts of some key columns without walking the list,
// for a duplicate test run many times in a row: built when first asked, extended as rows
// are appended, built again after any other change to the list.

#include <QMetaObject>
#include <QMultiHash>
#include <QStringView>

#include <initializer_list>
#include <vector>

class BatchListModel;

class RowKeyIndex {
public:
    RowKeyIndex(const BatchListModel &model, std::vector<int> keyColumns);
    ~RowKeyIndex();
    RowKeyIndex(const RowKeyIndex &) = delete;
    RowKeyIndex &operator=(const RowKeyIndex &) = delete;

    // Whether a row's key cells equal these texts exactly, given in key-column order.
    bool contains(std::initializer_list<QStringView> keys);

private:
    void build();
    void add(int first, int last);
    size_t rowHash(int row) const;

    const BatchListModel &m_model;
    const std::vector<int> m_keyColumns;
    QMultiHash<size_t, int> m_rows;  // hash of the key texts -> row
    bool m_built = false;
    std::vector<QMetaObject::Connection> m_connections;
};
