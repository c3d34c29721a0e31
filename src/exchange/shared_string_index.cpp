/*
 * Numbers distinct texts through an open-addressing table whose slots hold a text's number plus
 * one, probed linearly from the text's hash. Hashes are kept per text, so growing re-places every
 * text without hashing it again, and a match compares hashes before characters.
 */
#include "exchange/shared_string_index.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// Qt's seeded string hash: texts from an imported file cannot be chosen to collide.
uint32_t hashOf(QStringView text)
{
    return uint32_t(qHash(text, QHashSeed::globalSeed()));
}

}  // namespace

uint32_t SharedStringIndex::numberOf(QStringView text, bool &added)
{
    // Keeps the table at most half full, so a probe always meets a free slot and the loop ends;
    // the first call, with no slots, grows to 1024.
    if (m_texts.size() * 2 >= m_slots.size())
        grow();
    const uint32_t hash = hashOf(text);
    // m_mask is the slot count less one, which works as a modulus because 1024 doubled stays a
    // power of two.
    for (uint32_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
        const uint32_t held = m_slots[slot];
        if (held == 0) {
            const auto number = uint32_t(m_texts.size());
            m_slots[slot] = number + 1;
            m_texts.push_back(text);
            m_hashes.push_back(hash);
            added = true;
            return number;
        }
        // The stored hash is compared first, so most mismatches cost no character comparison.
        if (m_hashes[held - 1] == hash && m_texts[held - 1] == text) {
            added = false;
            return held - 1;
        }
    }
}

void SharedStringIndex::reserve(size_t count)
{
    m_texts.reserve(count);
    m_hashes.reserve(count);
}

void SharedStringIndex::grow()
{
    const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
    // The old slots are dropped and every number is placed again from its saved hash.
    m_slots.assign(size, 0);
    m_mask = uint32_t(size - 1);
    for (uint32_t number = 0; number < m_texts.size(); ++number) {
        uint32_t slot = m_hashes[number] & m_mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = number + 1;
    }
}
