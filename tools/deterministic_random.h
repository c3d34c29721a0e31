#pragma once

#include <cstdint>

// A small pseudo-random generator (SplitMix64) with a fixed algorithm, so the
// same seed gives the same sequence with every compiler and standard library.
class DeterministicRandom {
public:
    explicit DeterministicRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value in [0, bound); bound must be positive.
    int below(int bound) { return int(next() % std::uint64_t(bound)); }

    // True with the given chance in percent.
    bool percent(int chance) { return below(100) < chance; }

private:
    std::uint64_t m_state;
};
