/*
 * Collects a sheet's cells, reported one by one, into packed rows that are the layout's column
 * count wide; finish() checks them and returns the entries. A cell of the current or a later row
 * goes into a slot by column, and a change of row packs the slots into m_rows, cut where the used
 * range begins at that moment. A cell for a row already packed is kept aside in m_late and placed
 * at finish. finish realigns rows cut before the range grew left, trims or pads the rows to the
 * entry rows, places the late cells and bounds the total text.
 */
#include "exchange/layout_entry_builder.h"

#include <algorithm>
#include <charconv>

namespace {

// Row in the high bits and column in the low 16, so the map orders places by row, then column.
// finish decodes them with >>16 and &0xFFFF.
quint64 placeKey(int row, int column)
{
    return (quint64(row) << 16) | quint64(column);
}

// "%.2f" of a number, into text.
void setNumberText(double number, std::u16string &text)
{
    char digits[400];  // the longest "%.2f" of a double is 312 characters
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 2);
    // A failed conversion leaves the text empty; 1234.5 gives "1234.50".
    const qsizetype length = ec == std::errc() ? end - digits : 0;
    text.assign(digits, digits + length);
}

// The text into text, whose room is used again.
void copyText(QStringView from, std::u16string &text)
{
    text.assign(from.utf16(), from.utf16() + from.size());
}

// The UTF-16 units of a packed row's texts.
qint64 textUnits(const QString &packed)
{
    // Each packed row costs one unit plus two per cell beyond its texts, e.g. 20 units with 3
    // cells hold 20-1-6 = 13 text units.
    return packed.size() - 1 - 2 * qint64(packed_row::cellCount(packed));
}

}  // namespace

LayoutEntryBuilder::LayoutEntryBuilder(const SheetLayout &layout)
    : m_layout(layout), m_cut(size_t(layout.columns))
{
    // The all-empty row is packed once and shared by every row without cells; alignColumns skips
    // those by sharing.
    m_emptyRow = packed_row::pack(m_cut);
    m_filled.reserve(m_slots.size());
}

void LayoutEntryBuilder::expectCells(size_t cells)
{
    // For example, 80 cells of an 8-column layout reserve 11 rows, never more than a sheet's row
    // limit.
    m_rows.reserve(std::min(cells / size_t(m_layout.columns) + 1, size_t(kMaxWorkbookRows)));
}

bool LayoutEntryBuilder::headerRow() const
{
    return m_layout.entries == SheetLayout::Entries::BelowFirstUsedRow;
}

int LayoutEntryBuilder::firstReadRow() const
{
    // The row-two layout never reads row 1.
    return headerRow() ? range().firstRow() : std::max(2, range().firstRow());
}

int LayoutEntryBuilder::firstEntryRow() const
{
    // The header row is read and checked like the others, then left out.
    return headerRow() ? firstReadRow() + 1 : firstReadRow();
}

// A place reported again drops the refused value noted there earlier, so only its last cell
// counts; once the text limit is passed, no cell is kept.
bool LayoutEntryBuilder::admit(int row, int column)
{
    if (!widen(row, column))
        return false;
    if (!m_others.empty())
        m_others.erase(placeKey(row, column));
    return !m_tooMuchText;
}

LayoutEntryBuilder::Slot &LayoutEntryBuilder::current(int row, int column)
{
    // Moving to another row packs the one before, so rows reach m_rows in rising order.
    if (row != m_currentRow) {
        packCurrentRow();
        m_currentRow = row;
    }
    Slot &slot = m_slots[size_t(column)];
    // Each slot is noted once in m_filled, so packCurrentRow clears only the slots used.
    if (!slot.filled) {
        slot.filled = true;
        m_filled.push_back(column);
    }
    return slot;
}

LayoutEntryBuilder::Slot *LayoutEntryBuilder::slotFor(LateCell cell, QStringView ownText)
{
    if (!admit(cell.row, cell.column))
        return nullptr;
    // Later rows go to the slots; an earlier row is already packed, so its cell is held for
    // finish.
    if (cell.row >= m_currentRow)
        return &current(cell.row, cell.column);
    // The given view does not outlive the call, so an own text is copied into m_lateTexts; a
    // shared text keeps its index.
    if (cell.kind == CellKind::Text && !cell.shared)
        cell.text = m_lateTexts.add(ownText);
    m_late.push_back(cell);
    // A file can give one place again and again: what is kept aside stays within a sheet's places.
    if (m_late.size() >= 2 * kMaxSheetCells)
        settleCells(m_late);
    return nullptr;
}

