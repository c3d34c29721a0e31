#include "exchange/sheet_data.h"

#include <algorithm>
#include <functional>

quint32 SheetTexts::add(QStringView text)
{
    m_units.append(text);
    m_ends.push_back(quint32(m_units.size()));
    return quint32(m_ends.size() - 1);
}

void SheetTexts::reserve(qsizetype units, size_t count)
{
    m_units.reserve(m_units.size() + units);
    m_ends.reserve(m_ends.size() + count);
}

QStringView SheetTexts::at(quint32 index) const
{
    const quint32 start = index == 0 ? 0 : m_ends[index - 1];
    return QStringView(m_units).sliced(start, m_ends[index] - start);
}

namespace {

bool before(const StoredCell &a, const StoredCell &b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool samePlace(const StoredCell &a, const StoredCell &b)
{
    return a.row == b.row && a.column == b.column;
}

}  // namespace

std::vector<StoredCell>::const_iterator SheetData::cellFrom(int row, int column) const
{
    StoredCell place{};
    place.row = row;
    place.column = quint16(std::clamp(column, 0, 0xFFFF));
    return std::lower_bound(cells.begin(), cells.end(), place, before);
}

SheetCell SheetData::cell(int row, int column) const
{
    SheetCell result;
    const auto found = cellFrom(row, column);
    if (found == cells.end() || found->row != row || found->column != column)
        return result;
    result.kind = found->kind;
    result.other = found->other;
    if (found->kind == CellKind::Text)
        result.text = texts.at(found->text).toString();
    else if (found->kind == CellKind::Number)
        result.number = found->number;
    return result;
}

void SheetData::settleCells()
{
    const auto orderedOnce = [](const StoredCell &a, const StoredCell &b) { return !before(b, a) && !samePlace(a, b); };
    if (std::adjacent_find(cells.begin(), cells.end(), std::not_fn(orderedOnce)) == cells.end())
        return;
    std::stable_sort(cells.begin(), cells.end(), before);
    // Of the cells at one place, the last read wins: move it to the front of its run.
    auto out = cells.begin();
    for (auto run = cells.begin(); run != cells.end();) {
        auto next = run + 1;
        while (next != cells.end() && samePlace(*run, *next))
            ++next;
        *out++ = *(next - 1);
        run = next;
    }
    cells.erase(out, cells.end());
}
