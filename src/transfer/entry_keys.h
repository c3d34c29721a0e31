#pragma once
// The (account, purpose) pairs of a list's entries, for a duplicate test that does not
// walk the list: built when first asked, extended as rows are appended, built again
// after any other change to the list.

#include <QMetaObject>
#include <QMultiHash>
#include <QString>
#include <vector>

class ReportModel;

class EntryKeys {
public:
    explicit EntryKeys(const ReportModel &model);
    ~EntryKeys();
    EntryKeys(const EntryKeys &) = delete;
    EntryKeys &operator=(const EntryKeys &) = delete;

    // Whether a row's account and purpose cells equal these texts exactly.
    bool contains(const QString &account, const QString &purpose);

private:
    void build();
    void add(int first, int last);

    const ReportModel &m_model;
    QMultiHash<size_t, int> m_rows;  // key hash -> list row
    bool m_built = false;
    std::vector<QMetaObject::Connection> m_connections;
};
