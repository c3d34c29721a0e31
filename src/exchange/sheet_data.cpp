/*
 * Stores many texts in one byte buffer with an end offset per text. A text is narrow, one Latin-1
 * byte a character, or wide, UTF-16 on an even offset, and the kNarrow bit of its end tells which.
 * SheetData finds a cell by binary search over cells kept in place order.
 */
#include "exchange/sheet_data.h"

#include <algorithm>
#include <cstring>

quint32 SheetTexts::add(QStringView text)
{
    // Narrowed while copied; a character past Latin-1 sends the text to the wide form.
    size_t at = m_bytes.size();
    // Adding "ab" to an empty buffer writes 2 bytes and the end 2|kNarrow; adding "aé€" next
    // narrows 'a' and 'é', stops at '€', keeps at 2, resizes to 8 and copies all three characters
    // as UTF-16 over the narrowed bytes, with end 8.
    m_bytes.resize(at + size_t(text.size()));
    char *out = m_bytes.data() + at;
    const QChar *in = text.begin();
    for (; in != text.end() && in->unicode() < 0x100; ++in)
        *out++ = char(in->unicode());
    if (in == text.end()) {
        m_ends.push_back(quint32(m_bytes.size()) | kNarrow);
    } else {
        at += at % 2;  // UTF-16 units lie at even offsets
        m_bytes.resize(at + 2 * size_t(text.size()));
        memcpy(m_bytes.data() + at, text.utf16(), 2 * size_t(text.size()));
        m_ends.push_back(quint32(m_bytes.size()));
    }
    return quint32(m_ends.size() - 1);
}

quint32 SheetTexts::addLatin1(QLatin1String text)
{
    m_bytes.insert(m_bytes.end(), text.data(), text.data() + text.size());
    m_ends.push_back(quint32(m_bytes.size()) | kNarrow);
    return quint32(m_ends.size() - 1);
}

void SheetTexts::reserve(qsizetype bytes, size_t count)
{
    m_bytes.reserve(m_bytes.size() + size_t(bytes) + count);  // a byte of padding a text at most
    m_ends.reserve(m_ends.size() + count);
}

QStringView SheetTexts::at(quint32 index, std::u16string &scratch) const
{
    // A text starts where the one before it ends, with kNarrow masked off.
    qsizetype start = index == 0 ? 0 : qsizetype(m_ends[index - 1] & ~kNarrow);
    const quint32 end = m_ends[index];
    if (end & kNarrow) {
        const auto *bytes = reinterpret_cast<const uchar *>(m_bytes.data()) + start;
        // A narrow text is widened into scratch, so the view lasts only while scratch is left
        // unchanged.
        scratch.resize(size_t((end & ~kNarrow) - start));
        std::copy(bytes, bytes + scratch.size(), scratch.data());
        return scratch;
    }
    // Matches the padding add put before a wide text.
    start += start % 2;
    return QStringView(reinterpret_cast<const char16_t *>(m_bytes.data() + start), (qsizetype(end) - start) / 2);
}

QString SheetTexts::text(quint32 index) const
{
    std::u16string scratch;
    return at(index, scratch).toString();
}

std::vector<StoredCell>::const_iterator SheetData::cellFrom(int row, int column) const
{
    StoredCell place{};
    place.row = row;
    // Clamped into the quint16 range so an out-of-range column still compares in order against the
    // stored columns.
    place.column = quint16(std::clamp(column, 0, 0xFFFF));
    return std::lower_bound(cells.begin(), cells.end(), place, placedBefore<StoredCell>);
}

SheetCell SheetData::cell(int row, int column) const
{
    SheetCell result;
    const auto found = cellFrom(row, column);
    // lower_bound gives the first cell not before the place; when that cell is elsewhere, a
    // default SheetCell is returned.
    if (found == cells.end() || found->row != row || found->column != column)
        return result;
    result.kind = found->kind;
    result.other = found->other;
    if (found->kind == CellKind::Text)
        result.text = texts.text(found->text);
    else if (found->kind == CellKind::Number)
        result.number = found->number;
    return result;
}
