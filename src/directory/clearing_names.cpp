/*
 * Keeps each wanted number once and finds it again by hash. want hashes the number, asks indexOf
 * whether it is held, grows the slot table before it would pass half full, then appends the
 * number's units to the one shared buffer m_numbers and places the new entry's index. nameOf
 * repeats the same hash and probe, so a number is only ever found in the form in which it was
 * wanted.
 */
#include "directory/clearing_names.h"

#include "directory/clearing_number_hash.h"

#include <algorithm>

QStringView ClearingNames::numberOf(const Entry &entry) const
{
    return QStringView(m_numbers.data() + entry.offset, qsizetype(entry.size));
}

int ClearingNames::indexOf(QStringView number, size_t hash) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    // The probe always ends, because want keeps the table at most half full and so a free slot
    // always lies ahead.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot &s = m_slots[slot];
        if (s.entry == 0)
            return -1;
        // The stored 32-bit hash is compared first, so the text of an entry is read only on a
        // likely match.
        if (s.hash == quint32(hash) && numberOf(m_entries[size_t(s.entry - 1)]) == number)
            return s.entry - 1;
    }
}

void ClearingNames::place(int index, size_t hash)
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    while (m_slots[slot].entry != 0)
        slot = (slot + 1) & mask;
    // The index is stored plus one, so that 0 can mark a free slot.
    m_slots[slot] = Slot{quint32(hash), index + 1};
}

void ClearingNames::grow()
{
    // The table starts at 64 slots and doubles from there, so its size stays a power of two for
    // the mask, and every entry is placed again from its rehashed number.
    m_slots.assign(std::max<size_t>(64, 2 * m_slots.size()), Slot{0, 0});
    for (size_t index = 0; index < m_entries.size(); ++index)
        place(int(index), clearingNumberHash(numberOf(m_entries[index])));
}

void ClearingNames::want(QStringView number)
{
    const size_t hash = clearingNumberHash(number);
    if (indexOf(number, hash) >= 0)
        return;
    // Kept at most half full, so that a search for a number not asked about ends soon.
    if (2 * (m_entries.size() + 1) > m_slots.size())
        grow();
    m_entries.push_back({m_numbers.size(), size_t(number.size()), false, QString()});
    m_numbers.append(reinterpret_cast<const char16_t *>(number.utf16()), size_t(number.size()));
    place(int(m_entries.size()) - 1, hash);
}

const QString *ClearingNames::nameOf(QStringView number) const
{
    const int index = indexOf(number, clearingNumberHash(number));
    if (index < 0 || !m_entries[size_t(index)].found)
        return nullptr;
    return &m_entries[size_t(index)].name;
}
