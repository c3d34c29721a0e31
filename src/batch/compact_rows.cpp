/*
 * Packs a row of cell texts into one QString and reads them back. Unit 0 holds the cell count, two
 * units per cell give its length as high and low 16 bits, and the texts follow back to back.
 * cell() sums the lengths of earlier cells to find an offset, while cells() reads many cells in
 * one pass straight from the units. CompactRows keeps a vector of such strings, packing on
 * construction or append and unpacking a whole row in rowTexts.
 */
#include "batch/compact_rows.h"

#include <algorithm>

namespace packed_row {

namespace {

constexpr int lengthChars = 2;

qsizetype cellLength(const QString &row, int cell)
{
    // The lengths start after the count unit, two units per cell: cell 2 reads units 5 and 6.
    const qsizetype at = 1 + cell * lengthChars;
    return (qsizetype(row.at(at).unicode()) << 16) | row.at(at + 1).unicode();
}

}  // namespace

int cellCount(const QString &row)
{
    return row.isEmpty() ? 0 : row.at(0).unicode();
}

QStringView cell(const QString &row, int cell)
{
    const int count = cellCount(row);
    if (cell < 0 || cell >= count)
        return {};
    // Texts begin after 1 + 2·count header units. With count 3, text 0 starts at unit 7, and cell
    // 2 starts after the lengths of cells 0 and 1 are added.
    qsizetype offset = 1 + count * lengthChars;
    for (int i = 0; i < cell; ++i)
        offset += cellLength(row, i);
    return QStringView(row).mid(offset, cellLength(row, cell));
}

void cells(const QString &row, std::span<QStringView> cells)
{
    std::fill(cells.begin(), cells.end(), QStringView());
    // Read through the units directly: a row is only ever made by pack(), so its lengths
    // add up, and the checks of at() and mid() cost more than the copy of the views.
    const auto *units = reinterpret_cast<const char16_t *>(row.utf16());
    const int count = cellCount(row);
    // The views point into row's data, so they hold only while row is unchanged.
    const size_t wanted = std::min(size_t(count), cells.size());
    qsizetype offset = 1 + count * lengthChars;
    for (size_t i = 0; i < wanted; ++i) {
        const char16_t *length = units + 1 + i * lengthChars;
        const qsizetype size = (qsizetype(length[0]) << 16) | length[1];
        cells[i] = QStringView(units + offset, size);
        offset += size;
    }
}

QString pack(std::span<const QStringView> cells)
{
    // The count takes a single unit, so at most 0xFFFF cells are packed; each length takes two
    // units, capped at 0xFFFFFFFF, and the same cap is applied in every pass so the sizes agree.
    const int count = static_cast<int>(std::min<size_t>(cells.size(), 0xFFFF));
    qsizetype total = 1 + count * lengthChars;
    for (int i = 0; i < count; ++i)
        total += std::min<qsizetype>(cells[i].size(), 0xFFFFFFFF);
    // The string is sized once from the total and filled in order: count, lengths, texts.
    QString row(total, Qt::Uninitialized);
    QChar *out = row.data();
    *out++ = QChar(ushort(count));
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<quint32>(std::min<qsizetype>(cells[i].size(), 0xFFFFFFFF));
        *out++ = QChar(ushort(length >> 16));
        *out++ = QChar(ushort(length & 0xFFFF));
    }
    for (int i = 0; i < count; ++i) {
        const qsizetype length = std::min<qsizetype>(cells[i].size(), 0xFFFFFFFF);
        std::copy_n(cells[i].data(), length, out);
        out += length;
    }
    return row;
}

}  // namespace packed_row

namespace {

QString packTexts(const QStringList &texts)
{
    std::vector<QStringView> cells(texts.begin(), texts.end());
    return packed_row::pack(cells);
}

}  // namespace

CompactRows::CompactRows(std::vector<QStringList> &&rows)
{
    m_rows.reserve(rows.size());
    for (QStringList &cells : rows) {
        m_rows.push_back(packTexts(cells));
        // Each source list is emptied once packed, so both forms of a row are never held together.
        cells = QStringList();
    }
}

void CompactRows::append(const QStringList &cells)
{
    m_rows.push_back(packTexts(cells));
}

QStringList CompactRows::rowTexts(size_t row) const
{
    const QString &packed = m_rows[row];
    QStringList texts;
    const int count = packed_row::cellCount(packed);
    texts.reserve(count);
    for (int cell = 0; cell < count; ++cell)
        texts.append(packed_row::cell(packed, cell).toString());
    return texts;
}
