#pragma once
// The distinct texts of a sheet being written, each numbered once in order of first use,
// found again by their characters. The texts are viewed where the caller holds them, never
// copied: an open-addressing table of numbers, so a look-up allocates nothing.

#include <QStringView>

#include <cstdint>
#include <vector>

class SharedStringIndex {
public:
    // The number of text, adding it when new (added then true). text must stay valid as
    // long as the index is used.
    uint32_t numberOf(QStringView text, bool &added);
    const std::vector<QStringView> &texts() const { return m_texts; }
    // Room for count texts without growing.
    void reserve(size_t count);

private:
    void grow();

    std::vector<QStringView> m_texts;
    std::vector<uint32_t> m_hashes;  // one per text
    std::vector<uint32_t> m_slots;   // number + 1 of the text placed there; 0 for a free slot
    uint32_t m_mask = 0;
};