void LayoutEntryBuilder::textCell(int row, int column, QStringView text)
{
    if (Slot *slot = slotFor({row, column, CellKind::Text, false, 0, 0}, text)) {
        copyText(text, slot->own);
        slot->text = slot->own;
    }
}

void LayoutEntryBuilder::sharedTextCell(int row, int column, quint32 index)
{
    if (Slot *slot = slotFor({row, column, CellKind::Text, true, index, 0}))
        slot->text = m_shared.at(index, slot->own);
}

void LayoutEntryBuilder::numberCell(int row, int column, double value)
{
    if (Slot *slot = slotFor({row, column, CellKind::Number, false, 0, value})) {
        setNumberText(value, slot->own);
        slot->text = slot->own;
    }
}

void LayoutEntryBuilder::otherCell(int row, int column, OtherValue value)
{
    // Its place reads empty: an entry never shows it, as the import stops at it.
    if (Slot *slot = slotFor({row, column, CellKind::Empty, false, 0, 0}))
        slot->text = {};
    // After a refusal, no place is noted.
    if (!refused())
        m_others[placeKey(row, column)] = value;
}

void LayoutEntryBuilder::emptyCell(int row, int column)
{
    if (Slot *slot = slotFor({row, column, CellKind::Empty, false, 0, 0}))
        slot->text = {};
}

void LayoutEntryBuilder::packCurrentRow()
{
    // Row 0 means no row has been started, as before the first cell or after finish.
    if (m_currentRow == 0)
        return;
    if (!m_tooMuchText) {
        // Cut where the used range begins now; alignColumns() moves the row if it grows left.
        const int from = range().firstColumn();
        for (size_t i = 0; i < m_cut.size(); ++i) {
            const size_t column = size_t(from) + i;
            m_cut[i] = column < m_slots.size() && m_slots[column].filled ? m_slots[column].text : QStringView();
        }
        // The first packed row anchors the indexes. If row 3 was first and row 3 alone is packed,
        // row 6 has index 3, so rows 4 and 5 get the shared empty row.
        if (m_firstPacked == 0)
            m_firstPacked = m_currentRow;
        const size_t index = size_t(m_currentRow - m_firstPacked);
        m_rows.resize(index, m_emptyRow);  // the rows between without cells
        m_rowFrom.resize(index, 0);
        m_rows.push_back(packed_row::pack(m_cut));
        m_rowFrom.push_back(quint16(from));
        // Rows above the entries are not counted; as the range can only grow upwards, what
        // is counted here is never more than the entries hold.
        if (m_currentRow >= firstEntryRow())
            m_units += textUnits(m_rows.back());
        // Past the limit, everything kept is dropped, admit then refuses each cell, and finish
        // answers TooLarge.
        if (m_units > kMaxListTextLength) {
            m_tooMuchText = true;
            m_rows = {};
            m_rowFrom = {};
            m_late = {};
            m_lateTexts = {};
        }
    }
    // The slots are cleared even past the limit, so the next row starts empty.
    for (const int column : m_filled) {
        m_slots[size_t(column)].text = {};
        m_slots[size_t(column)].filled = false;
    }
    m_filled.clear();
}

void LayoutEntryBuilder::alignColumns()
{
    // A row cut at a column right of where the range begins now holds no cell left of it,
    // as its cells were all met then: it moves right, once.
    const int first = range().firstColumn();
    std::vector<QStringView> cells(m_cut.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rowFrom[i] <= first || m_rows[i].isSharedWith(m_emptyRow))
            continue;
        // A row cut at column 3 when the range now starts at 1 shifts by 2. Cell i moves to i+2,
        // and the last two cells fall beyond the layout's width. m_rowFrom is cleared after, so
        // placeLateCells counts columns from the range's current start.
        const size_t shift = std::min(size_t(m_rowFrom[i] - first), m_cut.size());
        packed_row::cells(m_rows[i], cells);
        std::fill(m_cut.begin(), m_cut.end(), QStringView());
        std::copy_n(cells.begin(), cells.size() - shift, m_cut.begin() + qsizetype(shift));
        m_rows[i] = packed_row::pack(m_cut);
    }
    m_rowFrom = {};
}

void LayoutEntryBuilder::coverRows(int first, int last)
{
    // With no entry rows, for example a header-only sheet, no rows are kept.
    if (last < first) {
        m_rows.clear();
        m_firstPacked = first;
        return;
    }
    if (m_rows.empty())
        m_firstPacked = first;
    // Rows 4 on with entries from 2 get two empty rows in front; rows 1 on with entries from 2
    // lose the header row. Then the tail is padded or cut to last.
    if (m_firstPacked > first) {
        m_rows.insert(m_rows.begin(), size_t(m_firstPacked - first), m_emptyRow);
    } else if (m_firstPacked < first) {
        const size_t above = std::min(size_t(first - m_firstPacked), m_rows.size());
        m_rows.erase(m_rows.begin(), m_rows.begin() + qsizetype(above));
    }
    m_firstPacked = first;
    m_rows.resize(size_t(last - first + 1), m_emptyRow);
}

