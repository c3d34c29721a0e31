#pragma once
// Rows of a batch list as the list stores them: each row one string holding its cell count,
// the cell lengths and the cell texts. An import builds its entries this way once and hands
// them to the list whole, so 100,000 rows cost little more than their text.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

// One packed row: [cell count], per cell two chars of its length (high, low), then the texts.
namespace packed_row {

int cellCount(const QString &row);
QStringView cell(const QString &row, int cell);
// The first cells.size() cells in one pass; cells the row does not hold read as empty.
void cells(const QString &row, std::span<QStringView> cells);
QString pack(std::span<const QStringView> cells);

}  // namespace packed_row

class CompactRows {
public:
    CompactRows() = default;
    // Packs the rows, releasing each source row as it goes.
    explicit CompactRows(std::vector<QStringList> &&rows);
    // Rows each made by packed_row::pack.
    static CompactRows fromPacked(std::vector<QString> &&rows)
    {
        CompactRows packed;
        packed.m_rows = std::move(rows);
        return packed;
    }

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    void reserve(size_t rows) { m_rows.reserve(rows); }
    // Packs one row of the cells' texts.
    void append(std::span<const QStringView> cells) { m_rows.push_back(packed_row::pack(cells)); }
    void append(const QStringList &cells);
    // The texts of a row, as many as it holds.
    QStringList rowTexts(size_t row) const;
    bool operator==(const CompactRows &) const = default;

private:
    friend class BatchListModel;
    std::vector<QString> m_rows;
};