bool LayoutEntryBuilder::placeLateCells(qint64 &units)
{
    settleCells(m_late);
    std::vector<std::u16string> texts(m_cut.size());  // numbers' texts, and texts widened
    // Each run of consecutive cells in one row is placed by unpacking the row once, overwriting
    // those columns and packing it again.
    for (auto cell = m_late.begin(); cell != m_late.end();) {
        const int row = cell->row;
        const auto rowEnd =
            std::find_if(cell, m_late.end(), [row](const LateCell &other) { return other.row != row; });
        const qsizetype index = qsizetype(row) - m_firstPacked;
        if (index < 0 || index >= qsizetype(m_rows.size())) {
            cell = rowEnd;  // above the entries
            continue;
        }
        const QString packed = m_rows[size_t(index)];  // keeps the texts viewed while the row is packed anew
        packed_row::cells(packed, m_cut);
        for (; cell != rowEnd; ++cell) {
            const qsizetype at = qsizetype(cell->column) - range().firstColumn();
            // Cells outside the layout's columns from the range's first column are left out.
            if (at < 0 || at >= qsizetype(m_cut.size()))
                continue;
            if (cell->kind == CellKind::Text) {
                const SheetTexts &kept = cell->shared ? m_shared : m_lateTexts;
                // The per-column buffers in texts keep the viewed text alive until the row is
                // packed.
                m_cut[size_t(at)] = kept.at(cell->text, texts[size_t(at)]);
            } else if (cell->kind == CellKind::Number) {
                setNumberText(cell->number, texts[size_t(at)]);
                m_cut[size_t(at)] = texts[size_t(at)];
            } else {
                m_cut[size_t(at)] = {};
            }
        }
        QString &placed = m_rows[size_t(index)];
        placed = packed_row::pack(m_cut);
        // Only the change in text size is added, so units stays the total of all rows.
        units += textUnits(placed) - textUnits(packed);
        if (units > kMaxListTextLength)
            return false;
    }
    return true;
}

ImportResult LayoutEntryBuilder::finish()
{
    // Refusals come before the checks of the sheet itself, and are reported as an unreadable file.
    if (refused())
        return importFailure(ImportFailure::Unreadable, refusal().failure);
    // The last row is still in the slots, so it is packed before any count is read.
    packCurrentRow();
    m_currentRow = 0;
    const int columns = range().columnCount();
    // For example, Exactly 8 with a 7-column range is refused with found 7.
    const bool fits = m_layout.columnRule == SheetLayout::ColumnRule::Exactly ? columns == m_layout.columns
                                                                              : columns >= m_layout.columns;
    if (!fits)
        return importFailureAt(ImportFailure::ColumnCount, ImportPlace{0, 0, OtherValue::Unknown, columns});
    // Refused cells above the first read row, such as row 1 of the row-two layout, are ignored;
    // the first one at or below it, by row then column, is reported.
    const auto refused = m_others.lower_bound(placeKey(firstReadRow(), 0));
    if (refused != m_others.end())
        return importFailureAt(ImportFailure::CellKind, ImportPlace{int(refused->first >> 16),
                                                                    int(refused->first & 0xFFFF), refused->second, 0});
    // A refused cell or column count is reported ahead of too much text.
    if (m_tooMuchText)
        return importFailure(ImportFailure::Unreadable, ReadFailure::TooLarge);
    alignColumns();
    const int firstEntry = firstEntryRow();
    const int lastRow = range().lastRow();
    coverRows(firstEntry, lastRow);
    qint64 units = 0;
    // Units are counted again, as coverRows dropped the rows above the entries and added empty
    // ones.
    for (const QString &row : m_rows)
        units += textUnits(row);
    if (units > kMaxListTextLength || !placeLateCells(units))
        return importFailure(ImportFailure::Unreadable, ReadFailure::TooLarge);
    ImportResult result;
    result.rows = CompactRows::fromPacked(std::move(m_rows));
    result.rowNumbers.reserve(result.rows.size());
    // One number per row from the first entry row to the last, matching m_rows after coverRows.
    for (int row = firstEntry; row <= lastRow; ++row)
        result.rowNumbers.push_back(row);
    result.firstColumn = range().firstColumn();
    return result;
}
